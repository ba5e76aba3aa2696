#include "update_command/fetch_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(UpdateFetchRules, OlderComparesDatesOfOneFormAndWeighsAMissingVersion) {
  struct Case {
    std::string fresh;
    std::string installed;
    bool older;
  };
  const std::vector<Case> cases = {
      {"20230101", "20260603", true},
      {"20261210", "20260603", false},
      {"20260603", "20260603", false},  // the same again is not older
      {"", "20260603", true},           // a file that names no version: a cut one?
      {"20230101", "", false},          // nothing to be older than
      {"", "", false},
      {"2025-01-01T00:00:00+00:00", "2026-06-03T08:30:04+00:00", true},
      {"2026-06-03T08:30:05+00:00", "2026-06-03T08:30:04+00:00", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Older(c.fresh, c.installed), c.older) << c.fresh << " against " << c.installed;
  }
}

TEST(UpdateFetchRules, AWebPageIsToldByItsTypeOrItsFirstTag) {
  struct Case {
    std::string contentType;
    std::string body;
    bool page;
  };
  const std::vector<Case> cases = {
      {"text/html; charset=utf-8", "1A,Sov Mil Order of Malta,246,EU", true},  // the type rules
      {"application/xhtml+xml", "<?xml version=\"1.0\"?>", true},
      {"", "<!DOCTYPE html><p>moved</p>", true},
      {"text/plain", " \r\n\t<html><body>Down for maintenance</body></html>", true},
      {"", "<", true},
      {"application/xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<clublog>", false},
      {"", "\n<clublog date=\"2026-06-03T08:30:04+00:00\">", false},
      {"text/csv", "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;", false},
      {"application/x-gzip", std::string("\x1f\x8b\x08\x00<html>", 9), false},
      {"", "", false},
      {"", " \r\n", false},
      {"", "<?xm", true},  // too short to be XML's declaration
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LooksLikeWebPage(c.contentType, c.body), c.page)
        << "type " << c.contentType << ", body " << c.body;
  }
}

TEST(UpdateFetchRules, TheKeyGoesInEscapedAndNeverShows) {
  struct Case {
    std::string url;
    std::string key;
    std::string keyed;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"https://cdn.clublog.org/cty.php", "k3y0f7he7e57",
       "https://cdn.clublog.org/cty.php?api=k3y0f7he7e57", "https://cdn.clublog.org/cty.php"},
      {"http://127.0.0.1:8080/cty.php?x=1", "AB-_.~z9",
       "http://127.0.0.1:8080/cty.php?x=1&api=AB-_.~z9", "http://127.0.0.1:8080/cty.php"},
      // Whatever a URL gives a meaning to is escaped, and so is every byte past ASCII.
      {"https://h/cty.php", "a b+c&d=e%f/g?h#i",
       "https://h/cty.php?api=a%20b%2Bc%26d%3De%25f%2Fg%3Fh%23i", "https://h/cty.php"},
      {"https://h/cty.php", "\xc3\xa9\x01\x7f\xff", "https://h/cty.php?api=%C3%A9%01%7F%FF",
       "https://h/cty.php"},
      {"https://h/cty.php#top", "k", "https://h/cty.php#top?api=k", "https://h/cty.php"},
  };
  for (const Case& c : cases) {
    const std::string keyed = WithKey(c.url, c.key);
    EXPECT_EQ(keyed, c.keyed);
    EXPECT_EQ(ShownUrl(keyed), c.shown);
    EXPECT_EQ(ShownUrl(c.url), c.shown);
  }
  EXPECT_EQ(ShownUrl("https://www.country-files.com/cty/cty.csv"),
            "https://www.country-files.com/cty/cty.csv");
}

}  // namespace
}  // namespace quorvane
