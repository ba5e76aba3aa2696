#include "clublog/clublog_data.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>
#include <utility>

#include "platform/input_file.h"

namespace quorvane {

namespace {

constexpr unsigned char kGzipMagic[] = {0x1F, 0x8B};

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kGzipMagic[0] &&
         static_cast<unsigned char>(bytes[1]) == kGzipMagic[1];
}

// What a packed file may unpack to: the bound a plain file has, checked while inflating, so that
// a few packed bytes made to unpack to gigabytes (a gzip bomb) end the read in a moment.
constexpr std::size_t kMaxUnpackedSize = std::size_t{64} << 20;

// Every member of the gzip stream, one after another; false with the reason when the data is
// damaged, ends before its last member does, or unpacks to more than kMaxUnpackedSize.
bool Unpack(std::string_view packed, std::string& text, std::string& error) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot unpack: zlib cannot start";
    return false;
  }
  text.clear();
  text.resize(std::min(std::max<std::size_t>(packed.size() * 8, 1 << 16), kMaxUnpackedSize));
  std::size_t used = 0;
  std::size_t fed = 0;
  bool ok = true;
  for (;;) {
    if (stream.avail_in == 0 && fed < packed.size()) {
      const std::size_t step = std::min<std::size_t>(packed.size() - fed, 1u << 30);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + fed));
      stream.avail_in = static_cast<uInt>(step);
      fed += step;
    }
    if (used == text.size()) {
      if (used >= kMaxUnpackedSize) {
        error = "the packed data unpacks to more than " + std::to_string(kMaxUnpackedSize >> 20) +
                " MiB: no Club Log data is that large";
        ok = false;
        break;
      }
      text.resize(std::min(text.size() * 2, kMaxUnpackedSize));
    }
    const std::size_t room = std::min<std::size_t>(text.size() - used, 1u << 30);
    stream.next_out = reinterpret_cast<Bytef*>(text.data() + used);
    stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream, Z_NO_FLUSH);
    used += room - stream.avail_out;
    if (status == Z_STREAM_END) {
      const std::size_t rest = stream.avail_in + (packed.size() - fed);
      if (rest == 0) break;
      // Another member may follow; anything else after the stream is not Club Log's file as it
      // was published, and is refused rather than passed over.
      if (!IsGzip(packed.substr(packed.size() - rest))) {
        error = "data follows the packed stream, at byte " + std::to_string(packed.size() - rest) +
                " of the file";
        ok = false;
        break;
      }
      inflateReset(&stream);
      continue;
    }
    if (status == Z_OK) continue;
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && fed == packed.size()) {
      error = "the packed data ends half-way, at offset " + std::to_string(used) +
              " of the unpacked text";
    } else {
      error = std::string("the packed data is damaged near offset ") + std::to_string(used) +
              " of the unpacked text" +
              (stream.msg != nullptr ? std::string(": ") + stream.msg : "");
    }
    ok = false;
    break;
  }
  inflateEnd(&stream);
  text.resize(used);
  return ok;
}

// What a document may hold before it is parsed. pugixml spends 64 bytes on an element however
// short its text, so a file of empty elements ("<a/>") would cost sixteen times its size; Club
// Log's file of 2014 has 159,000 elements in 4 MB, one per 26 bytes. Past either bound the
// memory would no longer follow the size of the input.
constexpr std::size_t kMaxElements = 2'000'000;
constexpr std::size_t kMinBytesPerElement = 16;
constexpr std::size_t kElementAllowance = 4096;  // a small file may be all tags

// The elements a text begins: each '<' before a name ("<a", not "</a", "<!--" or "<?xml").
// Bounded by the count it needs to tell, so a hostile text costs no more than a real one.
bool ElementsWithinBounds(std::string_view text) {
  const std::size_t limit =
      std::min(kMaxElements, kElementAllowance + text.size() / kMinBytesPerElement);
  std::size_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr) {
    if (++at == end) break;
    const char c = *at;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':') {
      if (++count > limit) return false;
    }
  }
  return true;
}

