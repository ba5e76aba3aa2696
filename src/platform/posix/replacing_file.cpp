#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/descriptor_io.h"
#include "platform/replacing_file.h"

namespace quorvane::platform {

namespace {

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporaryPath_.c_str());
  fd_ = -1;
}

bool ReplacingFile::Create(const std::string& path, std::string& error) {
  // Where a link points is the file to replace; the link itself stays.
  std::string target = path;
  struct stat status {};
  bool exists = false;
  for (int links = 0;; ++links) {
    if (lstat(target.c_str(), &status) != 0) break;
    if (!S_ISLNK(status.st_mode)) {
      exists = true;
      break;
    }
    std::string pointsTo(4096, '\0');
    const ssize_t length = readlink(target.c_str(), pointsTo.data(), pointsTo.size());
    if (length < 0 || links == 40) {
      error = "cannot follow the link: " + std::string(std::strerror(length < 0 ? errno : ELOOP));
      return false;
    }
    pointsTo.resize(static_cast<std::size_t>(length));
    target = pointsTo.starts_with('/') ? pointsTo : Folder(target) + "/" + pointsTo;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    error = "not a regular file: nothing is written to it";
    return false;
  }
  path_ = target;
  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  temporaryPath_ = Folder(target) + "/." + name + ".XXXXXX";
  fd_ = mkstemp(temporaryPath_.data());
  if (fd_ < 0) {
    error = "cannot create a file in " + Folder(target) + ": " + std::strerror(errno);
    return false;
  }
  // A file grown past the size limit must fail its write and be cleaned up, not kill the run
  // with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // mkstemp makes the file private; the result should have the replaced file's permissions,
  // or a new file's.
  mode_t mode = 0;
  if (exists) {
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd_, mode);
  return true;
}

bool ReplacingFile::Write(std::string_view bytes, std::string& error) {
  return WriteDescriptor(fd_, bytes, error);
}

bool ReplacingFile::Commit(std::string& error) {
  if (fsync(fd_) != 0 || close(fd_) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  fd_ = -1;
  if (rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    unlink(temporaryPath_.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is synced.
  const int folder = open(Folder(path_).c_str(), O_RDONLY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace quorvane::platform
