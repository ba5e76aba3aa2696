#include "quorvane/data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clublog/clublog_rules_test_data.h"
#include "clublog/clublog_test_data.h"
#include "cty/cty_test_data.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

std::int64_t At(const char* when) {
  std::int64_t time = 0;
  EXPECT_TRUE(ParseTime(when, time)) << when;
  return time;
}

class DataTest : public ::testing::Test {
 protected:
  std::unique_ptr<Data> Open(std::string_view name, std::string_view bytes) {
    std::string error;
    std::unique_ptr<Data> data = Data::Open(folder_.Write(name, bytes), error);
    EXPECT_TRUE(data) << error;
    return data;
  }
  TempDirectory folder_;
};

TEST_F(DataTest, TellsTheKindByContentAndGivesTheVersion) {
  const std::string cty =
      std::string(kCtyTestData) + "FY,French Guiana,63,SA,9,12,4.00,53.00,3.0,FY =VER20260603;\n";
  const std::unique_ptr<Data> csv = Open("a.xml", cty);
  EXPECT_EQ(csv->Kind(), DataKind::kCtyCsv);
  EXPECT_EQ(csv->Version(), "20260603");
  EXPECT_FALSE(csv->Dated());

  const std::unique_ptr<Data> dat =
      Open("b.csv", "Slovenia:   15:  28:  EU:   46.00:   -14.00:    -1.0:  S5:\n    S5;\n");
  EXPECT_EQ(dat->Kind(), DataKind::kCtyDat);
  EXPECT_EQ(dat->Version(), "");
  const Entity slovenia = dat->Resolve("S51A");
  EXPECT_EQ(slovenia.kind, EntityKind::kEntity);
  EXPECT_EQ(slovenia.dxcc, -1);  // cty.dat gives no numbers
  EXPECT_EQ(slovenia.adifName, "");

  const std::unique_ptr<Data> xml = Open("c.csv", kClublogTestData);
  EXPECT_EQ(xml->Kind(), DataKind::kClublog);
  EXPECT_EQ(xml->Version(), "2014-04-12T08:30:04+00:00");
  EXPECT_TRUE(xml->Dated());
}

TEST_F(DataTest, SaysWhyDataCannotBeOpened) {
  std::string error;
  EXPECT_FALSE(Data::Open(folder_.Path("missing.csv"), error));
  EXPECT_TRUE(error.starts_with(folder_.Path("missing.csv") + ": cannot read")) << error;
  for (const char* bytes : {"not, cty, data\n", "<clublog><entities>", ""}) {
    error.clear();
    EXPECT_FALSE(Data::Open(folder_.Write("bad", bytes), error)) << bytes;
    EXPECT_TRUE(error.starts_with(folder_.Path("bad") + ": ")) << error;
  }
}

TEST_F(DataTest, AnswersFromCtyDataWithEveryField) {
  const std::unique_ptr<Data> data = Open("cty.csv", kCtyTestData);
  const Entity s5 = data->Resolve("  s51a\r\n");
  EXPECT_EQ(s5.kind, EntityKind::kEntity);
  EXPECT_EQ(s5.dxcc, 499);
  EXPECT_EQ(s5.name, "Slovenia");
  EXPECT_EQ(s5.adifName, "SLOVENIA");
  EXPECT_EQ(s5.primaryPrefix, "S5");
  EXPECT_EQ(s5.continent, "EU");
  EXPECT_EQ(s5.cqZone, 15);
  EXPECT_EQ(s5.ituZone, 28);
  EXPECT_TRUE(s5.hasPosition);
  EXPECT_DOUBLE_EQ(s5.latitude, 46.0);
  EXPECT_DOUBLE_EQ(s5.longitude, 14.0);  // East-positive, where the file counts West
  EXPECT_TRUE(s5.hasUtcOffset);
  EXPECT_DOUBLE_EQ(s5.utcOffset, 1.0);  // local time minus UTC
  EXPECT_FALSE(s5.exception);

  const Entity k0 = data->Resolve("K0ABC");  // the prefix's own zones
  EXPECT_EQ(k0.dxcc, 291);
  EXPECT_EQ(k0.cqZone, 4);
  EXPECT_EQ(k0.ituZone, 7);
  EXPECT_DOUBLE_EQ(k0.longitude, -91.87);
  EXPECT_DOUBLE_EQ(k0.utcOffset, -5.0);

  const Entity exact = data->Resolve("EF6");
  EXPECT_EQ(exact.dxcc, 281);
  EXPECT_TRUE(exact.exception);

  const Entity mobile = data->Resolve("W1AW/MM");
  EXPECT_EQ(mobile.kind, EntityKind::kMaritimeMobile);
  EXPECT_EQ(mobile.dxcc, 0);
  EXPECT_EQ(mobile.name, "Maritime Mobile");
  EXPECT_FALSE(mobile.hasPosition);
  EXPECT_EQ(data->Resolve("w1aw/am").kind, EntityKind::kAeronauticalMobile);
}

