// A part of a test run in a child process, so that it can be killed at a chosen
// point of a save, as a user's kill -9 would kill it, or run beside another.
#pragma once

#include <csignal>
#include <functional>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/atomic_file.h"

namespace owezap::testing {

// The child runs body and ends with its answer; it never returns into the test.
inline pid_t startChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    int answer = 99;
    try {
        answer = body();
    } catch (...) {
    }
    ::_exit(answer);
}

// How the child ended: "exit 0", "signal 9".
inline std::string waitForChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return "not waited for";
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "stopped";
}

// Runs body in a child that is killed the moment its save reaches stage.
inline std::string runKilledAt(SaveStage stage, const std::function<int()>& body)
{
    return waitForChild(startChild([&] {
        setSaveStageHookForTesting([stage](SaveStage reached) {
            if (reached == stage)
                ::raise(SIGKILL);
        });
        return body();
    }));
}

}
