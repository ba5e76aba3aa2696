// The files quorvane-adif reads and writes. A destination is written whole or not at all: the
// bytes go to a temporary file in the destination's own folder, which is synced and renamed
// over the destination only once the whole log has been written, so a failed run never leaves
// a half-replaced log behind. One implementation per platform beside this header.
#pragma once

#include <string>
#include <string_view>

#include "adif/adif_reader.h"

namespace quorvane {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Every byte or false, with a description in error.
  virtual bool Write(std::string_view bytes, std::string& error) = 0;
};

class InputFile final : public ByteSource {
 public:
  InputFile() = default;
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False with the system's description in error.
  bool Open(const std::string& path, std::string& error);
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error) override;

 private:
  int fd_ = -1;
};

class ReplacingFile final : public ByteSink {
 public:
  ReplacingFile() = default;
  // Without Commit, the temporary file is removed and the destination left as it was.
  ~ReplacingFile() override;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // An existing destination's permissions carry over to its replacement.
  bool Create(const std::string& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error) override;
  bool Commit(std::string& error);

 private:
  void Discard();

  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
};

bool StandardErrorIsTerminal();

}  // namespace quorvane
