// LookupOutputs for tests, benchmarks and fuzz targets. RecordingOutput logs every call as
// one line so that a test can state the whole sequence ("clear", "text:DL", "end", ...);
// SilentOutput drops everything.
#pragma once

#include <string>
#include <vector>

#include "lookup/lookup_output.h"
#include "text/text.h"

namespace quorvane {

class RecordingOutput : public LookupOutput {
 public:
  void ClearScreen() override { calls.push_back("clear"); }
  void WriteText(std::string_view text) override { calls.push_back("text:" + std::string(text)); }
  void WriteNumber(double number) override { calls.push_back("number:" + NumberToText(number)); }
  void EndLine() override { calls.push_back("end"); }
  void WaitForKey() override { calls.push_back("key"); }

  std::vector<std::string> calls;
};

class SilentOutput : public LookupOutput {
 public:
  void ClearScreen() override {}
  void WriteText(std::string_view) override {}
  void WriteNumber(double) override {}
  void EndLine() override {}
  void WaitForKey() override {}
};

}  // namespace quorvane
