/*
 * Lets the user pick one job from a folder and hands the job's file path on by signal. Build
 * creates the widgets and connects them, OnInitialUpdate sets the starting size, colours and
 * button state after construction, and ShowFolder fills the list. From then on the list's
 * selection model drives the pane: a new current item runs through ShowFocusedInfo to ShowJobInfo,
 * and a changed selection runs UpdateButtons. OK and a double click meet in Choose, which emits
 * jobChosen. The list's loader is halted before a folder change, on OK and Cancel and on
 * destruction, while a double click leaves it running.
 */
#include "library/selection/CFLVwSelectJobList.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/JobFolderScan.h"
#include "library/browsers/JobListStyleHost.h"
#include "library/selection/JobPagesViewerRequests.h"
#include "model/CFLAttrJob.h"
#include "platform/gfx/PictureResource.h"
#include "platform/system/Screen.h"
#include "viewer/FLViewerApi.h"
#include "widgets/CFLThumbnailButton.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kViewTypePicture = 399;
constexpr int kViewerPicture = 400;
constexpr int kGroupWidth = 146;
constexpr QColor kIconViewBackground{70, 70, 70};
constexpr QColor kInfoLabelColour{0, 0, 255};
// 8 pt labels and values; values indented 120 twips.
constexpr int kInfoTextPoints = 8;
// Twenty twips make a point, so 120 twips come to 6.
constexpr int kInfoValueIndent = 6;

