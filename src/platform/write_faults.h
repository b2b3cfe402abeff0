// A seam for the tests of whatever writes a user's file: the N-th write, sync or rename made
// through a DosFiles fails as on a full disk, so that every step of a writer can be made
// to fail in turn.
#pragma once

#include <array>
#include <cstddef>

namespace tolvar {

class WriteFaults {
 public:
  enum class Call { Write, Sync, Rename };

  // The n-th call of this kind from now on (1 = the next one) fails, and with `andLater`
  // every one after it too. Counting starts again from here.
  void FailAt(Call call, int n, bool andLater = false);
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
    int failAt = 0;  // 0: none fails
    bool andLater = false;
  };
  Plan& Of(Call call) { return plans_[static_cast<size_t>(call)]; }
  const Plan& Of(Call call) const { return plans_[static_cast<size_t>(call)]; }

  std::array<Plan, 3> plans_{};
};

}  // namespace tolvar
