#pragma once

#include <QClipboard>
#include <QGuiApplication>

namespace fltest {

// Empties the system clipboard when the case that filled it ends: the
// editor pastes the clipboard's text while its own is empty, so text left
// there would reach the next case's paste.
class ClearedClipboard {
public:
    ClearedClipboard() = default;
    ~ClearedClipboard() { QGuiApplication::clipboard()->clear(); }
    ClearedClipboard(const ClearedClipboard&) = delete;
    ClearedClipboard& operator=(const ClearedClipboard&) = delete;
};

}  // namespace fltest
