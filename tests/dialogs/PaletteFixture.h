#pragma once

#include "dialogs/palettes/ColorChooser.h"
#include "dialogs/palettes/PaletteHost.h"
#include "model/records/ShadowAttr.h"
#include "platform/system/Registry.h"
#include "view/modes/CFLModeEdit.h"
#include "view/modes/ViewModeFactory.h"

#include "view/ItemCommandsFixture.h"
#include "support/StandardRegistry.h"

#include <QTemporaryDir>
#include <QWidget>

#include <vector>

// The main window as the palettes see it: a plain window standing in for it,
// with the work palette's bottom-right corner at a fixed place.
class FakePaletteHost : public PaletteHost {
public:
    QWidget* GetOwnerWindow() const override { return owner; }
    int AlignToWorkPalette(QRect* rect) const override
    {
        rect->moveBottomRight(workPaletteCorner);
        return 1;
    }
    bool IsOnScreen(const QRect& rect) const override { return screen.contains(rect.topLeft()); }

    QWidget* owner = nullptr;
    // Inside the offscreen screen (800 x 600), which palettes never leave.
    QPoint workPaletteCorner{700, 500};
    QRect screen{0, 0, 1600, 1200};
};

// Answers every colour question with the colour it is given.
class FixedColorChooser : public ColorChooser {
public:
    bool Choose(QWidget*, const QColor& initial, QColor* chosen) override
    {
        asked.push_back(initial);
        *chosen = answer;
        return true;
    }
    QColor answer;
    std::vector<QColor> asked;
};

// What the edit mode was asked to apply.
struct FillStrokeCall {
    FillAttr fill;
    StrokeAttr stroke;
    int mask = 0;
};
struct PositionSizeCall {
    FlRect rect;
    int mask = 0;
};
struct RotateFlipCall {
    float angle = 0;
    int flipFlags = 0;
    int mask = 0;
};
struct ShadowCall {
    ShadowAttr shadow;
    int mask = 0;
};
struct PaletteCalls {
    std::vector<FillStrokeCall> fillStrokes;
    std::vector<PositionSizeCall> positionSizes;
    std::vector<RotateFlipCall> rotateFlips;
    std::vector<ShadowCall> shadows;
    std::vector<int> transparencies;

    bool Empty() const
    {
        return fillStrokes.empty() && positionSizes.empty() && rotateFlips.empty() && shadows.empty()
               && transparencies.empty();
    }
};

// The program's edit mode, noting each palette request it carries out.
class RecordingEditMode : public CFLModeEdit {
public:
    RecordingEditMode(CFLJobController* controller, PaletteCalls* calls)
        : CFLModeEdit(controller), calls_(calls)
    {
    }
    int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask) override
    {
        calls_->fillStrokes.push_back({fill, stroke, changeMask});
        return CFLModeEdit::SetFillStroke(fill, stroke, changeMask);
    }
    int SetPositionSize(const FlRect& dimensions, int changeMask) override
    {
        calls_->positionSizes.push_back({dimensions, changeMask});
        return CFLModeEdit::SetPositionSize(dimensions, changeMask);
    }
    int RotateFlip(float angle, int flipFlags, int changeMask) override
    {
        calls_->rotateFlips.push_back({angle, flipFlags, changeMask});
        return CFLModeEdit::RotateFlip(angle, flipFlags, changeMask);
    }
    int SetShadow(const ShadowAttr& shadow, int changeMask) override
    {
        calls_->shadows.push_back({shadow, changeMask});
        return CFLModeEdit::SetShadow(shadow, changeMask);
    }
    int SetTransparency(int percent) override
    {
        calls_->transparencies.push_back(percent);
        return CFLModeEdit::SetTransparency(percent);
    }

private:
    PaletteCalls* calls_;
};

class RecordingModeFactory : public ViewModeFactory {
public:
    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override
    {
        if (modeId == kModeEdit)
            return std::make_unique<RecordingEditMode>(controller, &calls);
        return ViewModeFactory::CreateMode(modeId, controller);
    }
    PaletteCalls calls;
};

// A page in the edit mode, a stand-in main window, the user's settings in a
// temporary folder and a colour chooser that answers at once.
class PaletteFixture : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        platform::Registry::OpenDefault(dir_.filePath(QStringLiteral("user.json")),
                                        dir_.filePath(QStringLiteral("machine.json")));
        previousFactory_ = CFLModeFactory::Install(&factory_);
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
        owner_ = new QWidget;
        host_.owner = owner_;
        PaletteHost::Register(&host_);
        ColorChooser::Register(&chooser_);
    }

    void TearDown() override
    {
        // The palettes go with their owner, as they go with the main window.
        delete owner_;
        ColorChooser::Register(nullptr);
        PaletteHost::Register(nullptr);
        CFLModeFactory::Install(previousFactory_);
        fltest::ReopenStandardRegistry();
        ItemCommandsFixture::TearDown();
    }

    // Selects exactly these items and tells the observers.
    void SelectOnly(const std::vector<CFLAbstractTracker*>& selected)
    {
        controller_->DeselectAll();
        for (CFLAbstractTracker* tracker : selected)
            tracker->Select(true);
        controller_->Notify(kPageStateSelection);
    }

    QTemporaryDir dir_;
    QWidget* owner_ = nullptr;
    FakePaletteHost host_;
    FixedColorChooser chooser_;
    RecordingModeFactory factory_;
    CFLModeFactory* previousFactory_ = nullptr;
};
