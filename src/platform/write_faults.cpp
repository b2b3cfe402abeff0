/*
 * Numbers the calls of each kind and fails those whose number falls in a planned range.
 */
#include "platform/write_faults.h"

#include <algorithm>

namespace tolvar {

void WriteFaults::FailAt(Call call, int n, int times) {
  Plan& plan = Of(call);
  plan.failFrom = plan.count + n;
  // Capped so that kEveryLater cannot overflow: from call 5, failTo becomes INT_MAX - 1.
  plan.failTo = plan.failFrom + std::min(times, kEveryLater - plan.failFrom) - 1;
}

void WriteFaults::Heal() {
  for (Plan& plan : plans_) plan.failFrom = plan.failTo = 0;
}

bool WriteFaults::Fails(Call call) {
  Plan& plan = Of(call);
  ++plan.count;
  return plan.failFrom != 0 && plan.count >= plan.failFrom && plan.count <= plan.failTo;
}

}  // namespace tolvar
