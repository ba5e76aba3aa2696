// The wait of the Windows console host while the program polls its keyboard: it ends as soon as
// input is queued and otherwise lasts as long as asked. Pasted text arrives as a burst of key
// records, and a plain sleep before every look at the queue would cost a timer tick (15.6 ms by
// default) for each of them. Only the first key after a quiet second waits out its sleep.
//
// The system calls come in through InputWaitCalls, so the rule runs, and is tested, on every
// platform in virtual time; the Windows host binds them to the console input handle.
#pragma once

#include <cstdint>
#include <functional>

namespace quorvane::platform {

enum class HandleWait { Signalled, TimedOut, Failed };

struct InputWaitCalls {
  // WaitForSingleObject on the console input handle, which is signalled while any record, of
  // whatever kind, is queued.
  std::function<HandleWait(std::uint32_t milliseconds)> waitForInput;
  // The plain Sleep.
  std::function<void(std::uint32_t milliseconds)> sleep;
};

class InputWait {
 public:
  // The program has removed a key record from the queue: while it goes on doing so (a paste, or
  // typing ahead) the next wait returns at once, without asking the console anything.
  void NoteKeyTaken() {
    keyTaken_ = true;
    keyAwaited_ = false;
    quietMilliseconds_ = 0;
  }
  // The program found the queue empty: nothing is left there to signal the handle.
  void NoteQueueEmpty() { keyAwaited_ = false; }

  void Wait(const InputWaitCalls& calls, std::uint32_t milliseconds);

 private:
  // The handle is waited on only while keys came lately: under Wine each such wait is a round
  // trip to its server, which a plain sleep is not, and a prompt left idle would cost more than
  // it used to.
  static constexpr std::uint32_t kQuietAfter = 1000;

  bool keyTaken_ = false;
  // Waited since the last key taken.
  std::uint32_t quietMilliseconds_ = kQuietAfter;
  // A wait ended early, and since then no key has been taken nor the queue found empty: what
  // signalled the handle may be a key that cannot be removed, or a record that is no key (focus
  // records come even in the raw input mode) left there; either would signal it for ever, so
  // waits are whole sleeps until then.
  bool keyAwaited_ = false;
};

}  // namespace quorvane::platform
