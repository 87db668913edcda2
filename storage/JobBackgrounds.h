#pragma once

class CFLAttrJob;
class CFLAttrPage;
class CFLPage;
class JobStoreSteps;
struct BgInfo;

// The image files of page backgrounds: a job keeps the pictures of its
// backgrounds in "PageContents\MasterContents" and names them relative to
// its folder; a template keeps copies of its own.
class JobBackgrounds {
public:
    explicit JobBackgrounds(JobStoreSteps& steps);

    // A background image outside the job (or, with `templateBackgrounds`,
    // one of the set template the job is made from) copied into the job's
    // "MasterContents"; false when it had to be copied and could not be.
    bool ImportBackgroundImage(CFLAttrJob* job, CFLAttrPage* page, bool templateBackgrounds);
    // Page `index`'s background image copied beside the template it is saved
    // to, `kind` telling a set template's page from a page template.
    bool CopyBackgroundToTemplate(CFLAttrJob* job, int index, int kind);
    // A background the job keeps is named by its full path, so that the page
    // can leave the job's folder.
    static bool MakeBackgroundAbsolute(const CFLAttrJob& job, CFLAttrPage* page);
    static bool MakeAllBackgroundsAbsolute(CFLAttrJob* job);
    // The page takes the background with its picture loaded; a relative
    // image path is resolved in `job`'s folder (refused without job).
    static bool SetPageBackground(const CFLAttrJob* job, CFLPage* page, const BgInfo* background);

private:
    JobStoreSteps& steps_;
};
