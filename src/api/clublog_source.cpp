// Club Log's dated data behind the public Data.
#include <array>
#include <charconv>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "api/data_source.h"
#include "callsign/dxcc_entities.h"
#include "clublog/clublog_resolver.h"
#include "clublog/clublog_time.h"

namespace quorvane {

namespace {

constexpr int kAdifNumbers = 1024;

class ClublogSource final : public DataSource {
 public:
  explicit ClublogSource(ClublogData data)
      : data_(std::move(data)),
        resolver_(data_),
        version_(data_.date),
        exceptionNumbers_(NumbersOf(data_.exceptions)),
        prefixNumbers_(NumbersOf(data_.prefixes)) {
    for (const auto* records : {&data_.exceptions, &data_.prefixes}) {
      for (const ClublogRecord& record : *records) {
        if (record.adif >= kAdifNumbers)
          largeNumbers_.try_emplace(record.adif, std::to_string(record.adif));
      }
    }
  }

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
        if (texts != nullptr) {
          texts->name = NameOf(answer);
          texts->dxcc = "0";
        } else {
          entity.name = NameOf(answer);
        }
        return;
      case ClublogAnswerKind::kEntity:
        break;
    }
    const ClublogRecord& record = *answer.record;
    entity.kind = EntityKind::kEntity;
    entity.dxcc = record.adif;
    entity.exception = IsException(record);
    entity.whitelistBlocked = answer.whitelistBlocked;
    entity.outsideEntityDates = answer.outsideEntityDates;
    const std::string_view primaryPrefix =
        answer.entity != nullptr ? answer.entity->prefix : std::string_view();
    if (texts != nullptr) {
      texts->name = NameOf(answer);
      texts->primaryPrefix = primaryPrefix;
      texts->continent = record.continent;
      texts->dxcc = NumberText(record.adif);
      texts->cqZone = answer.cqZone;
      texts->latitude = record.latitude;
      texts->longitude = record.longitude;
      // The record decides every text but a zone exception's zone.
      if (answer.cqZone.data() == record.cqZone.data()) texts->same = &record;
      return;
    }
    entity.name = NameOf(answer);
    entity.adifName = DxccEntityName(record.adif);
    entity.primaryPrefix = primaryPrefix;
    entity.continent = record.continent;
    const RecordNumbers numbers = NumbersOf(record);
    if (answer.cqZone.data() == record.cqZone.data()) {
      entity.cqZone = numbers.cqZone;
    } else {
      ReadNumber(answer.cqZone, entity.cqZone);  // a zone exception's own
    }
    entity.hasPosition = numbers.hasPosition;
    entity.latitude = numbers.latitude;
    entity.longitude = numbers.longitude;
  }

  // An entity number as text: ADIF's from a table, any other from those the records hold.
  std::string_view NumberText(int number) const {
    if (number >= 0 && number < kAdifNumbers) return SmallNumbers().Text(number);
    const auto found = largeNumbers_.find(number);
    return found == largeNumbers_.end() ? std::string_view() : std::string_view(found->second);
  }
  struct NumberTable {
    std::array<char, 4 * kAdifNumbers> digits{};
    std::string_view Text(int number) const {
      const std::size_t size = number < 10 ? 1 : number < 100 ? 2 : number < 1000 ? 3 : 4;
      return {digits.data() + 4 * static_cast<std::size_t>(number), size};
    }
  };
  static const NumberTable& SmallNumbers() {
    static const NumberTable table = [] {
      NumberTable made;
      for (int number = 0; number < kAdifNumbers; ++number)
        std::to_chars(made.digits.data() + 4 * number, made.digits.data() + 4 * number + 4, number);
      return made;
    }();
    return table;
  }

  // A record's numbers, read from its texts.
  struct RecordNumbers {
    int cqZone = 0;
    bool hasPosition = false;
    double latitude = 0;
    double longitude = 0;
  };
  static RecordNumbers ReadNumbers(const ClublogRecord& record) {
    RecordNumbers numbers;
    ReadNumber(record.cqZone, numbers.cqZone);
    numbers.hasPosition = ReadNumber(record.latitude, numbers.latitude) &&
                          ReadNumber(record.longitude, numbers.longitude);
    if (!numbers.hasPosition) numbers.latitude = numbers.longitude = 0;
    return numbers;
  }
  // The numbers of the exceptions and prefixes, which decide nearly every answer, are read once
  // at load; a rule's record is read when it answers.
  static std::vector<RecordNumbers> NumbersOf(const std::vector<ClublogRecord>& records) {
    std::vector<RecordNumbers> numbers;
    numbers.reserve(records.size());
    for (const ClublogRecord& record : records)
      numbers.push_back(ReadNumbers(record));
    return numbers;
  }
  RecordNumbers NumbersOf(const ClublogRecord& record) const {
    if (Holds(data_.exceptions, record))
      return exceptionNumbers_[static_cast<std::size_t>(&record - data_.exceptions.data())];
    if (Holds(data_.prefixes, record))
      return prefixNumbers_[static_cast<std::size_t>(&record - data_.prefixes.data())];
    return ReadNumbers(record);
  }
  static bool Holds(const std::vector<ClublogRecord>& records, const ClublogRecord& record) {
    const std::less<const ClublogRecord*> before;
    return !before(&record, records.data()) && before(&record, records.data() + records.size());
  }

  bool IsException(const ClublogRecord& record) const { return Holds(data_.exceptions, record); }

  ClublogData data_;
  ClublogResolver resolver_;
  std::string version_;
  std::vector<RecordNumbers> exceptionNumbers_;
  std::vector<RecordNumbers> prefixNumbers_;
  std::unordered_map<int, std::string> largeNumbers_;  // the texts of numbers past ADIF's
};

}  // namespace

std::unique_ptr<DataSource> MakeClublogSource(ClublogData data) {
  return std::make_unique<ClublogSource>(std::move(data));
}

std::unique_ptr<DataSource> OpenClublogSource(const std::string& path, std::string& error) {
  ClublogData data;
  if (!ReadClublogFile(path, data, error)) return nullptr;
  return MakeClublogSource(std::move(data));
}

}  // namespace quorvane
