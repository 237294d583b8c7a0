#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace orvanne::testing {

// How a forked child ended and what it reported.
struct ChildOutcome {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string report;
};

inline constexpr int kChildCannotSetUp = 77;

// Runs `body` in a forked child and hands back the text it returns. `setUp` runs first in
// the child (dropping privileges, entering a mount namespace); when it fails the child
// exits with kChildCannotSetUp. The child never returns into the test framework.
inline ChildOutcome RunInChild(const std::function<std::string()>& body,
                               const std::function<bool()>& setUp = {}) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        ::close(ends[0]);
        if (setUp && !setUp()) ::_exit(kChildCannotSetUp);
        const std::string report = body();
        std::size_t done = 0;
        while (done < report.size()) {
            const ssize_t wrote = ::write(ends[1], report.data() + done, report.size() - done);
            if (wrote <= 0) ::_exit(2);
            done += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got <= 0) break;
        outcome.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// The unprivileged user a root test drops to, so that file permissions apply again.
inline constexpr uid_t kNobody = 65534;

// In a child: as root, become nobody; as anyone else, stay (permissions apply already).
inline bool DropRoot() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

}  // namespace orvanne::testing
