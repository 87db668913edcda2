#include "viewer/ViewerRequests.h"

#include <algorithm>
#include <cstring>

namespace flviewer {

namespace {

// A longer caption is taken for a host fault, not a text to show.
constexpr int kMaxCaptionBytes = 64 * 1024;

bool HoldsPicture(FLVIEWER_SLOT slot)
{
    return slot > FLVS_QUIET;
}

}  // namespace

ViewerRequests::ViewerRequests(FLVIEWER_ITEM* items, const FLVIEWER_PARAM& param)
    : items_(items), param_(param), count_(items ? std::max(param.nCount, 0) : 0)
{
}

bool ViewerRequests::CanSend(int request) const
{
    if (!param_.pfnProc)
        return false;
    switch (request) {
    case FLVR_CAPTIONLEN:
    case FLVR_CAPTION:
        return HasFlag(FLVC_CAPTION);
    case FLVR_THUMB:
        return HasFlag(FLVC_THUMB);
    case FLVR_FULL:
    case FLVR_FULLAGAIN:
        return HasFlag(FLVC_FULL);
    default:
        return true;
    }
}

int ViewerRequests::Send(int index, int request, void* inout) const
{
    return param_.pfnProc(index, request, inout, param_.pUser);
}

QString ViewerRequests::Caption(int index) const
{
    const QString number = QString::number(index + 1);
    if (!IsValid(index) || !CanSend(FLVR_CAPTIONLEN))
        return number;
    int length = 0;
    if (!Send(index, FLVR_CAPTIONLEN, &length) || length <= 0 || length > kMaxCaptionBytes)
        return number;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    if (!Send(index, FLVR_CAPTION, buffer.data()))
        return number;
    // Cut to the announced length, and at a terminator the host put earlier.
    const std::size_t bytes = strnlen(buffer.data(), static_cast<std::size_t>(length));
    const QString caption = QString::fromUtf8(buffer.data(), static_cast<qsizetype>(bytes));
    return caption.isEmpty() ? number : caption;
}

FLVIEWER_SLOT* ViewerRequests::SlotFor(int index, int* request)
{
    if (!IsValid(index))
        return nullptr;
    if (*request == FLVR_FULL && HasFlag(FLVC_THUMBASFULL))
        *request = FLVR_THUMB;
    if (*request == FLVR_THUMB)
        return &items_[index].pThumb;
    return *request == FLVR_FULL ? &items_[index].pFull : nullptr;
}

FLVIEWER_SLOT ViewerRequests::RequestImage(int index, int request)
{
    if (!IsValid(index))
        return FLVS_QUIET;
    FLVIEWER_ITEM& item = items_[index];
    const bool again = request == FLVR_FULL && HasFlag(FLVC_FULLAGAIN) && item.bHadFull == 1;
    const int sent = again ? FLVR_FULLAGAIN : request;
    // Nothing was asked, so nothing is released to make room either.
    if (!CanSend(sent))
        return FLVS_QUIET;

    FLVIEWER_SLOT picture = 0;
    int result = Send(index, sent, &picture);
    if (HoldsPicture(picture)) {
        if (sent == FLVR_FULL && HasFlag(FLVC_FULLAGAIN))
            item.bHadFull = 1;
        return picture;
    }
    ReleaseHeldFullImages();
    picture = 0;
    result = Send(index, sent, &picture);
    if (HoldsPicture(picture))
        return picture;
    return result ? FLVS_NOMEMORY : FLVS_QUIET;
}

bool ViewerRequests::IsShown(int index) const
{
    return std::find(shown_.begin(), shown_.end(), index) != shown_.end();
}

void ViewerRequests::ReleaseHeldFullImages()
{
    // Entries on the pane keep their pictures, or the pane would go blank.
    for (int i = 0; i < count_; ++i) {
        if (HoldsPicture(items_[i].pFull) && !IsShown(i))
            Send(i, FLVR_RELEASEFULL, &items_[i].pFull);
    }
}

void ViewerRequests::ReleaseFullImage(int index)
{
    if (IsValid(index) && HoldsPicture(items_[index].pFull) && param_.pfnProc)
        Send(index, FLVR_RELEASEFULL, &items_[index].pFull);
}

void ViewerRequests::SendCloseReleases()
{
    if (!param_.pfnProc)
        return;
    for (int i = 0; i < count_; ++i) {
        const FLVIEWER_ITEM& item = items_[i];
        const bool hadFull = item.bHadFull == 1;
        for (const auto& [slot, request] : {std::pair{item.pThumb, FLVR_CLOSETHUMB}, std::pair{item.pFull, FLVR_CLOSEFULL}}) {
            if (!HoldsPicture(slot) && !hadFull)
                continue;
            FLVIEWER_SLOT copy = HoldsPicture(slot) ? slot : 0;
            Send(i, request, &copy);
        }
    }
}

bool ViewerRequests::IsMarked(int index) const
{
    return IsValid(index) && items_[index].bMarked != 0;
}

void ViewerRequests::ToggleMarked(int index)
{
    if (IsValid(index))
        items_[index].bMarked = items_[index].bMarked ? 0 : 1;
}

}  // namespace flviewer
