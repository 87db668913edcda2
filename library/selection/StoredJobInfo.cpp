/*
 * Reads and changes the name, customer and comment of a stored job or template, in the caller's
 * record and on disk together. Change first checks that the names it needs are free, then sets the
 * old file aside as a backup, writes the new file and renames the folder last. If the writing or
 * the folder rename fails, it removes the new file, renames the backup back and refills the record
 * from a Snapshot taken before the first change.
 */
#include "library/selection/StoredJobInfo.h"

#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "library/LibraryLog.h"
#include "library/selection/StoredJobFiles.h"
#include "model/CFLAttrJob.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/ShellFiles.h"

namespace {

// Building a std::string from a null pointer is undefined, so a missing text becomes an empty one.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

bool RenamePath(const std::string& from, const std::string& to)
{
    return platform::ShellFiles::Rename(from, to, platform::ShellFiles::Options::Quiet()) == platform::ShellFiles::kOk;
}

// What the record held before the change, to give it back on failure.
struct Snapshot {
    std::string jobFile;
    std::string jobName;
    std::string customerName;
    std::string comment;
    CFLAttrJobTemplate attributes;

    // The texts are copied into strings because the pointers the record hands out need not survive
    // the setters called later.
    explicit Snapshot(CFLAttrJob& record)
        : jobFile(Text(record.GetJobFilePath())),
          jobName(Text(record.GetJobName())),
          customerName(Text(record.GetCustomerName())),
          comment(Text(record.GetComment()))
    {
        record.CopyTemplateAttrTo(attributes);
    }

    void RestoreTo(CFLAttrJob& record) const
    {
        record.SetFromJobFilePath(jobFile.c_str());
        record.SetJobName(jobName.c_str());
        record.SetCustomerName(customerName.c_str());
        record.SetComment(comment.c_str());
        record.SetTemplateAttr(attributes);
    }
};

// The record's container, file and parent folder; false when one is missing.
bool Places(CFLAttrJob& record, bool isTemplate, std::string* container, std::string* file, std::string* parent)
{
    // A template's places come from its attributes, a job's from the record itself. On false the
    // outputs may be partly filled, so the caller must not use them.
    if (isTemplate) {
        const CFLAttrJobTemplate* attributes = record.GetTemplateAttr();
        return attributes->GetPath(container) && attributes->GetTemplateFilePath(file)
            && attributes->GetParentFolder(parent) && !container->empty() && !file->empty();
    }
    *container = Text(record.GetJobFolder());
    *file = Text(record.GetJobFilePath());
    return record.GetParentFolder(parent) && !container->empty() && !file->empty();
}

// Puts the texts into the record, the file named `fileName` inside `container`.
void Apply(CFLAttrJob& record, bool isTemplate, const StoredJobInfo::Texts& texts, const std::string& container,
           const std::string& fileName)
{
    if (isTemplate) {
        // Starting from the record's present attributes keeps those that are not among the texts.
        CFLAttrJobTemplate attributes;
        record.CopyTemplateAttrTo(attributes);
        attributes.SetPath(CFLString(container.c_str()));
        attributes.SetName(CFLString(texts.name.c_str()));
        attributes.SetCustomerName(CFLString(texts.customerName.c_str()));
        attributes.SetComment(CFLString(texts.comment.c_str()));
        record.SetTemplateAttr(attributes);
        record.SetFromJobFilePath((container + "/" + fileName).c_str());
        return;
    }
    record.SetFromJobFilePath((container + "/" + fileName).c_str());
    record.SetJobName(texts.name.c_str());
    record.SetCustomerName(texts.customerName.c_str());
    record.SetComment(texts.comment.c_str());
}

}  // namespace

StoredJobInfo::Texts StoredJobInfo::Of(CFLAttrJob& record, bool isTemplate)
{
    Texts texts;
    if (isTemplate) {
        const CFLAttrJobTemplate* attributes = record.GetTemplateAttr();
        attributes->GetName(&texts.name);
        attributes->GetCustomerName(&texts.customerName);
        attributes->GetComment(&texts.comment);
        return texts;
    }
    texts.name = Text(record.GetJobName());
    texts.customerName = Text(record.GetCustomerName());
    texts.comment = Text(record.GetComment());
    return texts;
}

bool StoredJobInfo::Change(CFLAttrJob& record, bool isTemplate, const Texts& wanted)
{
    std::string container;
    std::string oldFile;
    std::string parent;
    if (wanted.name.empty() || !Places(record, isTemplate, &container, &oldFile, &parent))
        return false;
    const char* ending = isTemplate ? ".TOF" : ".JOF";
    const bool renamed = wanted.name != Of(record, isTemplate).name;
    // Renaming "/s/A.JOB/A.JOF" to "B" gives the new file "/s/A.JOB/B.JOF", the new folder
    // "/s/B.JOB" and the backup "/s/A.JOB/A.JOF.bkp".
    const std::string fileName = wanted.name + ending;
    const std::string newFile = container + "/" + fileName;
    const std::string newContainer = parent + "/" + wanted.name + (isTemplate ? ".STF" : ".JOB");
    const std::string backup = oldFile + ".bkp";
    // Another file of the new name, a backup left from before, or a folder
    // the name is taken by stay untouched.
    const bool nameTaken = renamed && EntryExists(newContainer)
        && platform::IdentityOf(newContainer) != platform::IdentityOf(container);
    // These checks all come before the first change, so a refusal leaves disk and record
    // untouched.
    if (!EntryExists(oldFile) || EntryExists(backup) || (newFile != oldFile && EntryExists(newFile)) || nameTaken)
        return false;
    const Snapshot before(record);
    // When only the customer or comment changes, the new file has the old one's path; moving the
    // old file aside keeps its contents for the way back.
    if (!RenamePath(oldFile, backup))
        return false;
    // The record still points into the old container here, because the file is written before the
    // folder is renamed.
    Apply(record, isTemplate, wanted, container, fileName);
    bool done = StoredJobFiles::WriteRecord(record, isTemplate);
    if (done && renamed)
        done = RenamePath(container, newContainer);
    if (!done) {
        // The new file goes first: with an unchanged name it stands exactly where the backup has
        // to return.
        if (EntryExists(newFile) && platform::ShellFiles::Delete(newFile, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
            qCWarning(lcLibrary) << "The new job file" << QString::fromStdString(newFile) << "could not be removed";
        if (!RenamePath(backup, oldFile))
            qCWarning(lcLibrary) << "The job file" << QString::fromStdString(oldFile)
                                 << "could not be restored from its backup";
        before.RestoreTo(record);
        return false;
    }
    const std::string home = renamed ? newContainer : container;
    // Applied a second time because the folder may have a new name by now, and the record must
    // point to the file's final place.
    Apply(record, isTemplate, wanted, home, fileName);
    // The backup moved along with the folder: "/s/A.JOB/A.JOF.bkp" is now "/s/B.JOB/A.JOF.bkp".
    // The change already stands, so a failed deletion is only logged.
    const std::string leftBackup = home + "/" + GetFileNamePartStd(backup);
    if (platform::ShellFiles::Delete(leftBackup, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
        qCWarning(lcLibrary) << "The backup" << QString::fromStdString(leftBackup) << "could not be removed";
    return true;
}
