/*
 * Carries all traffic with the host's callback and manages the pictures it hands over. A full
 * picture's slot is claimed, filled through RequestImage and stored, and is emptied again when its
 * picture is released to keep memory within a limit. Loaders and the window thread share the
 * slots, display copies and reservations under one mutex. Releases are collected while it is held
 * and sent after it is let go, so the host is not called under the lock.
 */
#include "viewer/ViewerRequests.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace flviewer {

namespace {

// A longer caption is taken for a host fault, not a text to show.
constexpr int kMaxCaptionBytes = 64 * 1024;
// Entries kept in the direction of travel, the current one included.
constexpr int kTravelWindow = 3;
constexpr std::int64_t kDefaultMemoryLimit = std::int64_t{512} << 20;

// The slots are plain integers in a C record, so atomic access has to be wrapped around them.
std::atomic_ref<FLVIEWER_SLOT> Ref(FLVIEWER_SLOT* slot)
{
    return std::atomic_ref<FLVIEWER_SLOT>(*slot);
}

// Only for values that pass HoldsPicture; a state such as 1 would be dereferenced as an address.
const QImage& ImageOf(FLVIEWER_SLOT value)
{
    return *reinterpret_cast<const QImage*>(value);
}

}  // namespace

// Null items give a count of 0, which makes every index invalid. The two vectors are sized from
// count_, so it must be declared before them.
ViewerRequests::ViewerRequests(FLVIEWER_ITEM* items, const FLVIEWER_PARAM& param)
    : items_(items),
      param_(param),
      count_(items ? std::max(param.nCount, 0) : 0),
      display_(static_cast<std::size_t>(count_)),
      limit_(kDefaultMemoryLimit),
      reserved_(static_cast<std::size_t>(count_), 0)
{
}

// Release and close requests need no flag, only a callback, since the host must get its pictures
// back in any case.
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

// Asks for the length, then for the text in a buffer with one spare byte for the terminator. Any
// refusal, bad length or empty text falls back to the entry's number counted from 1.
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

// Rewrites *request along with choosing the slot: when thumbnails stand in for full pictures, a
// full request becomes a thumbnail request, and the caller must send the rewritten one. Other
// requests have no slot and give null.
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

FLVIEWER_SLOT ViewerRequests::Load(const FLVIEWER_SLOT* slot)
{
    return Ref(const_cast<FLVIEWER_SLOT*>(slot)).load();
}

ViewerRequests::Picture ViewerRequests::Read(const FLVIEWER_SLOT* slot) const
{
    std::lock_guard lock(mutex_);
    Picture picture;
    picture.state = Load(slot);
    if (!HoldsPicture(picture.state))
        return picture;
    // Copied under the lock, so a release cannot come in between; the copy shares the pixel data
    // and keeps it after the host deletes its own object.
    picture.image = ImageOf(picture.state);
    // A thumbnail slot matches no entry here and so comes back without a display copy.
    const auto entry = std::find_if(items_, items_ + count_, [slot](const FLVIEWER_ITEM& item) {
        return &item.pFull == slot;
    });
    if (entry != items_ + count_)
        picture.display = display_[static_cast<std::size_t>(entry - items_)];
    return picture;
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
        // Only the loader of this entry, or the window thread, writes it.
        if (sent == FLVR_FULL && HasFlag(FLVC_FULLAGAIN))
            item.bHadFull = 1;
        return picture;
    }
    // A failure is first met by giving back the full pictures that are not on the pane, for a
    // thumbnail request too, and then asking once more. That takes the mutex, so the caller must
    // not hold it.
    ReleaseHeldFullImages();
    picture = 0;
    result = Send(index, sent, &picture);
    if (HoldsPicture(picture))
        return picture;
    // The host's answer to the second attempt alone decides which failure is recorded.
    return result ? FLVS_NOMEMORY : FLVS_QUIET;
}

