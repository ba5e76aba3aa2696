// File access on POSIX systems. Every failure comes back as the Windows system error code that
// Windows gives in the same situation, so the error numbers the user sees are the same on
// every platform. Share mode 0 (no other opener while the file is open) is an exclusive,
// non-blocking flock: a second opener, in this process or another, gets a sharing violation.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/file_access.h"
#include "platform/posix/file_access_posix.h"
#include "platform/posix/read_ahead.h"

namespace quorvane::platform {

namespace {

thread_local std::uint32_t lastError = kErrorSuccess;
FileLockCall lockCall = &flock;

// Where each descriptor's file offset is known to stand, so that moving the pointer to where it
// already is costs no system call: sequential input moves it before every 128-byte read. The
// offset belongs to the descriptor, which never leaves this class, so only the calls here move
// it. -1 where unknown; descriptors past the table are never remembered.
class KnownOffsets {
 public:
  static constexpr int kSize = 256;
  KnownOffsets() {
    for (std::int64_t& offset : offsets_)
      offset = -1;
  }
  std::int64_t Get(int fd) const { return fd >= 0 && fd < kSize ? offsets_[fd] : -1; }
  void Set(int fd, std::int64_t offset) {
    if (fd >= 0 && fd < kSize) offsets_[fd] = offset;
  }
  void Forget(int fd) { Set(fd, -1); }

 private:
  std::int64_t offsets_[kSize];
};

class PosixFileAccess final : public FileAccess {
 public:
  std::uint32_t SetErrorMode(std::uint32_t mode) override {
    // There are no system dialogs to suppress here; the mode is only kept.
    const std::uint32_t previous = errorMode_;
    errorMode_ = mode;
    return previous;
  }

  void SetLastError(std::uint32_t code) override { lastError = code; }
  std::uint32_t GetLastError() override { return lastError; }

  FileHandle OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                      std::uint32_t shareMode, const SecurityAttributes* security,
                      std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes) override;
  std::uint32_t GetFileType(FileHandle file) override;
  std::uint32_t SetFilePointer(FileHandle file, std::int32_t distanceLow,
                               std::int32_t* distanceHigh, std::uint32_t moveMethod) override;
  bool ReadFile(FileHandle file, void* buffer, std::uint32_t bytesToRead,
                std::uint32_t& bytesRead) override;
  bool CloseHandle(FileHandle file) override;

 private:
  std::uint32_t errorMode_ = 0;
  KnownOffsets known_;
  ReadAhead ahead_;  // for the regular file read last
};

void Fail(std::uint32_t code) {
  lastError = code;
}
void FailWithErrno(int errnum) {
  lastError = WindowsCodeFromErrno(errnum);
}

bool ToDescriptor(FileHandle file, int& fd) {
  if (file > static_cast<FileHandle>(INT_MAX)) {
    Fail(kErrorInvalidHandle);
    return false;
  }
  fd = static_cast<int>(file);
  return true;
}

// Windows tells a missing file (2) from a missing directory on the way to it (3).
bool ParentDirectoryExists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;  // the current directory
  const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
  struct stat info;
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

namespace {

// Non-blocking, so that a FIFO with no writer does not hang the opening; reads block again once
// it is open, as they do on Windows. The program starts no child process, so the inheritable
// handle of the Windows call has nothing to be inherited by: close-on-exec keeps it out of
// anything else that might start one. -1 with the Windows code set on failure.
int OpenNonBlocking(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int errnum = errno;
    if (errnum == ENOENT && !ParentDirectoryExists(path)) {
      Fail(kErrorPathNotFound);
    } else {
      FailWithErrno(errnum);
    }
  }
  return fd;
}

// Share mode 0 shuts every other opener out; sharing read access lets readers in together.
// Only another holder refuses the opening: a file system that cannot lock (ENOLCK, or EBADF
// for a read-only descriptor on NFS, or anything else) is read without the lock rather than
// not at all.
std::uint32_t LockForShareMode(int fd, std::uint32_t shareMode) {
  const int lockKind = (shareMode & 1u) != 0 ? LOCK_SH : LOCK_EX;
  int locked;
  do {
    locked = lockCall(fd, lockKind | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) return kErrorSharingViolation;
  return kErrorSuccess;
}

// A FIFO opened before its writer reads as empty: the first read finds no writer and gives
// the end. It is read to its end as any pipe is, so the opening waits, as cat would, until a
// writer has written or come and gone (poll tells neither before a writer has been seen).
std::uint32_t WaitForWriter(int fd) {
  pollfd waiting{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&waiting, 1, -1);
  } while (ready < 0 && errno == EINTR);
  return ready < 0 ? WindowsCodeFromErrno(errno) : kErrorSuccess;
}

// What an opened descriptor must pass before it is handed out: kErrorSuccess, or the code the
// opening fails with.
std::uint32_t CheckOpened(int fd, std::uint32_t shareMode, struct stat& info) {
  // open(2) lets a directory be opened for reading; Windows refuses it with access denied.
  if (fstat(fd, &info) != 0) return WindowsCodeFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return kErrorAccessDenied;
  if (const std::uint32_t code = LockForShareMode(fd, shareMode); code != kErrorSuccess) {
    return code;
  }
  if (S_ISFIFO(info.st_mode)) {
    if (const std::uint32_t code = WaitForWriter(fd); code != kErrorSuccess) return code;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return WindowsCodeFromErrno(errno);
  }
  return kErrorSuccess;
}

}  // namespace

