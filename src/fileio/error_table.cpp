#include "fileio/error_table.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/process.h"

namespace quorvane {

namespace {

struct ErrorEntry {
  std::int32_t number;
  std::string_view text;
};

constexpr ErrorEntry kErrorTable[] = {
    {0, "No Error"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript/Pointer out of range"},
    {11, "Division by zero"},
    {24, "Device timeout"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File is open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Comm error"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {74, "Rename across disks"},
    {75, "Path/file access error"},
    {76, "Path not found"},
    {98, "XPrint Preview error"},
    {99, "Object error"},
    {241, "Global memory corrupt"},
    {242, "String space corrupt"},
};

// Windows codes 0 to 39; the few codes above are handled in MapSystemError.
constexpr std::array<ErrorNumber, 40> kSystemErrors = {
    0,   75, 53, 76, 67, 70, 51, 241, 7,  241,  // 0-9
    241, 51, 51, 51, 7,  68, 75, 74,  53, 70,   // 10-19
    68,  71, 51, 72, 51, 72, 72, 72,  72, 72,   // 20-29
    72,  72, 70, 70, 72, 72, 70, 75,  62, 61,   // 30-39
};

}  // namespace

std::string ErrorText(std::int32_t number) {
  if (number < 0 || number > 255) number = 0;
  for (const ErrorEntry& entry : kErrorTable) {
    if (entry.number == number) return std::string(entry.text);
  }
  return {};
}

ErrorNumber MapSystemError(std::uint32_t code) {
  if (code < kSystemErrors.size()) return kSystemErrors[code];
  if (code == 87) return kErrorIllegalFunctionCall;
  if (code == 112) return 61;
  return kErrorPathFileAccess;
}

namespace {

FatalExitStep fatalExitStep = nullptr;
void* fatalExitContext = nullptr;

}  // namespace

void RaiseError(ErrorNumber& errorNumber, ErrorNumber number) {
  errorNumber = number;
  if (number < kFirstFatalError) return;
  // Taken off first: a fatal number inside the step must not run it again.
  const FatalExitStep step = std::exchange(fatalExitStep, nullptr);
  if (step != nullptr) step(fatalExitContext);
  platform::ExitProcess(255);
}

void SetFatalExitStep(FatalExitStep step, void* context) {
  fatalExitStep = step;
  fatalExitContext = context;
}

}  // namespace quorvane