void ViewerRequests::FillOnThisThread(int index, FLVIEWER_SLOT* slot, int request)
{
    if (Load(slot) != FLVS_EMPTY)
        return;
    const FLVIEWER_SLOT outcome = RequestImage(index, request);
    Store(index, slot, outcome, {});
    // The lambda ends, and with it the lock, before SendReleases runs.
    SendReleases([&] {
        std::lock_guard lock(mutex_);
        return TakeOverBoundLocked();
    }());
}

void ViewerRequests::Store(int index, FLVIEWER_SLOT* slot, FLVIEWER_SLOT value, QImage display)
{
    std::lock_guard lock(mutex_);
    Ref(slot).store(value);
    if (slot == &items_[index].pFull) {
        display_[static_cast<std::size_t>(index)] = std::move(display);
        // The largest size only grows; Reserve uses it as the estimate for a picture still being
        // loaded.
        if (HoldsPicture(value))
            largest_ = std::max<std::int64_t>(largest_, ImageOf(value).sizeInBytes());
    }
}

// The caller holds the mutex, which makes the test and the store one step, so two loaders cannot
// claim the same entry.
bool ViewerRequests::ClaimLocked(int index)
{
    auto slot = Ref(&items_[index].pFull);
    if (slot.load() != FLVS_EMPTY)
        return false;
    slot.store(FLVS_LOADING);
    return true;
}

void ViewerRequests::UnclaimLocked(int index)
{
    Ref(&items_[index].pFull).store(FLVS_EMPTY);
}

void ViewerRequests::Reserve(int index)
{
    std::vector<Release> releases;
    {
        std::lock_guard lock(mutex_);
        // Counts the coming picture before it arrives, so room is made ahead of the load.
        reserved_[static_cast<std::size_t>(index)] = largest_;
        releases = TakeOverBoundLocked();
    }
    SendReleases(releases);
}

void ViewerRequests::StoreOutcome(int index, FLVIEWER_SLOT outcome, QImage display)
{
    Store(index, &items_[index].pFull, outcome, std::move(display));
    std::vector<Release> releases;
    {
        std::lock_guard lock(mutex_);
        // Dropped only after the picture is stored, so its bytes are never missing from the total
        // in between.
        reserved_[static_cast<std::size_t>(index)] = 0;
        releases = TakeOverBoundLocked();
    }
    SendReleases(releases);
}

// Returns the state from before the change, so the caller can tell a fresh failure from one
// already painted.
FLVIEWER_SLOT ViewerRequests::MarkPainted(FLVIEWER_SLOT* slot)
{
    std::lock_guard lock(mutex_);
    const FLVIEWER_SLOT value = Load(slot);
    if (value == FLVS_NOMEMORY || value == FLVS_QUIET)
        Ref(slot).store(FLVS_FAILED);
    return value;
}

std::vector<int> ViewerRequests::MarkFailedEntries()
{
    std::lock_guard lock(mutex_);
    std::vector<int> failed;
    for (int i = 0; i < count_; ++i) {
        auto slot = Ref(&items_[i].pFull);
        const FLVIEWER_SLOT value = slot.load();
        // Covers states 2 to 4, so entries already marked as failed are listed again.
        if (value >= FLVS_NOMEMORY && value <= FLVS_QUIET) {
            slot.store(FLVS_FAILED);
            failed.push_back(i);
        }
    }
    return failed;
}

// Moves ownership out of the slot: the entry is empty and can be requested again, and the caller
// must pass the picture to SendReleases. A state such as loading stays as it is and gives picture
// 0.
ViewerRequests::Release ViewerRequests::TakeLocked(int index)
{
    auto slot = Ref(&items_[index].pFull);
    FLVIEWER_SLOT value = slot.load();
    if (!HoldsPicture(value))
        return {index, 0};
    slot.store(FLVS_EMPTY);
    // The display copy goes with its picture.
    display_[static_cast<std::size_t>(index)] = QImage();
    return {index, value};
}

