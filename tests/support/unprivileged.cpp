/*
 * Hands a test over to the user nobody when the suite runs as root. The running binary is found
 * through /proc/self/exe, a forked probe checks that nobody can execute it, and a second child
 * runs it under setpriv with a filter naming the current test. The parent turns that child's exit
 * status into the test's result. In the child the effective user is no longer root, so the same
 * entry call returns false and the body runs instead of forking again.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

std::vector<std::string> unprivileged_prefix() {
    if (geteuid() != 0)
        return {};
    return {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
}

bool unprivileged_can_run(const std::string& program) {
    if (geteuid() != 0)
        return true;
    // Giving up root cannot be undone, so it happens in a throwaway child. The group goes first,
    // because after setuid the process may no longer change it.
    const pid_t child = ::fork();
    if (child == 0) {
        // As nobody: can the program be reached and run?
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool rerun_unprivileged_if_root() {
    if (geteuid() != 0)
        return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[PATH_MAX] = {};
    // readlink adds no terminator, so the code relies on the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this test program to run it as nobody";
        return true;
    }
    if (!unprivileged_can_run(std::string(self, static_cast<size_t>(length)))) {
        // A checkout inside a folder closed to other users (a home folder of mode 700): nobody cannot
        // run anything from it, so the refusal cannot be shown here.
        ::testing::internal::AssertHelper(::testing::TestPartResult::kSkip, __FILE__, __LINE__,
                                          "nobody cannot reach this test program") = ::testing::Message();
        return true;
    }
    std::vector<std::string> args = unprivileged_prefix();
    args.emplace_back(self, static_cast<size_t>(length));
    args.push_back(std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change between here and execv.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot start the test again as nobody";
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test run as nobody failed (status " << status << ")";
    return true;
}
