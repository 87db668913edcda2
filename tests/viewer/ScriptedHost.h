#pragma once

#include "viewer/FLViewerApi.h"

#include <QImage>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A host of the viewer library with scripted answers: test-pattern pictures
// it counts while they live, captions, failures on demand and slow answers.
// Every call is logged with its thread; faults of the protocol (a picture
// deleted twice or never made here, a call after the export returned) are
// collected for the test to check.
class ScriptedHost {
public:
    enum class Answer { Picture, FailWithZero, FailWithOne };

    struct Call {
        int index;
        int request;
        std::thread::id thread;
        // For 130 and 131: the value in the copy handed over.
        FLVIEWER_SLOT value;
    };

    struct CaptionAnswer {
        int lengthResult;
        int length;
        int textResult;
        std::string text;
    };

    // A parameter block over this host (callback, user value, application name).
    FLVIEWER_PARAM Param(int kind, unsigned flags, const char* title = nullptr);

    // Requests 2, 3 and 35 of the entry are answered so from now on.
    void SetAnswer(int index, Answer answer);
    void SetCaption(int index, CaptionAnswer answer);
    void SetDelay(std::chrono::milliseconds delay);
    // Requests 2, 3 and 35 of this entry wait so long (before the general
    // delay counts).
    void SetDelay(int index, std::chrono::milliseconds delay);
    // Full-picture requests of the entry (3 and 35) wait, after any delay,
    // until Release: the test decides when a loader answers instead of
    // guessing how long it takes. One on the application's thread is never
    // held (the test could not release it); it is a fault, as is a hold
    // nobody releases within a minute.
    void Hold(int index);
    void Release(int index);
    // Full-picture requests of the entry waiting in Hold now.
    int Waiting(int index) const;
    // Pictures made from now on have this size.
    void SetImageSize(QSize size);
    // A picture request off the application's thread first waits for a call
    // queued on that thread, as a host that shows a message from a request.
    void SetBlockOnApplicationThread(bool block);
    // From now on every call is a fault.
    void MarkReturned();

    std::vector<Call> Calls() const;
    // (index, request) of the calls with one of the given requests, in order.
    std::vector<std::pair<int, int>> Requests(std::set<int> requests) const;
    int LiveImages() const;
    // The largest total of QImage::sizeInBytes over the pictures alive at
    // one time.
    qint64 PeakLiveBytes() const;
    std::vector<std::string> Faults() const;

    static int Proc(int index, int request, void* inout, void* user);

private:
    int Respond(int index, int request, void* inout);
    static void WaitForApplicationThread();
    // Under mutex_: waits while the entry is held.
    void WaitWhileHeld(std::unique_lock<std::mutex>& lock, int index);
    FLVIEWER_SLOT MakeImage(int index);
    void DeleteImage(FLVIEWER_SLOT value);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<int, Answer> answers_;
    std::map<int, CaptionAnswer> captions_;
    std::chrono::milliseconds delay_{0};
    std::map<int, std::chrono::milliseconds> delays_;
    std::set<int> held_;
    std::map<int, int> waiting_;
    std::condition_variable released_;
    QSize imageSize_{64, 48};
    bool blockOnApplicationThread_ = false;
    std::set<QImage*> live_;
    qint64 liveBytes_ = 0;
    qint64 peakLiveBytes_ = 0;
    std::vector<std::string> faults_;
    bool returned_ = false;
};
