#pragma once

#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"

#include <QDialog>

// The second step of a new free-layout job: single pages or spreads, a paper
// of the catalogue or of the user's own sizes, the orientation, the page
// count and an optional design background. The caller runs it with exec()
// and, after QDialog::Accepted, reads the answers below.
class CFLDlgFreeMount : public QDialog {
    Q_OBJECT

public:
    explicit CFLDlgFreeMount(QWidget* parent);
    ~CFLDlgFreeMount() override;

    // The chosen paper oriented and, for spreads, doubled in width, in page
    // units; 1, or 0 for a null `out`.
    int GetPaperInfo(JobPaperInfo* out) const;
    // Pages to make; for spreads the number of spreads.
    int GetPageCount() const;
    // kBgNone when the background box is off, else the colour or the image
    // with its placement.
    void GetBackgroundInfo(BgInfo* out) const;

    // The chosen entry of the paper list: standard papers first (catalogue
    // order), then the user's papers; -1 on the "user-defined" entry.
    int GetPaperIndex() const;
    // kPaperLandscape or kPaperPortrait.
    int GetOrientation() const;
    // kViewSinglePage or kViewDoublePage.
    int GetViewStyle() const;
};
