/*
 * Fills the selection pane in one of two modes, told apart by the list's sort mode: 1 for the old
 * templates, anything else for the store's. ShowFolder and ShowOldTemplates stop the loading,
 * refill the list and then call ShowJobInfo with null, which picks the info layout by the mode the
 * list reports at that moment. Both layouts end in UpdateButtons, so the catalogue button follows
 * mode and selection. Choose, OnViewer and OnPrintCatalog ask for the mode again when they run,
 * because an old template is handed on only as its text in the list.
 */
#include "library/selection/CFLVwSelectTmpltList.h"

#include "library/LibraryStringIds.h"
#include "library/browsers/CFLTmpltThumbList.h"
#include "library/browsers/OldTemplateNode.h"
#include "library/selection/JobPagesViewerRequests.h"
#include "library/selection/SelectionOutputDialogs.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "viewer/FLViewerApi.h"

#include <QPushButton>

namespace {

QString FromLocal(bool read, const std::string& text) { return read ? QString::fromStdString(text) : QString(); }

}  // namespace

CFLVwSelectTmpltList::CFLVwSelectTmpltList(QWidget* parent)
    : CFLVwSelectJobList(new CFLTmpltThumbList, QStringLiteral(" Geselecteerde sjabloon "), parent)
{
    catalog_ = new QPushButton(QStringLiteral("Catalogus afdrukken"), this);
    catalog_->setObjectName(QStringLiteral("catalogButton"));
    AddBottomLeftButton(catalog_);
    connect(catalog_, &QPushButton::clicked, this, [this] { OnPrintCatalog(); });
    // Without an output side catalogPrinter_ stays null, and OnPrintCatalog then returns before
    // printing.
    if (SelectionOutputDialogs* outputs = SelectionOutputDialogs::Get())
        catalogPrinter_ = outputs->MakeCatalogPrinter();
}

CFLVwSelectTmpltList::~CFLVwSelectTmpltList() = default;

CFLTmpltThumbList* CFLVwSelectTmpltList::TemplateList() const
{
    // The constructor hands the base a CFLTmpltThumbList, and the unchecked cast relies on the
    // base still returning that same list.
    return static_cast<CFLTmpltThumbList*>(GetListCtrl());
}

void CFLVwSelectTmpltList::OnInitialUpdate()
{
    CFLVwSelectJobList::OnInitialUpdate();
    GetListCtrl()->SetListType(7);
    // Stays off until UpdateButtons finds exactly one store template selected.
    catalog_->setEnabled(false);
}

bool CFLVwSelectTmpltList::ShowsOldTemplates() const { return TemplateList()->GetSortMode() == 1; }

bool CFLVwSelectTmpltList::ShowFolder(const QString& folder)
{
    // A load begun for the previous content must end before the list gets its new folder.
    GetListCtrl()->StopLoading();
    TemplateList()->SetFolder(folder);
    // Comes after SetFolder because ShowJobInfo reads the list's mode; for store templates the
    // null record empties the fields and the preview.
    ShowJobInfo(nullptr);
    return true;
}

bool CFLVwSelectTmpltList::ShowOldTemplates(const OldTemplateNode& node)
{
    GetListCtrl()->StopLoading();
    TemplateList()->ShowOldTemplates(node);
    // In the old mode the null record is not looked at: the text comes from the list's current
    // row.
    ShowJobInfo(nullptr);
    return true;
}

void CFLVwSelectTmpltList::UpdateButtons()
{
    CFLVwSelectJobList::UpdateButtons();
    // Set after the base has updated its own buttons; with two templates selected, or with old
    // ones shown, the button is off.
    catalog_->setEnabled(SelectedCount() == 1 && !ShowsOldTemplates());
}

void CFLVwSelectTmpltList::ShowFocusedInfo(int index)
{
    // The index is not passed on here, since ShowOldTemplateInfo reads the focused row itself.
    if (ShowsOldTemplates())
        ShowOldTemplateInfo();
    else
        CFLVwSelectJobList::ShowFocusedInfo(index);
}

void CFLVwSelectTmpltList::ShowJobInfo(CFLAttrJob* record)
{
    if (ShowsOldTemplates())
        ShowOldTemplateInfo();
    else
        ShowTemplateInfo(record);
}

