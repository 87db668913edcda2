/*
 * Plays the application's side of the viewer's callback for tests. Param hands out a block whose
 * callback is Proc and whose user value is the host itself, so a request made through it ends up
 * in Respond, which logs it, waits as scripted and then answers. Scripts, log and picture counts
 * share mutex_, which is let go during sleeps and waits so that a test can change the script
 * meanwhile. Pictures are heap QImages passed as slot values and tracked in live_ until a release
 * or close request deletes them.
 */
#include "ScriptedHost.h"

#include "ApplicationThreadGate.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>

FLVIEWER_PARAM ScriptedHost::Param(int kind, unsigned flags, const char* title)
{
    FLVIEWER_PARAM param{};
    param.wKind = static_cast<uint16_t>(kind);
    param.wFlags = static_cast<uint16_t>(flags);
    param.pszTitle = title;
    param.pfnProc = &ScriptedHost::Proc;
    // Proc casts this back to the host, so the host must outlive every use of the block.
    param.pUser = this;
    param.pszAppName = "Folimo test";
    return param;
}

void ScriptedHost::SetAnswer(int index, Answer answer)
{
    std::lock_guard lock(mutex_);
    answers_[index] = answer;
}

void ScriptedHost::SetCaption(int index, CaptionAnswer answer)
{
    std::lock_guard lock(mutex_);
    captions_[index] = std::move(answer);
}

void ScriptedHost::SetDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void ScriptedHost::SetDelay(int index, std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    delays_[index] = delay;
}

void ScriptedHost::Hold(int index)
{
    std::lock_guard lock(mutex_);
    held_.insert(index);
}

// The lock ends before the notify, so a woken request does not run straight into a mutex still
// held here.
void ScriptedHost::Release(int index)
{
    {
        std::lock_guard lock(mutex_);
        held_.erase(index);
    }
    released_.notify_all();
}

int ScriptedHost::Waiting(int index) const
{
    std::lock_guard lock(mutex_);
    const auto found = waiting_.find(index);
    return found == waiting_.end() ? 0 : found->second;
}

// The wait gives up the caller's lock, which lets Release and Waiting take mutex_ meanwhile, and
// holds it again on return. In each case the request goes on to be answered; a fault is only
// recorded.
void ScriptedHost::WaitWhileHeld(std::unique_lock<std::mutex>& lock, int index)
{
    if (!held_.count(index))
        return;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        faults_.push_back("a held request came on the application's thread: entry " + std::to_string(index));
        return;
    }
    ++waiting_[index];
    // Long enough for any load; a test that never releases fails instead of hanging.
    if (!released_.wait_for(lock, std::chrono::minutes(1), [&] { return !held_.count(index); }))
        faults_.push_back("a held request was never released: entry " + std::to_string(index));
    --waiting_[index];
}

void ScriptedHost::SetImageSize(QSize size)
{
    std::lock_guard lock(mutex_);
    imageSize_ = size;
}

void ScriptedHost::SetBlockOnApplicationThread(bool block)
{
    std::lock_guard lock(mutex_);
    blockOnApplicationThread_ = block;
}

qint64 ScriptedHost::PeakLiveBytes() const
{
    std::lock_guard lock(mutex_);
    return peakLiveBytes_;
}

void ScriptedHost::MarkReturned()
{
    std::lock_guard lock(mutex_);
    returned_ = true;
}

std::vector<ScriptedHost::Call> ScriptedHost::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

// Works on the copy from Calls, which takes mutex_ itself, so this must not be called with the
// mutex held.
std::vector<std::pair<int, int>> ScriptedHost::Requests(std::set<int> requests) const
{
    std::vector<std::pair<int, int>> out;
    for (const Call& call : Calls()) {
        if (requests.count(call.request))
            out.emplace_back(call.index, call.request);
    }
    return out;
}

int ScriptedHost::LiveImages() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(live_.size());
}

std::vector<std::string> ScriptedHost::Faults() const
{
    std::lock_guard lock(mutex_);
    return faults_;
}

int ScriptedHost::Proc(int index, int request, void* inout, void* user)
{
    return static_cast<ScriptedHost*>(user)->Respond(index, request, inout);
}

// The caller holds mutex_, which guards imageSize_, live_ and the byte totals.
FLVIEWER_SLOT ScriptedHost::MakeImage(int index)
{
    // A pattern that differs per entry, so a picture shown for the wrong
    // entry can be told apart.
    auto* image = new QImage(imageSize_, QImage::Format_RGB32);
    // Hues step by 47 and wrap at 360: entry 1 gets 47, entry 8 gets 376 - 360 = 16.
    image->fill(QColor::fromHsv((index * 47) % 360, 200, 220));
    live_.insert(image);
    liveBytes_ += image->sizeInBytes();
    peakLiveBytes_ = std::max(peakLiveBytes_, liveBytes_);
    return reinterpret_cast<FLVIEWER_SLOT>(image);
}

