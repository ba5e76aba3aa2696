// The C API over the public Data: the answer's texts handed out as lasting NUL-ended copies,
// made once when the data is opened, so that answering takes no lock and allocates nothing the
// caller must free.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "api/data_source.h"
#include "quorvane/quorvane.h"

struct quorvane_data_t {
  std::unique_ptr<quorvane::Data> data;
  std::string version;
  // Node-based: the strings never move once made, so their c_str() stay valid.
  std::unordered_set<std::string> texts;

  const char* Text(const std::string& text) const {
    if (text.empty()) return "";
    const auto found = texts.find(text);
    return found != texts.end() ? found->c_str() : "";
  }
};

namespace {

char* CopyMessage(const std::string& message) {
  char* copy = static_cast<char*>(std::malloc(message.size() + 1));
  if (copy != nullptr) std::memcpy(copy, message.c_str(), message.size() + 1);
  return copy;
}

quorvane_data_t* Wrap(std::unique_ptr<quorvane::Data> data, const std::string& error,
                      char** errptr) {
  if (!data) {
    if (errptr != nullptr) *errptr = CopyMessage(error);
    return nullptr;
  }
  auto handle = std::make_unique<quorvane_data_t>();
  std::vector<std::string_view> texts;
  static_cast<const quorvane::DataSource&>(*data).CollectTexts(texts);
  for (std::string_view text : texts) {
    if (!text.empty()) handle->texts.emplace(text);
  }
  handle->version = data->Version();
  handle->data = std::move(data);
  return handle.release();
}

}  // namespace

extern "C" {

quorvane_data_t* quorvane_data_open(const char* path, char** errptr) {
  std::string error;
  if (path == nullptr) return Wrap(nullptr, "no path given", errptr);
  // Only this library's own sources are behind Data.
  return Wrap(quorvane::Data::Open(path, error), error, errptr);
}

quorvane_data_t* quorvane_data_open_found(char** errptr) {
  std::string error;
  return Wrap(quorvane::Data::OpenFound(error), error, errptr);
}

void quorvane_data_close(quorvane_data_t* data) {
  delete data;
}

const char* quorvane_data_version(const quorvane_data_t* data) {
  return data->version.c_str();
}

int quorvane_data_dated(const quorvane_data_t* data) {
  return data->data->Dated() ? 1 : 0;
}

int quorvane_resolve(const quorvane_data_t* data, const char* call, int64_t when,
                     quorvane_entity_t* out) {
  quorvane::Entity entity;
  if (call != nullptr) data->data->Resolve(call, when, entity);
  out->kind = static_cast<int>(entity.kind);
  out->dxcc = entity.dxcc;
  out->name = data->Text(entity.name);
  out->adif_name = data->Text(entity.adifName);
  out->primary_prefix = data->Text(entity.primaryPrefix);
  out->continent = data->Text(entity.continent);
  out->cq_zone = entity.cqZone;
  out->itu_zone = entity.ituZone;
  out->has_position = entity.hasPosition;
  out->latitude = entity.latitude;
  out->longitude = entity.longitude;
  out->has_utc_offset = entity.hasUtcOffset;
  out->utc_offset = entity.utcOffset;
  out->exception = entity.exception;
  out->whitelist_blocked = entity.whitelistBlocked;
  out->outside_entity_dates = entity.outsideEntityDates;
  return entity.kind == quorvane::EntityKind::kUnresolved ? 0 : 1;
}

int quorvane_parse_time(const char* text, int64_t* when) {
  std::int64_t time = 0;
  if (text == nullptr || !quorvane::ParseTime(text, time)) return 0;
  *when = time;
  return 1;
}

void quorvane_free(void* ptr) {
  std::free(ptr);
}

}  // extern "C"
