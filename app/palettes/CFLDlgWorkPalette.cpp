/*
 * Builds the palette pane, keeps its Insert and Replace buttons in step with the page, and passes
 * sizing, storing and refreshing on to the three tab pages. A page's selection, a tab change and a
 * controller notice lead to ApplyRules, which counts what is on the page and what is selected and
 * lets WorkPaletteButtonRules decide. The page pointers and activeTab_ are the shared state. The
 * buttons must exist before SetPages runs, and the pages before UpdateButtons or the sizing calls,
 * which use them without a check.
 */
#include "app/palettes/CFLDlgWorkPalette.h"

#include "app/menus/CFLBitmapButton.h"
#include "app/palettes/CFLDlgPaletteClipart.h"
#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPalettePageTemplate.h"
#include "app/session/JobSession.h"
#include "app/view/PageItemCounter.h"
#include "app/frame/CMainFrame.h"
#include "app/view/JobInView.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "model/CFLJobController.h"

#include <QFileInfo>
#include <QPointer>
#include <QResizeEvent>
#include <QTabWidget>

namespace {

constexpr int kInsertButtonId = 1086;
constexpr int kReplaceButtonId = 1087;
// Indexed by tab number, so the order must follow the tabs from kPhotoTab to kTemplateTab.
constexpr unsigned kTabTexts[] = {151, 152, 153};

}  // namespace

CFLDlgWorkPalette::CFLDlgWorkPalette(CMainFrame* frame, JobSession& session) : frame_(frame), session_(session)
{
    session_.Controller().AttachObserver(this);

    tabs_ = new QTabWidget(this);
    tabs_->move(5, 40);
    insert_ = new CFLBitmapButton(kInsertButtonId, QStringLiteral("Invoegen"), this);
    replace_ = new CFLBitmapButton(kReplaceButtonId, QStringLiteral("Vervangen"), this);
    insert_->move(5, 5);
    replace_->move(insert_->geometry().right() + 5, 5);
    // Both buttons have to be made by now: SetPages ends in UpdateButtons, which switches them.
    SetPages(new CFLDlgPaletteImages(session_.GetImageDB(), &session_, &frame->Commands(), frame),
             new CFLDlgPaletteClipart, new CFLDlgPalettePageTemplate);

    connect(tabs_, &QTabWidget::currentChanged, this, &CFLDlgWorkPalette::OnTabSelChange);
    connect(insert_, &QPushButton::clicked, this, &CFLDlgWorkPalette::OnInsert);
    connect(replace_, &QPushButton::clicked, this, &CFLDlgWorkPalette::OnReplace);
    // These two requests set a button directly, past the rules; the state lasts until the next
    // ApplyRules or ApplyButtons.
    connect(frame, &CMainFrame::insertButtonEnableRequested, this, &CFLDlgWorkPalette::EnableInsertButton);
    connect(frame, &CMainFrame::replaceButtonEnableRequested, this, &CFLDlgWorkPalette::EnableReplaceButton);
    // The frame outlives its panes, and a pane may be replaced before it.
    frame->SetPaletteDropHandler([palette = QPointer(this)](const QMimeData&, Qt::DropAction, const FlPoint& point) {
        if (palette)
            palette->OnDropItems(point.x, point.y);
    });
    UpdateButtons();
}

void CFLDlgWorkPalette::SetPages(PhotoPalettePage* photos, ClipartPalettePage* cliparts,
                                 TemplatePalettePage* templates)
{
    // Removing a tab changes the current index. Unblocked, currentChanged would reach
    // OnTabSelChange while the page pointers still name pages deleted in the loop below.
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) {
        QWidget* old = tabs_->widget(0);
        // QTabWidget only lets go of the page here and does not delete it, hence the delete that
        // follows.
        tabs_->removeTab(0);
        delete old;
    }
    photos_ = photos;
    cliparts_ = cliparts;
    templates_ = templates;
    // Adding in this order makes a widget index equal to its tab constant, which OnTabSelChange
    // relies on when it hands the index to Page.
    for (int tab = kPhotoTab; tab <= kTemplateTab; ++tab) {
        tabs_->addTab(Page(tab), LoadString(kTabTexts[tab]));
        ConnectPage(Page(tab), tab);
    }
    tabs_->setCurrentIndex(kPhotoTab);
    // Set by hand, because the blocked signal cannot do it through OnTabSelChange.
    activeTab_ = kPhotoTab;
    // Every list of the pages shows its items' facts for the session's job.
    for (CFLThumbsListCtrl* list : findChildren<CFLThumbsListCtrl*>())
        list->SetJobController(&session_.Controller());
    UpdateButtons();
}

PalettePage* CFLDlgWorkPalette::Page(int tab) const
{
    switch (tab) {
    case kPhotoTab: return photos_;
    case kClipartTab: return cliparts_;
    case kTemplateTab: return templates_;
    default: return nullptr;
    }
}

void CFLDlgWorkPalette::ConnectPage(PalettePage* page, int tab)
{
    // The lambda keeps the tab number, so the rules are those of the page that signalled,
    // whichever tab is active. An empty selection switches both buttons off without counting the
    // page.
    connect(page, &PalettePage::selectionChanged, this, [this, tab](int count) {
        if (count > 0)
            ApplyRules(tab);
        else
            ApplyButtons({});
    });
    // A double-click inserts even while Insert is disabled.
    connect(page, &PalettePage::doubleClicked, this, &CFLDlgWorkPalette::OnInsert);
}

