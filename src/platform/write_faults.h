// A seam for the tests of whatever writes a user's file: the N-th write, sync, rename or
// removal made through a DosFiles fails as on a full disk, or kills the process there, so
// that every step of a writer can be made to fail or to stop in turn; or another program's
// step is made just before it, for the tests of races.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <functional>

namespace tolvar {

class WriteFaults {
 public:
  enum class Call { Write, Sync, Rename, Remove };
  static constexpr int kEveryLater = INT_MAX;

  // The n-th call of this kind from now on (1 = the next one) fails, and the `times` - 1
  // calls after it too (kEveryLater: all of them, as a disk that stays full).
  void FailAt(Call call, int n, int times = 1);
  // The n-th call of this kind from now on kills the process (SIGKILL) before it takes
  // effect: what a crash at that point leaves, for a writer run in a child process.
  void StopAt(Call call, int n);
  // Just before the n-th call of this kind from now on, `step` runs once (and its own calls
  // are counted too).
  void RunBefore(Call call, int n, std::function<void()> step);
  // No call fails, stops or runs a step any more; the counts go on.
  void Heal();
  // Counts a call about to be made; true when it is to fail. A failing write puts down the
  // first half of its bytes before it fails, as a disk that fills up on the way does.
  bool Fails(Call call);
  // Calls of this kind counted so far.
  int Count(Call call) const { return Of(call).count; }

 private:
  struct Plan {
    int count = 0;
    int failFrom = 0;  // 0: none fails
    int failTo = 0;
    int stopAt = 0;  // 0: none stops
    int stepAt = 0;  // 0: no step runs
    std::function<void()> step;
  };
  Plan& Of(Call call) { return plans_[static_cast<size_t>(call)]; }
  const Plan& Of(Call call) const { return plans_[static_cast<size_t>(call)]; }

  std::array<Plan, 4> plans_{};
};

}  // namespace tolvar
