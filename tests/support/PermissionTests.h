#pragma once

// Tests of what this user may not do to a folder. Root may do everything, so
// there the tests skip; scripts/test runs them once more as an unprivileged
// user when it runs as root. Every such test's suite name holds
// "Permission", which is what that run selects.

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#define SKIP_WHEN_ROOT()                                                                                    \
    do {                                                                                                    \
        if (::geteuid() == 0)                                                                               \
            GTEST_SKIP() << "rights on folders do not bind root; scripts/test runs this as another user"; \
    } while (false)

namespace testfiles {

// Takes the write rights of the folders away while it lives (the whole tree
// below each with `recursive`), and gives them back, so that the temporary
// folder can be removed after the test.
class WriteRightsTaken {
public:
    WriteRightsTaken(std::vector<std::filesystem::path> folders, bool recursive)
        : folders_(std::move(folders)), recursive_(recursive)
    {
        Apply(std::filesystem::perm_options::remove);
    }
    ~WriteRightsTaken() { Apply(std::filesystem::perm_options::add); }
    WriteRightsTaken(const WriteRightsTaken&) = delete;
    WriteRightsTaken& operator=(const WriteRightsTaken&) = delete;

private:
    void Apply(std::filesystem::perm_options how) const
    {
        namespace fs = std::filesystem;
        const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        std::error_code ec;
        for (const fs::path& folder : folders_) {
            // Given back from the top down, taken from the bottom up: a folder
            // without rights cannot have its entries changed.
            if (how == fs::perm_options::add)
                fs::permissions(folder, fs::perms::owner_write, how, ec);
            if (recursive_) {
                for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
                     it.increment(ec)) {
                    if (it->is_directory(ec) && !it->is_symlink(ec))
                        fs::permissions(it->path(), how == fs::perm_options::add ? fs::perms::owner_write : write,
                                        how, ec);
                }
            }
            if (how == fs::perm_options::remove)
                fs::permissions(folder, write, how, ec);
        }
    }

    std::vector<std::filesystem::path> folders_;
    bool recursive_;
};

}  // namespace testfiles
