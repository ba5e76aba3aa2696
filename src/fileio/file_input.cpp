#include "fileio/file_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "fileio/error_table.h"
#include "fileio/spin_lock.h"
#include "platform/codepage.h"

namespace quorvane {

namespace {

using platform::FileAccess;
using platform::FileHandle;

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kPieceSize = 256;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;

// The error mode while a call runs: fail critical errors, and no message box for a file that
// cannot be opened, so a missing disk never stops the program with a dialog.
constexpr std::uint32_t kQuietErrorMode =
    platform::kSemNoOpenFileErrorBox | platform::kSemFailCriticalErrors;

// Windows' own SECURITY_ATTRIBUTES of a 32-bit process: 12 bytes, no descriptor, inheritable.
constexpr platform::SecurityAttributes kInheritableHandle{12, nullptr, true};

FileTable fileTable;
SpinLock openLock;
SpinLock platformCallLock;
FileAccess* fileAccessOverride = nullptr;

FileAccess& Access() {
  return fileAccessOverride != nullptr ? *fileAccessOverride : platform::SystemFileAccess();
}

// Runs one platform call with the error mode switched and the last-error code cleared before
// it; gives the last-error code read back after it.
template <typename Call>
std::uint32_t PlatformCall(Call&& call) {
  SpinLockGuard guard(platformCallLock);
  FileAccess& access = Access();
  const std::uint32_t previousMode = access.SetErrorMode(kQuietErrorMode);
  access.SetLastError(0);
  call(access);
  const std::uint32_t code = access.GetLastError();
  access.SetErrorMode(previousMode);
  return code;
}

void CloseQuietly(FileHandle handle) {
  PlatformCall([handle](FileAccess& access) { access.CloseHandle(handle); });
}

enum class Refilled { Ready, End, Failed };

// Makes the next unread byte available, reading when the buffer is used up.
Refilled Refill(OpenFileRecord& record, ErrorNumber& errorNumber) {
  if (record.readPosition < record.validBytes) return Refilled::Ready;

  if (record.deviceKind == DeviceKind::Other) {
    // A pipe or device gives what it has without waiting for the rest of the buffer, so a
    // whole buffer is asked for: one call per byte made /dev/zero a slow way to fill memory.
    record.readPosition = 0;
    record.validBytes = 0;
    std::uint32_t got = 0;
    const std::uint32_t code = PlatformCall([&](FileAccess& access) {
      access.ReadFile(record.handle, record.buffer.data(), record.bufferCapacity, got);
    });
    if (code != 0) {
      const ErrorNumber number = MapSystemError(code);
      if (number == kErrorInputPastEnd) return Refilled::End;
      RaiseError(errorNumber, number);
      return Refilled::Failed;
    }
    record.validBytes = std::min(got, record.bufferCapacity);
    return record.validBytes == 0 ? Refilled::End : Refilled::Ready;
  }

  const std::uint64_t offset = record.bufferOffset + record.readPosition;
  record.bufferOffset = offset;
  record.readPosition = 0;
  record.validBytes = 0;
  std::int32_t high = static_cast<std::int32_t>(offset >> 32);
  std::uint32_t code = PlatformCall([&](FileAccess& access) {
    access.SetFilePointer(record.handle, static_cast<std::int32_t>(offset & 0xFFFFFFFFu), &high,
                          platform::kFileBegin);
  });
  if (code == 0) {
    std::uint32_t got = 0;
    code = PlatformCall([&](FileAccess& access) {
      access.ReadFile(record.handle, record.buffer.data(), record.bufferCapacity, got);
    });
    if (code == 0) record.validBytes = std::min(got, record.bufferCapacity);
  }
  if (code != 0) {
    RaiseError(errorNumber, MapSystemError(code));
    return Refilled::Failed;
  }
  return record.validBytes == 0 ? Refilled::End : Refilled::Ready;
}

// Takes a record that failed to open out of the table again, with its handle.
void AbandonOpening(const OpenFileRecord* record, ErrorNumber& errorNumber, ErrorNumber number) {
  std::unique_ptr<OpenFileRecord> taken = fileTable.Remove(record);
  if (!taken) {
    RaiseError(errorNumber, kErrorStringSpaceCorrupt);
    return;
  }
  if (taken->handle != platform::kInvalidFileHandle) CloseQuietly(taken->handle);
  RaiseError(errorNumber, number);
}

// The opening after the name's own checks, under the open lock.
void OpenChecked(FileNumber fileNumber, const std::u16string& wideName, ErrorNumber& errorNumber);

}  // namespace

void UseFileAccess(FileAccess* access) {
  fileAccessOverride = access;
}

void OpenForInput(FileNumber fileNumber, std::string_view name, ErrorNumber& errorNumber) {
  std::u16string wideName;
  try {
    wideName = platform::AnsiToWide(name);
  } catch (const std::bad_alloc&) {
    RaiseError(errorNumber, kErrorOutOfMemory);
    return;
  }

  SpinLockGuard openGuard(openLock);
  if (wideName.size() > kMaxNameLength) wideName.resize(kMaxNameLength);
  if (wideName.empty() || wideName.find_first_of(u"*?") != std::u16string::npos) {
    RaiseError(errorNumber, kErrorBadFileName);
    return;
  }
  OpenChecked(fileNumber, wideName, errorNumber);
}

void OpenForInput(FileNumber fileNumber, std::u16string_view name, ErrorNumber& errorNumber) {
  std::u16string wideName;
  try {
    wideName = name;
  } catch (const std::bad_alloc&) {
    RaiseError(errorNumber, kErrorOutOfMemory);
    return;
  }
  SpinLockGuard openGuard(openLock);
  // The system judges every other character; a NUL would end the name early and open another
  // file than the one named.
  if (wideName.empty() || wideName.find(u'\0') != std::u16string::npos) {
    RaiseError(errorNumber, kErrorBadFileName);
    return;
  }
  OpenChecked(fileNumber, wideName, errorNumber);
}

namespace {

void OpenChecked(FileNumber fileNumber, const std::u16string& wideName, ErrorNumber& errorNumber) {
  if (fileNumber < 0) {
    RaiseError(errorNumber, kErrorBadFileNameOrNumber);
    return;
  }
  if (fileTable.Find(fileNumber) != nullptr) {
    RaiseError(errorNumber, kErrorFileIsOpen);
    return;
  }

  std::unique_ptr<OpenFileRecord> newRecord(new (std::nothrow) OpenFileRecord);
  if (!newRecord) {
    RaiseError(errorNumber, kErrorOutOfMemory);
    return;
  }
  newRecord->number = fileNumber;
  OpenFileRecord* record = newRecord.get();
  if (!fileTable.AddFront(std::move(newRecord))) {
    RaiseError(errorNumber, kErrorStringSpaceCorrupt);
    return;
  }

  FileHandle handle = platform::kInvalidFileHandle;
  std::uint32_t code = PlatformCall([&](FileAccess& access) {
    handle = access.OpenFile(wideName, platform::kGenericRead, 0, &kInheritableHandle,
                             platform::kOpenExisting, platform::kFileAttributeNormal);
  });
  if (handle == platform::kInvalidFileHandle) {
    // A refusal without a reason is still a refusal: it must not read as success.
    const ErrorNumber number = MapSystemError(code);
    AbandonOpening(record, errorNumber, number != 0 ? number : kErrorPathFileAccess);
    return;
  }
  record->handle = handle;

  // A type that cannot be told is a failed opening, not a file of the other kind that then
  // reads as empty.
  std::uint32_t fileType = platform::kFileTypeUnknown;
  code = PlatformCall([&](FileAccess& access) { fileType = access.GetFileType(handle); });
  if (code != 0) {
    AbandonOpening(record, errorNumber, MapSystemError(code));
    return;
  }
  record->deviceKind = fileType == platform::kFileTypeDisk ? DeviceKind::Disk : DeviceKind::Other;

  if (record->deviceKind == DeviceKind::Disk) {
    ErrorNumber readError = 0;
    if (Refill(*record, readError) == Refilled::Failed) {
      AbandonOpening(record, errorNumber, readError);
      return;
    }
  }

  try {
    record->name = wideName;
  } catch (const std::bad_alloc&) {
    AbandonOpening(record, errorNumber, kErrorOutOfMemory);
  }
}

}  // namespace

namespace {

// The text of one line as it is read: bytes gather in a piece of 256, and each full piece goes
// to the result, so that a line of up to 256 bytes costs one allocation of the result. Past
// maxLength the line is refused.
class LineText {
 public:
  explicit LineText(std::size_t maxLength) : maxLength_(maxLength) {}

