#pragma once

#include "model/CFLAttrPageTemplate.h"
#include "model/records/BgInfo.h"

#include <memory>
#include <optional>
#include <string>

// The attributes of one page: background, comment, customer name, where its
// page file and thumbnail live, how many photo frames it has, whether it is
// checked, and its template side.
//
// The page file and thumbnail paths are relative to the job folder and kept
// in their stored form ('\' separators): in a job a page lives in a ".JPF"
// folder holding a ".JLX" file, as a page template in a ".PTF" folder holding
// a ".TLX" file. Setting the job form gives the template side the template
// form; the job form is derived back from either. A path that is absolute,
// has a drive letter or climbs out with ".." is refused: it would let a
// crafted file reach outside the job.
class CFLAttrPage {
public:
    CFLAttrPage() = default;
    // Copies the frame count, the check mark, the background, comment,
    // customer name and both paths; the template side keeps its defaults
    // apart from the paths that setting them gives it.
    CFLAttrPage(const CFLAttrPage& other);
    CFLAttrPage& operator=(const CFLAttrPage&) = delete;
    virtual ~CFLAttrPage() = default;

    // NULL when the page has no background record.
    const BgInfo* GetBackground() const { return background_.get(); }
    // Replaces the background by a copy; false for NULL.
    bool SetBackground(const BgInfo* value);

    // The stored texts; NULL when unset.
    const char* GetComment() const;
    const char* GetCustomerName() const;
    const char* GetXmlFilePath() const;
    const char* GetThumbFilePath() const;
    // False for NULL.
    bool SetComment(const char* text);
    bool SetCustomerName(const char* text);

    // Store the path and give the template side the same path with every
    // ".JPF" made ".PTF" and every ".JLX" made ".TLX". False for NULL or a
    // path that is not a stored relative path (the old value stays).
    bool SetXmlFilePath(const char* path);
    bool SetThumbFilePath(const char* path);
    // The page file in job form: unchanged when its folder ends in ".JPF"
    // (exactly), else with the folder's extension made ".JPF" and the file's
    // ".JLX" (Tpl\Page1.PTF\pageInfo.TLX gives Tpl\Page1.JPF\pageInfo.JLX).
    // False without a file name and a folder part.
    bool GetJobXmlFilePath(std::string* out) const;
    // The thumbnail with every ".PTF" made ".JPF" and every ".TLX" ".JLX".
    bool GetJobThumbFilePath(std::string* out) const;

    void SetFrameCount(int count) { numOfFrames_ = count; }
    int GetFrameCount() const { return numOfFrames_; }
    bool IsChecked() const { return checked_; }
    void SetChecked(bool value) { checked_ = value; }

    // Whether the page may differ from what its last save or open put in
    // its folder: a save rewrites only such pages and keeps the files of
    // the others. A new page, a copy and every change of what the page file
    // holds (background, texts, paths, items) count as a change; only a save
    // or an open that read the page whole clears it.
    bool IsChangedSinceSave() const { return changedSinceSave_; }
    // An unreadable page never counts as changed: its files are kept as
    // they are for whoever repairs them.
    void MarkChanged() { changedSinceSave_ = !IsUnreadable(); }
    void MarkSaved() { changedSinceSave_ = false; }

    // A page whose file could not be read when its job was opened: it holds
    // no items, is not edited, drawn or written, and its folder is kept
    // untouched. `reasonStringId` says why (a string-table id). A copy of
    // the record is a readable page.
    bool IsUnreadable() const { return unreadableReason_ != 0; }
    int GetUnreadableReason() const { return unreadableReason_; }
    void MarkUnreadable(int reasonStringId)
    {
        unreadableReason_ = reasonStringId;
        changedSinceSave_ = false;
    }

    CFLAttrPageTemplate* GetTemplateAttr() { return &templateAttr_; }
    const CFLAttrPageTemplate* GetTemplateAttr() const { return &templateAttr_; }

    // Loads an image background into the record's cache; a relative image
    // path is taken inside the job folder given and never leaves it. True at
    // once without an image background or with the image already loaded;
    // false without a background record, for a relative path without a job
    // folder, or when the image cannot be found or loaded.
    bool LoadBackgroundBitmap(const char* jobFolder);
    // Frees the cached background image; it is loaded again when needed.
    bool ReleaseBackgroundBitmap();

private:
    std::unique_ptr<BgInfo> background_;
    std::optional<std::string> comment_;
    std::optional<std::string> customerName_;
    std::optional<std::string> xmlFilePath_;
    std::optional<std::string> thumbFilePath_;
    int numOfFrames_ = 0;
    bool checked_ = true;
    bool changedSinceSave_ = true;
    int unreadableReason_ = 0;
    CFLAttrPageTemplate templateAttr_;
};
