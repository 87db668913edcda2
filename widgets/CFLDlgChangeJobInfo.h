#pragma once

#include "widgets/ChangeInfoDialog.h"

// Name, customer name and comment of a job (dialog 141). Opened by the
// new-job dialog before the job exists (new-job mode: any name will do, that
// dialog asks about overwriting itself) and for an existing job with caption
// 51100, when the name may be the job's own or that of no other job.
class CFLDlgChangeJobInfo : public ChangeInfoDialog {
    Q_OBJECT
public:
    explicit CFLDlgChangeJobInfo(int captionId, QWidget* parent = nullptr);

    void SetNewJobMode(bool on) { newJobMode_ = on; }

protected:
    void CheckTypedName(const QString& typed) override;

private:
    bool newJobMode_ = false;
};
