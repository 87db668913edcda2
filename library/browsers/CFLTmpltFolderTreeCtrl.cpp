/*
 * Forwards construction to the job tree and adds no behaviour.
 */
#include "library/browsers/CFLTmpltFolderTreeCtrl.h"

CFLTmpltFolderTreeCtrl::CFLTmpltFolderTreeCtrl(QWidget* parent) : CFLJobFolderTreeCtrl(parent) {}

CFLTmpltFolderTreeCtrl::~CFLTmpltFolderTreeCtrl() = default;
