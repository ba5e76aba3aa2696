#include "clublog/clublog_gzip.h"

#include <gtest/gtest.h>

#include <string>

#include "clublog/clublog_gzip_fixture.h"

namespace quorvane {
namespace {

const std::string kText = "<clublog>\n" + std::string(5000, 'x') + "\n</clublog>\n";

TEST(ClublogGzipTest, UnpacksEveryMemberInTurn) {
  const std::string packed = Gzip(kText.substr(0, 100)) + Gzip(kText.substr(100));
  EXPECT_TRUE(IsGzip(packed));
  EXPECT_FALSE(IsGzip(kText));
  std::string text;
  std::string error;
  ASSERT_TRUE(Unpack(packed, text, error)) << error;
  EXPECT_EQ(text, kText);
}

TEST(ClublogGzipTest, RefusesDamagedCutOrTrailedData) {
  const std::string packed = Gzip(kText);
  std::string damaged = packed;
  damaged[10] = static_cast<char>(0xFF);  // after the header: a block of a type that is none
  const struct {
    std::string data;
    std::string error;
  } cases[] = {
      {packed + "junk",
       "data follows the packed stream, at byte " + std::to_string(packed.size()) + " of the file"},
      {packed.substr(0, packed.size() - 4), "the packed data ends half-way, at offset " +
                                                std::to_string(kText.size()) +
                                                " of the unpacked text"},
      {damaged,
       "the packed data is damaged near offset 0 of the unpacked text: invalid block type"},
  };
  for (const auto& [data, expected] : cases) {
    std::string text;
    std::string error;
    EXPECT_FALSE(Unpack(data, text, error));
    EXPECT_EQ(error, expected);
  }
}

// A bomb ends the read at the bound, in a moment and little memory; the bound told in MiB.
TEST(ClublogGzipTest, RefusesDataThatUnpacksBeyondTheBound) {
  const std::string& bomb = ZerosPastOneMebibyte();
  std::string text;
  std::string error;
  EXPECT_FALSE(Unpack(bomb, text, error, std::size_t{1} << 20));
  EXPECT_EQ(error, "the packed data unpacks to more than 1 MiB: no Club Log data is that large");
  EXPECT_TRUE(Unpack(bomb, text, error, std::size_t{2} << 20)) << error;
  EXPECT_EQ(text.size(), (std::size_t{1} << 20) + 1);
}

}  // namespace
}  // namespace quorvane
