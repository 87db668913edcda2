#pragma once

#include "model/CFLAttrJob.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One job or set template of a folder, as the job and template lists show
// it: its record and the absolute path of its first page's thumbnail (empty
// without a first page).
struct JobListEntry {
    std::unique_ptr<CFLAttrJob> record;
    std::string thumbnail;
};

// What a list reads: jobs (".JOB" folders holding ".JOF" files) or set
// templates (".STF" folders holding ".TOF" files), and how one file is read.
// The reader is called on the scanning thread: it must keep to its own
// record.
struct JobStoreKind {
    using Reader = bool (*)(const std::string& path, CFLAttrJob* record, std::string* thumbnail);

    const char* containerEnding;
    const char* fileEnding;
    Reader read;
    // A job an interrupted save or Nieuwe taak left aside (the folder a save
    // moved aside, the job a replacement moved aside) while its folder is
    // missing or holds no job file is listed under its own name, read where
    // it lies: a command on it puts it back first, or follows it to where
    // the recovery kept it.
    bool listsMovedAside = false;

    static const JobStoreKind& Jobs();
    static const JobStoreKind& SetTemplates();
};

// The jobs or templates of one folder in a fixed order: containers by name,
// and inside a container the file named after it first, the others by name;
// the first file that reads stands for its container. Endings match in any
// case, as folders copied from Windows carry any. Unreadable containers are
// left out.
namespace JobFolderScan {

std::vector<std::string> Containers(const std::string& folder, const JobStoreKind& kind);
std::vector<std::string> FilesOf(const std::string& container, const JobStoreKind& kind);
// The container's record, or none when no file of it reads.
std::unique_ptr<JobListEntry> ReadContainer(const std::string& container, const JobStoreKind& kind);
// Every record in order; `stop` is asked between containers.
std::vector<JobListEntry> Run(const std::string& folder, const JobStoreKind& kind,
                              const std::function<bool()>& stop = {});

// Where the list reads the job file from: the file itself, or while its
// folder is missing or holds no job file and a job left aside stands in for
// it, the file of that name there.
std::string FileAsListed(const std::string& jobFile);

// A job file read for the lists: the record named by its folder, the first
// page's thumbnail taken inside the job folder.
bool ReadJobRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail);
// A set template file: as a job, and the template attributes take the
// template's folder as their path (and so its name).
bool ReadTemplateRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail);

}  // namespace JobFolderScan
