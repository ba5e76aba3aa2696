// What every POSIX file call shares: the Windows code for an errno, and the path of a Windows
// file name.
#include <cerrno>

#include "platform/file_access.h"
#include "platform/posix/file_access_posix.h"
#include "terminal/utf8.h"

namespace quorvane::platform {

namespace {

struct ErrnoCode {
  int errnum;
  std::uint32_t code;
};

// The one table from errno to Windows code. EWOULDBLOCK only arises from the lock, since reads
// are blocking once the file is open.
constexpr ErrnoCode kErrnoCodes[] = {
    {EPERM, kErrorAccessDenied},
    {ENOENT, kErrorFileNotFound},
    {EIO, kErrorIoDevice},
    {ENXIO, 21},  // ERROR_NOT_READY
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EACCES, kErrorAccessDenied},
    {EFAULT, kErrorNoAccess},
    {EBUSY, kErrorBusy},
    {ENODEV, 15},  // ERROR_INVALID_DRIVE
    {ENOTDIR, kErrorPathNotFound},
    {EISDIR, kErrorAccessDenied},
    {EINVAL, kErrorInvalidParameter},
    {ENFILE, kErrorTooManyOpenFiles},
    {EMFILE, kErrorTooManyOpenFiles},
    {ETXTBSY, kErrorSharingViolation},
    {EFBIG, kErrorInvalidParameter},
    {ENOSPC, kErrorDiskFull},
    {EROFS, 19},  // ERROR_WRITE_PROTECT
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {ELOOP, kErrorCantResolveFilename},
    {EWOULDBLOCK, kErrorSharingViolation},
    {EOVERFLOW, kErrorInvalidParameter},
    {EDQUOT, kErrorDiskFull},
};

}  // namespace

std::uint32_t WindowsCodeFromErrno(int errnum) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.errnum == errnum) return entry.code;
  }
  return kErrorInvalidFunction;
}

std::string PathFromWide(const std::u16string& name) {
  std::string path;
  path.reserve(name.size());
  for (std::size_t i = 0; i < name.size() && name[i] != 0; ++i) {
    const char32_t point = CodePointAt(name, i);
    if (point >= 0xDC80 && point <= 0xDCFF) {
      path.push_back(static_cast<char>(point - 0xDC00));  // a byte that is not UTF-8
    } else {
      AppendUtf8(path, IsSurrogate(point) ? U'\uFFFD' : point);
    }
  }
  return path;
}

}  // namespace quorvane::platform
