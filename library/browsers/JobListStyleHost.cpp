#include "library/browsers/JobListStyleHost.h"

#include "library/browsers/CFLJobThumbList.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QTreeView>

JobListStyleHost::JobListStyleHost(CFLJobThumbList* list, QWidget* parent)
    : QWidget(parent), list_(list), details_(new QTreeView(this)), layout_(new QStackedLayout(this))
{
    list_->InsertReportColumns();
    details_->setRootIsDecorated(false);
    details_->setUniformRowHeights(true);
    details_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    details_->setModel(&list_->Model());
    // One selection for both styles: switching keeps what the user chose.
    details_->setSelectionModel(list_->selectionModel());
    details_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout_->addWidget(list_);
    layout_->addWidget(details_);
    layout_->setCurrentWidget(list_);
}

void JobListStyleHost::SetListStyle(int style)
{
    style_ = style == kDetails ? kDetails : kThumbnails;
    layout_->setCurrentWidget(style_ == kDetails ? static_cast<QWidget*>(details_) : list_);
    // Cells are built for what is on screen: the list, shown again, asks.
    if (style_ == kThumbnails)
        list_->QueueVisibleItems();
}
