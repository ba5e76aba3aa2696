#include "platform/win32/input_wait.h"

namespace quorvane::platform {

void InputWait::Wait(const InputWaitCalls& calls, std::uint32_t milliseconds) {
  if (keyTaken_) {
    keyTaken_ = false;
    return;
  }
  if (!keyAwaited_) {
    const HandleWait waited = calls.waitForInput(milliseconds);
    if (waited == HandleWait::TimedOut) return;
    if (waited == HandleWait::Signalled && calls.keyQueued()) {
      keyAwaited_ = true;
      return;
    }
  }
  // Focus, mouse and buffer-size records signal the handle until the program's next look removes
  // them, one that cannot be removed for ever, and a handle that cannot be waited on never will
  // be: the program then polls as it did before, sleeping the whole wait, and an idle prompt
  // never spins.
  calls.sleep(milliseconds);
}

}  // namespace quorvane::platform
