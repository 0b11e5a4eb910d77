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

bool rerun_unprivileged_if_root() {
    if (geteuid() != 0)
        return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this test program to run it as nobody";
        return true;
    }
    std::vector<std::string> args = unprivileged_prefix();
    args.emplace_back(self, static_cast<size_t>(length));
    args.push_back(std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name());
    std::vector<char*> argv;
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
