#include "platform/win32/input_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>

namespace quorvane::platform {
namespace {

enum class Record { Key, Focus };

// The console input queue in virtual time: waiting on it ends at once while anything is queued
// and otherwise at the next arrival, and sleeping only moves the clock on. Looks counts every
// question put to the console.
struct VirtualConsole {
  InputWaitCalls Calls() {
    return {
        [this](std::uint32_t milliseconds) {
          ++looks;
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

  // The program's removal of the head of the queue, and its look at what is left.
  void Take(InputWait& wait) {
    if (queue.front() == Record::Key) wait.NoteKeyTaken();
    queue.pop_front();
    if (queue.empty()) wait.NoteQueueEmpty();
  }

  std::deque<Record> queue;
  std::optional<Record> arrival;
  std::int64_t arrivalAt = 0;
  bool waitable = true;
  std::int64_t now = 0;
  int looks = 0;
};

// The state of a prompt where a key was taken a moment ago.
InputWait Typing() {
  InputWait wait;
  wait.NoteKeyTaken();
  return wait;
}

TEST(InputWaitTest, APasteCostsOneSleepAtMostAndOneQuestionToTheConsole) {
  for (const bool idle : {true, false}) {
    VirtualConsole console;
    for (int i = 0; i < 2000; ++i)
      console.queue.push_back(Record::Key);  // presses, releases
    const InputWaitCalls calls = console.Calls();
    InputWait wait = idle ? InputWait() : Typing();
    if (!idle) wait.Wait(calls, 1);  // the look after that key found nothing yet
    while (!console.queue.empty()) {
      wait.Wait(calls, 1);
      console.Take(wait);
    }
    EXPECT_EQ(console.now, idle ? 1 : 0) << idle;
    EXPECT_LE(console.looks, 1) << idle;

    // The burst over, the next look finds nothing, and from then on the waits last.
    const std::int64_t before = console.now;
    wait.Wait(calls, 1);
    wait.Wait(calls, 1);
    EXPECT_EQ(console.now, before + 1) << idle;
  }
}

TEST(InputWaitTest, WithNothingQueuedTheWaitLastsAsLongAsAskedAndIdleAsksTheConsoleNothing) {
  for (const std::uint32_t asked : {0u, 1u, 20u}) {
    VirtualConsole console;
    InputWait wait;
    wait.Wait(console.Calls(), asked);
    EXPECT_EQ(console.now, asked);
    EXPECT_EQ(console.looks, 0);
  }
  // After a key: the handle is waited on for a quiet second, then the plain sleep again.
  VirtualConsole console;
  const InputWaitCalls calls = console.Calls();
  InputWait wait = Typing();
  wait.Wait(calls, 1);
  for (int i = 0; i < 2000; ++i)
    wait.Wait(calls, 1);
  EXPECT_EQ(console.now, 2000);
  EXPECT_EQ(console.looks, 1000);
}

TEST(InputWaitTest, AKeySoonAfterAnotherEndsTheWaitWhenItComes) {
  VirtualConsole console;
  const InputWaitCalls calls = console.Calls();
  InputWait wait = Typing();
  wait.Wait(calls, 20);
  console.arrival = Record::Key;
  console.arrivalAt = 5;
  wait.Wait(calls, 20);
  EXPECT_EQ(console.now, 5);
}

TEST(InputWaitTest, ARemovedRecordThatIsNoKeyLeavesTheNextKeyToEndItsWait) {
  // A focus record, removed by the program's look, then a key typed 5 ms into the next wait.
  VirtualConsole console;
  const InputWaitCalls calls = console.Calls();
  InputWait wait = Typing();
  wait.Wait(calls, 20);
  console.queue = {Record::Focus};
  wait.Wait(calls, 20);
  EXPECT_EQ(console.now, 0);
  console.Take(wait);
  console.arrival = Record::Key;
  console.arrivalAt = 5;
  wait.Wait(calls, 20);
  EXPECT_EQ(console.now, 5);
}

TEST(InputWaitTest, WhatCannotBeTakenNeverMakesABusyLoop) {
  struct Case {
    const char* what;
    std::deque<Record> queued;
    std::optional<Record> arrival;
    bool waitable;
  };
  const Case cases[] = {
      {"a focus record left in the queue", {Record::Focus}, {}, true},
      {"a focus record coming during the wait", {}, Record::Focus, true},
      {"a key that cannot be removed", {Record::Key}, {}, true},
      {"a handle that cannot be waited on", {}, {}, false},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    const InputWaitCalls calls = console.Calls();
    InputWait wait = Typing();
    wait.Wait(calls, 20);
    console.queue = c.queued;
    console.arrival = c.arrival;
    console.arrivalAt = 3;
    console.waitable = c.waitable;
    wait.Wait(calls, 20);  // may end early, once
    const std::int64_t first = console.now;
    for (int i = 0; i < 50; ++i)
      wait.Wait(calls, 20);
    EXPECT_GE(console.now - first, 50 * 20) << c.what;
  }
}

}  // namespace
}  // namespace quorvane::platform