TEST_F(DataTest, TextThatIsNoCallIsUnresolved) {
  const std::unique_ptr<Data> data = Open("cty.csv", kCtyTestData);
  for (std::string_view call :
       {std::string_view(""), std::string_view("S5 1A"), std::string_view("S51A\0", 5),
        std::string_view("S5<1A"), std::string_view("S5\xc3\xa4"), std::string_view("QQ1ABC")}) {
    const Entity entity = data->Resolve(call);
    EXPECT_EQ(entity.kind, EntityKind::kUnresolved) << call;
    EXPECT_EQ(entity.dxcc, 0);
    EXPECT_EQ(entity.name, "");
  }
}

TEST_F(DataTest, AnswersFromDatedDataAtTheTime) {
  const std::unique_ptr<Data> data = Open("cty.xml", kClublogTestData);
  const Entity then = data->Resolve("ok1abc", At("1990-06-01"));
  EXPECT_EQ(then.kind, EntityKind::kEntity);
  EXPECT_EQ(then.dxcc, 218);
  EXPECT_EQ(then.name, "CZECHOSLOVAKIA");
  EXPECT_EQ(then.primaryPrefix, "OK/D");
  EXPECT_EQ(data->Resolve("OK1ABC", At("1993-01-01")).name, "CZECH REPUBLIC");

  const Entity macquarie = data->Resolve("VK0AE", At("1989-06-01"));
  EXPECT_EQ(macquarie.dxcc, 153);
  EXPECT_EQ(macquarie.adifName, "MACQUARIE I.");
  EXPECT_EQ(macquarie.continent, "OC");
  EXPECT_EQ(macquarie.cqZone, 30);
  EXPECT_EQ(macquarie.ituZone, 0);
  EXPECT_DOUBLE_EQ(macquarie.longitude, 158.8);
  EXPECT_FALSE(macquarie.hasUtcOffset);
  EXPECT_TRUE(macquarie.exception);
  EXPECT_FALSE(data->Resolve("OK1ABC", At("1990-06-01")).exception);

  const Entity invalid = data->Resolve("3Y0PI", At("1994-02-17"));
  EXPECT_EQ(invalid.kind, EntityKind::kInvalidOperation);
  EXPECT_EQ(invalid.dxcc, 0);
  EXPECT_EQ(data->Resolve("QQ1ABC", At("1994-02-17")).kind, EntityKind::kUnresolved);
  // Time 0 is now: today's entity, not 1970's.
  EXPECT_EQ(data->Resolve("OK1ABC", 0).name, "CZECH REPUBLIC");
}

// The engine's flags come through: Club Log would block a whitelisted entity's contact that no
// exception lists, and an answer may name an entity before its own start.
TEST_F(DataTest, FlagsWhatClubLogWouldNotCount) {
  const std::unique_ptr<Data> data = Open("cty.xml", kClublogRulesTestData);
  const Entity blocked = data->Resolve("3Y/ZS6GCM", At("2010-01-01"));
  EXPECT_EQ(blocked.name, "BOUVET ISLAND");
  EXPECT_TRUE(blocked.whitelistBlocked);
  EXPECT_FALSE(blocked.outsideEntityDates);
  EXPECT_FALSE(data->Resolve("3Y/ZS6GCM", At("2007-12-15")).whitelistBlocked);  // its exception
  const Entity early = data->Resolve("9A1A", At("1991-06-25"));
  EXPECT_EQ(early.name, "CROATIA");
  EXPECT_TRUE(early.outsideEntityDates);
  EXPECT_FALSE(data->Resolve("9A1A", At("1991-06-26")).outsideEntityDates);
}

TEST_F(DataTest, AnswersAlikeFromManyThreadsAtOnce) {
  const std::unique_ptr<Data> cty = Open("cty.csv", kCtyTestData);
  const std::unique_ptr<Data> dated = Open("cty.xml", kClublogTestData);
  const std::vector<std::string> calls = {"S51A",   "K0ABC", "EF6",        "W1AW/MM", "VK0AE",
                                          "OK1ABC", "3Y0PI", "KH6/DL1ABC", "QQ1ABC"};
  const std::int64_t time = At("1989-06-01");
  std::vector<std::string> expected;
  for (const Data* data : {cty.get(), dated.get()}) {
    for (const std::string& call : calls)
      expected.push_back(data->Resolve(call, time).name);
  }
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int& mismatch : mismatches) {
    threads.emplace_back([&] {
      Entity entity;
      for (int round = 0; round < 2000; ++round) {
        std::size_t i = 0;
        for (const Data* data : {cty.get(), dated.get()}) {
          for (const std::string& call : calls) {
            data->Resolve(call, time, entity);
            mismatch += entity.name != expected[i++];
          }
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace quorvane
