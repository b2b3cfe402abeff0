// A seam for the tests of whatever writes a user's file: the N-th write, sync or rename made
// through a DosFiles fails as on a full disk, so that every step of a writer can be made
// to fail in turn.
#pragma once

#include <array>
#include <climits>
#include <cstddef>

namespace tolvar {

class WriteFaults {
 public:
  enum class Call { Write, Sync, Rename };
  static constexpr int kEveryLater = INT_MAX;

  // The n-th call of this kind from now on (1 = the next one) fails, and the `times` - 1
  // calls after it too (kEveryLater: all of them, as a disk that stays full).
  void FailAt(Call call, int n, int times = 1);
  // No call fails any more; the counts go on.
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
  };
  Plan& Of(Call call) { return plans_[static_cast<size_t>(call)]; }
  const Plan& Of(Call call) const { return plans_[static_cast<size_t>(call)]; }

  std::array<Plan, 3> plans_{};
};

}  // namespace tolvar
