#include "clublog/clublog_data.h"

#include <gtest/gtest.h>

#include <string>

#include "clublog/clublog_gzip.h"
#include "clublog/clublog_gzip_fixture.h"
#include "clublog/clublog_test_data.h"

namespace quorvane {
namespace {

TEST(ClublogDataTest, ReadsEveryKindOfRecordPackedOrNot) {
  for (const bool packed : {false, true}) {
    const std::string text = kClublogTestData;
    ClublogData data;
    std::string error;
    ASSERT_TRUE(ParseClublog(packed ? Gzip(text) : text, data, error)) << error;
    EXPECT_EQ(data.date, "2014-04-12T08:30:04+00:00");
    ASSERT_EQ(data.entities.size(), 14u);
    EXPECT_EQ(data.exceptions.size(), 9u);  // F5BACKWARDS, which holds at no time, is not kept
    EXPECT_EQ(data.prefixes.size(), 16u);
    EXPECT_EQ(data.invalidOperations.size(), 5u);
    ASSERT_EQ(data.zoneExceptions.size(), 2u);

    const ClublogEntity& germany = data.entities[4];
    EXPECT_EQ(germany.adif, 81);
    EXPECT_EQ(germany.name, "GERMANY");
    EXPECT_EQ(germany.prefix, "DL/D");
    EXPECT_TRUE(germany.deleted);
    EXPECT_EQ(germany.start, kOpenStart);
    EXPECT_EQ(germany.end, 117071999);  // 1973-09-16T23:59:59

    const ClublogRecord& caoCanada = data.exceptions[1];
    EXPECT_EQ(caoCanada.call, "4Y1CAO");
    EXPECT_EQ(caoCanada.entity, "CANADA");
    EXPECT_EQ(caoCanada.adif, 1);
    EXPECT_EQ(caoCanada.longitude, "-80.00");
    EXPECT_EQ(caoCanada.start, 1179360000);  // 2007-05-17
    EXPECT_EQ(caoCanada.end, 1179705599);    // 2007-05-20T23:59:59
    EXPECT_EQ(data.prefixes[5].entity, "MARITIME MOBILE");
    EXPECT_EQ(data.prefixes[5].adif, -1);
    EXPECT_EQ(data.zoneExceptions[0].cqZone, "1");
  }
}

std::string Error(const std::string& bytes) {
  ClublogData data;
  data.date = "untouched";
  std::string error;
  EXPECT_FALSE(ParseClublog(bytes, data, error));
  EXPECT_EQ(data.date, "untouched");
  return error;
}

TEST(ClublogDataTest, RefusesWhatIsNotClublogDataNamingTheLine) {
  const std::string text = kClublogTestData;
  // Cut in the middle of the exceptions, in the middle of a tag, and before the last line.
  const std::size_t exceptions = text.find("<exceptions>");
  EXPECT_EQ(Error(text.substr(0, exceptions + 40)), "line 152: the data ends half-way");
  EXPECT_EQ(Error(text.substr(0, exceptions + 38)), "line 152: the data ends half-way");
  EXPECT_EQ(Error(text.substr(0, text.size() - 12)), "line 439: the data ends half-way");
  // Packed, the place is also an offset of the unpacked text.
  EXPECT_EQ(Error(Gzip(text.substr(0, exceptions + 40))),
            "line 152 (offset " + std::to_string(exceptions + 39) +
                " of the unpacked text): the data ends half-way");

  EXPECT_EQ(Error("Canada,VE,1,NA,5,9,44.35,78.75,5.0,VE VA;\n"),
            "line 1: not Club Log country data: No document element found");
  EXPECT_EQ(Error("<?xml version='1.0'?>\n<adif/>\n"),
            "line 2: not Club Log country data: the document is <adif>, not <clublog>");
  EXPECT_EQ(Error("<clublog>\n<entities/>\n</clublog>"),
            "line 1: not Club Log country data: no <entities> or no <prefixes>");
  // One document, as published: nothing runs on after it.
  EXPECT_EQ(Error(text + "stray text"), "line 442: data after the end of the document");
  EXPECT_EQ(Error(text + "\n<clublog>\n</clublog>\n"),
            "line 443: data after the end of the document");
  ClublogData data;
  std::string error;
  EXPECT_TRUE(ParseClublog(text + "\r\n \n", data, error)) << error;
  std::string badTime = text;
  badTime.replace(badTime.find("2007-05-17T"), 10, "2007-05-32");
  EXPECT_EQ(Error(badTime), "line 169: <start> is no time: 2007-05-32T00:00:00+00:00");
  std::string badNumber = text;
  badNumber.replace(badNumber.find("<adif>6<"), 8, "<adif>x<");
  EXPECT_EQ(Error(badNumber), "line 14: <adif> is no entity number: x");
}

// The file is read in one pass where it is written as Club Log writes it, and by the document
// parser otherwise; a comment in front sends any text to the document parser, and both must
// give the same data. The variants are the forms the one pass takes, or gives up on half-way
// (a comment after a decoded reference).
TEST(ClublogDataTest, ReadsAnyFormOfTheFileAsTheDocumentParserDoes) {
  const std::string text = kClublogTestData;
  const auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string copy = text;
    copy.replace(copy.find(from), from.size(), to);
    return copy;
  };
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::string references =
      replaced("<name>CANADA</name>", "<name>CANADA &amp; &lt;&gt;&quot;&apos;</name>");
  const std::string variants[] = {
      text,
      references,
      replaced("<cont>NA</cont>", "<cont> \t </cont><lat/><long> -80 </long>"),
      replaced("<exception record='1051'>", "<exception  record = \"1051\" other='a b' >"),
      replaced("<prefixes>", "<prefixes><note a='1'><b>x<c/></b> text</note>"),
      replaced("</clublog>", "<prefixes><prefix><call>QQ</call></prefix></prefixes></clublog>"),
      "<?xml version='1.0' encoding='UTF-8'?>\n" + text,
      crlf,
      // Given up on after a reference was decoded: the document parser reads the text as it was.
      references.substr(0, references.find("<prefixes>")) + "<!-- a note -->" +
          references.substr(references.find("<prefixes>")),
      replaced("<cont>NA</cont>", "<cont>N&#65;</cont>"),
  };
  for (const std::string& variant : variants) {
    ClublogData scanned;
    ClublogData parsed;
    std::string error;
    ASSERT_TRUE(ParseClublog(variant, scanned, error)) << error << "\n" << variant.substr(0, 200);
    ASSERT_TRUE(ParseClublog("<!-- -->" + variant, parsed, error)) << error;
    EXPECT_EQ(scanned.date, parsed.date);
    EXPECT_EQ(scanned.entities, parsed.entities);
    EXPECT_EQ(scanned.exceptions, parsed.exceptions);
    EXPECT_EQ(scanned.prefixes, parsed.prefixes);
    EXPECT_EQ(scanned.invalidOperations, parsed.invalidOperations);
    EXPECT_EQ(scanned.zoneExceptions, parsed.zoneExceptions);
  }
  // A "</clublog>" before the root's own end, wherever it stands (closing an element skipped
  // or a field, or inside a value), ends the document there: the rest is refused, read in one
  // pass or not.
  for (const std::string& early :
       {replaced("<prefixes>", "<prefixes><clublog><a>b</a></clublog>"),
        replaced("<cont>NA</cont>", "<cont>NA</cont><clublog>x</clublog>"),
        replaced("<exception record='1051'>", "<exception record='</clublog>'>")}) {
    ClublogData data;
    std::string scannedError;
    std::string parsedError;
    EXPECT_FALSE(ParseClublog(early, data, scannedError));
    EXPECT_FALSE(ParseClublog("<!-- -->" + early, data, parsedError));
    EXPECT_EQ(scannedError, parsedError);
  }
  ClublogData data;
  std::string error;
  ASSERT_TRUE(ParseClublog(references, data, error));
  EXPECT_EQ(data.entities[0].name, "CANADA & <>\"'");
  // A fault after a decoded reference is still told at its place in the text as it was.
  std::string badNumber = references;
  badNumber.replace(badNumber.find("<adif>6<"), 8, "<adif>x<");
  EXPECT_EQ(Error(badNumber), "line 14: <adif> is no entity number: x");
}

// The test data with records added to its prefixes.
std::string WithPrefixes(const std::string& records) {
  std::string text = kClublogTestData;
  text.insert(text.find("<prefixes>") + 10, records);
  return text;
}

std::string PrefixRecord(const std::string& start, const std::string& end) {
  return "<prefix><call>KZ9</call><entity>X</entity><adif>291</adif><start>" + start +
         "</start><end>" + end + "</end></prefix>\n";
}

// However a file is made, what it costs follows its size, and no call has so many records that
// looking it up takes long.
TEST(ClublogDataTest, BoundsWhatACraftedFileCosts) {
  // Records that hold at no time are not kept, however many.
  std::string never;
  for (int i = 0; i < 1000; ++i)
    never += PrefixRecord("2012-01-01T00:00:00+00:00", "2011-01-01T00:00:00+00:00");
  ClublogData data;
  std::string error;
  ASSERT_TRUE(ParseClublog(WithPrefixes(never), data, error)) << error;
  EXPECT_EQ(data.prefixes.size(), 16u);

  // Far more records for one call than any real one has.
  std::string many;
  for (int i = 0; i < 256; ++i) {
    const std::string day = "2012-01-01T00:00:" + std::string(i % 60 < 10 ? "0" : "") +
                            std::to_string(i % 60) + "+00:00";
    many += PrefixRecord(day, day);
  }
  ASSERT_TRUE(ParseClublog(WithPrefixes(many), data, error)) << error;
  EXPECT_EQ(data.prefixes.size(), 16u + 256u);
  const std::string oneMore =
      PrefixRecord("2013-01-01T00:00:00+00:00", "2013-01-02T00:00:00+00:00");
  const std::string tooMany =
      "line 512: more than 256 <prefix> records for one call: no Club Log data has that many";
  EXPECT_EQ(Error(WithPrefixes(many + oneMore)), tooMany);
  // Whichever fault comes first in the file is told, though the calls are counted at the end of
  // their section.
  const std::string noTime = PrefixRecord("2013-01-01T00:00:00+00:00", "no time");
  EXPECT_EQ(Error(WithPrefixes(many + oneMore + noTime)), tooMany);
  EXPECT_EQ(Error(WithPrefixes(noTime + many + oneMore)), "line 256: <end> is no time: no time");

  // Empty elements cost the parser many times their bytes.
  std::string empty = kClublogTestData;
  std::string elements;
  for (int i = 0; i < 100000; ++i)
    elements += "<a/>";
  empty.insert(empty.find("</clublog>"), elements);
  EXPECT_EQ(Error(empty),
            "not Club Log country data: more elements than such data has (at most one per 16 "
            "bytes, 2000000 in all)");
}

// Packed data that unpacks past the bound ends the read there with the unpacker's message, and
// the data is left alone; the readers' own bound is a plain file's, far above any real one.
TEST(ClublogDataTest, RefusesDataThatUnpacksBeyondTheBound) {
  const std::string& bomb = ZerosPastOneMebibyte();
  ClublogData data;
  data.date = "untouched";
  std::string error;
  EXPECT_FALSE(ParseClublog(bomb, data, error, std::size_t{1} << 20));
  EXPECT_EQ(error, "the packed data unpacks to more than 1 MiB: no Club Log data is that large");
  EXPECT_EQ(data.date, "untouched");
  EXPECT_EQ(kMaxUnpackedSize, std::size_t{64} << 20);
  // Past the test's bound, the readers' own unpack it all, and find no Club Log data in it.
  EXPECT_EQ(Error(bomb),
            "line 1 (offset 1048576 of the unpacked text): not Club Log country data: No "
            "document element found");
}

}  // namespace
}  // namespace quorvane
