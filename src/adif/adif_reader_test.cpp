#include "adif/adif_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Hands the log over a few bytes at a time, so that every record and tag is cut somewhere.
class ChunkSource final : public ByteSource {
 public:
  ChunkSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string&) override {
    const std::size_t count = std::min({size, chunk_, text_.size() - at_});
    text_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

struct ReadLog {
  std::string header;
  std::vector<std::string> records;
  std::vector<std::vector<std::string>> fields;  // "NAME=data"
  std::string trailer;
  std::string error;
};

ReadLog Read(const std::string& text, std::size_t chunk) {
  ChunkSource source(text, chunk);
  AdifReader reader(source);
  ReadLog log;
  std::string_view header;
  if (reader.ReadHeader(header) == AdifReader::Step::kError) {
    log.error = reader.Error();
    return log;
  }
  log.header = header;
  AdifRecord record;
  for (;;) {
    const AdifReader::Step step = reader.Next(record);
    if (step == AdifReader::Step::kError) {
      log.error = reader.Error();
      return log;
    }
    if (step == AdifReader::Step::kEnd) break;
    log.records.emplace_back(record.bytes);
    auto& fields = log.fields.emplace_back();
    for (const AdifField& field : record.fields) {
      fields.push_back(std::string(field.name) + "=" + std::string(field.data));
    }
  }
  log.trailer = reader.Trailer();
  return log;
}

TEST(AdifReaderTest, SplitsHeaderRecordsAndTrailerWhateverTheReadSize) {
  const std::string log =
      "free <text> \xE9\r\n<ADIF_VER:5>3.1.6 <eoh>\r\n"
      "<CALL:4>W1AW <qso_date:8:D>20240101 <EOR>\r\n"
      "<call:6:s>DL1ABC\n<COMMENT:11>has <EOR> x\n<Eor>\n\n";
  for (std::size_t chunk : {1u, 3u, 7u, 4096u}) {
    SCOPED_TRACE(chunk);
    const ReadLog read = Read(log, chunk);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.header, "free <text> \xE9\r\n<ADIF_VER:5>3.1.6 <eoh>");
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0], "\r\n<CALL:4>W1AW <qso_date:8:D>20240101 <EOR>");
    EXPECT_EQ(read.fields[0], (std::vector<std::string>{"CALL=W1AW", "qso_date=20240101"}));
    EXPECT_EQ(read.fields[1], (std::vector<std::string>{"call=DL1ABC", "COMMENT=has <EOR> x"}));
    EXPECT_EQ(read.header + read.records[0] + read.records[1] + read.trailer, log);
  }
}

TEST(AdifReaderTest, TellsWhetherALogHasAHeader) {
  struct Case {
    std::string log;
    std::string header;
  };
  for (const Case& c : std::vector<Case>{
           {"<CALL:4>W1AW<EOR>", ""},
           {"\xEF\xBB\xBF<CALL:4>W1AW<EOR>", ""},
           {"<ADIF_VER:5>3.1.6<EOH><CALL:4>W1AW<EOR>", "<ADIF_VER:5>3.1.6<EOH>"},
           {"", ""},
           {" \r\n", ""},
       }) {
    SCOPED_TRACE(c.log);
    const ReadLog read = Read(c.log, 4096);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.header, c.header);
  }
}

TEST(AdifReaderTest, NamesTheRecordAndByteOfBadInput) {
  struct Case {
    std::string log;
    std::string error;
  };
  const std::string header = "h<EOH>\n";  // 7 bytes
  for (const Case& c : std::vector<Case>{
           {header + "<CALL:4>W1AW<EOR>\n<CALL:19>W1AW<EOR>\n",
            "record 2 (byte 25): the field CALL declares 19 bytes, past the end of the log"},
           {header + "<CALL:4>W1AW<EOR><CALL", "record 2 (byte 24): the log ends inside a tag"},
           {header + "<CALL>W1AW<EOR>", "record 1 (byte 7): the tag <CALL> has no length"},
           {header + "<CALL:4>W1AW <EOH>", "record 1 (byte 20): the tag <EOH> has no length"},
           {header + "<CALL:4>W1AW\n",
            "record 1 (byte 20): the log ends inside a record, with no <EOR> after its fields"},
           {"just some text\n",
            "the header (byte 0): not an ADIF log: it holds no <EOH> and no <EOR>"},
           {"Log\n<PROGRAMID:99>x<EOH>\n<CALL:4>W1AW<EOR>",
            "the header (byte 4): the field PROGRAMID declares 99 bytes, past the end of the log"},
           {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<ADX>",
            "the header (byte 3): this is ADX, ADIF's XML form; quorvane-adif reads only the ADI "
            "form (.adi)"},
       }) {
    SCOPED_TRACE(c.log);
    EXPECT_EQ(Read(c.log, 5).error, c.error);
    EXPECT_EQ(Read(c.log, 4096).error, c.error);
  }
}