// Kept entries count towards the total but are not candidates, so the total may stay above the
// limit. With a limit of 512 MiB, 480 held and 48 reserved, the total is 528; releasing one 48 MiB
// picture brings it to 480 and ends the loop.
std::vector<ViewerRequests::Release> ViewerRequests::TakeOverBoundLocked()
{
    std::int64_t total = std::accumulate(reserved_.begin(), reserved_.end(), std::int64_t{0});
    std::vector<int> candidates;
    for (int i = 0; i < count_; ++i) {
        const FLVIEWER_SLOT value = Ref(&items_[i].pFull).load();
        if (!HoldsPicture(value))
            continue;
        total += ImageOf(value).sizeInBytes();
        if (!IsKeptLocked(i))
            candidates.push_back(i);
    }
    // The farthest from the current entry go first.
    std::stable_sort(candidates.begin(), candidates.end(), [this](int a, int b) {
        return std::abs(a - current_) > std::abs(b - current_);
    });
    std::vector<Release> releases;
    for (int i : candidates) {
        if (total <= limit_)
            break;
        const Release taken = TakeLocked(i);
        total -= ImageOf(taken.picture).sizeInBytes();
        releases.push_back(taken);
    }
    return releases;
}

void ViewerRequests::SendReleases(const std::vector<Release>& releases)
{
    // Taken by value because the host writes 0 through the pointer it is given.
    for (Release release : releases) {
        if (release.picture && param_.pfnProc)
            Send(release.index, FLVR_RELEASEFULL, &release.picture);
    }
}

void ViewerRequests::ReleaseHeldFullImages()
{
    // Entries on the pane keep their pictures, or the pane would go blank.
    std::vector<Release> releases;
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < count_; ++i) {
            if (std::find(shown_.begin(), shown_.end(), i) == shown_.end())
                releases.push_back(TakeLocked(i));
        }
    }
    SendReleases(releases);
}

void ViewerRequests::ReleaseFullImage(int index)
{
    if (!IsValid(index))
        return;
    Release release;
    {
        std::lock_guard lock(mutex_);
        release = TakeLocked(index);
    }
    SendReleases({release});
}

// Reads the slots without the lock, so the loaders must have stopped. An entry with bHadFull set
// gets both requests even when a slot holds no picture, and then the copy is 0.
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

void ViewerRequests::SetShownEntries(std::vector<int> shown)
{
    std::lock_guard lock(mutex_);
    shown_ = std::move(shown);
}

void ViewerRequests::SetTravel(int current, int direction)
{
    std::lock_guard lock(mutex_);
    current_ = current;
    direction_ = direction < 0 ? -1 : 1;
}

bool ViewerRequests::IsKeptLocked(int index) const
{
    if (std::find(shown_.begin(), shown_.end(), index) != shown_.end())
        return true;
    // With current 10 and direction -1, entries 10, 9 and 8 give steps 0, 1 and 2 and are kept,
    // while 11 gives -1. A negative current entry turns the window off.
    const int step = (index - current_) * direction_;
    return current_ >= 0 && step >= 0 && step < kTravelWindow;
}

// Releases nothing by itself; a lower limit takes effect at the next reservation or stored
// picture.
void ViewerRequests::SetMemoryLimit(std::int64_t bytes)
{
    std::lock_guard lock(mutex_);
    limit_ = bytes;
}

void ViewerRequests::SetDisplayCell(QSize cell)
{
    std::lock_guard lock(mutex_);
    displayCell_ = cell;
}

QSize ViewerRequests::DisplayCell() const
{
    std::lock_guard lock(mutex_);
    return displayCell_;
}

bool ViewerRequests::IsMarked(int index) const
{
    return IsValid(index) && items_[index].bMarked != 0;
}

// Any nonzero preset counts as marked and becomes 0.
void ViewerRequests::ToggleMarked(int index)
{
    if (IsValid(index))
        items_[index].bMarked = items_[index].bMarked ? 0 : 1;
}

}  // namespace flviewer
