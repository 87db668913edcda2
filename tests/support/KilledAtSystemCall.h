#pragma once

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

// Runs work in a child process, under the parent's eye, and kills it as it
// enters its n-th call that may change a file or a folder (0: the first):
// what it leaves on the disk is what a crash at that moment leaves, each
// call made whole or not at all. Only a system that lets a process trace
// its child can do it; a case without it skips and says why.
class KilledAtSystemCall {
public:
    static constexpr const char* kSkipReason = "stopping a process at its system calls needs ptrace";

    enum class Outcome {
        kKilled,
        // The work ended before its n-th such call: there is no later one.
        kFinished,
        kCannotTrace,
    };

    static Outcome Run(const std::function<void()>& work, int n)
    {
        const pid_t child = ::fork();
        if (child < 0)
            return Outcome::kCannotTrace;
        if (child == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                std::_Exit(2);
            ::raise(SIGSTOP);
            work();
            // No handlers of the test program run in the child.
            std::_Exit(0);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)
            || ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::kCannotTrace;
        }
        int calls = 0;
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0)
                return Outcome::kCannotTrace;
            signal = 0;
            if (::waitpid(child, &status, 0) != child)
                return Outcome::kCannotTrace;
            if (WIFEXITED(status))
                return WEXITSTATUS(status) == 0 ? Outcome::kFinished : Outcome::kCannotTrace;
            if (WIFSIGNALED(status))
                return Outcome::kCannotTrace;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                // A signal meant for the child is handed on.
                signal = WSTOPSIG(status);
                continue;
            }
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
                return Outcome::kCannotTrace;
            if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !Changes(info.entry.nr, info.entry.args))
                continue;
            if (calls++ == n) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return Outcome::kKilled;
            }
        }
    }

private:
    static bool Changes(std::uint64_t nr, const std::uint64_t* args)
    {
        constexpr std::uint64_t kWrites = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
        switch (nr) {
#ifdef SYS_open
        case SYS_open:
            return (args[1] & kWrites) != 0;
        case SYS_creat:
        case SYS_unlink:
        case SYS_rmdir:
        case SYS_rename:
        case SYS_mkdir:
        case SYS_link:
        case SYS_symlink:
        case SYS_chmod:
        case SYS_renameat:
            return true;
#endif
        case SYS_openat:
            return (args[2] & kWrites) != 0;
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_sendfile:
        case SYS_copy_file_range:
        case SYS_ftruncate:
        case SYS_fallocate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_fchmod:
        case SYS_fchmodat:
        case SYS_unlinkat:
        case SYS_renameat2:
        case SYS_mkdirat:
        case SYS_linkat:
        case SYS_symlinkat:
            return true;
        default:
            return false;
        }
    }
};
