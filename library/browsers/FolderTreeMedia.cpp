/*
 * Keeps the volume items at the head of the computer item's children in step with the mounted
 * volumes. Watch creates the watcher, whose changes come out as DevicesChanged; PlaceVolumeItems
 * then puts the current volumes in front, and DropVolumeItems, given the count it returned,
 * deletes those left behind. The lookups rely on the volume items forming one unbroken run from
 * index 0, recognised by their role mark.
 */
#include "library/browsers/FolderTreeMedia.h"

#include "library/browsers/FolderTreeItemData.h"

#include <QFileIconProvider>
#include <QTreeWidgetItem>

using namespace foldertree;

namespace {

// One source shared by all instances, created at first use.
platform::MountWatcher::VolumeSource& VolumeSource()
{
    static platform::MountWatcher::VolumeSource source;
    return source;
}

}  // namespace

FolderTreeMedia::FolderTreeMedia(MakeItem makeItem, QObject* parent)
    : QObject(parent), makeItem_(std::move(makeItem)), driveIcon_(QFileIconProvider().icon(QFileIconProvider::Drive))
{
}

void FolderTreeMedia::Watch()
{
    if (watcher_) {
        watcher_->Check();
        return;
    }
    // The source is read only here, so a later SetVolumeSource does not reach a watcher that
    // already exists.
    watcher_ = new platform::MountWatcher(VolumeSource() ? VolumeSource() : platform::MountWatcher::MediaVolumes, this);
    connect(watcher_, &platform::MountWatcher::mountsChanged, this, &FolderTreeMedia::DevicesChanged,
            Qt::QueuedConnection);
}

void FolderTreeMedia::SetVolumeSource(platform::MountWatcher::VolumeSource source)
{
    VolumeSource() = std::move(source);
}

int FolderTreeMedia::PlaceVolumeItems(QTreeWidgetItem* computer, const HiddenName& hidden)
{
    // Before the first Watch there are no volumes, so the answer is 0 and existing volume items
    // all count as gone.
    std::vector<platform::MountedVolume> volumes = watcher_ ? watcher_->Volumes()
                                                            : std::vector<platform::MountedVolume>();
    std::erase_if(volumes, [&hidden](const platform::MountedVolume& volume) {
        return hidden(LastComponent(CleanFolder(volume.rootPath)));
    });
    // Children before `at` are final. With items A, B, C and volumes B, C, the first round moves B
    // to the front (B, A, C), the second moves C (B, C, A); the answer is 2, and A is what
    // DropVolumeItems deletes from there.
    int at = 0;
    for (const platform::MountedVolume& volume : volumes) {
        const QString root = CleanFolder(volume.rootPath);
        const QString label = volume.displayName.isEmpty() ? LastComponent(root) : volume.displayName;
        int found = at;
        while (found < VolumeItemCount(computer) && FolderOf(computer->child(found)) != root)
            ++found;
        QTreeWidgetItem* item = nullptr;
        if (found < VolumeItemCount(computer)) {
            // An item already in place is not detached, so the view sees no row removed and
            // inserted.
            item = found == at ? computer->child(at) : computer->takeChild(found);
        } else {
            item = makeItem_(root, label);
            // Without this mark the new item would end the run that VolumeItemCount counts.
            item->setData(0, kVolumeRole, true);
            item->setIcon(0, driveIcon_);
        }
        item->setText(0, label);
        if (computer->child(at) != item)
            computer->insertChild(at, item);
        ++at;
    }
    return at;
}

bool FolderTreeMedia::DropVolumeItems(QTreeWidgetItem* computer, int first, const QTreeWidgetItem* selected)
{
    bool selectedGone = false;
    // The index stays the same because each removal moves the next child up. Past the last child,
    // child() gives null, which is no volume item, and the loop ends.
    while (IsVolumeItem(computer->child(first))) {
        // Asked before the delete, while the items can still be walked; a null `selected` is never
        // contained.
        selectedGone = selectedGone || Contains(computer->child(first), selected);
        delete computer->takeChild(first);
    }
    return selectedGone;
}

int FolderTreeMedia::VolumeItemCount(const QTreeWidgetItem* computer)
{
    int count = 0;
    while (count < computer->childCount() && IsVolumeItem(computer->child(count)))
        ++count;
    return count;
}

QTreeWidgetItem* FolderTreeMedia::VolumeItem(QTreeWidgetItem* computer, const QString& root)
{
    for (int i = 0; i < VolumeItemCount(computer); ++i) {
        // Paths are compared as text, so `root` has to be in CleanFolder's form.
        if (FolderOf(computer->child(i)) == root)
            return computer->child(i);
    }
    return nullptr;
}

QTreeWidgetItem* FolderTreeMedia::NearestVolumeItem(QTreeWidgetItem* computer, const QString& path, QString* rest)
{
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < VolumeItemCount(computer); ++i) {
        QTreeWidgetItem* volume = computer->child(i);
        const QString root = FolderOf(volume);
        QString below;
        if (root == path)
            below.clear();
        else if (!RelativeBelow(root, path, &below))
            continue;
        // The shortest rest belongs to the deepest mount: for /media/a/b/c, the volume /media/a
        // leaves "b/c" and /media/a/b leaves "c", so the latter wins. `rest` is read only once a
        // best exists and stays untouched when none is found.
        if (!best || below.size() < rest->size()) {
            best = volume;
            *rest = below;
        }
    }
    return best;
}
