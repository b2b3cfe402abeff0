#include "platform/write_faults.h"

namespace tolvar {

void WriteFaults::FailAt(Call call, int n, bool andLater) {
  Plan& plan = Of(call);
  plan.failAt = plan.count + n;
  plan.andLater = andLater;
}

void WriteFaults::Heal() {
  for (Plan& plan : plans_) plan.failAt = 0;
}

bool WriteFaults::Fails(Call call) {
  Plan& plan = Of(call);
  ++plan.count;
  if (plan.failAt == 0) return false;
  return plan.count == plan.failAt || (plan.andLater && plan.count > plan.failAt);
}

}  // namespace tolvar