void ScriptedHost::DeleteImage(FLVIEWER_SLOT value)
{
    auto* image = reinterpret_cast<QImage*>(value);
    // The value is only looked up as a key before it is known to be live, so an unknown or already
    // deleted picture is reported without being dereferenced.
    if (!live_.erase(image)) {
        faults_.push_back("deleted a picture twice or one never made: " + std::to_string(value));
        return;
    }
    liveBytes_ -= image->sizeInBytes();
    delete image;
}

void ScriptedHost::WaitForApplicationThread() { ApplicationThreadGate::Instance().Wait(); }

// Takes mutex_ twice: first to log the call and copy the delays, then, after sleeping unlocked, to
// answer. Calls from several threads can therefore overlap in their delays, and the log shows the
// order of arrival, not of answers.
int ScriptedHost::Respond(int index, int request, void* inout)
{
    std::chrono::milliseconds delay{0};
    bool block = false;
    {
        std::lock_guard lock(mutex_);
        // Only the two close requests have inout read as a slot here; the others are logged with
        // 0.
        const bool copyHanded = request == FLVR_CLOSETHUMB || request == FLVR_CLOSEFULL;
        calls_.push_back({index, request, std::this_thread::get_id(),
                          copyHanded ? *static_cast<FLVIEWER_SLOT*>(inout) : 0});
        if (returned_)
            faults_.push_back("called after the export returned: request " + std::to_string(request));
        if (request == FLVR_THUMB || request == FLVR_FULL || request == FLVR_FULLAGAIN) {
            const auto own = delays_.find(index);
            // The two delays add up: a general 20 ms and 50 ms for the entry make 70 ms.
            delay = delay_ + (own == delays_.end() ? std::chrono::milliseconds{0} : own->second);
            block = blockOnApplicationThread_;
        }
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    // On the application's thread the wait would block the very event loop that has to open the
    // gate.
    if (block && QThread::currentThread() != QCoreApplication::instance()->thread())
        WaitForApplicationThread();

    std::unique_lock lock(mutex_);
    if (request == FLVR_FULL || request == FLVR_FULLAGAIN)
        WaitWhileHeld(lock, index);
    // Checked a second time because MarkReturned may have been called while this request slept or
    // was held.
    if (returned_)
        faults_.push_back("answered after the export returned: request " + std::to_string(request));
    switch (request) {
    case FLVR_CAPTIONLEN: {
        const auto caption = captions_.find(index);
        if (caption == captions_.end())
            return 0;
        *static_cast<int*>(inout) = caption->second.length;
        return caption->second.lengthResult;
    }
    case FLVR_CAPTION: {
        // An entry without a scripted caption makes at() throw; its length request has answered 0
        // before.
        const CaptionAnswer& caption = captions_.at(index);
        // The buffer holds the announced length and a terminator.
        const std::size_t bytes = std::min<std::size_t>(caption.text.size(), static_cast<std::size_t>(caption.length));
        // With length 3, "abcdef" gives "abc" and a terminator at 3; with length 5, "ab" gives
        // both bytes and a terminator at 2.
        std::memcpy(inout, caption.text.data(), bytes);
        static_cast<char*>(inout)[bytes] = '\0';
        return caption.textResult;
    }
    case FLVR_THUMB:
    case FLVR_FULL:
    case FLVR_FULLAGAIN: {
        // Looked up after the waits, so an answer set while the request is held still counts.
        const auto answer = answers_.find(index);
        const Answer how = answer == answers_.end() ? Answer::Picture : answer->second;
        if (how == Answer::Picture)
            *static_cast<FLVIEWER_SLOT*>(inout) = MakeImage(index);
        // FailWithOne reports 1 like a success but leaves the slot as it was.
        return how == Answer::FailWithZero ? 0 : 1;
    }
    // This request works on the caller's own slot and clears it, so a later close that finds 0
    // deletes nothing. The close requests below get a copy and leave it unchanged.
    case FLVR_RELEASEFULL: {
        auto* slot = static_cast<FLVIEWER_SLOT*>(inout);
        if (*slot)
            DeleteImage(*slot);
        *slot = 0;
        return 1;
    }
    case FLVR_CLOSETHUMB:
    case FLVR_CLOSEFULL:
        if (const FLVIEWER_SLOT value = *static_cast<FLVIEWER_SLOT*>(inout))
            DeleteImage(value);
        return 1;
    default:
        return 0;
    }
}
