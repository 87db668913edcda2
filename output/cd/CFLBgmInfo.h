#pragma once

#include <QString>

// The background music chosen for one transition type of the CD's player:
// one of the player's installed tracks, or a music file of the user's own.
// Switching back to an installed track keeps the user's file for later.
class CFLBgmInfo {
public:
    CFLBgmInfo(int index, const QString& path) : builtinIndex(index), builtinPath_(path) {}

    const QString& GetBuiltinPath() const { return builtinPath_; }
    const QString& GetCustomPath() const { return customPath_; }
    void SetBuiltinPath(const QString& path) { builtinPath_ = path; }
    void SetCustomPath(const QString& path) { customPath_ = path; }

    // 1 when the user's own file is chosen.
    int custom = 0;
    // The installed track: 0, 1 or 2 for A, B or C.
    int builtinIndex;

private:
    QString builtinPath_;
    QString customPath_;
};
