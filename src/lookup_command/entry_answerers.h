// quorvane-lookup's modes, one answerer each: the dialogue's prefix search, whole calls from
// the cty data or Club Log's, the formatted rows of either, and locators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/data_source.h"
#include "clublog/clublog_time.h"
#include "geo/geo_position.h"
#include "lookup/prefix_table.h"
#include "lookup_command/answer_format.h"
#include "lookup_command/answer_path.h"
#include "lookup_command/entity_line.h"
#include "lookup_command/lookup_session.h"

namespace quorvane {

// The times of dated entries: the one an entry without its own is answered at, and each line's
// own, read once for a run of lines that give the same time, as the lines of a log often do.
class EntryTimes {
 public:
  EntryTimes() = default;
  // defaultWhen: the default time as the lines show it.
  EntryTimes(ClublogTime defaultTime, std::string defaultWhen)
      : defaultTime_(defaultTime), defaultWhen_(std::move(defaultWhen)) {}

  ClublogTime DefaultTime() const { return defaultTime_; }
  std::string_view DefaultWhen() const { return defaultWhen_; }
  // A line's time; false when it is none.
  bool Read(std::string_view when, ClublogTime& time);

 private:
  ClublogTime defaultTime_ = 0;
  std::string defaultWhen_;
  std::string lastWhen_;  // the last time read, as written, and what it is
  ClublogTime lastTime_ = 0;
};

// The dialogue's answer from the program's prefix table, or each matching entity's fields.
class PrefixAnswerer final : public EntryAnswerer {
 public:
  PrefixAnswerer(const PrefixTable& table, bool fields) : table_(table), fields_(fields) {}
  bool Answer(const InputEntry& entry, std::string_view item, std::string& out) override;

 private:
  const PrefixTable& table_;
  bool fields_;
};

// A whole call's entity from the data: its name, or its fields, after the line as shown.
class WholeCallAnswerer final : public EntryAnswerer {
 public:
  // dated: the data answers each entry at its time (times), else at none.
  WholeCallAnswerer(const DataSource& data, bool dated, EntryTimes& times, bool fields)
      : data_(data), dated_(dated), times_(times), fields_(fields) {}
  bool Answer(const InputEntry& entry, std::string_view item, std::string& out) override;

 private:
  const DataSource& data_;
  bool dated_;
  EntryTimes& times_;
  bool fields_;
  Entity entity_;      // the last answer, its memory kept for the next
  EntityTexts texts_;  // its numbers as the data writes them
  EntityLineWriter lines_;
};

// One row per answer, in the same columns whatever the data: the entity of a whole call, or
// each entity whose prefix matches.
class RowAnswerer final : public EntryAnswerer {
 public:
  RowAnswerer(AnswerFormat format, const PrefixTable& table) : format_(format), table_(&table) {}
  // from: the user's place, where the paths to each answer's position start.
  RowAnswerer(AnswerFormat format, const DataSource& data, bool dated, EntryTimes& times,
              std::optional<GeoPosition> from);
  void AppendHeader(std::string& out) override;
  bool Answer(const InputEntry& entry, std::string_view item, std::string& out) override;

 private:
  AnswerFormat format_;
  const PrefixTable* table_ = nullptr;
  const DataSource* data_ = nullptr;
  bool dated_ = false;
  EntryTimes* times_ = nullptr;
  std::optional<AnswerPaths> paths_;
  Entity entity_;  // the last answer, its memory kept for the next
};

// A locator's position, and the way to it from the user's place when there is one; or why the
// entry is no locator: an answer of its own, as "not found" is.
class LocatorAnswerer final : public EntryAnswerer {
 public:
  LocatorAnswerer(bool formatted, AnswerFormat format, std::optional<GeoPosition> from);
  void AppendHeader(std::string& out) override;
  bool Answer(const InputEntry& entry, std::string_view item, std::string& out) override;

 private:
  bool formatted_;
  AnswerFormat format_;
  std::optional<AnswerPaths> paths_;
};

}  // namespace quorvane