// Sets both background roles, so the colour holds whether the widget fills itself from Base, as
// item views do, or from Window. The other palette entries are kept because a copy of the widget's
// own palette is changed.
void Paint(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Record texts can be null; they become an empty string here, so callers pass them on unchecked.
QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

CFLVwSelectJobList::CFLVwSelectJobList(QWidget* parent)
    : CFLVwSelectJobList(new CFLJobThumbList, QStringLiteral(" Geselecteerde taak "), parent)
{
}

// Build runs while the object is still this class, so it calls no virtual method directly. The
// slots it connects do call them, but only later, when a derived class's overrides are in force.
CFLVwSelectJobList::CFLVwSelectJobList(CFLJobThumbList* list, const QString& groupTitle, QWidget* parent)
    : QWidget(parent), list_(list)
{
    Build(groupTitle);
}

CFLVwSelectJobList::~CFLVwSelectJobList() { list_->StopLoading(); }

void CFLVwSelectJobList::Build(const QString& groupTitle)
{
    host_ = new JobListStyleHost(list_, this);
    typeButton_ = new QToolButton(this);
    typeButton_->setObjectName(QStringLiteral("viewTypeButton"));
    typeButton_->setIcon(QPixmap::fromImage(gfx::LoadIconResource(kViewTypePicture)));
    typeButton_->setToolTip(QStringLiteral("Type"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("thumbSizeSlider"));
    // Done before valueChanged is connected, so a value pulled into the new range does not yet
    // resize the thumbnails.
    slider_->setRange(CFLJobThumbList::kMinThumbSize, CFLJobThumbList::kMaxThumbSize);
    slider_->setMaximumWidth(100);

    group_ = new QGroupBox(groupTitle, this);
    group_->setFixedWidth(kGroupWidth);
    viewerButton_ = new QToolButton(group_);
    viewerButton_->setObjectName(QStringLiteral("viewerButton"));
    viewerButton_->setIcon(QPixmap::fromImage(gfx::LoadIconResource(kViewerPicture)));
    viewerButton_->setToolTip(QStringLiteral("Weergaveprogramma"));
    preview_ = new CFLThumbnailButton(group_);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setFixedHeight(90);
    info_ = new QTextEdit(group_);
    info_->setObjectName(QStringLiteral("infoPane"));
    info_->setReadOnly(true);
    QPalette infoPalette = info_->palette();
    // The read-only text takes the button colour as its background, so it does not look like an
    // input field.
    infoPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    info_->setPalette(infoPalette);
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->addWidget(viewerButton_, 0, Qt::AlignRight);
    groupLayout->addWidget(preview_);
    groupLayout->addWidget(info_, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    cancel_ = new QPushButton(QStringLiteral("Annuleren"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));

    auto* top = new QHBoxLayout;
    top->addWidget(typeButton_);
    top->addStretch(1);
    top->addWidget(slider_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(host_, 1);
    middle->addWidget(group_);
    // Kept as a member because AddBottomLeftButton puts a button into this row after Build is
    // done.
    bottom_ = new QHBoxLayout;
    bottom_->addStretch(1);
    bottom_->addWidget(ok_);
    bottom_->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom_);

    connect(typeButton_, &QToolButton::clicked, this, [this] { OnViewType(); });
    connect(slider_, &QSlider::valueChanged, this, [this](int size) { list_->SetThumbnailSize(size); });
    connect(viewerButton_, &QToolButton::clicked, this, [this] { OnViewer(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The two views are separate widgets, so each needs its own double click connection; both end
    // in the virtual Choose.
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { Choose(false); });
    QTreeView* details = host_->GetDetailsView();
    connect(details, &QAbstractItemView::doubleClicked, this, [this] { Choose(false); });
    // A header emits sectionClicked only while its sections are clickable; without this a click on
    // a column would not sort.
    details->header()->setSectionsClickable(true);
    connect(details->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnHeaderItemClick(column); });
    // A right click shows the window's menu once the list has done its own
    // handling (the item under the pointer is selected by then).
    list_->SetContextMenuHook([this](const QPoint& globalPos) { emit contextMenuRequested(globalPos); });
    details->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, so it is mapped from the
    // viewport and not from the view, whose origin lies above the header.
    connect(details, &QWidget::customContextMenuRequested, this,
            [this, details](const QPoint& pos) { emit contextMenuRequested(details->viewport()->mapToGlobal(pos)); });
    ConnectSelection();
}

// The connections belong to the model and selection model the list has at this moment. If either
// object were replaced later, the pane would stop following the list until this ran again.
void CFLVwSelectJobList::ConnectSelection()
{
    QItemSelectionModel* selection = list_->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowFocusedInfo(current.isValid() ? current.row() : -1); });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    // Removed or refilled rows leave the selection without a signal.
    connect(list_->model(), &QAbstractItemModel::modelReset, this, [this] {
        // An empty model gives the range 0 to -1, for which the loop in MarkOpenJob does nothing.
        MarkOpenJob(0, list_->Model().rowCount() - 1);
        UpdateButtons();
    });
    connect(list_->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateButtons(); });
    connect(list_->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MarkOpenJob(first, last); });
}

// Both ends are inclusive, as in Qt's rowsInserted. The mark is added to the state bits a row
// already has, and this method never takes it away.
void CFLVwSelectJobList::MarkOpenJob(int first, int last)
{
    // The details view builds no cells, so the open job's mark is set as its
    // row arrives; the cell, when built, agrees with it.
    ThumbsListModel& model = list_->Model();
    for (int row = first; row <= last; ++row) {
        if (list_->IsItemUsed(row))
            model.SetState(row, model.GetState(row) | ThumbsListModel::kStateDimmed);
    }
}

// Index 0 lies before the stretch, which keeps the button at the left edge and OK and Cancel at
// the right. A second button would land to the left of the first.
void CFLVwSelectJobList::AddBottomLeftButton(QPushButton* button) { bottom_->insertWidget(0, button); }

void CFLVwSelectJobList::OnInitialUpdate()
{
    ok_->setEnabled(false);
    list_->SetListType(6);
    // The list gets its size from the direct call below. Relying on the slider would not do, since
    // setValue emits nothing when the value is already the minimum.
    slider_->blockSignals(true);
    slider_->setValue(CFLJobThumbList::kMinThumbSize);
    slider_->blockSignals(false);
    list_->SetThumbnailSize(CFLJobThumbList::kMinThumbSize);
    SetViewColors();
    ClearInfo();
}

