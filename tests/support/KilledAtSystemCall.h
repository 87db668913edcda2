#pragma once

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
        // The work ended otherwise: an exit code not 0, a signal, a hang
        // its alarm ended.
        kFailed,
        kCannotTrace,
    };

    // The child is a fork of this process with none of its other threads:
    // for short work (a rename, a mark) that waits on no lock of theirs.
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
        return Trace(child, n, false);
    }

    // The same for a program of its own, run with `arguments` (its path
    // first): a fork of a program with threads may copy a lock one of them
    // holds, and a child that calls much of the program waits on it for
    // ever. Its calls count from the moment it stops itself with SIGSTOP, so
    // that its start is never killed.
    static Outcome RunProgram(const std::vector<std::string>& arguments, int n)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child < 0)
            return Outcome::kCannotTrace;
        if (child == 0) {
            // Only calls that take no lock between the fork and the program.
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(2);
            ::raise(SIGSTOP);
            ::execve(argv[0], argv.data(), environ);
            ::_exit(2);
        }
        return Trace(child, n, true);
    }

private:
    // Follows the stopped child's calls and kills it at the n-th that may
    // change a file or a folder, counting from its own SIGSTOP when
    // `fromMark`.
    static Outcome Trace(pid_t child, int n, bool fromMark)
    {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)
            || ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                        PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::kCannotTrace;
        }
        bool counting = !fromMark;
        int calls = 0;
        int signal = 0;
        for (;;) {
            // Before the mark the child runs unstopped by its calls.
            if (::ptrace(counting ? PTRACE_SYSCALL : PTRACE_CONT, child, nullptr, signal) != 0)
                return Outcome::kCannotTrace;
            signal = 0;
            if (::waitpid(child, &status, 0) != child)
                return Outcome::kCannotTrace;
            if (WIFEXITED(status))
                return WEXITSTATUS(status) == 0 ? Outcome::kFinished : Outcome::kFailed;
            if (WIFSIGNALED(status))
                return Outcome::kFailed;
            // The stop at the new program's start.
            if ((status >> 16) == PTRACE_EVENT_EXEC)
                continue;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                // The mark is taken, not handed on; any other signal meant
                // for the child is.
                if (!counting && WSTOPSIG(status) == SIGSTOP)
                    counting = true;
                else
                    signal = WSTOPSIG(status);
                continue;
            }
            if (!counting)
                continue;
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
                return Outcome::kCannotTrace;
            if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !Changes(child, info.entry.nr, info.entry.args))
                continue;
            if (calls++ == n) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return Outcome::kKilled;
            }
        }
    }

    static bool Changes(pid_t child, std::uint64_t nr, const std::uint64_t* args)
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
            return WritesAFile(child, args[0]);
        case SYS_copy_file_range:
            return WritesAFile(child, args[2]);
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

    // A write into a pipe, a socket or an event counter (an event loop's
    // wake-up) changes no file; where the descriptor cannot be looked at,
    // the write counts.
    static bool WritesAFile(pid_t child, std::uint64_t descriptor)
    {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/fd/%llu", static_cast<int>(child),
                      static_cast<unsigned long long>(descriptor));
        struct stat target {};
        return ::stat(path, &target) != 0 || S_ISREG(target.st_mode) || S_ISBLK(target.st_mode);
    }
};
