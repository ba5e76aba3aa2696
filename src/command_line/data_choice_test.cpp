#include "command_line/data_choice.h"

#include <filesystem>
#include <fstream>

#include "gtest/gtest.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Cty(const char* version) {
  return std::string("3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A =VER") + version + ";\n";
}

// An old cty.csv in the user's folder must not hide the newer one an installed package brought;
// a file at hand in the current directory still wins, whatever its version.
TEST(ChooseDataFileTest, TakesTheNewestFoundCopyButTheCurrentDirectorysFirst) {
  TempDirectory temp;
  platform::DataSearch search;
  search.userFolder = (temp.Path() / "user").string();
  search.installedFolder = (temp.Path() / "installed").string();
  const std::string user = search.userFolder + "/cty.csv";
  const std::string installed = search.installedFolder + "/cty.csv";

  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), "cty.csv");  // none: the first, to fail on
  Write(installed, Cty("20260603"));
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), installed);
  Write(user, Cty("20230101"));
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), installed);
  Write(user, Cty("20261210"));
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), user);
  Write(user, Cty("20260603"));
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), user);  // a tie: the earlier place
  Write(user, "no cty data\n");
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), installed);

  // A Prefix.txt of the user's own making carries no version: it is not passed over.
  const std::string header =
      "Prefix\tEntity\tDXCC\tContinent\tCQ zone\tITU zone\tUTC offset\tPrefixes";
  Write(search.installedFolder + "/Prefix.txt", header + "\tVER20260603\r\n");
  Write(search.userFolder + "/Prefix.txt",
        header + "\r\nDL\tOwn Land\t230\tEU\t14\t28\t-1.0\tDL\r\n");
  EXPECT_EQ(ChooseDataFile(search, "Prefix.txt"), search.userFolder + "/Prefix.txt");
  Write(search.userFolder + "/Prefix.txt", header + "\tVER20230101\r\n");
  EXPECT_EQ(ChooseDataFile(search, "Prefix.txt"), search.installedFolder + "/Prefix.txt");

  Write(temp.Path() / "here" / "cty.csv", Cty("20200101"));
  const auto current = std::filesystem::current_path();
  std::filesystem::current_path(temp.Path() / "here");
  EXPECT_EQ(ChooseDataFile(search, "cty.csv"), "cty.csv");
  std::filesystem::current_path(current);
}

// A file named on the command line is read whatever its version; the words say when the copy
// that would have been read is newer, and name both.
TEST(OlderThanFoundTest, NamesBothFilesWhenTheNamedOneIsOlder) {
  TempDirectory temp;
  platform::DataSearch search;
  search.userFolder = (temp.Path() / "user").string();
  const std::string found = search.userFolder + "/cty.csv";
  const std::string named = (temp.Path() / "named.csv").string();
  Write(found, Cty("20260603"));

  Write(named, Cty("20230101"));
  EXPECT_EQ(OlderThanFound(search, "cty.csv", named),
            "version 20230101, older than " + found + " (20260603); reading the file named");
  const struct {
    const char* namedText;
    const char* why;
  } quiet[] = {
      {"20260603", "the same version"},
      {"20261210", "newer"},
      {nullptr, "no version"},
  };
  for (const auto& c : quiet) {
    Write(named, c.namedText ? Cty(c.namedText)
                             : std::string("3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;\n"));
    EXPECT_EQ(OlderThanFound(search, "cty.csv", named), "") << c.why;
  }
  Write(named, Cty("20230101"));
  EXPECT_EQ(OlderThanFound(search, "cty.csv", found), "") << "the found file itself";
  EXPECT_EQ(OlderThanFound(search, "cty.csv", temp.Path().string()), "") << "a folder";
  EXPECT_EQ(OlderThanFound(platform::DataSearch(), "cty.csv", named), "") << "none found";
}

}  // namespace
}  // namespace quorvane
