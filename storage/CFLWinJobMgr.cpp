#include "storage/CFLWinJobMgr.h"

CFLWinJobMgr::CFLWinJobMgr() = default;
CFLWinJobMgr::~CFLWinJobMgr() = default;

bool CFLWinJobMgr::CheckSaveSpace(const char*, const char*) { return false; }
bool CFLWinJobMgr::CheckPageSaveSpace(int, const char*) { return false; }
bool CFLWinJobMgr::CheckJobSaveSpace(CFLAttrJob*, const char*, int, bool) { return false; }
bool CFLWinJobMgr::CheckWorkSpace(CFLAttrJob*) { return false; }
bool CFLWinJobMgr::MakeNewPageFilePath(CFLAttrJob*, std::string*) { return false; }
bool CFLWinJobMgr::CreateFolderPath(const char*) { return false; }
bool CFLWinJobMgr::CreateFolderPathText(const char*) { return false; }
bool CFLWinJobMgr::CreateFolderPathText(int) { return false; }
bool CFLWinJobMgr::DeleteFolder(const char*) { return false; }
bool CFLWinJobMgr::CopyFiles(const char*, const char*, JobOwnerWindow*) { return false; }
bool CFLWinJobMgr::CopyFolderIfNewer(const char*, const char*) { return false; }
bool CFLWinJobMgr::GetWorkFolder(std::string*) { return false; }
bool CFLWinJobMgr::ToWideString(const char*, std::u16string*) { return false; }
bool CFLWinJobMgr::RenderPageImage(const char*, int) { return false; }
bool CFLWinJobMgr::RenderPageThumbnail(CFLPage*, int, bool) { return false; }
bool CFLWinJobMgr::RegisterTempFolder(const char*) { return false; }
bool CFLWinJobMgr::OpenProgress() { return false; }
bool CFLWinJobMgr::SetProgressRange(int) { return false; }
void CFLWinJobMgr::StepSaveProgress(int) {}
void CFLWinJobMgr::StepSaveProgressFor(CFLAttrJob*, int) {}
void CFLWinJobMgr::StepProgress(const char*, int) {}
bool CFLWinJobMgr::GetPageImageProgressText(std::string*) { return false; }
void CFLWinJobMgr::CloseProgress() {}
bool CFLWinJobMgr::ForceJpfExtension(std::string*) { return false; }
void CFLWinJobMgr::SetOwnerWindow(JobOwnerWindow*) {}
bool CFLWinJobMgr::UpdatePageThumbnail(int, bool) { return false; }
bool CFLWinJobMgr::QueryFreeSpace(const std::string&, std::uint64_t*) { return false; }
