// The two kinds of data behind the public Data: the cty data and Club Log's dated data, each
// over its own engine, both answering with the one Entity.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clublog/clublog_data.h"
#include "cty/cty_data.h"
#include "quorvane/data.h"

namespace quorvane {

class DataSource : public Data {
 public:
  // Every text an answer can hold (names, prefixes, continents), so that the C API can give
  // each a lasting NUL-ended copy made once, with no lock at lookup time.
  virtual void CollectTexts(std::vector<std::string_view>& texts) const = 0;
};

std::unique_ptr<DataSource> MakeCtySource(CtyData data);
std::unique_ptr<DataSource> MakeClublogSource(ClublogData data);

// Makes entity an unresolved answer, keeping its strings' memory for the next answer.
void Clear(Entity& entity);

// Numbers as the data writes them; false for an empty or malformed text.
bool ReadNumber(std::string_view text, int& number);
bool ReadNumber(std::string_view text, double& number);

}  // namespace quorvane
