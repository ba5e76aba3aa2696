#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/descriptor_io.h"
#include "platform/replacing_file.h"

namespace quorvane::platform {

namespace {

// The temporary files being written, for the handler of TERM, INT and HUP to remove before the
// process ends: a run stopped half-way leaves nothing behind. Slots hold copies of the names,
// which the handler reads without allocating. A slot is marked in use after its name is
// written and looked at before the name is read, an atomic so that neither the compiler nor the
// processor moves the name's bytes past the mark.
constexpr int kSlots = 8;
constexpr std::size_t kNameRoom = 4096;
char temporaryNames[kSlots][kNameRoom];
std::atomic<bool> slotInUse[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

extern "C" void RemoveTemporariesAndEnd(int signalNumber) {
  for (int i = 0; i < kSlots; ++i) {
    if (slotInUse[i].load(std::memory_order_acquire)) unlink(temporaryNames[i]);
  }
  std::signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Takes a slot for the name (none when all are taken or the name is too long: the file is then
// only removed on the ordinary paths); installs the handler where the signal still ends the
// process by default, so that a program's own handlers stay.
int Register(const std::string& name) {
  static const bool installed = [] {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction current {};
      if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction removing {};
        removing.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&removing.sa_mask);
        sigaction(signalNumber, &removing, nullptr);
      }
    }
    return true;
  }();
  (void)installed;
  if (name.size() >= kNameRoom) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slotInUse[i].load(std::memory_order_relaxed)) continue;
    name.copy(temporaryNames[i], name.size());
    temporaryNames[i][name.size()] = '\0';
    slotInUse[i].store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) slotInUse[slot].store(false, std::memory_order_release);
}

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
  if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
  Unregister(slot_);
  slot_ = -1;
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
  path_ = target;
  temporaryPath_.clear();
  if (exists && S_ISCHR(status.st_mode)) {
    // A device (/dev/null) has nothing to replace: it is written to as it is.
    fd_ = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) error = "cannot open: " + std::string(std::strerror(errno));
    return fd_ >= 0;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    error = "not a regular file: nothing is written to it";
    return false;
  }
  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  temporaryPath_ = Folder(target) + "/." + name + ".XXXXXX";
  fd_ = mkstemp(temporaryPath_.data());
  if (fd_ < 0) {
    error = "cannot create a file in " + Folder(target) + ": " + std::strerror(errno);
    return false;
  }
  slot_ = Register(temporaryPath_);
  // A file grown past the size limit must fail its write and be cleaned up, not kill the run
  // with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // mkstemp makes the file private; the result should have the replaced file's permissions,
  // or a new file's.
  mode_t mode = 0;
  if (exists) {
    // The replaced file's owner and group too, where the process may set them (root replacing
    // a user's file), as sed -i does; elsewhere the attempt fails and changes nothing.
    if (fchown(fd_, status.st_uid, status.st_gid) != 0) {
      // Not the owner's to give: the file stays the writer's, with the replaced file's mode.
    }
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
  if (temporaryPath_.empty()) {  // a device: nothing to sync or rename
    const bool closed = close(fd_) == 0;
    if (!closed) error = std::strerror(errno);
    fd_ = -1;
    return closed;
  }
  if (fsync(fd_) != 0 || close(fd_) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  fd_ = -1;
  const bool renamed = rename(temporaryPath_.c_str(), path_.c_str()) == 0;
  if (!renamed) {
    error = std::strerror(errno);
    unlink(temporaryPath_.c_str());
  }
  Unregister(slot_);
  slot_ = -1;
  if (!renamed) return false;
  // The rename itself lasts only once the folder is synced.
  const int folder = open(Folder(path_).c_str(), O_RDONLY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace quorvane::platform
