// What sequential file input needs of the operating system: one operation per Windows file
// call it makes, with the same arguments and results, so that failures come back as Windows
// system error codes (2 file not found, 3 path not found, 5 access denied, 32 sharing
// violation, 38 end of file, ...) on every platform and map to the same error numbers.
//
// Implementations:
//   win32/  the real KERNEL32 calls;
//   posix/  open(2), read(2) and friends, each errno turned into the code Windows gives for
//           the same situation, with an exclusive lock standing in for share mode 0.
// Tests put an implementation of their own in place of the system's (fileio/file_input.h).
#pragma once

#include <cstdint>
#include <string>

namespace quorvane::platform {

// On Windows the system's HANDLE value; elsewhere the file descriptor.
using FileHandle = std::uintptr_t;
inline constexpr FileHandle kInvalidFileHandle = ~static_cast<FileHandle>(0);

inline constexpr std::uint32_t kGenericRead = 0x80000000;
inline constexpr std::uint32_t kOpenExisting = 3;
inline constexpr std::uint32_t kFileAttributeNormal = 0x80;

// SetErrorMode flags: fail critical errors, and no message box when a file cannot be opened.
inline constexpr std::uint32_t kSemFailCriticalErrors = 0x0001;
inline constexpr std::uint32_t kSemNoOpenFileErrorBox = 0x8000;

// GetFileType results.
inline constexpr std::uint32_t kFileTypeUnknown = 0;
inline constexpr std::uint32_t kFileTypeDisk = 1;
inline constexpr std::uint32_t kFileTypeChar = 2;
inline constexpr std::uint32_t kFileTypePipe = 3;

inline constexpr std::uint32_t kFileBegin = 0;
inline constexpr std::uint32_t kInvalidSetFilePointer = 0xFFFFFFFF;

// The Windows system error codes that the implementations themselves produce.
inline constexpr std::uint32_t kErrorSuccess = 0;
inline constexpr std::uint32_t kErrorInvalidFunction = 1;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorPathNotFound = 3;
inline constexpr std::uint32_t kErrorTooManyOpenFiles = 4;
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorInvalidHandle = 6;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorHandleEof = 38;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorDiskFull = 112;
inline constexpr std::uint32_t kErrorNegativeSeek = 131;
inline constexpr std::uint32_t kErrorBusy = 170;
inline constexpr std::uint32_t kErrorFilenameTooLong = 206;
inline constexpr std::uint32_t kErrorNoAccess = 998;
inline constexpr std::uint32_t kErrorIoDevice = 1117;
inline constexpr std::uint32_t kErrorCantResolveFilename = 1921;

// SECURITY_ATTRIBUTES: nLength, lpSecurityDescriptor, bInheritHandle.
struct SecurityAttributes {
  std::uint32_t length = 0;
  const void* securityDescriptor = nullptr;
  bool inheritHandle = false;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;

  // SetErrorMode: sets the process error mode, gives the previous one.
  virtual std::uint32_t SetErrorMode(std::uint32_t mode) = 0;
  // SetLastError / GetLastError: the calling thread's last-error code.
  virtual void SetLastError(std::uint32_t code) = 0;
  virtual std::uint32_t GetLastError() = 0;

  // CreateFileW with no template file; kInvalidFileHandle on failure. The name ends at its
  // first NUL, as a Windows string does.
  virtual FileHandle OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                              std::uint32_t shareMode, const SecurityAttributes* security,
                              std::uint32_t creationDisposition,
                              std::uint32_t flagsAndAttributes) = 0;
  // GetFileType.
  virtual std::uint32_t GetFileType(FileHandle file) = 0;
  // SetFilePointer: distanceHigh may be null; gives the low 32 bits of the new position, and
  // writes the high ones back through distanceHigh.
  virtual std::uint32_t SetFilePointer(FileHandle file, std::int32_t distanceLow,
                                       std::int32_t* distanceHigh, std::uint32_t moveMethod) = 0;
  // ReadFile, synchronous: 0 bytes read with success is the end of the data.
  virtual bool ReadFile(FileHandle file, void* buffer, std::uint32_t bytesToRead,
                        std::uint32_t& bytesRead) = 0;
  // CloseHandle.
  virtual bool CloseHandle(FileHandle file) = 0;
};

// The implementation of the platform the program runs on; it lives for the whole process.
FileAccess& SystemFileAccess();

}  // namespace quorvane::platform
