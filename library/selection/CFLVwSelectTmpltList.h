#pragma once

#include "library/selection/CFLVwSelectJobList.h"

#include <functional>

class CFLTmpltThumbList;
struct OldTemplateNode;

// The right pane of the template selection window: the job list view over
// the set templates of a store folder, or over the templates of one group of
// the previous version. OK hands over a store template's file, or a previous
// template's name; the catalogue button works on one store template.
class CFLVwSelectTmpltList : public CFLVwSelectJobList {
    Q_OBJECT

public:
    // Opens the catalogue print for the owner; the output side registers it.
    using CatalogRunner = std::function<void(QWidget* owner)>;
    static void SetCatalogRunner(CatalogRunner runner);

    explicit CFLVwSelectTmpltList(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // The store's templates of the folder; the previous version's list ends.
    bool ShowFolder(const QString& folder) override;
    // The previous version's templates of the node's group.
    bool ShowOldTemplates(const OldTemplateNode& node);
    // Whether the list shows the previous version's templates.
    bool ShowsOldTemplates() const;

    void ShowJobInfo(CFLAttrJob* record) override;
    void ShowTemplateInfo(CFLAttrJob* record);
    // The focused previous-version template's name, pages and format.
    void ShowOldTemplateInfo();
    void OnViewer() override;
    void OnCatalog();
    QPushButton* CatalogButton() const { return catalog_; }

signals:
    // A store template's file.
    void templateChosen(const QString& templateFile);
    // A previous-version template, by its text in the list.
    void oldTemplateChosen(const QString& name);

protected:
    void Choose(bool halt) override;
    void UpdateButtons() override;
    void ShowFocusedInfo(int index) override;

private:
    CFLTmpltThumbList* TemplateList() const;

    QPushButton* catalog_ = nullptr;
};
