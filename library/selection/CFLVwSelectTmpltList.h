#pragma once

#include "library/selection/CFLVwSelectJobList.h"

#include <memory>

class CFLTmpltThumbList;
class CatalogPrinting;
struct OldTemplateNode;

// The right pane of the template selection window: the job list view over
// the set templates of a store folder, or over the templates of one group of
// the previous version. OK hands over a store template's file, or a previous
// template's name; the catalogue button works on one store template.
class CFLVwSelectTmpltList : public CFLVwSelectJobList {
    Q_OBJECT

public:
    explicit CFLVwSelectTmpltList(QWidget* parent = nullptr);
    ~CFLVwSelectTmpltList() override;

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
    // Prints the catalogue of the one selected store template.
    void OnPrintCatalog();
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
    // Keeps the printer chosen last while the view lives; none without the
    // output side.
    std::unique_ptr<CatalogPrinting> catalogPrinter_;
};
