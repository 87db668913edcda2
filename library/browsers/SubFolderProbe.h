#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Finds out, on a worker thread, which folders hold a sub-folder the tree
// shows, so that opening a folder of large folders does not read every child
// on the user-interface thread first. Each answer comes back queued to the
// owner's thread with the generation it was asked in; the owner drops the
// answers of a generation it has left. What the worker uses travels by
// value: the owner may go while the worker runs.
class SubFolderProbe : public QObject {
    Q_OBJECT

public:
    // True for a folder name the tree does not show.
    using HiddenName = std::function<bool(const QString& name)>;

    explicit SubFolderProbe(QObject* parent = nullptr);
    // Stops the worker after the folder it is reading; its answers are not
    // delivered.
    ~SubFolderProbe() override;

    // Queues the folders, answered in this order after those queued before.
    void Probe(std::uint64_t generation, const QStringList& folders, HiddenName hidden);
    // Returns when every queued folder is answered (the answers may still be
    // on their way to the owner's thread).
    void WaitForIdle();

    // Whether the folder holds a sub-folder that is not hidden: reads the
    // folder only up to the first one.
    static bool HasShownSubFolder(const QString& folder, const HiddenName& hidden);

signals:
    void Probed(std::uint64_t generation, const QString& folder, bool hasSubFolders);

private:
    QThreadPool pool_;
    std::shared_ptr<std::atomic_bool> stopping_ = std::make_shared<std::atomic_bool>(false);
};
