#include "lookup_command/clublog_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/stream_text.h"

namespace quorvane {

bool LoadClublogFile(const std::string& path, ClublogData& data, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      in.read(bytes.data(), static_cast<std::streamsize>(size));
    }
  }
  if (!in) {
    error = path + ": cannot read: " + std::strerror(errno);
    return false;
  }
  if (!ParseClublog(std::move(bytes), data, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void SplitDatedLine(std::string_view line, std::string_view& entry, std::string_view& when) {
  const std::size_t tab = line.find('\t');
  entry = line.substr(0, tab);
  when = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
}

bool AppendClublogAnswer(const ClublogResolver& resolver, std::string_view line,
                         std::string_view call, std::string_view when, ClublogTime defaultTime,
                         bool fields, std::string& out) {
  ClublogTime time = defaultTime;
  const bool known = when.empty() || ParseContactTime(when, time);
  const ClublogAnswer answer = known ? resolver.Resolve(call, time) : ClublogAnswer();
  out.append(line);
  if (!fields) {
    out.push_back('\t');
    out.append(NameOf(answer));
    out.append(platform::kStreamLineEnd);
    return known;
  }
  std::string dxcc;
  std::string_view primaryPrefix, continent, latitude, longitude;
  if (answer.kind == ClublogAnswerKind::kEntity) {
    dxcc = std::to_string(answer.record->adif);
    if (answer.entity != nullptr) primaryPrefix = answer.entity->prefix;
    continent = answer.record->continent;
    latitude = answer.record->latitude;
    longitude = answer.record->longitude;
  } else if (answer.kind != ClublogAnswerKind::kUnresolved &&
             answer.kind != ClublogAnswerKind::kInvalidOperation) {
    dxcc = "0";  // maritime and aeronautical mobile count for no entity
  }
  for (std::string_view field : {primaryPrefix, NameOf(answer), std::string_view(dxcc), continent,
                                 answer.cqZone, std::string_view(), latitude, longitude,
                                 std::string_view()}) {
    out.push_back('\t');
    out.append(field);
  }
  out.append(platform::kStreamLineEnd);
  return known;
}

}  // namespace quorvane
