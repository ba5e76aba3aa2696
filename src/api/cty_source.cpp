// The cty data behind the public Data.
#include <charconv>
#include <cstddef>
#include <string>
#include <utility>

#include "adif/dxcc_entities.h"
#include "api/data_source.h"
#include "callsign/call_text.h"
#include "cty/cty_file.h"
#include "cty/cty_resolver.h"

namespace quorvane {

bool ReadNumber(std::string_view text, int& number) {
  const char* end = text.data() + text.size();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return !text.empty() && std::from_chars(text.data(), end, number).ptr == end;
}

bool ReadNumber(std::string_view text, double& number) {
  const char* end = text.data() + text.size();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return !text.empty() && std::from_chars(text.data(), end, number).ptr == end;
}

namespace {

// ADIF's entity numbers run below this; their names are texts an answer may hold.
constexpr int kAdifNumbers = 1024;

// An entity's answer from its fields as the file writes them.
void Fill(const CtyEntityFields& fields, Entity& entity) {
  entity.kind = EntityKind::kEntity;
  if (!ReadNumber(fields.dxcc, entity.dxcc) || entity.dxcc < 0) entity.dxcc = -1;
  entity.name = fields.name;
  entity.adifName = DxccEntityName(entity.dxcc);
  entity.primaryPrefix = fields.primaryPrefix;
  entity.continent = fields.continent;
  ReadNumber(fields.cqZone, entity.cqZone);
  ReadNumber(fields.ituZone, entity.ituZone);
  double westLongitude = 0;
  entity.hasPosition =
      ReadNumber(fields.latitude, entity.latitude) && ReadNumber(fields.longitude, westLongitude);
  if (!entity.hasPosition) entity.latitude = 0;
  // cty data counts longitude and the time offset West-positive; the answer counts both
  // East-positive, as maps and clocks do (0 - x, so that zero has no sign).
  entity.longitude = 0 - westLongitude;
  double westOffset = 0;
  entity.hasUtcOffset = ReadNumber(fields.utcOffset, westOffset);
  entity.utcOffset = 0 - westOffset;
}

class CtySource final : public DataSource {
 public:
  explicit CtySource(CtyData data)
      : data_(std::move(data)), resolver_(data_, false), version_(CtyVersion(data_)) {
    plain_.resize(data_.entities.size());
    for (std::size_t i = 0; i < data_.entities.size(); ++i)
      Fill(data_.entities[i], plain_[i]);
  }

  DataKind Kind() const override {
    return data_.format == CtyFormat::kCsv ? DataKind::kCtyCsv : DataKind::kCtyDat;
  }
  std::string Version() const override { return version_; }

  void Resolve(std::string_view call, std::int64_t /*time*/, Entity& entity) const override {
    Clear(entity);
    const std::string text = CallText(call);
    if (text.empty()) return;
    const CtyAnswer answer = resolver_.Resolve(text);
    switch (answer.kind) {
      case CtyAnswerKind::kUnresolved:
        return;
      case CtyAnswerKind::kMaritimeMobile:
        entity.kind = EntityKind::kMaritimeMobile;
        entity.name = NameOf(answer);
        return;
      case CtyAnswerKind::kAeronauticalMobile:
        entity.kind = EntityKind::kAeronauticalMobile;
        entity.name = NameOf(answer);
        return;
      case CtyAnswerKind::kEntity:
        break;
    }
    // Most calls match a prefix with no values of its own: their answer is the entity's, made
    // once.
    if (answer.match == nullptr || answer.match->overrides.empty()) {
      entity = plain_[static_cast<std::size_t>(answer.entity - data_.entities.data())];
    } else {
      Fill(FieldsOf(answer), entity);
    }
    entity.exception = answer.match != nullptr && answer.match->exactCall;
  }

  void CollectTexts(std::vector<std::string_view>& texts) const override {
    texts.push_back(kMaritimeMobileName);
    texts.push_back(kAeronauticalMobileName);
    for (int code = 0; code < kAdifNumbers; ++code)
      texts.push_back(DxccEntityName(code));
    for (const CtyEntity& entity : data_.entities) {
      texts.push_back(entity.name);
      texts.push_back(entity.primaryPrefix);
      texts.push_back(entity.continent);
      for (const CtyPrefix& prefix : entity.prefixes) {
        if (!prefix.overrides.empty()) texts.push_back(OverridesOf(prefix).continent);
      }
    }
  }

 private:
  CtyData data_;
  CtyResolver resolver_;
  std::string version_;
  std::vector<Entity> plain_;  // each entity's own answer, in the data's order
};

}  // namespace

std::unique_ptr<DataSource> MakeCtySource(CtyData data) {
  return std::make_unique<CtySource>(std::move(data));
}

}  // namespace quorvane
