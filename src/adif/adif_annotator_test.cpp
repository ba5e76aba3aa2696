#include "adif/adif_annotator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adif/adif_test_resolver.h"
#include "geo/locator.h"

namespace quorvane {
namespace {

// Every oddity a real log has: free text in the header, both line ends, lower-case and
// capitalised tags, type indicators, comments and Latin-1 bytes between fields, "<EOR>" as a
// field's data, a DXCC already there, mobile, unresolved and invalid calls.
const std::string kLog =
    "Exported by hand <on a boat> caf\xE9\r\n<ADIF_VER:5>3.1.6\r\n<PROGRAMID:4:S>Test\r\n"
    "<EOH>\r\n"
    "<CALL:4>W1AW <QSO_DATE:8>20240101 <TIME_ON:4>1200 <EOR>\r\n"
    "<call:6:s>dl1abc\n<qso_date:8:d>19850615\n<comment:11>has <EOR> x\n<eor>\n"
    "<Call:5>VP8AA caf\xE9 said hello <DXCC:3>141 <Eor>\n"
    "<CALL:7>N2NL/MM<COUNTRY:7>NOWHERE<EOR>\n"
    "<CALL:3>XYZ <EOR>\n"
    "<CALL:6>PIRATE <EOR>\n"
    "<CALL:5>VE3XX <EOR>\n"
    "<QSO_DATE:8>20240101 <EOR>\n";

const std::vector<std::string> kFilled = {
    "\r\n<CALL:4>W1AW <QSO_DATE:8>20240101 <TIME_ON:4>1200 <DXCC:3>291 "
    "<COUNTRY:24>UNITED STATES OF AMERICA <CQZ:1>5 <ITUZ:1>8 <CONT:2>NA <EOR>",
    "\r\n<call:6:s>dl1abc\n<qso_date:8:d>19850615\n<comment:11>has <EOR> x\n<dxcc:3>230\n"
    "<country:27>FEDERAL REPUBLIC OF GERMANY\n<cqz:2>14\n<ituz:2>28\n<cont:2>EU\n<eor>",
    "\n<Call:5>VP8AA caf\xE9 said hello <DXCC:3>141 <Country:12>FALKLAND IS. <Cqz:2>13 "
    "<Ituz:2>16 <Cont:2>SA <Eor>",
    "\n<CALL:7>N2NL/MM<COUNTRY:7>NOWHERE<DXCC:1>0<EOR>",
    "\n<CALL:3>XYZ <EOR>",
    "\n<CALL:6>PIRATE <EOR>",
    "\n<CALL:5>VE3XX <DXCC:1>1 <COUNTRY:6>CANADA <CQZ:1>5 <CONT:2>NA <EOR>",
    "\n<QSO_DATE:8>20240101 <EOR>",
};

struct Annotated {
  std::string header;
  std::vector<std::string> records;
  std::vector<RecordOutcome> outcomes;
  std::vector<bool> mobile;
  std::vector<GeoOutcome> distance;
  std::vector<GeoOutcome> band;
  std::string trailer;
};

Annotated Annotate(const std::string& log, AnnotateOptions options) {
  FakeQsoResolver resolver;
  AdifAnnotator annotator(resolver, options);
  Annotated result;
  std::size_t length = 0;
  AdifProblem problem;
  EXPECT_EQ(ScanAdifHeader(log, true, length, problem), AdifScan::kDone);
  result.header = log.substr(0, length);
  std::string_view rest = std::string_view(log).substr(length);
  AdifRecord record;
  while (ScanAdifRecord(rest, true, record, problem) == AdifScan::kDone) {
    std::string out;
    const RecordResult outcome = annotator.Annotate(record, out);
    result.records.push_back(out);
    result.outcomes.push_back(outcome.outcome);
    result.mobile.push_back(outcome.mobile);
    result.distance.push_back(outcome.distance);
    result.band.push_back(outcome.band);
    rest.remove_prefix(record.bytes.size());
  }
  result.trailer = rest;
  return result;
}

// Takes out the fields the annotation added (those past the input record's own), each with
// the separator written after it.
std::string Strip(const std::string& annotated, std::size_t ownFields) {
  AdifRecord record;
  AdifProblem problem;
  EXPECT_EQ(ScanAdifRecord(annotated, true, record, problem), AdifScan::kDone);
  std::string out = annotated;
  for (std::size_t i = record.fields.size(); i-- > ownFields;) {
    std::size_t end = record.fields[i].end;
    while (end < out.size() && std::string_view(" \t\r\n").find(out[end]) != std::string::npos) {
      ++end;
    }
    out.erase(record.fields[i].begin, end - record.fields[i].begin);
  }
  return out;
}

TEST(AdifAnnotatorTest, AddsFieldsBeforeEorInItsCaseWithTheRecordsSeparator) {
  const Annotated annotated = Annotate(kLog, {});
  EXPECT_EQ(annotated.header,
            "Exported by hand <on a boat> caf\xE9\r\n<ADIF_VER:5>3.1.6\r\n<PROGRAMID:4:S>Test\r\n"
            "<EOH>");
  EXPECT_EQ(annotated.records, kFilled);
  EXPECT_EQ(annotated.trailer, "\n");
  using O = RecordOutcome;
  EXPECT_EQ(annotated.outcomes,
            (std::vector<O>{O::kFilled, O::kFilled, O::kFilled, O::kFilled, O::kUnresolved,
                            O::kInvalidOperation, O::kFilled, O::kNoCall}));
  EXPECT_EQ(annotated.mobile,
            (std::vector<bool>{false, false, false, true, false, false, false, false}));
}

TEST(AdifAnnotatorTest, StrippingTheAddedFieldsGivesTheLogBack) {
  const Annotated annotated = Annotate(kLog, {});
  std::string restored = annotated.header;
  std::string_view rest = std::string_view(kLog).substr(annotated.header.size());
  for (const std::string& out : annotated.records) {
    AdifRecord original;
    AdifProblem problem;
    ASSERT_EQ(ScanAdifRecord(rest, true, original, problem), AdifScan::kDone);
    restored += Strip(out, original.fields.size());
    rest.remove_prefix(original.bytes.size());
  }
  restored += annotated.trailer;
  EXPECT_EQ(restored, kLog);
}

TEST(AdifAnnotatorTest, OverwriteReplacesFieldsWhereTheyStand) {
  AnnotateOptions options;
  options.overwrite = true;
  const Annotated annotated = Annotate(
      "<EOH><CALL:5>VP8AA caf\xE9 <dxcc:3:N>999 <CQZ:2>13 <EOR>\n"
      "<CALL:7>N2NL/MM <COUNTRY:7>NOWHERE <CQZ:1>5\r\n<DXCC:3>291 <EOR>\n"
      "<CALL:5>VE3XX <ITUZ:1>4 <EOR>\n",
      options);
  ASSERT_EQ(annotated.records.size(), 3u);
  // The existing tag keeps its spelling and type indicator; only the length and data change.
  EXPECT_EQ(annotated.records[0],
            "<CALL:5>VP8AA caf\xE9 <dxcc:3:N>141 <CQZ:2>13 <COUNTRY:12>FALKLAND IS. <ITUZ:2>16 "
            "<CONT:2>SA <EOR>");
  // Mobile: no entity, so a stale COUNTRY or zone goes, with the spacing after it.
  EXPECT_EQ(annotated.records[1], "\n<CALL:7>N2NL/MM <DXCC:1>0 <EOR>");
  // Data with no ITU zone leaves the one the record has.
  EXPECT_EQ(annotated.records[2],
            "\n<CALL:5>VE3XX <ITUZ:1>4 <DXCC:1>1 <COUNTRY:6>CANADA <CQZ:1>5 <CONT:2>NA <EOR>");
}

TEST(AdifAnnotatorTest, RemovingAFieldNeverJoinsStrayTextIntoATag) {
  AnnotateOptions options;
  options.overwrite = true;
  // COUNTRY's six bytes take "<Eo" of what would be the <Eor>; with the field gone, the open
  // "<EOMATE" before it would meet "r>" after it. A blank stays between them: the one after the
  // field, or a new one. Where a blank has already closed it, the field goes as before.
  const Annotated annotated = Annotate(
      "<EOH><CALL:4>:/AME<EOMATE<COUNTRY:6>FOO<Eor><CALL:6>PIRATE<EOR>\n"
      "<CALL:5>W1/AM <x<COUNTRY:3>FOO\t<CQZ:1>5 <EOR>\n"
      "<CALL:5>W1/AM <x y<COUNTRY:3>FOO <EOR>\n",
      options);
  ASSERT_EQ(annotated.records.size(), 3u);
  EXPECT_EQ(annotated.records[0], "<CALL:4>:/AME<EOMATE r><CALL:6>PIRATE<DXCC:1>0<EOR>");
  EXPECT_EQ(annotated.records[1], "\n<CALL:5>W1/AM <x\t<DXCC:1>0 <EOR>");
  EXPECT_EQ(annotated.records[2], "\n<CALL:5>W1/AM <x y<DXCC:1>0 <EOR>");
  std::string whole = annotated.header;
  for (const std::string& record : annotated.records)
    whole += record;
  whole += annotated.trailer;
  EXPECT_EQ(Annotate(whole, {}).records.size(), 3u);
}

// Values the data should never give are not written: a zone out of its range or holding more
// than digits, an unknown continent, an entity number ADIF does not have.
TEST(AdifAnnotatorTest, WritesOnlyValuesAdifAllows) {
  const Annotated annotated = Annotate("<CALL:7>CRAFTED <EOR><CALL:8>NOENTITY <EOR>", {});
  EXPECT_EQ(annotated.records,
            (std::vector<std::string>{
                "<CALL:7>CRAFTED <DXCC:3>291 <COUNTRY:24>UNITED STATES OF AMERICA <EOR>",
                "<CALL:8>NOENTITY <EOR>"}));
  EXPECT_EQ(annotated.outcomes,
            (std::vector<RecordOutcome>{RecordOutcome::kFilled, RecordOutcome::kUnresolved}));
}

TEST(AdifAnnotatorTest, KeepsWhatTheRecordHasAndFillsOnlyTheChosenFields) {
  AnnotateOptions options;
  ASSERT_TRUE([&] {
    std::string problem;
    return ParseAdifTargets("dxcc, Cont", options.targets, problem);
  }());
  const Annotated annotated =
      Annotate("<CALL:4>W1AW <DXCC:3>291 <EOR><CALL:4>W1AW <CONT:2>NA<DXCC:3>291 <EOR>", options);
  EXPECT_EQ(annotated.records,
            (std::vector<std::string>{"<CALL:4>W1AW <DXCC:3>291 <CONT:2>NA <EOR>",
                                      "<CALL:4>W1AW <CONT:2>NA<DXCC:3>291 <EOR>"}));
  EXPECT_EQ(annotated.outcomes,
            (std::vector<RecordOutcome>{RecordOutcome::kFilled, RecordOutcome::kKept}));
}

TEST(AdifAnnotatorTest, ReadsTheFieldListAndRefusesOthers) {
  unsigned targets = 0;
  std::string problem;
  EXPECT_TRUE(ParseAdifTargets("COUNTRY,ituz", targets, problem));
  EXPECT_EQ(targets, kTargetCountry | kTargetItuZone);
  EXPECT_FALSE(ParseAdifTargets("DXCC,STATE", targets, problem));
  EXPECT_EQ(problem,
            "--fields: STATE is none of the fields filled here (DXCC, COUNTRY, CQZ, ITUZ, CONT, "
            "DISTANCE, BAND)");
  EXPECT_TRUE(ParseAdifTargets("band,Distance", targets, problem));
  EXPECT_EQ(targets, kTargetBand | kTargetDistance);
  EXPECT_FALSE(ParseAdifTargets(",", targets, problem));
}

TEST(AdifAnnotatorTest, GivesTheResolverTheContactsTime) {
  struct Case {
    std::string fields;
    QsoTime time;
  };
  for (const Case& c : std::vector<Case>{
           {"<QSO_DATE:8>19850615 <TIME_ON:6>235959", {19850615, 86399}},
           {"<QSO_DATE:8>19850615 <TIME_ON:4>0130", {19850615, 5400}},
           {"<QSO_DATE:8>19850615", {19850615, 0}},
           {"<QSO_DATE:6>850615 <TIME_ON:4>2500", {0, 0}},
       }) {
    SCOPED_TRACE(c.fields);
    FakeQsoResolver resolver;
    AdifAnnotator annotator(resolver, {});
    const std::string log = "<CALL:4>W1AW " + c.fields + "<EOR>";
    AdifRecord record;
    AdifProblem problem;
    ASSERT_EQ(ScanAdifRecord(log, true, record, problem), AdifScan::kDone);
    std::string out;
    annotator.Annotate(record, out);
    EXPECT_EQ(resolver.lastTime.date, c.time.date);
    EXPECT_EQ(resolver.lastTime.secondOfDay, c.time.secondOfDay);
  }
}

// A field as a log writes it, with a blank after it.
std::string Field(std::string_view name, std::string_view data) {
  return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + std::string(data) +
         " ";
}

// The distances are those of GeographicLib's own Python port between the cells' centres.
TEST(AdifAnnotatorTest, FillsTheDistanceBetweenTheTwoLocators) {
  struct Case {
    std::string fields;
    std::optional<std::string> from;
    std::string distance;  // empty: none written
    GeoOutcome outcome;
  };
  const auto grids = [](std::string_view mine, std::string_view theirs) {
    return Field("MY_GRIDSQUARE", mine) + Field("GRIDSQUARE", theirs);
  };
  using G = GeoOutcome;
  for (const Case& c : std::vector<Case>{
           {grids("JN48", "JN58"), {}, "148", G::kFilled},
           {grids("jn", "JO"), {}, "1112", G::kFilled},
           {grids("JN48qm", " IO91WM "), {}, "757", G::kFilled},
           {grids("JN48QM12", "JN48QM34"), {}, "2", G::kFilled},
           // The extension makes a locator of ten characters: 1.17 km rather than 1.54.
           {grids("JN48QM12", "JN48QM34") + Field("GRIDSQUARE_EXT", "aa"), {}, "1", G::kFilled},
           // ... but only after eight characters; one that does not fit leaves the eight.
           {grids("JN48QM12", "JN48QM34") + Field("GRIDSQUARE_EXT", "A"), {}, "2", G::kFilled},
           {grids("JN48QM12", "JN48QM34") + Field("GRIDSQUARE_EXT", "ZZ"), {}, "2", G::kFilled},
           {grids("JN48QM12AB", "JN48QM12XX"), {}, "1", G::kFilled},
           // The long path along a meridian: the meridian's 40007.86 km less the short path.
           {grids("JN", "JO") + Field("ANT_PATH", "L"), {}, "38896", G::kFilled},
           {grids("JN", "JO") + Field("ANT_PATH", "S"), {}, "1112", G::kFilled},
           // The station's place stands in for MY_GRIDSQUARE, never for the record's own.
           {Field("GRIDSQUARE", "JO"), "JN", "1112", G::kFilled},
           {Field("MY_GRIDSQUARE", " ") + Field("GRIDSQUARE", "JO"), "JN", "1112", G::kFilled},
           {grids("JN48", "JN58"), "JN", "148", G::kFilled},
           {grids("JN4", "JN58"), "JN", "", G::kBadMyGrid},
           {Field("GRIDSQUARE", "JO"), {}, "", G::kNoMyGrid},
           {Field("MY_GRIDSQUARE", "JN"), "JN", "", G::kNoGrid},
           {grids("JN", ""), {}, "", G::kNoGrid},
           {grids("JN", "ZZ00"), {}, "", G::kBadGrid},
           {grids("JN", "JN58-"), {}, "", G::kBadGrid},
           {grids("JN", "JN48QM1"), {}, "", G::kBadGrid},
       }) {
    SCOPED_TRACE(c.fields);
    AnnotateOptions options;
    options.targets = kTargetDistance;
    if (c.from) {
      std::string error;
      GeoPosition from;
      ASSERT_TRUE(LocatorToPosition(*c.from, from, error));
      options.from = from;
    }
    const std::string record = "<CALL:4>W1AW " + c.fields + "<EOR>";
    const Annotated annotated = Annotate(record, options);
    const std::string expected =
        c.distance.empty() ? record
                           : "<CALL:4>W1AW " + c.fields + Field("DISTANCE", c.distance) + "<EOR>";
    EXPECT_EQ(annotated.records, std::vector<std::string>{expected});
    EXPECT_EQ(annotated.distance, std::vector<GeoOutcome>{c.outcome});
    EXPECT_EQ(annotated.outcomes, std::vector<RecordOutcome>{RecordOutcome::kNotAsked});
  }
}

// Pairs met again are not worked out again; the way round is part of what is remembered.
TEST(AdifAnnotatorTest, APairMetAgainGivesItsOwnDistance) {
  AnnotateOptions options;
  options.targets = kTargetDistance;
  const std::string pair = Field("MY_GRIDSQUARE", "JN") + Field("GRIDSQUARE", "JO");
  const Annotated annotated =
      Annotate("<EOH>" + pair + "<EOR>" + pair + Field("ANT_PATH", "l") + "<EOR>" + pair + "<EOR>" +
                   Field("MY_GRIDSQUARE", "JN48") + Field("GRIDSQUARE", "JN58") + "<EOR>",
               options);
  std::vector<std::string> distances;
  for (const std::string& record : annotated.records) {
    const std::size_t tag = record.find("<DISTANCE:");
    distances.push_back(tag == std::string::npos ? "" : record.substr(tag));
  }
  EXPECT_EQ(distances,
            (std::vector<std::string>{"<DISTANCE:4>1112 <EOR>", "<DISTANCE:5>38896 <EOR>",
                                      "<DISTANCE:4>1112 <EOR>", "<DISTANCE:3>148 <EOR>"}));
}

TEST(AdifAnnotatorTest, FillsTheBandOfTheFrequency) {
  struct Case {
    std::string freq;  // empty: no FREQ
    std::string band;  // empty: none written
    GeoOutcome outcome;
  };
  using G = GeoOutcome;
  for (const Case& c : std::vector<Case>{
           {"14.074", "20m", G::kFilled},
           {"14", "20m", G::kFilled},
           {"14.350000", "20m", G::kFilled},
           {" 7.0 ", "40m", G::kFilled},
           {"0.1357", "2190m", G::kFilled},
           {"144.174", "2m", G::kFilled},
           {"432.", "70cm", G::kFilled},
           {"10368.100000", "3cm", G::kFilled},
           {"54", "6m", G::kFilled},
           {"54.0000005", "", G::kNoBand},
           {"54.000001", "5m", G::kFilled},
           {"14.3500001", "", G::kNoBand},
           {"13.999999999", "", G::kNoBand},
           {"-14.074", "", G::kNoBand},
           {"0", "", G::kNoBand},
           {"", "", G::kNoFrequency},
           {"14,074", "", G::kBadFrequency},
           {"1.4e1", "", G::kBadFrequency},
           {"inf", "", G::kBadFrequency},
           {"14.0.1", "", G::kBadFrequency},
           {".", "", G::kBadFrequency},
           {"-", "", G::kBadFrequency},
           {"+14", "", G::kBadFrequency},
       }) {
    SCOPED_TRACE(c.freq);
    AnnotateOptions options;
    options.targets = kTargetBand;
    const std::string fields = c.freq.empty() ? "" : Field("FREQ", c.freq);
    const std::string record = "<CALL:4>W1AW " + fields + "<EOR>";
    const Annotated annotated = Annotate(record, options);
    const std::string expected =
        c.band.empty() ? record : "<CALL:4>W1AW " + fields + Field("BAND", c.band) + "<EOR>";
    EXPECT_EQ(annotated.records, std::vector<std::string>{expected});
    EXPECT_EQ(annotated.band, std::vector<GeoOutcome>{c.outcome});
  }
}

// A DISTANCE or BAND the record has stays, unless overwriting; and overwriting never takes one
// out that cannot be worked out.
TEST(AdifAnnotatorTest, KeepsOrReplacesTheDistanceAndBandWhereTheyStand) {
  const std::string log =
      "<FREQ:6>14.074 <band:3:E>40m <MY_GRIDSQUARE:2>JN <distance:5>12345 <GRIDSQUARE:2>JO <EOR>\n"
      "<FREQ:6>14.074 <BAND:3>20M <MY_GRIDSQUARE:2>JN <DISTANCE:4>1112 <GRIDSQUARE:2>JO <EOR>\n"
      "<FREQ:4>14.9 <BAND:3>20m <MY_GRIDSQUARE:2>JN <DISTANCE:3>757 <GRIDSQUARE:3>JO1 <EOR>\n";
  AnnotateOptions options;
  options.targets = kGeoTargets;
  const Annotated kept = Annotate(log, options);
  EXPECT_EQ(kept.records[0] + kept.records[1] + kept.records[2] + kept.trailer, log);
  using G = GeoOutcome;
  EXPECT_EQ(kept.distance, (std::vector<G>{G::kKept, G::kKept, G::kKept}));
  EXPECT_EQ(kept.band, (std::vector<G>{G::kKept, G::kKept, G::kKept}));

  options.overwrite = true;
  const Annotated replaced = Annotate(log, options);
  EXPECT_EQ(
      replaced.records,
      (std::vector<std::string>{"<FREQ:6>14.074 <band:3:E>20m <MY_GRIDSQUARE:2>JN <distance:4>1112 "
                                "<GRIDSQUARE:2>JO <EOR>",
                                "\n<FREQ:6>14.074 <BAND:3>20M <MY_GRIDSQUARE:2>JN <DISTANCE:4>1112 "
                                "<GRIDSQUARE:2>JO <EOR>",
                                "\n<FREQ:4>14.9 <BAND:3>20m <MY_GRIDSQUARE:2>JN <DISTANCE:3>757 "
                                "<GRIDSQUARE:3>JO1 <EOR>"}));
  EXPECT_EQ(replaced.distance, (std::vector<G>{G::kFilled, G::kKept, G::kBadGrid}));
  EXPECT_EQ(replaced.band, (std::vector<G>{G::kFilled, G::kKept, G::kNoBand}));
}

// DISTANCE and BAND come from the record whatever its call gives; they follow the entity's
// fields, in the record's style.
TEST(AdifAnnotatorTest, FillsDistanceAndBandWhateverTheCall) {
  AnnotateOptions options;
  options.targets = kTargetDxcc | kGeoTargets;
  options.overwrite = false;
  const Annotated annotated = Annotate(
      "<call:4>W1AW\n<freq:5>7.074\n<gridsquare:4>FN31\n<my_gridsquare:4>FN42\n<eor>\n"
      "<CALL:3>XYZ <FREQ:5>7.074 <EOR>\n"
      "<CALL:4>W1AW <DXCC:3>230 <FREQ:5>7.074 <EOR>\n"
      "<CALL:7>N2NL/MM <FREQ:5>7.074 <EOR>\n"
      "<FREQ:5>7.074 <EOR>\n",
      options);
  EXPECT_EQ(annotated.records,
            (std::vector<std::string>{
                "<call:4>W1AW\n<freq:5>7.074\n<gridsquare:4>FN31\n<my_gridsquare:4>FN42\n"
                "<dxcc:3>291\n<distance:3>199\n<band:3>40m\n<eor>",
                "\n<CALL:3>XYZ <FREQ:5>7.074 <BAND:3>40m <EOR>",
                "\n<CALL:4>W1AW <DXCC:3>230 <FREQ:5>7.074 <BAND:3>40m <EOR>",
                "\n<CALL:7>N2NL/MM <FREQ:5>7.074 <DXCC:1>0 <BAND:3>40m <EOR>",
                "\n<FREQ:5>7.074 <BAND:3>40m <EOR>"}));
  using O = RecordOutcome;
  EXPECT_EQ(annotated.outcomes,
            (std::vector<O>{O::kFilled, O::kUnresolved, O::kConflict, O::kFilled, O::kNoCall}));
  using G = GeoOutcome;
  EXPECT_EQ(annotated.distance,
            (std::vector<G>{G::kFilled, G::kNoGrid, G::kNoGrid, G::kNoGrid, G::kNoGrid}));
  EXPECT_EQ(annotated.band, std::vector<G>(5, G::kFilled));

  // Asked for nothing the call gives, the call is not even looked up.
  FakeQsoResolver resolver;
  AnnotateOptions geoOnly;
  geoOnly.targets = kTargetBand;
  AdifAnnotator annotator(resolver, geoOnly);
  const std::string log = "<CALL:4>W1AW <QSO_DATE:8>20240101 <FREQ:2>50 <EOR>";
  AdifRecord record;
  AdifProblem problem;
  ASSERT_EQ(ScanAdifRecord(log, true, record, problem), AdifScan::kDone);
  std::string out;
  EXPECT_EQ(annotator.Annotate(record, out).outcome, RecordOutcome::kNotAsked);
  EXPECT_EQ(out, "<CALL:4>W1AW <QSO_DATE:8>20240101 <FREQ:2>50 <BAND:2>6m <EOR>");
  EXPECT_EQ(resolver.lastTime.date, 0);
}

}  // namespace
}  // namespace quorvane
