#pragma once

#include "library/browsers/ViewerLibrary.h"

#include <QString>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

// A viewer library that plays a script in place of the library's window.
// The real library asks for pictures from its loader threads, so a script
// can be played on a thread of its own to stand for them.
class ScriptedViewer : public ViewerLibrary {
public:
    using Script = std::function<void(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param)>;
    enum class Caller { kWindowThread, kOwnThread };

    explicit ScriptedViewer(Script script, Caller caller = Caller::kWindowThread)
        : ViewerLibrary(QString()), script_(std::move(script)), caller_(caller)
    {
    }

    bool Load(QString*) override { return true; }

    int DoModal(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) override
    {
        if (caller_ == Caller::kOwnThread) {
            std::thread loader([&] { script_(records, param); });
            loader.join();
        } else {
            script_(records, param);
        }
        return 0;
    }

private:
    Script script_;
    Caller caller_;
};

// One request to the host, as the library puts it.
inline int AskViewerHost(const FLVIEWER_PARAM& param, int index, int request, void* inOut)
{
    return param.pfnProc(index, request, inOut, param.pUser);
}
