// The table of open files: one record per open file number, the newest in front.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fileio/spin_lock.h"
#include "platform/file_access.h"

namespace quorvane {

using FileNumber = std::int16_t;

enum class DeviceKind {
  Disk,   // GetFileType gave 1: read 128 bytes at a time
  Other,  // character devices and pipes: read one byte at a time
};

struct OpenFileRecord {
  static constexpr std::uint32_t kBufferCapacity = 128;

  FileNumber number = 0;
  platform::FileHandle handle = platform::kInvalidFileHandle;
  DeviceKind deviceKind = DeviceKind::Disk;
  std::u16string name;
  std::uint64_t bufferOffset = 0;  // file offset of buffer[0]
  std::uint32_t bufferCapacity = kBufferCapacity;
  // readPosition <= validBytes <= bufferCapacity
  std::uint32_t readPosition = 0;
  std::uint32_t validBytes = 0;
  std::array<unsigned char, kBufferCapacity> buffer{};

  std::unique_ptr<OpenFileRecord> next;  // the next older record
};

// Each operation holds the table lock while it runs. The operations that change the table
// report a table found inconsistent by returning false or null.
class FileTable {
 public:
  ~FileTable();

  // Puts the record in front of the others; false (and the record released) when it is
  // already linked to others.
  bool AddFront(std::unique_ptr<OpenFileRecord> record);
  // The record of an open file number, or null.
  OpenFileRecord* Find(FileNumber number);
  // Takes the record out; null when it is not in the table.
  std::unique_ptr<OpenFileRecord> Remove(const OpenFileRecord* record);
  // Takes the newest record out; null when the table is empty.
  std::unique_ptr<OpenFileRecord> TakeNewest();

 private:
  std::unique_ptr<OpenFileRecord> newest_;
  SpinLock lock_;
};

}  // namespace quorvane
