// File access on Windows: the KERNEL32 calls themselves, arguments passed straight through.
#include <windows.h>

#include "platform/file_access.h"

namespace quorvane::platform {

namespace {

HANDLE ToHandle(FileHandle file) {
  return reinterpret_cast<HANDLE>(file);
}

class Win32FileAccess final : public FileAccess {
 public:
  std::uint32_t SetErrorMode(std::uint32_t mode) override {
    return ::SetErrorMode(static_cast<UINT>(mode));
  }

  void SetLastError(std::uint32_t code) override { ::SetLastError(code); }
  std::uint32_t GetLastError() override { return ::GetLastError(); }

  FileHandle OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                      std::uint32_t shareMode, const SecurityAttributes* security,
                      std::uint32_t creationDisposition,
                      std::uint32_t flagsAndAttributes) override {
    SECURITY_ATTRIBUTES attributes{};
    SECURITY_ATTRIBUTES* attributesArgument = nullptr;
    if (security != nullptr) {
      attributes.nLength = security->length;
      attributes.lpSecurityDescriptor = const_cast<void*>(security->securityDescriptor);
      attributes.bInheritHandle = security->inheritHandle ? TRUE : FALSE;
      attributesArgument = &attributes;
    }
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<LPCWSTR>(name.c_str()), desiredAccess, shareMode,
                      attributesArgument, creationDisposition, flagsAndAttributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return kInvalidFileHandle;
    return reinterpret_cast<FileHandle>(handle);
  }

  std::uint32_t GetFileType(FileHandle file) override { return ::GetFileType(ToHandle(file)); }

  std::uint32_t SetFilePointer(FileHandle file, std::int32_t distanceLow,
                               std::int32_t* distanceHigh, std::uint32_t moveMethod) override {
    LONG high = distanceHigh != nullptr ? *distanceHigh : 0;
    const DWORD low = ::SetFilePointer(ToHandle(file), distanceLow,
                                       distanceHigh != nullptr ? &high : nullptr, moveMethod);
    if (distanceHigh != nullptr) *distanceHigh = high;
    return low;
  }

  bool ReadFile(FileHandle file, void* buffer, std::uint32_t bytesToRead,
                std::uint32_t& bytesRead) override {
    DWORD got = 0;
    const BOOL ok = ::ReadFile(ToHandle(file), buffer, bytesToRead, &got, nullptr);
    bytesRead = got;
    return ok != FALSE;
  }

  bool CloseHandle(FileHandle file) override { return ::CloseHandle(ToHandle(file)) != FALSE; }
};

}  // namespace

FileAccess& SystemFileAccess() {
  static Win32FileAccess access;
  return access;
}

}  // namespace quorvane::platform
