#include "platform/posix/restore_stack.h"

#include <atomic>

namespace quorvane::platform {

namespace {
constexpr int kMaxSteps = 16;
std::atomic<RestoreStep> steps[kMaxSteps];
std::atomic<int> stepCount{0};
}  // namespace

void PushRestoreStep(RestoreStep step) {
  const int slot = stepCount.load();
  if (slot >= kMaxSteps) return;
  steps[slot].store(step);
  stepCount.store(slot + 1);
}

void RunRestoreSteps() {
  for (int i = stepCount.load() - 1; i >= 0; --i) {
    // exchange makes each step run once even when a signal arrives during the run
    if (RestoreStep step = steps[i].exchange(nullptr)) step();
  }
}

}  // namespace quorvane::platform