  // Takes as many of the bytes as the piece has room for and gives their count; a full piece
  // goes to the result, unless the line has grown past its bound, which sets tooLong. Throws
  // std::bad_alloc as the result does.
  std::size_t Add(const unsigned char* bytes, std::size_t count, bool& tooLong) {
    const std::size_t take = std::min(count, piece_.size() - pieceLength_);
    std::memcpy(piece_.data() + pieceLength_, bytes, take);
    pieceLength_ += take;
    if (pieceLength_ == piece_.size() && !Flush()) tooLong = true;
    return take;
  }

  // Moves the whole line out; false when it grows past its bound.
  bool Take(std::string& line) {
    if (!Flush()) return false;
    line = std::move(result_);
    return true;
  }

 private:
  bool Flush() {
    if (result_.size() + pieceLength_ > maxLength_) return false;
    result_.append(piece_.data(), pieceLength_);
    pieceLength_ = 0;
    return true;
  }

  std::string result_;
  std::array<char, kPieceSize> piece_;
  std::size_t pieceLength_ = 0;
  std::size_t maxLength_;
};

enum class LineStop { kLineEnd, kEnd, kFailed };

// After a CR: on a disk file an LF right after it belongs to the line end. On a pipe or device
// it is not waited for: it begins the next line.
bool SkipLineFeed(OpenFileRecord& record, ErrorNumber& errorNumber) {
  if (record.deviceKind != DeviceKind::Disk) return true;
  const Refilled next = Refill(record, errorNumber);
  if (next == Refilled::Failed) return false;
  if (next == Refilled::Ready && record.buffer[record.readPosition] == kLineFeed) {
    ++record.readPosition;
  }
  return true;
}

// Reads the bytes of the line into line up to its CR (consumed with the LF that may follow it),
// a Ctrl-Z (left unread) or the end of the data; added tells whether any byte was added. A
// failed refill has set its number, a line past its bound none yet.
LineStop ReadLineBytes(OpenFileRecord& record, LineText& line, bool& added, bool& tooLong,
                       ErrorNumber& errorNumber) {
  for (;;) {
    const Refilled refilled = Refill(record, errorNumber);
    if (refilled == Refilled::Failed) return LineStop::kFailed;
    if (refilled == Refilled::End) return LineStop::kEnd;
    // The run of ordinary bytes up to the next CR or Ctrl-Z goes to the line at once.
    const unsigned char* bytes = record.buffer.data();
    std::uint32_t runEnd = record.readPosition;
    while (runEnd < record.validBytes && bytes[runEnd] != kCarriageReturn &&
           bytes[runEnd] != kCtrlZ) {
      ++runEnd;
    }
    if (runEnd > record.readPosition) {
      added = true;
      while (record.readPosition < runEnd) {
        record.readPosition += static_cast<std::uint32_t>(
            line.Add(bytes + record.readPosition, runEnd - record.readPosition, tooLong));
        if (tooLong) return LineStop::kFailed;
      }
      continue;
    }
    if (bytes[record.readPosition] == kCtrlZ) return LineStop::kEnd;
    ++record.readPosition;
    return SkipLineFeed(record, errorNumber) ? LineStop::kLineEnd : LineStop::kFailed;
  }
}

}  // namespace

std::string ReadTextLine(FileNumber fileNumber, ErrorNumber& errorNumber, std::size_t maxLength) {
  OpenFileRecord* record = fileTable.Find(fileNumber);
  if (record == nullptr) {
    RaiseError(errorNumber, kErrorBadFileNameOrNumber);
    return {};
  }
  std::string result;
  bool added = false;
  try {
    LineText line(maxLength);
    bool tooLong = false;
    const LineStop stop = ReadLineBytes(*record, line, added, tooLong, errorNumber);
    if (tooLong || (stop != LineStop::kFailed && !line.Take(result))) {
      RaiseError(errorNumber, kErrorOutOfMemory);
      return {};
    }
    if (stop == LineStop::kFailed) return {};
    if (stop == LineStop::kEnd && !added) {
      RaiseError(errorNumber, kErrorInputPastEnd);
      return {};
    }
  } catch (const std::bad_alloc&) {
    RaiseError(errorNumber, kErrorOutOfMemory);
    return {};
  }
  return result;
}

bool AtEndOfFile(FileNumber fileNumber, ErrorNumber& errorNumber) {
  OpenFileRecord* record = fileTable.Find(fileNumber);
  if (record == nullptr) {
    RaiseError(errorNumber, kErrorFileNotFound);
    return true;
  }
  if (Refill(*record, errorNumber) != Refilled::Ready) return true;
  return record->buffer[record->readPosition] == kCtrlZ;
}

void CloseFile(ErrorNumber& errorNumber) {
  ErrorNumber firstFailure = 0;
  while (std::unique_ptr<OpenFileRecord> record = fileTable.TakeNewest()) {
    const FileHandle handle = record->handle;
    const std::uint32_t code =
        PlatformCall([handle](FileAccess& access) { access.CloseHandle(handle); });
    if (code != 0 && firstFailure == 0) firstFailure = MapSystemError(code);
  }
  if (firstFailure != 0) RaiseError(errorNumber, firstFailure);
}

}  // namespace quorvane
