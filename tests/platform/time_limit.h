#pragma once
// Runs a piece of code in a child process that the system ends after a time limit, so that code
// which would block for ever (a read from a pipe, an open that waits) fails the test instead of
// hanging it. Not a timing measure: the limit is many times what the code needs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace fixture {

inline ::testing::AssertionResult finishesWithin(unsigned seconds, const std::function<void()>& code) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "no child process";
    if (child == 0) {
        ::alarm(seconds);
        code();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ::testing::AssertionFailure() << "still running after " << seconds << " s";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "ended with status " << status;
    return ::testing::AssertionSuccess();
}

}  // namespace fixture