void CFLVwSelectTmpltList::ShowTemplateInfo(CFLAttrJob* record)
{
    if (!record) {
        FillCommonInfo({}, {}, {}, {}, {}, {}, {});
        ShowPreviewFile({});
        UpdateButtons();
        return;
    }
    const CFLAttrJobTemplate& attributes = *record->GetTemplateAttr();
    std::string name;
    std::string customer;
    std::string comment;
    std::string file;
    // Each getter's answer is kept, so that FromLocal shows an empty field when the attribute is
    // absent.
    const bool hasName = attributes.GetName(&name);
    const bool hasCustomer = attributes.GetCustomerName(&customer);
    const bool hasComment = attributes.GetComment(&comment);
    const bool hasFile = attributes.GetTemplateFilePath(&file);
    // The paper sizes are read only when the record has paper info; otherwise the format stays
    // empty.
    const QString format = record->GetPaperInfo()
        ? CFLJobThumbList::FormatPaperSize(record->GetPaperWidth(), record->GetPaperHeight()) : QString();
    FillCommonInfo(FromLocal(hasName, name), QString::number(record->GetPageCount()), format,
                   FromLocal(hasFile, file), FromLocal(hasCustomer, customer),
                   QString::number(record->GetTotalFrameCount()), FromLocal(hasComment, comment));
    CFLJobThumbList* list = GetListCtrl();
    const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
    // The thumbnail path belongs to a row, not to the record, so it is used only when the focused
    // row holds this very record. Otherwise another template's picture would stand beside this
    // one's text. Without focus the row is -1 and the preview is cleared.
    ShowPreviewFile(row >= 0 && list->GetRecord(row) == record ? list->GetThumbnailPath(row) : QString());
    UpdateButtons();
}

void CFLVwSelectTmpltList::ShowOldTemplateInfo()
{
    CFLJobThumbList* list = GetListCtrl();
    const QModelIndex focused = list->currentIndex();
    // The lines below are appended, so without this they would pile up under those of the previous
    // template.
    ClearInfo();
    // Without a focused row the name line still appears, with an empty value, and the preview is
    // cleared.
    if (!focused.isValid()) {
        AppendInfoLine(kStringInfoName, QString());
        ShowPreviewFile({});
        UpdateButtons();
        return;
    }
    const int row = focused.row();
    AppendInfoLine(kStringInfoName, list->Model().GetText(row, 0));
    // Columns 1 and 2 are read as pages and format in the icon view only; in the other views just
    // the name is shown.
    if (IsIconView()) {
        AppendInfoLine(kStringInfoPages, list->Model().GetText(row, 1));
        AppendInfoLine(kStringInfoFormat, list->Model().GetText(row, 2));
    }
    ShowPreviewFile(list->GetItemFilePath(row));
    UpdateButtons();
}

void CFLVwSelectTmpltList::Choose(bool halt)
{
    CFLJobThumbList* list = GetListCtrl();
    // Loading stops even when nothing is selected and the method returns without a signal.
    if (halt)
        list->StopLoading();
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // An old template goes out by its text in column 0, and only the first selected row counts.
    if (ShowsOldTemplates()) {
        emit oldTemplateChosen(list->Model().GetText(rows.front(), 0));
        return;
    }
    QString path;
    if (list->GetSelectedFilePath(&path))
        emit templateChosen(path);
}

void CFLVwSelectTmpltList::OnViewer()
{
    // Old templates give a null record, so one test covers both that mode and an empty selection.
    CFLAttrJob* record = ShowsOldTemplates() ? nullptr : GetListCtrl()->GetSelectedRecord();
    if (!record)
        return;
    std::string name;
    record->GetTemplateAttr()->GetName(&name);
    RunJobPagesViewer(*record, FLVK_TEMPLATES, name, this);
}

void CFLVwSelectTmpltList::OnPrintCatalog()
{
    // Checks the button's conditions again, because this method is public and can be called
    // without a click.
    if (!catalogPrinter_ || ShowsOldTemplates() || SelectedCount() != 1)
        return;
    const CFLAttrJob* record = GetListCtrl()->GetSelectedRecord();
    if (!record)
        return;
    catalogPrinter_->PrintCatalog(window(), *record);
}
