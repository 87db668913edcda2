#include "library/browsers/SubFolderProbe.h"

#include <QDir>
#include <QDirIterator>

#include <memory>
#include <utility>

// One reader: the answers come in the order the folders were queued, and a
// folder of many large folders does not load the disk with parallel
// directory reads.
SubFolderProbe::SubFolderProbe(QObject* parent) : QObject(parent), worker_([this] { Run(); }) {}

SubFolderProbe::~SubFolderProbe()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        questions_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void SubFolderProbe::Probe(std::uint64_t generation, const QStringList& folders, HiddenName hidden)
{
    if (folders.isEmpty())
        return;
    const auto shared = std::make_shared<const HiddenName>(std::move(hidden));
    {
        const std::lock_guard lock(mutex_);
        for (const QString& folder : folders)
            questions_.push_back(Question{generation, folder, shared});
    }
    changed_.notify_all();
}

void SubFolderProbe::WaitForIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return questions_.empty() && !reading_; });
}

void SubFolderProbe::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !questions_.empty(); });
        if (stopping_)
            return;
        Question question = std::move(questions_.front());
        questions_.pop_front();
        reading_ = true;
        lock.unlock();
        const bool has = HasShownSubFolder(question.folder, *question.hidden);
        lock.lock();
        reading_ = false;
        const bool wake = answers_.empty();
        answers_.push_back(Answer{question.generation, std::move(question.folder), has});
        // One call delivers every answer waiting by then; Qt drops it when
        // the probe is gone.
        if (wake)
            QMetaObject::invokeMethod(this, "DeliverAnswers", Qt::QueuedConnection);
        changed_.notify_all();
    }
}

void SubFolderProbe::DeliverAnswers()
{
    std::vector<Answer> answers;
    {
        const std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    for (const Answer& answer : answers)
        emit Probed(answer.generation, answer.folder, answer.hasSubFolders);
}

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
