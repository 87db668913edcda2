#include "dialogs/CFLDlgFreeMount.h"

#include "widgets/OkCancelButtons.h"

#include <QVBoxLayout>

CFLDlgFreeMount::CFLDlgFreeMount(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Freemount"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new OkCancelButtons(this));
}

CFLDlgFreeMount::~CFLDlgFreeMount() = default;

int CFLDlgFreeMount::GetPaperInfo(JobPaperInfo* out) const
{
    if (!out)
        return 0;
    *out = JobPaperInfo{};
    return 1;
}

int CFLDlgFreeMount::GetPageCount() const { return 0; }

void CFLDlgFreeMount::GetBackgroundInfo(BgInfo* out) const
{
    if (out)
        *out = BgInfo{};
}

int CFLDlgFreeMount::GetPaperIndex() const { return -1; }

int CFLDlgFreeMount::GetOrientation() const { return kPaperLandscape; }

int CFLDlgFreeMount::GetViewStyle() const { return kViewSinglePage; }