void CFLDlgWorkPalette::OnTabSelChange(int index)
{
    // QTabWidget sends -1 when no tab is current; Page gives null for it and activeTab_ stays as
    // it was.
    if (!Page(index))
        return;
    activeTab_ = index;
    Page(index)->ResizeActiveList();
    ApplyRules(index);
}

int CFLDlgWorkPalette::SelectedThumbnails(int tab) const
{
    switch (tab) {
    case kPhotoTab: return photos_->GetSelectedCount();
    case kClipartTab: return static_cast<int>(cliparts_->GetSelectedFiles().size());
    // This page offers one path, not a list, so the count is 0 or 1.
    case kTemplateTab: return templates_->GetSelectedPath().empty() ? 0 : 1;
    default: return 0;
    }
}

void CFLDlgWorkPalette::ApplyRules(int tab)
{
    CFLJobController* controller = ControllerWithJob(session_.Controller());
    if (!frame_->GetEditView() || !controller) {
        ApplyButtons({});
        return;
    }
    PageCounts page;
    PageItemCounter::CountPage(controller, &page);
    SelectionCounts selected;
    PageItemCounter::CountSelected(controller, &selected);
    ApplyButtons(WorkPaletteButtonRules(tab, page, selected, SelectedThumbnails(tab)));
}

void CFLDlgWorkPalette::ApplyButtons(const WorkPaletteButtons& buttons)
{
    EnableInsertButton(buttons.insert);
    EnableReplaceButton(buttons.replace);
}

void CFLDlgWorkPalette::UpdateButtons()
{
    // With a job open and the clip-art or template tab active, the buttons keep their state; their
    // rules run at the next tab change, selection or notice. The controls of all three pages are
    // switched in either case.
    const bool job = session_.Controller().HasJob();
    if (!job)
        ApplyButtons({});
    else if (activeTab_ == kPhotoTab)
        ApplyRules(kPhotoTab);
    for (int tab = kPhotoTab; tab <= kTemplateTab; ++tab)
        Page(tab)->EnableControls(job);
    update();
}

void CFLDlgWorkPalette::EnableInsertButton(bool enable)
{
    insert_->setEnabled(enable);
    insert_->update();
}

void CFLDlgWorkPalette::EnableReplaceButton(bool enable) { replace_->setEnabled(enable); }

void CFLDlgWorkPalette::UpdateSliders()
{
    for (int tab = kPhotoTab; tab <= kTemplateTab; ++tab)
        Page(tab)->UpdateSlider();
}

void CFLDlgWorkPalette::StoreSettings()
{
    for (int tab = kPhotoTab; tab <= kTemplateTab; ++tab)
        Page(tab)->StoreSettings();
}

void CFLDlgWorkPalette::RefreshPages(bool all)
{
    photos_->ClearList(all);
    photos_->ResizeActiveList();
    // Without `all` only the photo page is touched, and its tree keeps its selection.
    if (!all)
        return;
    photos_->ClearTreeSelection();
    // The casts give the braced list a single element type; without them the loop would not
    // compile.
    for (PalettePage* page : {static_cast<PalettePage*>(cliparts_), static_cast<PalettePage*>(templates_)}) {
        page->ClearList(true);
        page->ResizeActiveList();
    }
}

void CFLDlgWorkPalette::ClearPhotoTreeSelection() { photos_->ClearTreeSelection(); }

int CFLDlgWorkPalette::GetThumbnailPixels(int sizeIndex)
{
    switch (sizeIndex) {
    case 1: return 95;
    case 2: return 210;
    default: return 55;
    }
}

bool CFLDlgWorkPalette::IsPageTemplateFolder(const std::string& selected, std::string* tlxPath)
{
    // For "/t/Wedding.PTF/pageThumbnail.jpg" the folder is "/t/Wedding.PTF", its name
    // "Wedding.PTF" and its base "Wedding", so "Wedding.TLX" must be a file in that folder. A
    // folder name without a dot gives an empty base, and the search is then for ".TLX" alone.
    const std::size_t slash = selected.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : selected.substr(0, slash);
    // Also the case for an empty selection and for a file directly under "/".
    if (folder.empty())
        return false;
    const std::size_t nameStart = folder.rfind('/');
    const std::string name = nameStart == std::string::npos ? folder : folder.substr(nameStart + 1);
    const std::size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? std::string() : name.substr(0, dot);
    // A template made on Windows may spell its ".TLX" in another case.
    std::string native;
    if (!StoredPathToNative(folder, base + ".TLX", &native) || !QFileInfo(QString::fromStdString(native)).isFile())
        return false;
    // Callers may pass null when they only want the answer. On false the string is left unchanged.
    if (tlxPath)
        *tlxPath = native;
    return true;
}

void CFLDlgWorkPalette::ResizePages(int width, int height)
{
    // The resize event that follows sizes the tabs. For 300 by 600 the pane becomes 300 by 594 and
    // the tabs 285 by 546; the photo page is given 285 by 600, the other two 300 by 600.
    resize(width, height - 6);
    photos_->ResizeControls(width - 15, height);
    cliparts_->ResizeControls(width, height);
    templates_->ResizeControls(width, height);
}

void CFLDlgWorkPalette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // For an empty pane the subtraction would go below zero, so the tabs keep their last size.
    if (!event->size().isEmpty())
        tabs_->resize(width() - 15, height() - 48);
}

void CFLDlgWorkPalette::OnNotify(int)
{
    // Without a view the buttons stay as they are, whereas ApplyRules would switch them off.
    if (!frame_->GetEditView())
        return;
    ApplyRules(activeTab_);
}