bool CFLVwSelectJobList::ShowFolder(const QString& folder)
{
    list_->StopLoading();
    list_->SetFolder(folder);
    // Comes after the fill, so anything a change of the current item showed meanwhile is cleared
    // too, and the OK button is matched to the new selection.
    ShowJobInfo(nullptr);
    return true;
}

void CFLVwSelectJobList::SetListStyle(int style)
{
    // OnViewType only toggles, so a style that already shows must stop here. Style 0 in the
    // thumbnails compares false with true and switches; style 0 in the details compares false with
    // false and returns. Any value other than 1 counts as details.
    if ((style == 1) == IsIconView())
        return;
    OnViewType();
}

bool CFLVwSelectJobList::IsIconView() const { return host_->GetListStyle() == JobListStyleHost::kThumbnails; }

void CFLVwSelectJobList::OnViewType()
{
    // IsIconView still answers for the old style here and for the new one in the lines after it,
    // so the colours and the focus must follow the switch.
    host_->SetListStyle(IsIconView() ? JobListStyleHost::kDetails : JobListStyleHost::kThumbnails);
    SetViewColors();
    if (IsIconView())
        list_->setFocus();
    else
        host_->GetDetailsView()->setFocus();
    // The pages and format lines show only beside the thumbnails.
    ShowFocusedInfo(list_->currentIndex().isValid() ? list_->currentIndex().row() : -1);
}

// Only the view now showing is painted; the other gets its colours when a switch brings it up. The
// slider is hidden in the details, where there is no thumbnail size to set.
void CFLVwSelectJobList::SetViewColors()
{
    const bool icons = IsIconView();
    slider_->setVisible(icons);
    if (icons)
        Paint(list_, kIconViewBackground, Qt::white);
    else
        Paint(host_->GetDetailsView(), Qt::white, Qt::black);
}

int CFLVwSelectJobList::SelectedCount() const { return static_cast<int>(SelectedRows().size()); }

std::vector<int> CFLVwSelectJobList::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // The selection holds one index per selected cell, so a details row with four columns arrives
    // as 2, 2, 2, 2 and must shrink to a single 2, or SelectedCount would give 4 and OK would stay
    // disabled. Sorting comes first because std::unique drops only neighbouring duplicates.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CFLVwSelectJobList::UpdateButtons() { ok_->setEnabled(SelectedCount() == 1); }

void CFLVwSelectJobList::ShowFocusedInfo(int index) { ShowJobInfo(index < 0 ? nullptr : list_->GetRecord(index)); }

void CFLVwSelectJobList::OnHeaderItemClick(int column)
{
    // Columns count from 0 and sort kinds from 1, so column 3 becomes kind 4. Sections outside the
    // list's columns are ignored.
    if (column >= 0 && column < CFLJobThumbList::kColumnCount)
        SortBy(column + 1);
}

void CFLVwSelectJobList::SortBy(int kind) { list_->Sort(list_->NextSortKey(kind)); }

void CFLVwSelectJobList::OnOK()
{
    // Lives until Choose returns, so it also spans the slots that jobChosen calls directly.
    platform::WaitCursor wait;
    Choose(true);
}

void CFLVwSelectJobList::Choose(bool halt)
{
    if (halt)
        list_->StopLoading();
    QString path;
    // Without a file path for the selection no signal goes out, and the window gets no answer.
    if (!list_->GetSelectedFilePath(&path))
        return;
    emit jobChosen(path);
}

void CFLVwSelectJobList::OnCancel()
{
    // Halted before the signal, because a slot may begin closing the window at once.
    list_->StopLoading();
    emit cancelled();
}

void CFLVwSelectJobList::OnViewer()
{
    // The hook is asked only when a record is selected, and without a hook the viewer simply goes
    // ahead.
    if (!list_->GetSelectedRecord() || (beforeViewer_ && !beforeViewer_()))
        return;
    // Taken after the put-back, which may have given the row another record.
    CFLAttrJob* record = list_->GetSelectedRecord();
    if (!record)
        return;
    RunJobPagesViewer(*record, FLVK_JOBS, Text(record->GetJobName()).toStdString(), this);
}

