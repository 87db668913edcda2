#include "app/CFolimoView.h"

#include "app/CMainFrame.h"

CFolimoView::CFolimoView(CMainFrame* frame)
    : QWidget(frame), frame_(frame)
{
    frame_->SetEditView(this);
}

CFolimoView::~CFolimoView()
{
    if (frame_->GetEditView() == this)
        frame_->SetEditView(nullptr);
}

int CFolimoView::QueryCloseJob() { return 1; }

void CFolimoView::SetEditMode(int) {}

void CFolimoView::SetUpViewProxy() {}
