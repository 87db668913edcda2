#pragma once

#include <string>

namespace platform {

// Swaps two existing paths in one atomic step, so that at no moment either
// name is missing. Answers 0, or the system's error number: EINVAL, ENOSYS
// or ENOTSUP where the file system cannot swap.
int ExchangePaths(const std::string& a, const std::string& b);

}  // namespace platform