void CFLVwSelectJobList::ClearInfo() { info_->clear(); }

// Each entry is two paragraphs, the blue label and below it the indented black value. An empty
// value still gets its paragraph, so the entries keep their spacing.
void CFLVwSelectJobList::AppendInfoLine(int labelId, const QString& value)
{
    QTextCursor cursor(info_->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    QTextCharFormat text;
    text.setFontPointSize(kInfoTextPoints);
    // An empty document already has one block, which the first label uses; a new block there would
    // leave a blank line on top.
    if (!info_->document()->isEmpty())
        cursor.insertBlock();
    // A new block inherits the format of the one before it, here the indented value of the
    // previous entry, so the label's margin is set back to 0.
    block.setLeftMargin(0);
    cursor.setBlockFormat(block);
    text.setForeground(kInfoLabelColour);
    cursor.insertText(LoadString(static_cast<unsigned>(labelId)) + QStringLiteral(":"), text);
    cursor.insertBlock();
    block.setLeftMargin(kInfoValueIndent);
    // The gap goes under the value only, which keeps a label close to its value and parts it from
    // the next entry.
    block.setBottomMargin(kInfoTextPoints);
    cursor.setBlockFormat(block);
    text.setForeground(Qt::black);
    cursor.insertText(value, text);
}

void CFLVwSelectJobList::ShowPreviewFile(const QString& path)
{
    if (path.isEmpty())
        preview_->SetEmpty();
    else
        preview_->SetImageFile(path);
    preview_->update();
}

// Rebuilds the whole pane, with seven entries beside the thumbnails and five in the details. Empty
// arguments keep their labels, which is how the pane looks with no job.
void CFLVwSelectJobList::FillCommonInfo(const QString& name, const QString& pages, const QString& format,
                                        const QString& file, const QString& customer, const QString& images,
                                        const QString& comment)
{
    QString date;
    // A job listed from the folder a save moved aside is dated as that folder's.
    const QFileInfo info(QString::fromStdString(JobFolderScan::FileAsListed(file.toStdString())));
    // A job whose file is not found keeps the line for the date, with nothing in it.
    if (!file.isEmpty() && info.exists())
        date = QLocale().toString(info.lastModified(), QLocale::LongFormat);
    ClearInfo();
    AppendInfoLine(kStringInfoName, name);
    if (IsIconView()) {
        AppendInfoLine(kStringInfoPages, pages);
        AppendInfoLine(kStringInfoFormat, format);
    }
    AppendInfoLine(kStringInfoChanged, date);
    AppendInfoLine(kStringInfoCustomer, customer);
    AppendInfoLine(kStringInfoImageCount, images);
    AppendInfoLine(kStringInfoComment, comment);
}

void CFLVwSelectJobList::ShowJobInfo(CFLAttrJob* record)
{
    // A record without a job file path changes nothing: the pane and the preview keep what they
    // showed.
    if (record && !record->GetJobFilePath())
        return;
    current_ = record;
    if (!record) {
        FillCommonInfo({}, {}, {}, {}, {}, {}, {});
        ShowPreviewFile({});
    } else {
        const QString format = record->GetPaperInfo()
            ? CFLJobThumbList::FormatPaperSize(record->GetPaperWidth(), record->GetPaperHeight()) : QString();
        FillCommonInfo(Text(record->GetJobName()), QString::number(record->GetPageCount()), format,
                       Text(record->GetJobFilePath()), Text(record->GetCustomerName()),
                       QString::number(record->GetTotalFrameCount()), Text(record->GetComment()));
        // Thumbnail paths are looked up by row, while the caller gives only a record. The current
        // row serves when it holds this very record; otherwise the preview stays empty and does
        // not show another job's picture.
        const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
        ShowPreviewFile(row >= 0 && list_->GetRecord(row) == record ? list_->GetThumbnailPath(row) : QString());
    }
    UpdateButtons();
}
