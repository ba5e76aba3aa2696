#include "platform/install_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/data_folder.h"

namespace quorvane::platform {

namespace {

std::string ErrnoText(int number) {
  return std::strerror(number);
}

// The paths the handler removes, as copies it reads without allocating. The count is stored
// after the names it covers and read before them, an atomic so that neither the compiler nor
// the processor moves a name's bytes past it.
constexpr int kSlots = 16;
constexpr std::size_t kNameRoom = 4096;
char removeNames[kSlots][kNameRoom];
bool removeIsFolder[kSlots];
std::atomic<int> removeCount{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

extern "C" void RemoveAndEnd(int signalNumber) {
  const int count = removeCount.load(std::memory_order_acquire);
  for (int i = 0; i < count; ++i) {
    if (removeIsFolder[i]) {
      rmdir(removeNames[i]);
    } else {
      unlink(removeNames[i]);
    }
  }
  std::signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

std::string UpdateDataFolder() {
  return UserDataFolder("quorvane");
}

std::string UserConfigFolder(std::string_view program) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    return std::string(configHome) + "/" + std::string(program);
  }
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/.config/" + std::string(program);
  return {};
}

bool IsPrivateFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & (S_IRGRP | S_IROTH)) == 0;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = path + ": cannot create: " + ErrnoText(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = path + ": cannot write: " + ErrnoText(errno);
      close(fd);
      unlink(path.c_str());
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  if (fsync(fd) != 0) {
    error = path + ": cannot sync: " + ErrnoText(errno);
    close(fd);
    unlink(path.c_str());
    return false;
  }
  if (close(fd) != 0) {
    error = path + ": cannot write: " + ErrnoText(errno);
    unlink(path.c_str());
    return false;
  }
  return true;
}

bool SyncFolder(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) {
    error = path + ": cannot sync: " + ErrnoText(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  close(fd);
  return true;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool FolderLock::TryLock(const std::string& folder, bool& busy, std::string& error) {
  busy = false;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = folder + ": cannot open: " + ErrnoText(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    busy = errno == EWOULDBLOCK;
    error = folder + ": cannot lock: " + ErrnoText(errno);
    close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

void RemoveOnSignal(const std::vector<std::string>& files,
                    const std::vector<std::string>& folders) {
  static const bool installed = [] {
    for (const int signalNumber : kSignals) {
      struct sigaction removing {};
      removing.sa_handler = RemoveAndEnd;
      sigemptyset(&removing.sa_mask);
      sigaction(signalNumber, &removing, nullptr);
    }
    return true;
  }();
  (void)installed;
  HeldSignals held;
  int count = 0;
  for (const std::vector<std::string>* list : {&files, &folders}) {
    for (const std::string& path : *list) {
      if (count == kSlots || path.size() >= kNameRoom) continue;
      path.copy(removeNames[count], path.size());
      removeNames[count][path.size()] = '\0';
      removeIsFolder[count] = list == &folders;
      ++count;
    }
  }
  removeCount.store(count, std::memory_order_release);
}

void ForgetOnSignal() {
  removeCount.store(0, std::memory_order_release);
}

// The header leaves sigset_t out (Windows has none): the saved mask is made in the room kept
// for it, and lives as long as the object.
HeldSignals::HeldSignals() {
  static_assert(sizeof(sigset_t) <= sizeof(saved_) && alignof(sigset_t) <= alignof(HeldSignals));
  sigset_t* saved = ::new (static_cast<void*>(saved_)) sigset_t;
  sigemptyset(saved);
  sigset_t held;
  sigemptyset(&held);
  for (const int signalNumber : kSignals)
    sigaddset(&held, signalNumber);
  sigprocmask(SIG_BLOCK, &held, saved);
}

HeldSignals::~HeldSignals() {
  const sigset_t* saved = std::launder(reinterpret_cast<const sigset_t*>(saved_));
  sigprocmask(SIG_SETMASK, saved, nullptr);
}

}  // namespace quorvane::platform
