// The cty data behind the public Data.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "api/data_source.h"
#include "callsign/dxcc_entities.h"
#include "cty/cty_file.h"
#include "cty/cty_resolver.h"

namespace quorvane {

bool ReadNumber(std::string_view text, int& number) {
  const char* end = text.data() + text.size();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return !text.empty() && std::from_chars(text.data(), end, number).ptr == end;
}

namespace {

// A plain decimal ("-54.70") of at most 15 digits: the digits as a whole number, which a double
// holds exactly, divided by an exact power of ten, which rounds once and so gives the nearest
// double, as from_chars does, at a fraction of its cost. False for any other form.
bool ReadPlainDecimal(std::string_view text, double& number) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t digits = 0;
  std::size_t count = 0;
  std::size_t point = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && point == std::string_view::npos && i != 0 && i + 1 != text.size()) {
      point = i;
    } else if (c >= '0' && c <= '9' && ++count <= 15) {
      digits = digits * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (count == 0 || count > 15) return false;
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  number = static_cast<double>(digits) / kPowers[decimals];
  if (negative) number = -number;
  return true;
}

}  // namespace

bool ReadNumber(std::string_view text, double& number) {
  const char* end = text.data() + text.size();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (ReadPlainDecimal(text, number)) return true;
  return !text.empty() && std::from_chars(text.data(), end, number).ptr == end;
}

namespace {

// ADIF's entity numbers run below this; their names are texts an answer may hold.
constexpr int kAdifNumbers = 1024;

// cty data counts longitude and the time offset West-positive; the answer counts both
// East-positive, as maps and clocks do (0 - x, so that zero has no sign).
void SetPosition(std::string_view latitude, std::string_view westLongitude, Entity& entity) {
  double west = 0;
  entity.hasPosition = ReadNumber(latitude, entity.latitude) && ReadNumber(westLongitude, west);
  if (!entity.hasPosition) entity.latitude = west = 0;
  entity.longitude = 0 - west;
}

void SetUtcOffset(std::string_view westOffset, Entity& entity) {
  double west = 0;
  entity.hasUtcOffset = ReadNumber(westOffset, west);
  entity.utcOffset = 0 - west;
}

void SetZone(std::string_view text, int& zone) {
  if (!ReadNumber(text, zone)) zone = 0;
}

std::string_view Pick(std::string_view own, std::string_view entity) {
  return own.empty() ? entity : own;
}

// An entity's own answer, from its fields as the file writes them.
void Fill(const CtyEntityFields& fields, Entity& entity) {
  entity.kind = EntityKind::kEntity;
  if (!ReadNumber(fields.dxcc, entity.dxcc) || entity.dxcc < 0) entity.dxcc = -1;
  entity.name = fields.name;
  entity.adifName = DxccEntityName(entity.dxcc);
  entity.primaryPrefix = fields.primaryPrefix;
  entity.continent = fields.continent;
  SetZone(fields.cqZone, entity.cqZone);
  SetZone(fields.ituZone, entity.ituZone);
  SetPosition(fields.latitude, fields.longitude, entity);
  SetUtcOffset(fields.utcOffset, entity);
}

// The values a prefix or call gives of its own, over its entity's answer: only those are read.
void Override(const CtyEntityFields& of, const CtyOverrides& own, Entity& entity) {
  if (!own.continent.empty()) entity.continent = own.continent;
  if (!own.cqZone.empty()) SetZone(own.cqZone, entity.cqZone);
  if (!own.ituZone.empty()) SetZone(own.ituZone, entity.ituZone);
  if (!own.latitude.empty() || !own.longitude.empty()) {
    SetPosition(Pick(own.latitude, of.latitude), Pick(own.longitude, of.longitude), entity);
  }
  if (!own.utcOffset.empty()) SetUtcOffset(own.utcOffset, entity);
}

class CtySource final : public DataSource {
 public:
  CtySource(CtyData data, bool wae)
      : data_(std::move(data)), resolver_(data_, wae), version_(CtyVersion(data_)) {
    plain_.resize(2 * data_.entities.size());
    for (std::size_t i = 0; i < data_.entities.size(); ++i) {
      Fill(data_.entities[i], plain_[2 * i]);
      plain_[2 * i + 1] = plain_[2 * i];
      plain_[2 * i + 1].exception = true;
    }
    maritime_.kind = EntityKind::kMaritimeMobile;
    maritime_.name = kMaritimeMobileName;
    aeronautical_.kind = EntityKind::kAeronauticalMobile;
    aeronautical_.name = kAeronauticalMobileName;
  }

