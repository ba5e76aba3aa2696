#include "api/data_source.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "callsign/call_text.h"
#include "clublog/clublog_test_data.h"

namespace quorvane {
namespace {

std::unique_ptr<DataSource> Cty(std::string text, bool wae = false) {
  CtyData data;
  std::string error;
  EXPECT_TRUE(ParseCty(std::move(text), data, error)) << error;
  return MakeCtySource(std::move(data), wae);
}

// The commands show the data's numbers as it writes them, leading zeros and all, while the
// Entity holds their values.
TEST(DataSourceTest, GivesTheNumbersAsTheDataWritesThem) {
  const std::unique_ptr<DataSource> cty =
      Cty("DL,Fed. Rep. of Germany,0230,EU,14,28,51.00,-10.00,-1.0,DL =DL0ABC(05)<51.5/-7.25>;\n"
          "*DL/h,Heligoland,230,EU,14,28,54.18,-7.88,-1.0,DL0H;\n");
  Entity room;
  EntityTexts texts;
  const Entity& germany = cty->ResolveAsWritten("dl1abc", 0, room, &texts);
  EXPECT_EQ(germany.dxcc, 230);
  EXPECT_DOUBLE_EQ(germany.longitude, 10);
  EXPECT_EQ(texts.dxcc, "0230");
  EXPECT_EQ(texts.name, "Fed. Rep. of Germany");
  EXPECT_EQ(texts.primaryPrefix, "DL");
  EXPECT_EQ(texts.continent, "EU");
  EXPECT_EQ(texts.latitude, "51.00");
  EXPECT_EQ(texts.longitude, "-10.00");
  EXPECT_EQ(texts.utcOffset, "-1.0");
  EXPECT_TRUE(texts.westPositive);

  // A call's own values change only those; the rest stay the entity's.
  const Entity& call = cty->ResolveAsWritten("DL0ABC", 0, room, &texts);
  EXPECT_EQ(call.cqZone, 5);
  EXPECT_EQ(call.ituZone, 28);
  EXPECT_DOUBLE_EQ(call.longitude, 7.25);
  EXPECT_TRUE(call.exception);
  EXPECT_EQ(texts.cqZone, "05");
  EXPECT_EQ(texts.ituZone, "28");
  EXPECT_EQ(texts.latitude, "51.5");
  EXPECT_EQ(texts.longitude, "-7.25");
  EXPECT_FALSE(cty->ResolveAsWritten("DL1ABC", 0, room, &texts).exception);

  const Entity& mobile = cty->ResolveAsWritten("DL1ABC/MM", 0, room, &texts);
  EXPECT_EQ(mobile.kind, EntityKind::kMaritimeMobile);
  EXPECT_EQ(texts.dxcc, "0");
  EXPECT_EQ(texts.cqZone, "");

  // The same rule for what is no call as every other way in.
  EXPECT_EQ(cty->ResolveAsWritten("DL1ABC<", 0, room, &texts).kind, EntityKind::kUnresolved);
  EXPECT_EQ(texts.dxcc, "");

  // An entity of the WAE list answers only when asked for.
  EXPECT_EQ(cty->Resolve("DL0HGW").name, "Fed. Rep. of Germany");
  EXPECT_EQ(Cty("DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL;\n"
                "*DL/h,Heligoland,230,EU,14,28,54.18,-7.88,-1.0,DL0H;\n",
                true)
                ->Resolve("DL0HGW")
                .name,
            "Heligoland");
}

// A time given is the time meant: 0 is 1970 for the commands, while the public Resolve reads it
// as now.
TEST(DataSourceTest, DatedDataAnswersAtTheTimeGiven) {
  ClublogData data;
  std::string error;
  ASSERT_TRUE(ParseClublog(kClublogTestData, data, error)) << error;
  const std::unique_ptr<DataSource> clublog = MakeClublogSource(std::move(data));
  Entity room;
  EntityTexts texts;
  EXPECT_EQ(clublog->ResolveAsWritten("OK1ABC", 0, room, &texts).dxcc, 218);
  EXPECT_EQ(texts.name, "CZECHOSLOVAKIA");
  EXPECT_EQ(texts.primaryPrefix, "OK/D");  // the entity's own, not the record's call
  EXPECT_EQ(texts.continent, "EU");
  EXPECT_EQ(texts.dxcc, "218");
  EXPECT_EQ(texts.cqZone, "15");
  EXPECT_FALSE(texts.westPositive);
  EXPECT_EQ(clublog->Resolve("OK1ABC", 0).name, "CZECH REPUBLIC");

  // Every entity number is given as text, those past ADIF's list too.
  for (const int number : {7, 99, 1023, 1024, 123456}) {
    std::string text = kClublogTestData;
    // The prefix OK's record before 1993 (the entity keeps its own number).
    text.replace(text.find("<adif>218</adif>", text.find("<call>OK</call>")), 16,
                 "<adif>" + std::to_string(number) + "</adif>");
    ClublogData numbered;
    ASSERT_TRUE(ParseClublog(std::move(text), numbered, error)) << error;
    const std::unique_ptr<DataSource> source = MakeClublogSource(std::move(numbered));
    EXPECT_EQ(source->ResolveAsWritten("OK1ABC", 0, room, &texts).dxcc, number);
    EXPECT_EQ(texts.dxcc, std::to_string(number));
  }
}

// Calls that need no change skip the copy, with the very answer of the one rule.
TEST(DataSourceTest, TakesCallsByTheOneRule) {
  for (std::string_view bytes :
       {std::string_view("DL1ABC/P"), std::string_view("dl1abc"), std::string_view(" DL1ABC"),
        std::string_view("DL1ABC\t"), std::string_view("DL1 ABC"), std::string_view("DL1<ABC"),
        std::string_view("DL1\x7f"), std::string_view("DL\xc3\xa4"), std::string_view("DL\0", 3),
        std::string_view("~!?#"), std::string_view("  "), std::string_view("")}) {
    std::string buffer;
    EXPECT_EQ(CallOf(bytes, buffer), CallText(bytes)) << bytes;
  }
  // Every byte at every place of calls of every length the word-wise test reads differently;
  // a call that is one as it stands comes back as the very bytes.
  for (std::size_t size = 1; size <= 19; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string bytes(size, 'K');
        bytes[at] = static_cast<char>(byte);
        std::string buffer;
        const std::string_view call = CallOf(bytes, buffer);
        ASSERT_EQ(call, CallText(bytes)) << size << " " << at << " " << byte;
        if (call == bytes) {
          EXPECT_EQ(call.data(), bytes.data()) << size << " " << at << " " << byte;
        }
      }
    }
  }
}

