#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Finds out, on a worker thread, which folders hold a sub-folder the tree
// shows, so that opening a folder of large folders does not read every child
// on the user-interface thread first. Each answer comes back to the owner's
// thread with the generation it was asked in; the owner drops the answers of
// a generation it has left.
//
// Threads: Probe, WaitForIdle and the Probed signal belong to the owner's
// thread; the worker reads the folders. Everything the two share (the
// folders still to read, the answers not yet delivered, the stop flag) is
// under the one lock, and the worker only wakes the owner with a queued call
// that carries nothing, as the thumbnail scheduler does.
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
    struct Question {
        std::uint64_t generation;
        QString folder;
        // Shared by the folders of one call.
        std::shared_ptr<const HiddenName> hidden;
    };
    struct Answer {
        std::uint64_t generation;
        QString folder;
        bool hasSubFolders;
    };

    void Run();
    Q_INVOKABLE void DeliverAnswers();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Question> questions_;
    std::vector<Answer> answers_;
    bool reading_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