  DataKind Kind() const override {
    return data_.format == CtyFormat::kCsv ? DataKind::kCtyCsv : DataKind::kCtyDat;
  }
  std::string Version() const override { return version_; }

  void Resolve(std::string_view call, std::int64_t /*time*/, Entity& entity) const override {
    const Entity& answer = Answer(call, entity, nullptr);
    if (&answer != &entity) entity = answer;
  }

  const Entity& ResolveAsWritten(std::string_view call, std::int64_t /*time*/, Entity& entity,
                                 EntityTexts* texts) const override {
    if (texts != nullptr) {
      Clear(*texts);
      texts->westPositive = true;
    }
    const Entity& answer = Answer(call, entity, texts);
    if (texts != nullptr) {
      texts->name = answer.name;
      texts->primaryPrefix = answer.primaryPrefix;
      texts->continent = answer.continent;
    }
    return answer;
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
  // The answer made once where there is one (most calls match a prefix with no values of its
  // own), else entity filled in.
  const Entity& Answer(std::string_view call, Entity& entity, EntityTexts* texts) const {
    std::string buffer;
    const std::string_view text = CallOf(call, buffer);
    const CtyAnswer answer = text.empty() ? CtyAnswer() : resolver_.Resolve(text);
    switch (answer.kind) {
      case CtyAnswerKind::kUnresolved:
        return none_;
      case CtyAnswerKind::kMaritimeMobile:
      case CtyAnswerKind::kAeronauticalMobile:
        // A mobile station is in no entity: ADIF's entity 0.
        if (texts != nullptr) texts->dxcc = "0";
        return answer.kind == CtyAnswerKind::kMaritimeMobile ? maritime_ : aeronautical_;
      case CtyAnswerKind::kEntity:
        break;
    }
    const CtyEntity& of = *answer.entity;
    const bool exception = answer.match != nullptr && answer.match->exactCall;
    const Entity& plain =
        plain_[2 * static_cast<std::size_t>(answer.entity - data_.entities.data()) + exception];
    const bool overridden = answer.match != nullptr && !answer.match->overrides.empty();
    CtyOverrides own;
    if (overridden) own = OverridesOf(*answer.match);
    if (texts != nullptr) {
      texts->dxcc = of.dxcc;
      texts->cqZone = Pick(own.cqZone, of.cqZone);
      texts->ituZone = Pick(own.ituZone, of.ituZone);
      texts->latitude = Pick(own.latitude, of.latitude);
      texts->longitude = Pick(own.longitude, of.longitude);
      texts->utcOffset = Pick(own.utcOffset, of.utcOffset);
      // The entity decides every text, or with it the one prefix or call of its own that gives
      // values of its own.
      texts->same = overridden ? static_cast<const void*>(answer.match) : &of;
    }
    if (!overridden) return plain;
    // A prefix or call with values of its own changes only those.
    entity = plain;
    Override(of, own, entity);
    return entity;
  }

  CtyData data_;
  CtyResolver resolver_;
  std::string version_;
  // Each entity's own answer, in the data's order, as a prefix gives it and as an exact call
  // does; and the answers that name no entity of the data.
  std::vector<Entity> plain_;
  Entity none_;
  Entity maritime_;
  Entity aeronautical_;
};

}  // namespace

std::unique_ptr<DataSource> MakeCtySource(CtyData data, bool wae) {
  return std::make_unique<CtySource>(std::move(data), wae);
}

std::unique_ptr<DataSource> OpenCtySource(const std::string& path, bool wae, std::string& error) {
  CtyData data;
  if (!ReadCtyFile(path, data, error)) return nullptr;
  return MakeCtySource(std::move(data), wae);
}

}  // namespace quorvane
