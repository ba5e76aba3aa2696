// A file access for tests: files held in memory, any call made to fail with any Windows code,
// and every call logged so that a test can state what file input asked of the platform.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/file_access.h"

namespace quorvane {

// Serves files held in memory through platform::FileAccess and logs each call as a short string in
// log, so a test can compare the sequence of calls. OpenFile looks a name up exactly in files_ and
// gives each open a fresh handle with its own read offset in open_. SetFilePointer and ReadFile
// move that offset, and CloseHandle forgets it. Failures queued by Fail are used up per call kind
// by Injected, which sets the code that GetLastError then returns. Seek and Read look the handle
// up with at(), so they need one that OpenFile returned and CloseHandle has not erased.
class FakeFileAccess : public platform::FileAccess {
 public:
  enum class Call { Open, Type, Seek, Read, Close };

  struct OpenArguments {
    std::u16string name;
    std::uint32_t desiredAccess = 0;
    std::uint32_t shareMode = 0;
    bool hasSecurity = false;
    platform::SecurityAttributes security;
    std::uint32_t creationDisposition = 0;
    std::uint32_t flagsAndAttributes = 0;
  };

  void AddFile(const std::u16string& name, std::string bytes,
               std::uint32_t fileType = platform::kFileTypeDisk) {
    // Adding a name again replaces its bytes and type in place, so handles already open on it read
    // the new bytes from their current offset.
    files_[name] = File{std::move(bytes), fileType};
  }

  // Of the calls of that kind from now on, the one after `skip` others sets the code (and
  // fails, where the call has a failure value).
  void Fail(Call call, std::uint32_t code, int skip = 0) {
    failures_.push_back(Failure{call, code, skip});
  }

  // --- platform::FileAccess ---------------------------------------------------------------
  std::uint32_t SetErrorMode(std::uint32_t mode) override {
    log.push_back("mode " + std::to_string(mode));
    const std::uint32_t previous = errorMode;
    errorMode = mode;
    return previous;
  }
  void SetLastError(std::uint32_t code) override {
    // Only a clear (code 0) is logged, so a test can see where the caller reset the last error
    // before a call.
    if (code == 0) log.push_back("clear");
    lastError_ = code;
  }
  std::uint32_t GetLastError() override { return lastError_; }

  platform::FileHandle OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                                std::uint32_t shareMode,
                                const platform::SecurityAttributes* security,
                                std::uint32_t creationDisposition,
                                std::uint32_t flagsAndAttributes) override {
    log.push_back("open");
    // The arguments are recorded before any injected failure, so a test can check them on a failed
    // open too; the security attributes are copied only when a pointer was given.
    lastOpen = OpenArguments{name,
                             desiredAccess,
                             shareMode,
                             security != nullptr,
                             security ? *security : platform::SecurityAttributes{},
                             creationDisposition,
                             flagsAndAttributes};
    // An injected failure wins over the lookup: the open fails even when the file exists.
    if (Injected(Call::Open)) return platform::kInvalidFileHandle;
    const auto file = files_.find(name);
    if (file == files_.end()) {
      lastError_ = platform::kErrorFileNotFound;
      return platform::kInvalidFileHandle;
    }
    // Handles count up from 100 and are never reused after a close.
    const platform::FileHandle handle = nextHandle_++;
    open_[handle] = Position{&file->second, 0};
    return handle;
  }

  std::uint32_t GetFileType(platform::FileHandle file) override {
    log.push_back("type");
    if (Injected(Call::Type)) return platform::kFileTypeUnknown;
    const auto open = open_.find(file);
    return open == open_.end() ? platform::kFileTypeUnknown : open->second.file->type;
  }

  std::uint32_t SetFilePointer(platform::FileHandle file, std::int32_t distanceLow,
                               std::int32_t* distanceHigh, std::uint32_t) override {
    // The high word is treated as 0 when no pointer is given and is placed above the unsigned low
    // word. For example, a low of -1 and a high of 0 gives 4294967295. The move method is ignored,
    // so every seek is taken from the start of the file.
    const std::uint64_t offset =
        (static_cast<std::uint64_t>(distanceHigh ? static_cast<std::uint32_t>(*distanceHigh) : 0)
         << 32) |
        static_cast<std::uint32_t>(distanceLow);
    log.push_back("seek " + std::to_string(offset));
    if (Injected(Call::Seek)) return platform::kInvalidSetFilePointer;
    open_.at(file).offset = offset;
    return static_cast<std::uint32_t>(offset);
  }

  bool ReadFile(platform::FileHandle file, void* buffer, std::uint32_t bytesToRead,
                std::uint32_t& bytesRead) override {
    log.push_back("read " + std::to_string(bytesToRead));
    bytesRead = 0;
    if (Injected(Call::Read)) return false;
    Position& position = open_.at(file);
    const std::string& bytes = position.file->bytes;
    // At or past the end the read still succeeds with bytesRead 0. For example, a 10-byte file at
    // offset 8 asked for 4 bytes gives 2.
    if (position.offset < bytes.size()) {
      bytesRead = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(bytesToRead, bytes.size() - position.offset));
      std::memcpy(buffer, bytes.data() + position.offset, bytesRead);
      position.offset += bytesRead;
    }
    return true;
  }

  bool CloseHandle(platform::FileHandle file) override {
    log.push_back("close");
    // The handle is erased even when the close is made to fail, so OpenHandles counts it as
    // closed.
    open_.erase(file);
    return !Injected(Call::Close);
  }

  std::size_t OpenHandles() const { return open_.size(); }

  std::vector<std::string> log;
  std::uint32_t errorMode = 0;
  OpenArguments lastOpen;

 private:
  struct File {
    std::string bytes;
    std::uint32_t type = platform::kFileTypeDisk;
  };
  struct Position {
    File* file = nullptr;
    std::uint64_t offset = 0;
  };
  struct Failure {
    Call call;
    std::uint32_t code;
    int skip;
  };

  // Every queued failure of this kind that still has skips counts down by one, and only the first
  // one that is due fires and is removed. For example, Fail(Read, 5, 1) lets the next read succeed
  // and makes the one after it fail with code 5.
  bool Injected(Call call) {
    bool fired = false;
    for (auto failure = failures_.begin(); failure != failures_.end();) {
      if (failure->call != call) {
        ++failure;
      } else if (failure->skip > 0) {
        --failure->skip;
        ++failure;
      } else if (!fired) {
        lastError_ = failure->code;
        failure = failures_.erase(failure);
        fired = true;
      } else {
        ++failure;  // due now as well: it fires at the next call
      }
    }
    return fired;
  }

  std::map<std::u16string, File> files_;
  std::map<platform::FileHandle, Position> open_;
  std::vector<Failure> failures_;
  platform::FileHandle nextHandle_ = 100;
  std::uint32_t lastError_ = 0;
};

}  // namespace quorvane
