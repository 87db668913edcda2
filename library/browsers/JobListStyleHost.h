#pragma once

#include <QWidget>

class CFLJobThumbList;
class QStackedLayout;
class QTreeView;

// Holds a job or template list in either of its two styles: the list's own
// thumbnails (style 1) or a details view (style 0), a tree view over the
// same model and the same selection. The details view shows texts only, so
// while it is shown the hidden list builds no cells.
class JobListStyleHost : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDetails = 0;
    static constexpr int kThumbnails = 1;

    // The list becomes the host's child.
    explicit JobListStyleHost(CFLJobThumbList* list, QWidget* parent = nullptr);

    void SetListStyle(int style);
    int GetListStyle() const { return style_; }
    CFLJobThumbList* GetList() const { return list_; }
    QTreeView* GetDetailsView() const { return details_; }

private:
    CFLJobThumbList* list_;
    QTreeView* details_;
    QStackedLayout* layout_;
    int style_ = kThumbnails;
};
