// A resolver over a fixture of Club Log's data, asked at a time written as the commands take it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "clublog/clublog_resolver.h"
#include "clublog/clublog_time.h"

namespace quorvane {

class ClublogResolverFixture : public ::testing::Test {
 protected:
  void Load(const char* xml) {
    std::string error;
    ASSERT_TRUE(ParseClublog(xml, data_, error)) << error;
    resolver_ = std::make_unique<ClublogResolver>(data_);
  }
  ClublogAnswer Resolve(std::string_view call, const char* when) {
    ClublogTime time = 0;
    EXPECT_TRUE(ParseContactTime(when, time)) << when;
    return resolver_->Resolve(call, time);
  }
  ClublogData data_;
  std::unique_ptr<ClublogResolver> resolver_;
};

}  // namespace quorvane
