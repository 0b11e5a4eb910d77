// Root ignores file permissions, so a test of what a permission refuses shows nothing when the suite runs
// as root (as CI does). Such a test starts with
//     if (rerun_unprivileged_if_root()) return;
// As root, that runs the current test again in a child process of this program as the unprivileged
// user "nobody" and fails the test when the child fails; the child's own run takes the test's body.
#pragma once

#include <string>
#include <vector>

// True in the root process, which has handed the test to the child; false where the body is to run.
bool rerun_unprivileged_if_root();

// Whether "nobody" can reach and run `program` (always true when this process is not root).
bool unprivileged_can_run(const std::string& program);

// The argument list that runs a program as "nobody" when this process is root (empty otherwise): put
// it in front of a child's command line.
std::vector<std::string> unprivileged_prefix();
