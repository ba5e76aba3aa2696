// Club Log's dated data behind the public Data.
#include <charconv>
#include <functional>
#include <string>
#include <utility>

#include "adif/dxcc_entities.h"
#include "api/data_source.h"
#include "clublog/clublog_resolver.h"
#include "clublog/clublog_time.h"

namespace quorvane {

namespace {

constexpr int kAdifNumbers = 1024;

class ClublogSource final : public DataSource {
 public:
  explicit ClublogSource(ClublogData data)
      : data_(std::move(data)), resolver_(data_), version_(data_.date) {}

  DataKind Kind() const override { return DataKind::kClublog; }
  std::string Version() const override { return version_; }

  void Resolve(std::string_view call, std::int64_t time, Entity& entity) const override {
    Answer(call, time == 0 ? CurrentTime() : time, entity, nullptr);
  }

  const Entity& ResolveAsWritten(std::string_view call, std::int64_t time, Entity& entity,
                                 EntityTexts* texts) const override {
    if (texts != nullptr) Clear(*texts);
    Answer(call, time, entity, texts);
    return entity;
  }

  void CollectTexts(std::vector<std::string_view>& texts) const override {
    texts.push_back(kClublogMaritimeMobileName);
    texts.push_back(kClublogAeronauticalMobileName);
    for (int code = 0; code < kAdifNumbers; ++code)
      texts.push_back(DxccEntityName(code));
    for (const ClublogEntity& entity : data_.entities) {
      texts.push_back(entity.name);
      texts.push_back(entity.prefix);
    }
    for (const auto* records : {&data_.exceptions, &data_.prefixes}) {
      for (const ClublogRecord& record : *records) {
        texts.push_back(record.entity);
        texts.push_back(record.continent);
      }
    }
  }

 private:
  void Answer(std::string_view call, ClublogTime time, Entity& entity, EntityTexts* texts) const {
    Clear(entity);
    std::string buffer;
    const std::string_view text = CallOf(call, buffer);
    if (text.empty()) return;
    const ClublogAnswer answer = resolver_.Resolve(text, time);
    switch (answer.kind) {
      case ClublogAnswerKind::kUnresolved:
        return;
      case ClublogAnswerKind::kInvalidOperation:
        entity.kind = EntityKind::kInvalidOperation;
        return;
      case ClublogAnswerKind::kMaritimeMobile:
      case ClublogAnswerKind::kAeronauticalMobile:
        // A mobile station is in no entity: ADIF's entity 0.
        entity.kind = answer.kind == ClublogAnswerKind::kMaritimeMobile
                          ? EntityKind::kMaritimeMobile
                          : EntityKind::kAeronauticalMobile;
        entity.name = NameOf(answer);
        if (texts != nullptr) texts->dxcc = "0";
        return;
      case ClublogAnswerKind::kEntity:
        break;
    }
    const ClublogRecord& record = *answer.record;
    entity.kind = EntityKind::kEntity;
    entity.dxcc = record.adif;
    entity.name = NameOf(answer);
    entity.adifName = DxccEntityName(record.adif);
    if (answer.entity != nullptr) entity.primaryPrefix = answer.entity->prefix;
    entity.continent = record.continent;
    ReadNumber(answer.cqZone, entity.cqZone);
    entity.hasPosition = ReadNumber(record.latitude, entity.latitude) &&
                         ReadNumber(record.longitude, entity.longitude);
    if (!entity.hasPosition) entity.latitude = entity.longitude = 0;
    entity.exception = IsException(record);
    entity.whitelistBlocked = answer.whitelistBlocked;
    entity.outsideEntityDates = answer.outsideEntityDates;
    if (texts != nullptr) {
      char digits[16];
      texts->dxcc.assign(digits, std::to_chars(digits, digits + sizeof digits, record.adif).ptr);
      texts->cqZone = answer.cqZone;
      texts->latitude = record.latitude;
      texts->longitude = record.longitude;
    }
  }

  bool IsException(const ClublogRecord& record) const {
    const std::less<const ClublogRecord*> before;
    const ClublogRecord* first = data_.exceptions.data();
    return !before(&record, first) && before(&record, first + data_.exceptions.size());
  }

  ClublogData data_;
  ClublogResolver resolver_;
  std::string version_;
};

}  // namespace

std::unique_ptr<DataSource> MakeClublogSource(ClublogData data) {
  return std::make_unique<ClublogSource>(std::move(data));
}

}  // namespace quorvane
