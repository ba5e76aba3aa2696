#include "clublog/clublog_data.h"

#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <utility>

#include "callsign/keyed_hash.h"
#include "clublog/clublog_gzip.h"
#include "platform/input_file.h"

namespace quorvane {

namespace {

// The first c from at on, before end; null for none. Most runs looked through are a few bytes
// (a value, the blanks between two tags): those are read here, longer ones by memchr.
const char* FindChar(const char* at, const char* end, char c) {
  for (const char* const near = at + 16; at < end && at < near; ++at) {
    if (*at == c) return at;
  }
  return at < end ? static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)))
                  : nullptr;
}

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
#ifdef __SSE2__
  // Sixteen bytes at a time: the places of the '<' among them at once.
  const __m128i open = _mm_set1_epi8('<');
  for (; end - at >= 16; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, open)));
         mask != 0; mask &= mask - 1) {
      if (!element(at + __builtin_ctz(mask))) return false;
    }
  }
#endif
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
// A call in one table with more records than this is no real data (the file of 2014 has at
// most 19, for KH6JEB/KH7); the bound keeps every lookup of a call short.
constexpr std::size_t kMaxRecordsPerCall = 256;

bool ReadEntityNumber(std::string_view text, int& value) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Whether name is the text given: a comparison of a length known at compile time, which the
// compiler writes out in place.
template <std::size_t N>
bool Is(std::string_view name, const char (&text)[N]) {
  return name.size() == N - 1 && std::memcmp(name.data(), text, N - 1) == 0;
}

// Both readers of the file take a field's value here, so that they cannot read it apart. False
// when the value is not what the field holds (a number, a time).
bool SetEntityField(ClublogEntity& entity, std::string_view name, std::string_view value,
                    bool& numbered) {
  if (Is(name, "adif")) {
    numbered = true;
    return ReadEntityNumber(value, entity.adif);
  }
  if (Is(name, "name")) {
    entity.name = value;
  } else if (Is(name, "prefix")) {
    entity.prefix = value;
  } else if (Is(name, "deleted")) {
    entity.deleted = value == "TRUE";
  } else if (Is(name, "cqz")) {
    entity.cqZone = value;
  } else if (Is(name, "cont")) {
    entity.continent = value;
  } else if (Is(name, "lat")) {
    entity.latitude = value;
  } else if (Is(name, "long")) {
    entity.longitude = value;
  } else if (Is(name, "start")) {
    return ParseDataTime(value, entity.start);
  } else if (Is(name, "end")) {
    return ParseDataTime(value, entity.end);
  } else if (Is(name, "whitelist")) {
    entity.whitelist = value == "TRUE";
  } else if (Is(name, "whitelist_start")) {
    return ParseDataTime(value, entity.whitelistStart);
  }
  return true;
}

bool SetRecordField(ClublogRecord& record, std::string_view name, std::string_view value) {
  if (Is(name, "call")) {
    record.call = value;
  } else if (Is(name, "entity")) {
    record.entity = value;
  } else if (Is(name, "adif")) {
    return ReadEntityNumber(value, record.adif);
  } else if (Is(name, "cqz") || Is(name, "zone")) {
    record.cqZone = value;
  } else if (Is(name, "cont")) {
    record.continent = value;
  } else if (Is(name, "lat")) {
    record.latitude = value;
  } else if (Is(name, "long")) {
    record.longitude = value;
  } else if (Is(name, "start")) {
    return ParseDataTime(value, record.start);
  } else if (Is(name, "end")) {
    return ParseDataTime(value, record.end);
  }
  return true;
}

