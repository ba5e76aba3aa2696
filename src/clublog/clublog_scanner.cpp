#include "clublog/clublog_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "clublog/clublog_fields.h"

namespace quorvane {

namespace {

// The first c from at on, before end; null for none. Most runs looked through are a few bytes
// (a value, the blanks between two tags): those are read here, longer ones by memchr.
const char* FindChar(const char* at, const char* end, char c) {
  for (const char* const near = end - at > 16 ? at + 16 : end; at < near; ++at) {
    if (*at == c) return at;
  }
  return at < end ? static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)))
                  : nullptr;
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

}  // namespace

bool ScanClublog(std::string& text, std::size_t rootEnd, ClublogData& data) {
  // Read into an object of its own, which the compiler knows no write into the text can change.
  ClublogData read = std::move(data);
  Scanner scanner(text, rootEnd);
  if (scanner.Scan(read)) {
    data = std::move(read);
    return true;
  }
  scanner.Undo();
  return false;
}

}  // namespace quorvane
