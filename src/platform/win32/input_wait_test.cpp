#include "platform/win32/input_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>

namespace quorvane::platform {
namespace {

enum class Record { Key, Focus };

// The console input queue in virtual time: waiting on it ends at once while anything is queued
// and otherwise at the next arrival, and sleeping only moves the clock on.
struct VirtualConsole {
  InputWaitCalls Calls() {
    return {
        [this] {
          for (Record r : queue)
            if (r == Record::Key) return true;
          return false;
        },
        [this](std::uint32_t milliseconds) {
          if (!waitable) return HandleWait::Failed;
          if (!queue.empty()) return HandleWait::Signalled;
          if (arrival && arrivalAt <= now + milliseconds) {
            now = arrivalAt;
            queue.push_back(*arrival);
            arrival.reset();
            return HandleWait::Signalled;
          }
          now += milliseconds;
          return HandleWait::TimedOut;
        },
        [this](std::uint32_t milliseconds) { now += milliseconds; },
    };
  }

  std::deque<Record> queue;
  std::optional<Record> arrival;
  std::int64_t arrivalAt = 0;
  bool waitable = true;
  std::int64_t now = 0;
};

TEST(InputWaitTest, APasteIsTakenWithoutSleeping) {
  VirtualConsole console;
  for (int i = 0; i < 2000; ++i) console.queue.push_back(Record::Key);  // presses and releases
  const InputWaitCalls calls = console.Calls();
  while (!console.queue.empty()) {
    WaitForQueuedKey(calls, 1);
    console.queue.pop_front();
  }
  EXPECT_EQ(console.now, 0);
}

TEST(InputWaitTest, WithNothingQueuedTheWaitLastsAsLongAsAsked) {
  for (const std::uint32_t asked : {0u, 1u, 20u}) {
    VirtualConsole console;
    WaitForQueuedKey(console.Calls(), asked);
    EXPECT_EQ(console.now, asked);
  }
}

TEST(InputWaitTest, AKeyEndsTheWaitWhenItComes) {
  VirtualConsole console;
  console.arrival = Record::Key;
  console.arrivalAt = 5;
  WaitForQueuedKey(console.Calls(), 20);
  EXPECT_EQ(console.now, 5);
}

TEST(InputWaitTest, RecordsThatAreNotKeysNeverMakeABusyLoop) {
  struct Case {
    const char* what;
    std::deque<Record> queued;
    std::optional<Record> arrival;
    bool waitable;
    std::int64_t perWait;  // at least, in milliseconds, for a wait of 20
  };
  const Case cases[] = {
      {"a focus record left in the queue", {Record::Focus}, {}, true, 20},
      {"a focus record coming during the wait", {}, Record::Focus, true, 23},
      {"a handle that cannot be waited on", {}, {}, false, 20},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    console.queue = c.queued;
    console.arrival = c.arrival;
    console.arrivalAt = 3;
    console.waitable = c.waitable;
    const InputWaitCalls calls = console.Calls();
    std::int64_t before = 0;
    for (int i = 0; i < 50; ++i) {
      WaitForQueuedKey(calls, 20);
      EXPECT_GE(console.now - before, i == 0 ? c.perWait : 20) << c.what;
      before = console.now;
    }
  }
}

TEST(InputWaitTest, AKeyBehindAnotherRecordEndsTheWaitAtOnce) {
  VirtualConsole console;
  console.queue = {Record::Focus, Record::Key};
  WaitForQueuedKey(console.Calls(), 20);
  EXPECT_EQ(console.now, 0);
}

}  // namespace
}  // namespace quorvane::platform
