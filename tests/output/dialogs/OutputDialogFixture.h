#pragma once

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"

#include "output/OutsideProgramFixture.h"
#include "support/TestJobSession.h"
#include "support/UserServiceDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace outputtest {

// Keeps the string ids of the warnings instead of showing them; 0 for a
// text of none of the output dialogs' warnings.
struct RecordedWarnings : UserMessages {
    RecordedWarnings() { Register(this); }
    ~RecordedWarnings() override { Register(nullptr); }
    void ShowWarningBox(const QString& text) override
    {
        for (int id : {20005, 20040, 20041, 20042, 20071, 20076, 61789, 61792}) {
            if (text == LoadString(static_cast<unsigned>(id))) {
                shown.push_back(id);
                return;
            }
        }
        shown.push_back(0);
    }
    std::vector<int> shown;
};

// An open job of eight unmarked pages, the first one current, with settings
// and outside programs of the test's own.
class OutputDialogFixture : public OutsideProgramFixture {
protected:
    void SetUp() override
    {
        OutsideProgramFixture::SetUp();
        CFLJobController* controller = session_.Start();
        ASSERT_NE(controller, nullptr);
        auto attributes = std::make_unique<CFLAttrJob>();
        for (int i = 0; i < 8; ++i) {
            auto page = std::make_unique<CFLPage>();
            page->GetAttrPage()->SetChecked(false);
            attributes->InsertPage(std::move(page), -1);
        }
        ASSERT_TRUE(controller->OpenJob(std::move(attributes)));
        ASSERT_TRUE(controller->SelectPage(0));
    }
    void TearDown() override
    {
        session_.End();
        OutsideProgramFixture::TearDown();
    }

    // Shows the dialog and waits until it is active; Control then finds its
    // controls.
    void ShowActive(QWidget& dialog)
    {
        shown_ = &dialog;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    template <typename Widget>
    Widget* Control(const char* name) const
    {
        auto* widget = shown_ ? shown_->findChild<Widget*>(QString::fromUtf8(name)) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Clicks a check box or radio button on its indicator: only the
    // indicator and the text take a click, and the button may be wider.
    static void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The name of the control with the focus, or of the named control that
    // holds it (a spin box or a file dialog focuses an inner edit).
    static QString FocusedControl()
    {
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    }

    RecordedWarnings warnings_;
    fltest::ScriptedQuestions questions_;

private:
    fltest::TestJobSession session_;
    QWidget* shown_ = nullptr;
};

}  // namespace outputtest