// Numbers are read on every answer, so plain decimals take a short way: it must give the very
// double that from_chars gives, and leave every other form to it.
TEST(DataSourceTest, ReadsDecimalsExactlyAsFromChars) {
  const auto same = [](const std::string& text) {
    std::string_view rest(text);
    if (rest.starts_with('+')) rest.remove_prefix(1);
    double expected = 0;
    const bool valid =
        !rest.empty() && std::from_chars(rest.data(), rest.data() + rest.size(), expected).ptr ==
                             rest.data() + rest.size();
    double number = 0;
    EXPECT_EQ(ReadNumber(text, number), valid) << text;
    if (valid) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(number), std::bit_cast<std::uint64_t>(expected))
          << text;
    }
  };
  for (const char* text : {"51.00",
                           "-54.70",
                           "0.1",
                           "-0",
                           "0",
                           "007.50",
                           "+3.5",
                           "123456789012345",
                           "1234567890123456",
                           "0.000000000000001",
                           "9.999999999999999",
                           "0.30000000000000004",
                           "1e5",
                           ".5",
                           "5.",
                           "-.5",
                           "-",
                           "+",
                           "",
                           "1.2.3",
                           "1,5",
                           "--1",
                           "+-1",
                           "nan",
                           "0x10"}) {
    same(text);
  }
  std::mt19937_64 random(26);
  for (int i = 0; i < 100000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    text += std::to_string(random() % 1000000000);
    if (random() % 4 != 0) text += "." + std::to_string(random() % 1000000000).substr(1);
    same(text);
  }
}

}  // namespace
}  // namespace quorvane