FileHandle PosixFileAccess::OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                                     std::uint32_t shareMode, const SecurityAttributes*,
                                     std::uint32_t creationDisposition, std::uint32_t) {
  // Only what sequential input asks for is offered: reading a file that exists.
  if (desiredAccess != kGenericRead || creationDisposition != kOpenExisting) {
    Fail(kErrorInvalidParameter);
    return kInvalidFileHandle;
  }
  const std::string path = PathFromWide(name);
  if (path.empty()) {
    Fail(kErrorPathNotFound);
    return kInvalidFileHandle;
  }
  const int fd = OpenNonBlocking(path);
  if (fd < 0) return kInvalidFileHandle;
  struct stat info;
  if (const std::uint32_t code = CheckOpened(fd, shareMode, info); code != kErrorSuccess) {
    close(fd);
    Fail(code);
    return kInvalidFileHandle;
  }
  // Only a regular file's offset is remembered, and its bytes read ahead; a device's offset may
  // not follow its reads.
  known_.Set(fd, S_ISREG(info.st_mode) ? 0 : -1);
  ahead_.Forget(fd);
  return static_cast<FileHandle>(fd);
}

std::uint32_t PosixFileAccess::GetFileType(FileHandle file) {
  int fd;
  if (!ToDescriptor(file, fd)) return kFileTypeUnknown;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    FailWithErrno(errno);
    return kFileTypeUnknown;
  }
  if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return kFileTypeDisk;
  if (S_ISCHR(info.st_mode)) return kFileTypeChar;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return kFileTypePipe;
  return kFileTypeUnknown;
}

std::uint32_t PosixFileAccess::SetFilePointer(FileHandle file, std::int32_t distanceLow,
                                              std::int32_t* distanceHigh,
                                              std::uint32_t moveMethod) {
  int fd;
  if (!ToDescriptor(file, fd)) return kInvalidSetFilePointer;
  int whence;
  switch (moveMethod) {
    case 0:
      whence = SEEK_SET;
      break;
    case 1:
      whence = SEEK_CUR;
      break;
    case 2:
      whence = SEEK_END;
      break;
    default:
      Fail(kErrorInvalidParameter);
      return kInvalidSetFilePointer;
  }
  // Without the high part the distance is the signed low part alone.
  std::int64_t distance = distanceLow;
  if (distanceHigh != nullptr) {
    distance = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
        static_cast<std::uint32_t>(distanceLow));
  }
  const std::int64_t known = known_.Get(fd);
  if (whence == SEEK_SET && known >= 0 && distance == known) {
    if (distanceHigh != nullptr) *distanceHigh = static_cast<std::int32_t>(known >> 32);
    return static_cast<std::uint32_t>(known);
  }
  if (ahead_.Holds(fd)) ahead_.Settle();
  known_.Forget(fd);
  const off_t position = lseek(fd, static_cast<off_t>(distance), whence);
  if (position < 0) {
    // With a valid origin, lseek refuses only a position before the start.
    const int errnum = errno;
    Fail(errnum == EINVAL ? kErrorNegativeSeek : WindowsCodeFromErrno(errnum));
    return kInvalidSetFilePointer;
  }
  if (known >= 0) known_.Set(fd, position);
  const auto unsignedPosition = static_cast<std::uint64_t>(position);
  if (distanceHigh != nullptr) *distanceHigh = static_cast<std::int32_t>(unsignedPosition >> 32);
  return static_cast<std::uint32_t>(unsignedPosition);
}

bool PosixFileAccess::ReadFile(FileHandle file, void* buffer, std::uint32_t bytesToRead,
                               std::uint32_t& bytesRead) {
  bytesRead = 0;
  int fd;
  if (!ToDescriptor(file, fd)) return false;
  const std::int64_t known = known_.Get(fd);
  ssize_t got;
  if (known >= 0) {
    got = ahead_.Read(fd, known, buffer, bytesToRead);
  } else {
    if (ahead_.Holds(fd)) ahead_.Settle();
    do {
      got = read(fd, buffer, bytesToRead);
    } while (got < 0 && errno == EINTR);
  }
  if (got < 0) {
    known_.Forget(fd);
    FailWithErrno(errno);
    return false;
  }
  bytesRead = static_cast<std::uint32_t>(got);
  if (known >= 0) known_.Set(fd, known + got);
  return true;
}

bool PosixFileAccess::CloseHandle(FileHandle file) {
  int fd;
  if (!ToDescriptor(file, fd)) return false;
  // The descriptor is gone even when close is interrupted, so that is no failure; the lock
  // goes with it.
  known_.Forget(fd);
  ahead_.Forget(fd);
  if (close(fd) != 0 && errno != EINTR) {
    FailWithErrno(errno);
    return false;
  }
  return true;
}

void SetFileLockCall(FileLockCall call) {
  lockCall = call != nullptr ? call : &flock;
}

FileAccess& SystemFileAccess() {
  static PosixFileAccess access;
  return access;
}

}  // namespace quorvane::platform
