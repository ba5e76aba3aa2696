#include "platform/posix/restore_stack.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::platform {
namespace {

std::string order;

TEST(RestoreStackTest, RunsNewestFirstAndEachStepOnce) {
  order.clear();
  PushRestoreStep([] { order += "a"; });
  PushRestoreStep([] { order += "b"; });
  RunRestoreSteps();
  RunRestoreSteps();
  EXPECT_EQ(order, "ba");
}

}  // namespace
}  // namespace quorvane::platform
