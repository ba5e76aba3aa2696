#include "update_command/update_arguments.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(UpdateArguments, ReadsUrlsInBothFormsAndTheFlags) {
  UpdateOptions options;
  std::string error;
  ASSERT_TRUE(ParseUpdateArguments({"--cty-url", "http://127.0.0.1:8/c.csv",
                                    "--clublog-url=https://example.org/cty.php?x=1", "--check"},
                                   options, error))
      << error;
  EXPECT_EQ(options.ctyUrl, "http://127.0.0.1:8/c.csv");
  EXPECT_EQ(options.clublogUrl, "https://example.org/cty.php?x=1");
  EXPECT_TRUE(options.check);
  EXPECT_FALSE(options.force);

  UpdateOptions defaults;
  ASSERT_TRUE(ParseUpdateArguments({}, defaults, error));
  EXPECT_EQ(defaults.ctyUrl, kDefaultCtyUrl);
  EXPECT_EQ(defaults.clublogUrl, kDefaultClublogUrl);
}

TEST(UpdateArguments, RefusesWhatItCannotDo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--cty-url"},                     // no URL
      {"--cty-url", "ftp://x/cty.csv"},  // no HTTP
      {"--clublog-url=file:///etc/passwd"},
      {"--force", "--check"},  // exclude each other
      {"--check", "--rollback"},
      {"--key=ABC"},  // a key never comes from the command line
      {"--forced"},
      {"cty.csv"},
  };
  for (const auto& arguments : cases) {
    UpdateOptions options;
    std::string error;
    EXPECT_FALSE(ParseUpdateArguments(arguments, options, error)) << arguments.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace quorvane
