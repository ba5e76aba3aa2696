/*
 * Implements the answerers that turn one input entry into text appended to out. Each Answer
 * returns false only when a dated entry gives a time that cannot be read; that entry is then
 * answered as no entity. The whole-call and row answerers share an EntryTimes owned by the caller,
 * which caches the last parsed time. They also keep their last Entity between calls. Answerers
 * that show paths build AnswerPaths from the user's position once, at construction.
 */
#include "lookup_command/entry_answerers.h"

#include "geo/locator.h"
#include "lookup_command/prefix_command.h"
#include "text/text.h"

namespace quorvane {

// A repeated string, such as every line of a log giving "2014-01-01T12:00:00Z", is parsed once. A
// failed parse leaves the cache as it was, so the next line is compared with the last good time.
bool EntryTimes::Read(std::string_view when, ClublogTime& time) {
  if (when == lastWhen_) {
    time = lastTime_;
    return true;
  }
  if (!ParseContactTime(when, time)) return false;
  lastWhen_.assign(when);
  lastTime_ = time;
  return true;
}

bool PrefixAnswerer::Answer(const InputEntry& entry, std::string_view item, std::string& out) {
  AppendPrefixAnswer(table_, entry.shown, UpperCase(item), fields_, out);
  return true;
}

// The data's own rule makes the call upper case. A line whose time is none is answered as no
// entity.
bool WholeCallAnswerer::Answer(const InputEntry& entry, std::string_view item, std::string& out) {
  ClublogTime time = times_.DefaultTime();
  // Undated data, or an entry with no time of its own, is answered at the default time; only a
  // time that fails to parse makes timed false.
  const bool timed = !dated_ || entry.when.empty() || times_.Read(entry.when, time);
  if (!timed) {
    Clear(entity_);
    Clear(texts_);
  }
  // The name alone needs none of the numbers' texts.
  const Entity& answer =
      timed ? data_.ResolveAsWritten(item, time, entity_, fields_ ? &texts_ : nullptr) : entity_;
  // In dated data, lines that came without a Tab get the default time shown, so that every line
  // has a time column; undated data shows none.
  const std::string_view shownWhen = dated_ && !entry.dated ? times_.DefaultWhen() : "";
  lines_.Append(entry.shown, shownWhen, answer, texts_, fields_, out);
  return timed;
}

RowAnswerer::RowAnswerer(AnswerFormat format, const DataSource& data, bool dated, EntryTimes& times,
                         std::optional<GeoPosition> from)
    : format_(format), data_(&data), dated_(dated), times_(&times) {
  if (from) paths_.emplace(*from);
}

void RowAnswerer::AppendHeader(std::string& out) {
  AppendAnswerHeader(format_, dated_, paths_.has_value(), out);
}

bool RowAnswerer::Answer(const InputEntry& entry, std::string_view item, std::string& out) {
  const Text query = UpperCase(item);
  std::string_view shownEntry = entry.shown;
  std::string_view shownTime = dated_ ? times_->DefaultWhen() : "";
  if (dated_ && entry.dated) {
    // The line's own Tab parts the entry from its time; every other control is a glyph.
    const std::size_t tab = shownEntry.find('\t');
    shownTime = tab == std::string_view::npos ? std::string_view() : shownEntry.substr(tab + 1);
    shownEntry = shownEntry.substr(0, tab);
  }
  // The prefix-table constructor leaves data_ and times_ null, so this branch has to come before
  // any use of them.
  if (table_ != nullptr) {
    AppendPrefixRows(*table_, shownEntry, query, format_, entity_, out);
    return true;
  }
  // The time as it stands: the first second of 1970 is a time like any other, not "now".
  ClublogTime time = dated_ ? times_->DefaultTime() : 0;
  const bool timed = !dated_ || entry.when.empty() || times_->Read(entry.when, time);
  if (!timed) Clear(entity_);
  const Entity& answer = timed ? data_->ResolveAsWritten(query, time, entity_, nullptr) : entity_;
  if (!paths_) {
    AppendAnswerRow(format_, shownEntry, dated_, shownTime, answer, out);
    return timed;
  }
  // Only an ordinary entity with a position gets a path; mobile or unknown answers get the empty
  // path, so that the extra columns are still written.
  const bool placed = answer.kind == EntityKind::kEntity && answer.hasPosition;
  const AnswerPath& path =
      placed ? paths_->To({answer.latitude, answer.longitude}) : AnswerPaths::None();
  AppendAnswerRow(format_, shownEntry, dated_, shownTime, answer, path, out);
  return timed;
}

LocatorAnswerer::LocatorAnswerer(bool formatted, AnswerFormat format,
                                 std::optional<GeoPosition> from)
    : formatted_(formatted), format_(format) {
  if (from) paths_.emplace(*from);
}

void LocatorAnswerer::AppendHeader(std::string& out) {
  AppendLocatorHeader(format_, paths_.has_value(), out);
}

bool LocatorAnswerer::Answer(const InputEntry& entry, std::string_view item, std::string& out) {
  GeoPosition position;
  std::string error;
  const AnswerPath* path = nullptr;
  if (LocatorToPosition(item, position, error) && paths_) path = &paths_->To(position);
  // An entry that is no locator still gets AnswerPaths::None() when paths are shown, so its row
  // keeps the path columns, while error carries the reason.
  if (paths_ && path == nullptr) path = &AnswerPaths::None();
  if (formatted_) {
    AppendLocatorRow(format_, entry.shown, position, error, path, out);
  } else {
    AppendLocatorLine(entry.shown, position, error, path, out);
  }
  return true;
}

}  // namespace quorvane
