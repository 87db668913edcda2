#include "library/browsers/SubFolderProbe.h"

#include <QDir>
#include <QDirIterator>

SubFolderProbe::SubFolderProbe(QObject* parent) : QObject(parent)
{
    // One reader: the answers come in the order the folders were queued, and
    // a folder of many large folders does not load the disk with parallel
    // directory reads.
    pool_.setMaxThreadCount(1);
}

SubFolderProbe::~SubFolderProbe()
{
    stopping_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

void SubFolderProbe::Probe(std::uint64_t generation, const QStringList& folders, HiddenName hidden)
{
    if (folders.isEmpty())
        return;
    pool_.start([this, generation, folders, hidden = std::move(hidden), stopping = stopping_] {
        for (const QString& folder : folders) {
            if (stopping->load())
                return;
            const bool has = HasShownSubFolder(folder, hidden);
            // The probe outlives this task (its destructor waits for it), and
            // Qt drops the queued call when the probe is gone.
            QMetaObject::invokeMethod(
                this, [this, generation, folder, has] { emit Probed(generation, folder, has); },
                Qt::QueuedConnection);
        }
    });
}

void SubFolderProbe::WaitForIdle() { pool_.waitForDone(); }

bool SubFolderProbe::HasShownSubFolder(const QString& folder, const HiddenName& hidden)
{
    // Without QDir::Hidden, as the tree lists folders: dot folders are not
    // shown.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (!hidden || !hidden(name))
            return true;
    }
    return false;
}
