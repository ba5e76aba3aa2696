#include "quorvane/quorvane.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clublog/clublog_test_data.h"
#include "cty/cty_test_data.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

TEST(CApiTest, OpensResolvesAndCloses) {
  TempDirectory folder;
  char* error = nullptr;
  quorvane_data_t* data = quorvane_data_open(folder.Write("cty.csv", kCtyTestData).c_str(), &error);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(quorvane_data_dated(data), 0);
  EXPECT_STREQ(quorvane_data_version(data), "");

  quorvane_entity_t entity;
  std::memset(&entity, 0xA5, sizeof entity);  // the caller need not initialise it
  ASSERT_EQ(quorvane_resolve(data, " k0abc ", 0, &entity), 1);
  EXPECT_EQ(entity.kind, QUORVANE_ENTITY);
  EXPECT_EQ(entity.dxcc, 291);
  EXPECT_STREQ(entity.name, "United States");
  EXPECT_STREQ(entity.adif_name, "UNITED STATES OF AMERICA");
  EXPECT_STREQ(entity.primary_prefix, "K");
  EXPECT_STREQ(entity.continent, "NA");
  EXPECT_EQ(entity.cq_zone, 4);
  EXPECT_EQ(entity.itu_zone, 7);
  EXPECT_EQ(entity.has_position, 1);
  EXPECT_DOUBLE_EQ(entity.latitude, 37.6);
  EXPECT_DOUBLE_EQ(entity.longitude, -91.87);
  EXPECT_DOUBLE_EQ(entity.utc_offset, -5.0);
  EXPECT_EQ(entity.exception, 0);
  EXPECT_EQ(entity.whitelist_blocked, 0);
  const char* name = entity.name;

  ASSERT_EQ(quorvane_resolve(data, "W1AW/MM", 0, &entity), 1);
  EXPECT_EQ(entity.kind, QUORVANE_MARITIME_MOBILE);
  EXPECT_EQ(entity.dxcc, 0);
  EXPECT_STREQ(entity.name, "Maritime Mobile");
  EXPECT_STREQ(entity.continent, "");

  for (const char* call : {"QQ1ABC", "", "S5 1A", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(quorvane_resolve(data, call, 0, &entity), 0);
    EXPECT_EQ(entity.kind, QUORVANE_UNRESOLVED);
    EXPECT_STREQ(entity.name, "");
  }
  EXPECT_STREQ(name, "United States");  // earlier answers' texts last until the close
  quorvane_data_close(data);
  quorvane_data_close(nullptr);
}

TEST(CApiTest, AnswersDatedDataAtTheTimeGiven) {
  TempDirectory folder;
  quorvane_data_t* data =
      quorvane_data_open(folder.Write("cty.xml", kClublogTestData).c_str(), nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(quorvane_data_dated(data), 1);
  EXPECT_STREQ(quorvane_data_version(data), "2014-04-12T08:30:04+00:00");
  int64_t when = 0;
  ASSERT_EQ(quorvane_parse_time("1990-06-01", &when), 1);
  EXPECT_EQ(quorvane_parse_time("June 1990", &when), 0);
  quorvane_entity_t entity;
  ASSERT_EQ(quorvane_resolve(data, "OK1ABC", when, &entity), 1);
  EXPECT_STREQ(entity.name, "CZECHOSLOVAKIA");
  EXPECT_STREQ(entity.primary_prefix, "OK/D");
  EXPECT_EQ(entity.dxcc, 218);
  ASSERT_EQ(quorvane_parse_time("1994-02-17", &when), 1);
  EXPECT_EQ(quorvane_resolve(data, "3Y0PI", when, &entity), 1);
  EXPECT_EQ(entity.kind, QUORVANE_INVALID_OPERATION);
  EXPECT_EQ(entity.dxcc, 0);
  quorvane_data_close(data);
}

TEST(CApiTest, GivesTheReasonOfAFailedOpen) {
  TempDirectory folder;
  const std::string path = folder.Path("missing.csv");
  char* error = nullptr;
  EXPECT_EQ(quorvane_data_open(path.c_str(), &error), nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(std::string(error).starts_with(path + ": cannot read")) << error;
  quorvane_free(error);
  EXPECT_EQ(quorvane_data_open(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace quorvane