// The first record past kMaxRecordsPerCall for its call, counted in a table of the calls sized
// once; records.size() when there is none.
std::size_t FirstPastTheBound(const std::vector<ClublogRecord>& records) {
  if (records.size() <= kMaxRecordsPerCall) return records.size();
  struct Count {
    std::uint32_t record = 0;  // the first record of the call
    std::uint32_t count = 0;
  };
  int bits = 4;
  while ((std::size_t{1} << bits) < 2 * records.size())
    ++bits;
  std::vector<Count> table(std::size_t{1} << bits);
  const std::size_t mask = table.size() - 1;
  const std::uint64_t seed = HashSeed();
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const std::string_view call = records[i].call;
    std::size_t at = SlotOf(KeyedHash(call, seed), bits);
    while (table[at].count != 0 && records[table[at].record].call != call)
      at = (at + 1) & mask;
    if (table[at].count == 0) table[at].record = i;
    if (++table[at].count > kMaxRecordsPerCall) return i;
  }
  return records.size();
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
constexpr bool IsNameStartByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
constexpr bool IsNameByte(unsigned char c) {
  return IsNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// Looked up rather than worked out: every byte of every tag passes here.
constexpr auto kNameBytes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<std::size_t>(c)] = IsNameByte(static_cast<unsigned char>(c));
  return table;
}();
bool IsNameStart(char c) {
  return IsNameStartByte(static_cast<unsigned char>(c));
}
bool IsNameChar(char c) {
  return kNameBytes[static_cast<unsigned char>(c)];
}

// Club Log's file as it is published, read in one pass without building a document: elements,
// their attributes and their text, with the five named character references. Anything else
// (comments, CDATA, numeric references, a carriage return in a value, any fault at all) stops
// it, and the document parser reads the file instead, which also says what is wrong. For any
// text that it reads to the end, both give the same data.
class Scanner {
 public:
  // end is where the text says </clublog> first; only blanks follow it.
  Scanner(std::string& text, std::size_t end)
      : text_(text),
        at_(text.data()),
        end_(text.data() + text.size()),
        rootEnd_(text.data() + end) {}

  bool Scan(ClublogData& data) {
    if (std::memchr(at_, '\0', static_cast<std::size_t>(end_ - at_)) != nullptr) return false;
    SkipSpace();
    if (Starts("<?xml") && at_ + 5 < end_ && IsSpace(at_[5])) {
      const char* close = Find("?>");
      if (close == nullptr) return false;
      at_ = close + 2;
      SkipSpace();
    }
    std::string_view name;
    bool empty = false;
    if (!StartTag(name, empty, &data.date) || name != "clublog" || empty) return false;
    bool seen[5] = {};
    for (;;) {
      if (!SkipText()) return false;
      if (Starts("</")) break;
      if (!StartTag(name, empty)) return false;
      static constexpr std::string_view kSections[] = {"entities", "exceptions", "prefixes",
                                                       "invalid_operations", "zone_exceptions"};
      static constexpr std::string_view kRecords[] = {"entity", "exception", "prefix", "invalid",
                                                      "zone_exception"};
      std::vector<ClublogRecord>* const lists[] = {nullptr, &data.exceptions, &data.prefixes,
                                                   &data.invalidOperations, &data.zoneExceptions};
      const auto section = std::find(std::begin(kSections), std::end(kSections), name);
      const std::size_t index = static_cast<std::size_t>(section - std::begin(kSections));
      if (section == std::end(kSections) || seen[index]) {
        if (!SkipElement(name, empty)) return false;
        continue;
      }
      seen[index] = true;
      if (!ReadSection(name, empty, kRecords[index], data, lists[index])) return false;
    }
    if (at_ != rootEnd_ || !EndTag("clublog")) return false;
    return seen[0] && seen[2];
  }

