#include "fileio/file_table.h"

namespace quorvane {

FileTable::~FileTable() {
  // Unlinked one by one, so a long table cannot exhaust the stack.
  while (newest_)
    newest_ = std::move(newest_->next);
}

bool FileTable::AddFront(std::unique_ptr<OpenFileRecord> record) {
  SpinLockGuard guard(lock_);
  if (!record || record->next) return false;
  record->next = std::move(newest_);
  newest_ = std::move(record);
  return true;
}

OpenFileRecord* FileTable::Find(FileNumber number) {
  SpinLockGuard guard(lock_);
  for (OpenFileRecord* record = newest_.get(); record != nullptr; record = record->next.get()) {
    if (record->number == number) return record;
  }
  return nullptr;
}

std::unique_ptr<OpenFileRecord> FileTable::Remove(const OpenFileRecord* record) {
  SpinLockGuard guard(lock_);
  for (std::unique_ptr<OpenFileRecord>* link = &newest_; *link; link = &(*link)->next) {
    if (link->get() == record) {
      std::unique_ptr<OpenFileRecord> taken = std::move(*link);
      *link = std::move(taken->next);
      return taken;
    }
  }
  return nullptr;
}

std::unique_ptr<OpenFileRecord> FileTable::TakeNewest() {
  SpinLockGuard guard(lock_);
  if (!newest_) return nullptr;
  std::unique_ptr<OpenFileRecord> taken = std::move(newest_);
  newest_ = std::move(taken->next);
  return taken;
}

}  // namespace quorvane