// A call in one table with more records than this is no real data (the file of 2014 has at
// most 19, for KH6JEB/KH7); the bound keeps every lookup of a call short.
constexpr std::size_t kMaxRecordsPerCall = 256;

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

  bool ReadNumber(const pugi::xml_node& node, int& value) {
    const std::string_view text = node.child_value();
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < 0)
      return Fail(node,
                  "<" + std::string(node.name()) + "> is no entity number: " + std::string(text));
    return true;
  }

  bool ReadTime(const pugi::xml_node& node, ClublogTime& time) {
    if (!ParseDataTime(node.child_value(), time))
      return Fail(node, "<" + std::string(node.name()) +
                            "> is no time: " + std::string(node.child_value()));
    return true;
  }

  bool ReadEntity(const pugi::xml_node& node, ClublogEntity& entity) {
    bool numbered = false;
    for (const pugi::xml_node field : node.children()) {
      const std::string_view name = field.name();
      const std::string_view value = field.child_value();
      if (name == "adif") {
        if (!ReadNumber(field, entity.adif)) return false;
        numbered = true;
      } else if (name == "name") {
        entity.name = value;
      } else if (name == "prefix") {
        entity.prefix = value;
      } else if (name == "deleted") {
        entity.deleted = value == "TRUE";
      } else if (name == "cqz") {
        entity.cqZone = value;
      } else if (name == "cont") {
        entity.continent = value;
      } else if (name == "lat") {
        entity.latitude = value;
      } else if (name == "long") {
        entity.longitude = value;
      } else if (name == "start") {
        if (!ReadTime(field, entity.start)) return false;
      } else if (name == "end") {
        if (!ReadTime(field, entity.end)) return false;
      } else if (name == "whitelist") {
        entity.whitelist = value == "TRUE";
      } else if (name == "whitelist_start") {
        if (!ReadTime(field, entity.whitelistStart)) return false;
      }
    }
    if (!numbered) return Fail(node, "an entity without its <adif> number");
    return true;
  }

  bool ReadRecord(const pugi::xml_node& node, ClublogRecord& record) {
    for (const pugi::xml_node field : node.children()) {
      const std::string_view name = field.name();
      const std::string_view value = field.child_value();
      if (name == "call") {
        record.call = value;
      } else if (name == "entity") {
        record.entity = value;
      } else if (name == "adif") {
        if (!ReadNumber(field, record.adif)) return false;
      } else if (name == "cqz" || name == "zone") {
        record.cqZone = value;
      } else if (name == "cont") {
        record.continent = value;
      } else if (name == "lat") {
        record.latitude = value;
      } else if (name == "long") {
        record.longitude = value;
      } else if (name == "start") {
        if (!ReadTime(field, record.start)) return false;
      } else if (name == "end") {
        if (!ReadTime(field, record.end)) return false;
      }
    }
    if (record.call.empty())
      return Fail(node, "<" + std::string(node.name()) + "> without its <call>");
    return true;
  }

  // The records of one section, each an element named recordName. A record whose start is
  // after its end holds at no time and is not kept, however many a file has.
  bool ReadRecords(const pugi::xml_node& section, const char* recordName,
                   std::vector<ClublogRecord>& records) {
    std::unordered_map<std::string_view, std::size_t> perCall;
    for (const pugi::xml_node node : section.children(recordName)) {
      ClublogRecord& record = records.emplace_back();
      if (!ReadRecord(node, record)) return false;
      if (record.start > record.end) {
        records.pop_back();
        continue;
      }
      if (++perCall[record.call] > kMaxRecordsPerCall) {
        return Fail(node, "more than " + std::to_string(kMaxRecordsPerCall) + " <" + recordName +
                              "> records for one call: no Club Log data has that many");
      }
    }
    return true;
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
  auto text = std::make_shared<std::string>();
  const bool packed = IsGzip(bytes);
  if (packed) {
    if (!Unpack(bytes, *text, error)) return false;
    std::string().swap(bytes);
  } else {
    *text = std::move(bytes);
  }
  const bool endsWithNewline = !text->empty() && text->back() == '\n';
  // Before the parse writes its terminators into the text: whether the document was closed, and
  // where anything but blanks runs on after it (some other file's bytes, a second document),
  // which is refused rather than passed over.
  const std::size_t end = text->find("</clublog>");
  const bool closed = end != std::string::npos;
  const std::size_t after =
      closed ? text->find_first_not_of(" \t\r\n", end + 10) : std::string::npos;
  if (!ElementsWithinBounds(*text)) {
    error = "not Club Log country data: more elements than such data has (at most one per " +
            std::to_string(kMinBytesPerElement) + " bytes, " + std::to_string(kMaxElements) +
            " in all)";
    return false;
  }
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
