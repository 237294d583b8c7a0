#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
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

// Where a child traced by KillAtSystemCall stood when it was stopped for good.
enum class TracedEnd {
    Killed,       // killed as it entered the asked-for system call, before the call ran
    Finished,     // `body` returned before making that many system calls
    CannotTrace,  // this machine does not let a process trace its child
};

// Runs `body` in a forked child that this process traces, and kills the child as it enters
// its `call`-th system call after `body` began (1 = the first). The call never runs, so the
// file system shows what a kill at that point of `body` leaves, whatever the machine's load:
// the point is counted in the child's own system calls, not in time.
inline TracedEnd KillAtSystemCall(const std::function<void()>& body, int call) {
    const pid_t pid = ::fork();
    if (pid < 0) return TracedEnd::CannotTrace;
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kChildCannotSetUp);
        ::raise(SIGSTOP);  // wait here until the parent has set the trace up
        body();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return TracedEnd::CannotTrace;
    }
    // The SIGSTOP is swallowed; any other signal is handed on. Stops at system calls come in
    // pairs, entry and exit, and are marked with bit 0x80 (PTRACE_O_TRACESYSGOOD).
    int entered = 0;
    bool inCall = false;
    int pass = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, pass) != 0) break;
        pass = 0;
        if (::waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) return TracedEnd::Finished;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
            continue;
        }
        if (!inCall && ++entered == call) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return TracedEnd::Killed;
        }
        inCall = !inCall;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return TracedEnd::CannotTrace;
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