  // Puts back what the decoding of references changed, for the document parser.
  void Undo() {
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it)
      text_.replace(it->first, it->second.size(), it->second);
    changed_.clear();
  }

 private:
  bool Starts(std::string_view what) const {
    return static_cast<std::size_t>(end_ - at_) >= what.size() &&
           std::memcmp(at_, what.data(), what.size()) == 0;
  }
  const char* Find(std::string_view what) const {
    const std::size_t found = std::string_view(at_, end_ - at_).find(what);
    return found == std::string_view::npos ? nullptr : at_ + found;
  }
  void SkipSpace() {
    while (at_ < end_ && IsSpace(*at_))
      ++at_;
  }
  bool Name(std::string_view& name) {
    const char* const start = at_;
    if (at_ == end_ || !IsNameStart(*at_)) return false;
    while (at_ < end_ && IsNameChar(*at_))
      ++at_;
    name = std::string_view(start, at_ - start);
    return at_ < end_;
  }
  // At '<' of a start tag: its name and whether it is empty (<a/>); the first attribute named
  // date goes to date when asked for.
  bool StartTag(std::string_view& name, bool& empty, std::string_view* date = nullptr) {
    if (at_ == end_ || *at_ != '<') return false;
    ++at_;
    if (!Name(name) || !(IsSpace(*at_) || *at_ == '>' || *at_ == '/')) return false;
    for (;;) {
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == '>') {
        ++at_;
        empty = false;
        return true;
      }
      if (*at_ == '/') {
        if (++at_ == end_ || *at_ != '>') return false;
        ++at_;
        empty = true;
        return true;
      }
      std::string_view attribute;
      if (!Name(attribute)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != '=') return false;
      ++at_;
      SkipSpace();
      if (at_ == end_ || (*at_ != '\'' && *at_ != '"')) return false;
      const char quote = *at_++;
      const char* const close = FindChar(at_, end_, quote);
      if (close == nullptr || close + 1 == end_) return false;
      const std::string_view value(at_, close - at_);
      // A value holding a tag, and so perhaps "</clublog>", is left to the document parser.
      if (value.find('<') != std::string_view::npos) return false;
      at_ = close + 1;
      if (!(IsSpace(*at_) || *at_ == '>' || *at_ == '/')) return false;
      if (date != nullptr && attribute == "date") {
        // Values are taken as written only when nothing in them would be converted.
        if (value.find_first_of("&\t\n\r") != std::string_view::npos) return false;
        *date = value;
        date = nullptr;
      }
    }
  }
  // At "</": the end tag of name. Only the root's own end may close an element named clublog,
  // so that no "</clublog>" stands before it.
  bool EndTag(std::string_view name) {
    // The usual form, "</name>", compared at once.
    if (static_cast<std::size_t>(end_ - at_) >= name.size() + 3 && at_[0] == '<' && at_[1] == '/' &&
        at_[name.size() + 2] == '>' && std::memcmp(at_ + 2, name.data(), name.size()) == 0 &&
        (at_ == rootEnd_ || name != "clublog")) {
      at_ += name.size() + 3;
      return true;
    }
    if (!Starts("</")) return false;
    const char* const start = at_;
    at_ += 2;
    std::string_view closed;
    if (!Name(closed) || closed != name || (closed == "clublog" && start != rootEnd_)) return false;
    SkipSpace();
    if (at_ == end_ || *at_ != '>') return false;
    ++at_;
    return true;
  }
  // Text between tags that nothing reads: up to the next tag, which must be an element's.
  bool SkipText() {
    const char* const next = FindChar(at_, end_, '<');
    if (next == nullptr || next + 1 == end_ || next[1] == '!' || next[1] == '?') return false;
    at_ = next;
    return true;
  }
  // An element nothing reads, its start tag read.
  bool SkipElement(std::string_view name, bool empty) {
    if (empty) return true;
    std::vector<std::string_view> open{name};
    while (!open.empty()) {
      if (!SkipText()) return false;
      if (Starts("</")) {
        if (!EndTag(open.back())) return false;
        open.pop_back();
        continue;
      }
      bool inner = false;
      if (!StartTag(name, inner) || open.size() > 64) return false;
      if (!inner) open.push_back(name);
    }
    return true;
  }
  bool ReadSection(std::string_view name, bool empty, std::string_view recordName,
                   ClublogData& data, std::vector<ClublogRecord>* records) {
    if (empty) return true;
    for (;;) {
      if (!SkipText()) return false;
      if (Starts("</")) break;
      std::string_view child;
      bool childEmpty = false;
      if (!StartTag(child, childEmpty)) return false;
      if (child != recordName) {
        if (!SkipElement(child, childEmpty)) return false;
        continue;
      }
      if (records == nullptr) {
        bool numbered = false;
        ClublogEntity& entity = data.entities.emplace_back();
        if (!ReadFields(child, childEmpty,
                        [&](std::string_view field, std::string_view value) {
                          return SetEntityField(entity, field, value, numbered);
                        }) ||
            !numbered)
          return false;
      } else {
        ClublogRecord& record = records->emplace_back();
        if (!ReadFields(child, childEmpty,
                        [&](std::string_view field, std::string_view value) {
                          return SetRecordField(record, field, value);
                        }) ||
            record.call.empty())
          return false;
        // A record that holds at no time is not kept.
        if (record.start > record.end) records->pop_back();
      }
    }
    return EndTag(name) && (records == nullptr || FirstPastTheBound(*records) == records->size());
  }
  // The fields of an entity or a record, its start tag read: elements of text alone.
  template <typename Set>
  bool ReadFields(std::string_view name, bool empty, const Set& set) {
    if (empty) return true;
    for (;;) {
      if (!SkipText()) return false;
      if (Starts("</")) return EndTag(name);
      std::string_view field;
      bool fieldEmpty = false;
      // A field's tag in its usual form, "<name>", read at once; any other by StartTag.
      const char* const fieldName = at_ + 1;
      const char* after = fieldName;
      while (after < end_ && IsNameChar(*after))
        ++after;
      if (after < end_ && *after == '>' && after != fieldName && IsNameStart(*fieldName)) {
        field = std::string_view(fieldName, static_cast<std::size_t>(after - fieldName));
        at_ = after + 1;
      } else if (!StartTag(field, fieldEmpty)) {
        return false;
      }
      std::string_view value;
      if (!fieldEmpty) {
        char* const start = text_.data() + (at_ - text_.data());
        // The value up to the next tag, looked at once: whether it is blanks alone (no text;
        // other text keeps its blanks), and whether it holds a reference or a carriage return.
        bool blank = true;
        bool marked = false;
        char* stop = start;
        for (; stop < end_ && *stop != '<'; ++stop) {
          blank = blank && IsSpace(*stop);
          marked = marked || *stop == '&' || *stop == '\r';
        }
        if (stop == end_) return false;
        at_ = stop;
        if (!EndTag(field)) return false;
        if (!blank) {
          const std::string_view raw(start, stop - start);
          value = raw;
          if (marked) {
            if (raw.find('\r') != std::string_view::npos) return false;
            if (!Decode(start, stop, value)) return false;
          }
        }
      }
      if (!set(field, value)) return false;
    }
  }
  // The five named references, decoded in place (the text only shrinks); anything else after
  // '&' is left to the document parser.
  bool Decode(char* start, char* stop, std::string_view& value) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    changed_.emplace_back(static_cast<std::size_t>(start - text_.data()), std::string(start, stop));
    char* out = start;
    for (const char* in = start; in < stop;) {
      if (*in != '&') {
        *out++ = *in++;
        continue;
      }
      const std::string_view rest(in, stop - in);
      bool known = false;
      for (const auto& [reference, c] : kNamed) {
        if (rest.starts_with(reference)) {
          *out++ = c;
          in += reference.size();
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
    value = std::string_view(start, out - start);
    return true;
  }

  std::string& text_;
  const char* at_;
  const char* const end_;
  const char* const rootEnd_;
  std::vector<std::pair<std::size_t, std::string>> changed_;
};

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
  const bool endsWithNewline = !text->empty() && text->back() == '\n';
  Survey survey;
  if (!SurveyText(*text, survey)) {
    error = "not Club Log country data: more elements than such data has (at most one per " +
            std::to_string(kMinBytesPerElement) + " bytes, " + std::to_string(kMaxElements) +
            " in all)";
    return false;
  }
  // Club Log's own file is read without a document, which would cost many times the text. It
  // ends with the root's end tag and blanks, found from the end; the scanner refuses any text
  // that holds that tag earlier, as the document's reader does.
  const std::size_t last = text->rfind("</clublog>");
  if (last != std::string::npos &&
      text->find_first_not_of(" \t\r\n", last + 10) == std::string::npos) {
    ClublogData read;
    Reserve(read, survey);
    Scanner scanner(*text, last);
    if (scanner.Scan(read)) {
      read.storage = std::move(text);
      data = std::move(read);
      return true;
    }
    scanner.Undo();
  }
  // Before the parse writes its terminators into the text: where anything but blanks runs on
  // after the document's end (some other file's bytes, a second document), which is refused
  // rather than passed over.
  const bool closed = survey.rootEnd != std::string::npos;
  const std::size_t after =
      closed ? text->find_first_not_of(" \t\r\n", survey.rootEnd + 10) : std::string::npos;
  // Parsed in place, with each element's text kept in its element: every view of the data
  // points into this one string, and the load makes no copy of it and half the nodes.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      text->data(), text->size(), pugi::parse_default | pugi::parse_embed_pcdata,
      pugi::encoding_utf8);
  Reader reader(*text, packed, endsWithNewline);
  if (!parsed) {
    // A Club Log document that was begun but never closed was cut off: say where it ends.
    const bool cut = !closed && text->find("<clublog") != std::string::npos;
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
