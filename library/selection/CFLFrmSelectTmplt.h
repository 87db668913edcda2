#pragma once

#include "library/selection/CFLFrmSelectJob.h"

struct TemplateChoice;

// "Sjabloon selecteren": the job window over the template store. In mode 0
// the tree also offers the previous version's templates. OK or a double
// click fills the caller's TemplateChoice and answers 1: a store template's
// file and folder, or a previous-version template's name (which leaves the
// recent folders alone).
class CFLFrmSelectTmplt : public CFLFrmSelectJob {
public:
    static constexpr int kCommandDeleteTemplate = 32903;
    static constexpr int kCommandTemplateViewer = 33009;
    static constexpr int kCommandTemplateInformation = 33010;

    // `choice` is the caller's; its mode decides the tree. `openJob` says
    // which job the editor has open, whose folders the tree keeps as they
    // are; it may be null.
    CFLFrmSelectTmplt(QWidget* owner, TemplateChoice* choice, CFLJobController* openJob);

    // Every selected template; `ask` first asks and moves them to the trash.
    void DeleteSelectedTemplates(bool ask) { DeleteSelectedJobs(ask); }
    bool DeleteTemplate(int index, bool toTrash) { return DeleteJob(index, toTrash); }
    void OnTemplateInformation() { OnJobInformation(); }
    // Never from the previous version's templates.
    void BeginTemplateDrag() { BeginJobDrag(); }

protected:
    void CreatePanes(QWidget* parent) override;
    void OnFolderTreeMsg(const OldTemplateNode* node) override;
    bool RemembersFolder() const override;
    bool ListsStoredItems() const override;
    std::string StoredFolderOf(CFLAttrJob& record) const override;
    std::vector<int> RowsToPlace() const override;
    bool MayDragSelection() const override;

private:
    TemplateChoice* choice_;
};
