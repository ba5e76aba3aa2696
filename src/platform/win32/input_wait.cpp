#include "platform/win32/input_wait.h"

namespace quorvane::platform {

void WaitForQueuedKey(const InputWaitCalls& calls, std::uint32_t milliseconds) {
  if (calls.keyQueued()) return;
  const HandleWait waited = calls.waitForInput(milliseconds);
  if (waited == HandleWait::TimedOut) return;
  if (waited == HandleWait::Signalled && calls.keyQueued()) return;
  // Focus, mouse and buffer-size records keep the handle signalled until the program's next
  // look removes them, and one that cannot be removed would keep it so for ever; a handle that
  // cannot be waited on never will be. Either way the program polls as it did before, sleeping
  // the whole wait, so that an idle prompt never spins.
  calls.sleep(milliseconds);
}

}  // namespace quorvane::platform
