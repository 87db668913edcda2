/*
 * Asks the kernel directly for a rename that exchanges both names, answering its errno on failure,
 * or ENOSYS when built without that call's number.
 */
#include "platform/files/FolderExchange.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace platform {

int ExchangePaths(const std::string& a, const std::string& b)
{
#ifdef SYS_renameat2
    if (syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
        return 0;
    return errno;
#else
    (void)a;
    (void)b;
    return ENOSYS;
#endif
}

}  // namespace platform
