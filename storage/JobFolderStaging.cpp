#include "storage/JobFolderStaging.h"

#include <utility>

JobFolderStaging::JobFolderStaging(std::string target) : target_(std::move(target)) {}

JobFolderStaging::~JobFolderStaging() = default;

bool JobFolderStaging::Begin() { return false; }
bool JobFolderStaging::Commit() { return false; }
void JobFolderStaging::Abandon() {}
bool JobFolderStaging::Recover(const std::string&) { return false; }
std::string JobFolderStaging::StagingPathFor(const std::string& target) { return target; }
std::string JobFolderStaging::MovedAsidePathFor(const std::string& target) { return target; }
bool JobFolderStaging::SwapIntoPlace() { return false; }
