// Tests of what file permissions refuse, which mean nothing to root: run as root (as the CI
// runs), their body runs in a child process that has become the user "nobody".
#pragma once

#include <functional>

#include "support/scratch_directory.h"

namespace tolvar::testing {

// Runs `body` as it is when the tests do not run as root. As root: hands `tree` to "nobody"
// (uid and gid 65534 where there is no such user), then runs `body` in a child process
// under that uid and gid, without supplementary groups; a failure in it fails the test.
void AsUnprivilegedUser(const ScratchDirectory& tree, const std::function<void()>& body);

}  // namespace tolvar::testing
