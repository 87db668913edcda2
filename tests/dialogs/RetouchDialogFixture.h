/*
 * Gives the retouch dialog tests their photo frames, a comparable copy of a frame's retouch
 * values, and helpers that read the preview panes and enter input. Tests get plain pointers from
 * MakeTargets while the fixture owns the frames, so a target lives as long as the fixture.
 * Messages shown by the dialogs land in the same fixture, where a test can count them.
 */
#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "widgets/CFLCtrlImageViewer.h"
#include "widgets/NumberSpinBox.h"

#include "support/UserServiceDoubles.h"
#include "view/ImageFrameFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

// Every retouch value a photo frame holds.
struct RetouchValues {
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    int tone = 0;
    std::int16_t degree = 0;
    std::int16_t softness = 0;
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    // Compares every field, so a new one joins in by itself, but Of and PrintTo must be extended
    // by hand.
    friend bool operator==(const RetouchValues&, const RetouchValues&) = default;

    static RetouchValues Of(const CFLAbstractTracker& tracker)
    {
        RetouchValues values;
        tracker.GetBrightnessContrast(&values.brightness, &values.contrast);
        tracker.GetSepiaMono(&values.tone, &values.degree);
        tracker.GetSoftEdge(&values.softness);
        tracker.GetColorBalance(&values.red, &values.green, &values.blue);
        return values;
    }
};

// GoogleTest finds this by its argument type and prints the values when a comparison fails.
inline void PrintTo(const RetouchValues& v, std::ostream* out)
{
    *out << "{bc " << v.brightness << "," << v.contrast << " tone " << v.tone << "," << v.degree << " soft "
         << v.softness << " rgb " << v.red << "," << v.green << "," << v.blue << "}";
}

// Photo frames on a one-page job whose pictures are real files, and the
// retouch filters noting what they are asked (each raises red by one).
class RetouchDialogFixture : public ImageFrameFixture {
protected:
    // `count` photo frames showing one 40 x 30 picture.
    std::vector<CFLAbstractTracker*> MakeTargets(int count, QColor colour = QColor(100, 120, 140))
    {
        const std::string path = WritePicture(QStringLiteral("photo.png"), Filled(40, 30, colour));
        std::vector<CFLAbstractTracker*> targets;
        for (int i = 0; i < count; ++i) {
            frames_.push_back(MakePhotoFrame(FlRect{1000, 4000, 5000, 1000}, path));
            // Points at the frame itself, which stays put when the vector of owners grows.
            targets.push_back(frames_.back().get());
        }
        return targets;
    }

    // Gives a null image for an empty pane. The common format lets panes be compared by their
    // pixels.
    static QImage PaneImage(const CFLCtrlImageViewer* pane)
    {
        const gfx::Bitmap* image = nullptr;
        pane->GetImage(&image);
        return image ? image->Image().convertToFormat(QImage::Format_ARGB32) : QImage();
    }

    // Replaces the edit's text as typing would.
    static void Type(RetouchValueGroup* group, const QString& text)
    {
        // Emptying the box first means each typed character then arrives as a change of its own,
        // which tests counting preview updates rely on.
        group->Edit()->selectAll();
        QTest::keyClick(group->Edit(), Qt::Key_Delete);
        QTest::keyClicks(group->Edit(), text);
    }

    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::vector<std::unique_ptr<CFLTrackerPhotoFrame>> frames_;
    fltest::RecordedMessages messages_;
};