TEST(AdifReaderTest, RefusesARecordThatWouldFillMemory) {
  // A length typed wrong by a digit or two must not make the whole log be held at once.
  const std::string log = "<EOH><NOTES:999999999>" + std::string(kMaxAdifRecordBytes + 10, 'x');
  const ReadLog read = Read(log, 1 << 20);
  EXPECT_NE(read.error.find("record 1 (byte 5): a record longer than 8 MiB"), std::string::npos)
      << read.error;
  const ReadLog header = Read("Log <NOTES:999999999>" + log, 1 << 20);
  EXPECT_EQ(header.error,
            "the header (byte 4): the field NOTES declares 999999999 bytes, more than a header "
            "may hold (8 MiB): its declared length is likely wrong");
}

TEST(AdifReaderTest, TakesAStrayLessThanForText) {
  const std::string log =
      "<EOH>\n<CALL:4>W1AW a < b <-- x <CALL 4> <CALL:x> <EOR>\n"
      "<<CALL:4>K1AB<EOR>\n<-- end of log\n";
  for (std::size_t chunk : {1u, 4096u}) {
    SCOPED_TRACE(chunk);
    const ReadLog read = Read(log, chunk);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.fields, (std::vector<std::vector<std::string>>{{"CALL=W1AW"}, {"CALL=K1AB"}}));
    EXPECT_EQ(read.trailer, "\n<-- end of log\n");
  }
}

TEST(AdifReaderTest, EndsAHeaderOfTextAtItsEohThoughItShowsAnEor) {
  struct Case {
    std::string log;
    std::string header;
    std::size_t records;
  };
  for (const Case& c : std::vector<Case>{
           {"Each QSO ends in <EOR>.\n<ADIF_VER:5>3.1.6<EOH>\n<CALL:4>W1AW<EOR>",
            "Each QSO ends in <EOR>.\n<ADIF_VER:5>3.1.6<EOH>", 1},
           // No <EOH>: the text belongs to the first record, as before.
           {"Exported\n<CALL:4>W1AW<EOR>\n<CALL:4>K1AB<EOR>\n", "", 2},
           // A log that begins with a tag has no header of text.
           {"<CALL:4>W1AW<EOR><CALL:4>K1AB<EOR>", "", 2},
       }) {
    SCOPED_TRACE(c.log);
    for (std::size_t chunk : {1u, 4096u}) {
      const ReadLog read = Read(c.log, chunk);
      EXPECT_EQ(read.error, "");
      EXPECT_EQ(read.header, c.header);
      EXPECT_EQ(read.records.size(), c.records);
    }
  }
  // Text and records past the reach of a header, with no <EOH>: no header, nothing lost.
  const std::string qso = "<CALL:4>W1AW<NOTES:4000>" + std::string(4000, 'n') + "<EOR>\n";
  std::string log = "Exported\n";
  while (log.size() < kMaxAdifRecordBytes + 100)
    log += qso;
  const ReadLog read = Read(log, 1 << 16);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.header, "");
  EXPECT_EQ(read.records.size(), (log.size() - 9) / qso.size());
}

TEST(AdifReaderTest, ScanGoesOnFromWhereItAskedForMore) {
  // The fields found before the cut are kept, not found again, and point into the new text.
  const std::string cut = "<CALL:4>W1AW <QSO_DA";
  const std::string whole = cut + "TE:8>20240101 <EOR>";
  AdifRecord record;
  AdifProblem problem;
  AdifScanState state;
  ASSERT_EQ(ScanAdifRecord(cut, false, record, problem, state), AdifScan::kNeedMore);
  EXPECT_EQ(state.pos, 13u);
  ASSERT_EQ(ScanAdifRecord(whole, false, record, problem, state), AdifScan::kDone);
  ASSERT_EQ(record.fields.size(), 2u);
  EXPECT_EQ(record.fields[0].data.data(), whole.data() + 8);
  EXPECT_EQ(record.fields[0].name, "CALL");
  EXPECT_EQ(record.fields[1].data, "20240101");
}

}  // namespace
}  // namespace quorvane
