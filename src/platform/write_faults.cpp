/*
 * Numbers the calls of each kind and holds every plan as absolute call numbers, which Fails
 * compares with the call at hand.
 */
#include "platform/write_faults.h"

#include <algorithm>
#include <csignal>
#include <utility>

namespace tolvar {

void WriteFaults::FailAt(Call call, int n, int times) {
  Plan& plan = Of(call);
  plan.failFrom = plan.count + n;
  // After 3 calls, n 2 and times 2 fail calls 5 and 6; the cap keeps kEveryLater from overflowing
  // the sum.
  plan.failTo = plan.failFrom + std::min(times, kEveryLater - plan.failFrom) - 1;
}

void WriteFaults::StopAt(Call call, int n) {
  Plan& plan = Of(call);
  plan.stopAt = plan.count + n;
}

void WriteFaults::RunBefore(Call call, int n, std::function<void()> step) {
  Plan& plan = Of(call);
  plan.stepAt = plan.count + n;
  plan.step = std::move(step);
}

void WriteFaults::Heal() {
  for (Plan& plan : plans_) {
    plan.failFrom = plan.failTo = plan.stopAt = plan.stepAt = 0;
    plan.step = nullptr;
  }
}

bool WriteFaults::Fails(Call call) {
  Plan& plan = Of(call);
  const int number = ++plan.count;  // the step's own calls count on from here
  if (number == plan.stepAt) {
    // Number and step are both cleared before the step runs, so that it can plan another.
    plan.stepAt = 0;
    std::exchange(plan.step, nullptr)();
  }
  if (number == plan.stopAt) std::raise(SIGKILL);
  return plan.failFrom != 0 && number >= plan.failFrom && number <= plan.failTo;
}

}  // namespace tolvar
