#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace platform {

// What a file operation shows while it runs. The user interface implements it
// with a progress window; the engine never shows one itself.
class FileOpProgress {
public:
    virtual ~FileOpProgress() = default;

    // The operation starts: its title and the number of bytes it will handle
    // (0 for an operation that moves no data).
    virtual void Begin(const QString& title, std::uint64_t totalBytes) = 0;
    // After each file or chunk; answering false cancels the operation.
    virtual bool Step(std::uint64_t doneBytes, const std::string& currentPath) = 0;
    virtual void End() = 0;
    // Whether an existing file may be replaced; asked only when the operation
    // neither renames on collision nor runs without confirmation.
    virtual bool ConfirmReplace(const std::string& target) = 0;
};

}  // namespace platform
