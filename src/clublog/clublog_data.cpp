#include "clublog/clublog_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <utility>

#include "clublog/clublog_fields.h"
#include "clublog/clublog_gzip.h"
#include "clublog/clublog_scanner.h"
#include "platform/input_file.h"

namespace quorvane {

namespace {

// What a document may hold before it is parsed. pugixml spends 64 bytes on an element however
// short its text, so a file of empty elements ("<a/>") would cost sixteen times its size; Club
// Log's file of 2014 has 159,000 elements in 4 MB, one per 26 bytes. Past either bound the
// memory would no longer follow the size of the input.
constexpr std::size_t kMaxElements = 2'000'000;
constexpr std::size_t kMinBytesPerElement = 16;
constexpr std::size_t kElementAllowance = 4096;  // a small file may be all tags

// What the parse needs to know of a text before it starts, found in one look at each '<'.
struct Survey {
  // How many elements of each record's name the text holds, at most: room for the records at
  // once, as growing would copy them and touch twice their memory.
  std::size_t exceptions = 0;
  std::size_t prefixes = 0;
  std::size_t invalidOperations = 0;
  std::size_t zoneExceptions = 0;
  // Where "</clublog>" first stands, if anywhere.
  std::size_t rootEnd = std::string_view::npos;
};

// The elements a text begins: each '<' before a name ("<a", not "</a", "<!--" or "<?xml").
// False once there are more than the bounds allow, so a hostile text costs no more than a real
// one.
bool SurveyText(std::string_view text, Survey& survey) {
  const std::size_t limit =
      std::min(kMaxElements, kElementAllowance + text.size() / kMinBytesPerElement);
  std::size_t count = 0;
  const char* const end = text.data() + text.size();
  // The '<' at lt: false once there are more elements than the bound.
  const auto element = [&](const char* lt) {
    const char* const at = lt + 1;
    if (at == end) return true;
    const auto named = [at, end](std::string_view name) {
      return static_cast<std::size_t>(end - at) > name.size() &&
             std::memcmp(at, name.data(), name.size()) == 0 &&
             (at[name.size()] == '>' || at[name.size()] == ' ' || at[name.size()] == '/');
    };
    const char c = *at;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':') {
      if (++count > limit) return false;
      if (c == 'e') {
        survey.exceptions += named("exception");
      } else if (c == 'p') {
        survey.prefixes += named("prefix");
      } else if (c == 'i') {
        survey.invalidOperations += named("invalid");
      } else if (c == 'z') {
        survey.zoneExceptions += named("zone_exception");
      }
    } else if (c == '/' && survey.rootEnd == std::string_view::npos &&
               std::string_view(at, static_cast<std::size_t>(end - at)).starts_with("/clublog>")) {
      survey.rootEnd = static_cast<std::size_t>(lt - text.data());
    }
    return true;
  };
  const char* at = text.data();
  while ((at = static_cast<const char*>(
              std::memchr(at, '<', static_cast<std::size_t>(end - at)))) != nullptr) {
    if (!element(at)) return false;
    ++at;
  }
  return true;
}

void Reserve(ClublogData& data, const Survey& survey) {
  data.exceptions.reserve(survey.exceptions);
  data.prefixes.reserve(survey.prefixes);
  data.invalidOperations.reserve(survey.invalidOperations);
  data.zoneExceptions.reserve(survey.zoneExceptions);
}
class Reader {
 public:
  // The text as the parse left it: parsed in place, it is unchanged but for terminators at the
  // ends of names and values, and its last character, which only endsWithNewline remembers.
  Reader(const std::string& text, bool packed, bool endsWithNewline)
      : text_(text), packed_(packed), endsWithNewline_(endsWithNewline) {}

