#include "adif/adif_annotator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_test_resolver.h"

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
            "--fields: STATE is none of the fields filled here (DXCC, COUNTRY, CQZ, ITUZ, CONT)");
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

}  // namespace
}  // namespace quorvane
