#include "platform/win32/input_wait.h"

#include <algorithm>

namespace quorvane::platform {

void InputWait::Wait(const InputWaitCalls& calls, std::uint32_t milliseconds) {
  if (keyTaken_) {
    keyTaken_ = false;
    return;
  }
  if (!keyAwaited_ && quietMilliseconds_ < kQuietAfter) {
    const HandleWait waited = calls.waitForInput(milliseconds);
    if (waited == HandleWait::TimedOut) {
      quietMilliseconds_ += milliseconds;
      return;
    }
    if (waited == HandleWait::Signalled) {
      keyAwaited_ = true;
      return;
    }
  }
  // The program polls as it did before, sleeping the whole wait (also when the handle cannot be
  // waited on), so that an idle prompt never spins.
  calls.sleep(milliseconds);
  quietMilliseconds_ = std::min(quietMilliseconds_ + milliseconds, kQuietAfter);
}

}  // namespace quorvane::platform