  std::string Where(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    // The end of a text that ends its last line is on that line.
    if (offset == text_.size() && offset > 0 && endsWithNewline_) --offset;
    const auto line =
        1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    std::string where = "line " + std::to_string(line);
    if (packed_) where += " (offset " + std::to_string(offset) + " of the unpacked text)";
    return where;
  }
  std::string Where(const pugi::xml_node& node) const {
    return Where(static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)));
  }

  bool Fail(const pugi::xml_node& node, const std::string& why) {
    error_ = Where(node) + ": " + why;
    return false;
  }

  // A field whose value is not what the field holds.
  bool FailField(const pugi::xml_node& field) {
    const std::string name = field.name();
    return Fail(field, "<" + name +
                           (name == "adif" ? "> is no entity number: " : "> is no time: ") +
                           field.child_value());
  }

  bool ReadEntity(const pugi::xml_node& node, ClublogEntity& entity) {
    bool numbered = false;
    for (const pugi::xml_node field : node.children()) {
      if (!SetEntityField(entity, field.name(), field.child_value(), numbered))
        return FailField(field);
    }
    if (!numbered) return Fail(node, "an entity without its <adif> number");
    return true;
  }

  bool ReadRecord(const pugi::xml_node& node, ClublogRecord& record) {
    for (const pugi::xml_node field : node.children()) {
      if (!SetRecordField(record, field.name(), field.child_value())) return FailField(field);
    }
    if (record.call.empty())
      return Fail(node, "<" + std::string(node.name()) + "> without its <call>");
    return true;
  }

  // The records of one section, each an element named recordName. A record whose start is
  // after its end holds at no time and is not kept, however many a file has. The calls are
  // counted once the section is read; a call past the bound is told before any fault that
  // follows its last record, as a reading record by record would.
  bool ReadRecords(const pugi::xml_node& section, const char* recordName,
                   std::vector<ClublogRecord>& records) {
    bool ok = true;
    for (const pugi::xml_node node : section.children(recordName)) {
      ClublogRecord& record = records.emplace_back();
      if (!ReadRecord(node, record)) {
        records.pop_back();
        ok = false;
        break;
      }
      if (record.start > record.end) records.pop_back();
    }
    const std::size_t past = FirstPastTheBound(records);
    if (past == records.size()) return ok;
    return Fail(NodeOf(section, recordName, records[past]),
                "more than " + std::to_string(kMaxRecordsPerCall) + " <" + recordName +
                    "> records for one call: no Club Log data has that many");
  }

  // The element a record was read from: the one whose field holds its call's very text.
  static pugi::xml_node NodeOf(const pugi::xml_node& section, const char* recordName,
                               const ClublogRecord& record) {
    for (const pugi::xml_node node : section.children(recordName)) {
      for (const pugi::xml_node field : node.children()) {
        if (field.child_value() == record.call.data()) return node;
      }
    }
    return section;
  }

  bool Read(const pugi::xml_node& root, ClublogData& data) {
    if (std::string_view(root.name()) != "clublog")
      return Fail(root, std::string("not Club Log country data: the document is <") + root.name() +
                            ">, not <clublog>");
    data.date = root.attribute("date").value();
    const pugi::xml_node entities = root.child("entities");
    const pugi::xml_node prefixes = root.child("prefixes");
    if (!entities || !prefixes)
      return Fail(root, "not Club Log country data: no <entities> or no <prefixes>");
    for (const pugi::xml_node node : entities.children("entity")) {
      if (!ReadEntity(node, data.entities.emplace_back())) return false;
    }
    return ReadRecords(root.child("exceptions"), "exception", data.exceptions) &&
           ReadRecords(prefixes, "prefix", data.prefixes) &&
           ReadRecords(root.child("invalid_operations"), "invalid", data.invalidOperations) &&
           ReadRecords(root.child("zone_exceptions"), "zone_exception", data.zoneExceptions);
  }

  const std::string& Error() const { return error_; }

 private:
  const std::string& text_;
  bool packed_;
  bool endsWithNewline_;
  std::string error_;
};

// The text read through a document, after the scanner, or in its place: the place and the cause
// of any fault. after is where anything but blanks first follows the root's end, if anywhere.
bool ReadDocument(std::shared_ptr<std::string> text, const Survey& survey, std::size_t after,
                  bool packed, ClublogData& data, std::string& error) {
  const bool endsWithNewline = !text->empty() && text->back() == '\n';
  // Parsed in place, with each element's text kept in its element: every view of the data
  // points into this one string, and the load makes no copy of it and half the nodes.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      text->data(), text->size(), pugi::parse_default | pugi::parse_embed_pcdata,
      pugi::encoding_utf8);
  Reader reader(*text, packed, endsWithNewline);
  if (!parsed) {
    // A Club Log document that was begun but never closed was cut off: say where it ends.
    const bool cut =
        survey.rootEnd == std::string::npos && text->find("<clublog") != std::string::npos;
    error = cut ? reader.Where(text->size()) + ": the data ends half-way"
                : reader.Where(static_cast<std::size_t>(parsed.offset)) +
                      ": not Club Log country data: " + parsed.description();
    return false;
  }
  if (after != std::string::npos) {
    error = reader.Where(after) + ": data after the end of the document";
    return false;
  }
  ClublogData read;
  Reserve(read, survey);
  if (!reader.Read(document.document_element(), read)) {
    error = reader.Error();
    return false;
  }
  read.storage = std::move(text);
  data = std::move(read);
  return true;
}

}  // namespace

bool ParseClublog(std::string bytes, ClublogData& data, std::string& error) {
  return ParseClublog(std::move(bytes), data, error, kMaxUnpackedSize);
}

bool ParseClublog(std::string bytes, ClublogData& data, std::string& error,
                  std::size_t maxUnpackedSize) {
  auto text = std::make_shared<std::string>();
  const bool packed = IsGzip(bytes);
  if (packed) {
    if (!Unpack(bytes, *text, error, maxUnpackedSize)) return false;
    std::string().swap(bytes);
  } else {
    *text = std::move(bytes);
  }
  Survey survey;
  if (!SurveyText(*text, survey)) {
    error = "not Club Log country data: more elements than such data has (at most one per " +
            std::to_string(kMinBytesPerElement) + " bytes, " + std::to_string(kMaxElements) +
            " in all)";
    return false;
  }
  // Before anything writes into the text: where anything but blanks runs on after the root's
  // end (some other file's bytes, a second document), which is refused rather than passed over.
  const bool closed = survey.rootEnd != std::string::npos;
  const std::size_t after =
      closed ? text->find_first_not_of(" \t\r\n", survey.rootEnd + 10) : std::string::npos;
  // Club Log's own file, which ends with the root's end tag and blanks, is read without a
  // document, whose memory would cost the load more than the reading.
  if (closed && after == std::string::npos) {
    ClublogData read;
    Reserve(read, survey);
    if (ScanClublog(*text, survey.rootEnd, read)) {
      read.storage = std::move(text);
      data = std::move(read);
      return true;
    }
  }
  return ReadDocument(std::move(text), survey, after, packed, data, error);
}

bool ReadClublogFile(const std::string& path, ClublogData& data, std::string& error) {
  // Club Log's whole file is some 5 MB today: far below this, and far above any real one.
  constexpr std::size_t kMaxClublogFileSize = std::size_t{64} << 20;
  std::string bytes;
  std::string why;
  if (!platform::ReadWholeFile(path, kMaxClublogFileSize, "Club Log data", bytes, why) ||
      !ParseClublog(std::move(bytes), data, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace quorvane
