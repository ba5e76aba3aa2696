// A busy-wait lock on an atomic exchange of a word. File input is run by one thread, so these
// locks are never contended; they keep its process-wide state whole should that change.
#pragma once

#include <atomic>
#include <cstdint>

namespace quorvane {

class SpinLock {
 public:
  void Lock() {
    while (word_.exchange(1, std::memory_order_acquire) != 0) {
    }
  }
  void Unlock() { word_.store(0, std::memory_order_release); }

 private:
  std::atomic<std::uint32_t> word_{0};
};

class SpinLockGuard {
 public:
  explicit SpinLockGuard(SpinLock& lock) : lock_(lock) { lock_.Lock(); }
  ~SpinLockGuard() { lock_.Unlock(); }
  SpinLockGuard(const SpinLockGuard&) = delete;
  SpinLockGuard& operator=(const SpinLockGuard&) = delete;

 private:
  SpinLock& lock_;
};

}  // namespace quorvane
