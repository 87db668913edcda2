#pragma once

#include "library/browsers/CFLJobFolderTreeCtrl.h"

// The folder tree of the template browser: the job tree's rules unchanged.
class CFLTmpltFolderTreeCtrl : public CFLJobFolderTreeCtrl {
    Q_OBJECT

public:
    explicit CFLTmpltFolderTreeCtrl(QWidget* parent = nullptr);
    ~CFLTmpltFolderTreeCtrl() override;
};
