/*
 * Checks which tool buttons are enabled or latched, using only a ToolState and a button id, with
 * no window or job file involved. The tests build their states by hand or through Open, which
 * starts from an open job and lets a lambda change single fields, then compare the answers of
 * ToolButtonRules. Looping over the whole button list also shows a rule that reaches a button it
 * does not belong to.
 */
#include "app/toolpane/ToolButtonRules.h"
#include "model/CmdResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kButtons[] = {304,  305,  1204, 1205, 1206, 1209, 1216, 1210, 1211, 1212,
                            1213, 1214, 1220, 1219, 1217, 1218, 1093, 1215, 1207, 1208};

// The default argument is an empty function; calling one throws std::bad_function_call, hence the
// test before the call.
ToolState Open(const std::function<void(ToolState&)>& change = {})
{
    ToolState state;
    state.job = true;
    if (change)
        change(state);
    return state;
}

TEST(ToolButtonRulesTest, WithoutAJobOnlyNewAndOpen)
{
    ToolState state;
    state.modified = true;
    state.undoCount = 1;
    // With changes, an undo step and a selected photo present, a button that looked only at its
    // own condition would come out enabled here.
    state.selected = {.total = 1, .photos = 1};
    for (int id : kButtons)
        EXPECT_EQ(ToolButtonRules::IsEnabled(id, state), id == 304 || id == 305) << id;
    // The same leftovers stay in place, so now buttonsEnabled alone has to hold the other buttons
    // back.
    state.job = true;
    state.buttonsEnabled = false;
    for (int id : kButtons)
        EXPECT_EQ(ToolButtonRules::IsEnabled(id, state), id == 304 || id == 305) << id << " buttons disabled";
}

TEST(ToolButtonRulesTest, EachButtonsOwnRule)
{
    // Limits are tested on both sides: 24 photo frames still allow another and 25 do not, and zoom
    // step 9 can go up while step 10 cannot.
    const struct {
        int id;
        const char* what;
        ToolState state;
        bool enabled;
    } cases[] = {
        {1204, "saved", Open(), false},
        {1204, "changed", Open([](ToolState& s) { s.modified = true; }), true},
        {1205, "no undo", Open([](ToolState& s) { s.redoCount = 1; }), false},
        {1205, "undo", Open([](ToolState& s) { s.undoCount = 1; }), true},
        {1206, "no redo", Open([](ToolState& s) { s.undoCount = 1; }), false},
        {1206, "redo", Open([](ToolState& s) { s.redoCount = 3; }), true},
        {1093, "empty frame", Open([](ToolState& s) { s.selected = {.total = 1, .emptyPhotoFrames = 1}; }), false},
        {1093, "photo and text", Open([](ToolState& s) { s.selected = {.total = 2, .photos = 1, .texts = 1}; }), true},
        {1215, "photo and text", Open([](ToolState& s) { s.selected = {.total = 2, .photos = 1, .texts = 1}; }), false},
        {1215, "clipart and empty frame",
         Open([](ToolState& s) { s.selected = {.total = 2, .cliparts = 1, .emptyPhotoFrames = 1}; }), true},
        {1215, "nothing", Open(), false},
        {1219, "24 frames", Open([](ToolState& s) { s.pagePhotoFrames = 24; }), true},
        {1219, "25 frames", Open([](ToolState& s) { s.pagePhotoFrames = 25; }), false},
        {1207, "400 %", Open([](ToolState& s) { s.zoomStep = 10; }), false},
        {1207, "350 %", Open([](ToolState& s) { s.zoomStep = 9; }), true},
        {1208, "50 %", Open([](ToolState& s) { s.zoomStep = 0; }), false},
        {1208, "75 %", Open([](ToolState& s) { s.zoomStep = 1; }), true},
        {1216, "100 %", Open([](ToolState& s) { s.zoomPercent = 100; }), false},
        {1216, "130 %", Open([](ToolState& s) { s.zoomPercent = 130; }), true},
        {1217, "job", Open(), true},
        {1220, "job", Open(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolButtonRules::IsEnabled(c.id, c.state), c.enabled) << c.id << " " << c.what;
}

TEST(ToolButtonRulesTest, TheCurrentModesButtonIsLatchedWhileEnabled)
{
    const struct {
        int mode;
        int button;
    } modes[] = {{kModeEdit, 1209}, {kModeText, 1210}, {kModeRectangle, 1211}, {kModeRoundRect, 1212},
                 {kModeOval, 1213}, {kModeLine, 1214}, {kModeHand, 1216}};
    for (const auto& m : modes) {
        const ToolState state = Open([&](ToolState& s) {
            s.mode = m.mode;
            // At 100 % the hand button is disabled and so cannot latch; 150 lets one state serve
            // all seven modes.
            s.zoomPercent = 150;
        });
        for (int id : kButtons)
            EXPECT_EQ(ToolButtonRules::IsLatched(id, state), id == m.button) << m.mode << " " << id;
    }
    const ToolState handAt100 = Open([](ToolState& s) { s.mode = kModeHand; });
    EXPECT_FALSE(ToolButtonRules::IsLatched(1216, handAt100)) << "disabled, so not latched";
    // Leaving takes both conditions: hand mode, and a zoom that disables its button. At 130 % the
    // mode stays, and edit mode has nothing to leave.
    EXPECT_TRUE(ToolButtonRules::LeavesHandMode(handAt100));
    EXPECT_FALSE(ToolButtonRules::LeavesHandMode(Open([](ToolState& s) {
        s.mode = kModeHand;
        s.zoomPercent = 130;
    })));
    EXPECT_FALSE(ToolButtonRules::LeavesHandMode(Open([](ToolState& s) { s.mode = kModeEdit; })));
}

}  // namespace
