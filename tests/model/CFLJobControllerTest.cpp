/*
 * Drives the job controller through its public calls and checks its answers, starting from the
 * live controller the fixture keeps in controller_. A typical test opens a job with pages, puts a
 * fake mode, observer or view adapter behind the controller, makes a call, and reads back the
 * answer together with what the fake recorded. The controller is shared by the whole process, so
 * tests that end it and then need one again call RestartController. View adapters and
 * hand-installed factories are locals of a test, so they are taken out of the controller or the
 * factory slot before the test returns.
 */
#include "model/CFLJobController.h"

#include "model/CFLCommandPool.h"
#include "model/items/CFLItemText.h"

#include "FakeCommand.h"
#include "FakeMode.h"
#include "ModelFixture.h"
#include "PageFakes.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

using ControllerTest = ModelFixture;

TEST_F(ControllerTest, IsOneObjectUntilItsOwnerEndsIt)
{
    EXPECT_EQ(CFLJobController::GetInstance(), controller_);
    EXPECT_EQ(CFLJobController::GetExistingInstance(), controller_);
    EXPECT_EQ(CFLJobController::Create(nullptr), nullptr) << "a second one while one lives";
    EXPECT_TRUE(controller_->IsSnapToGuides());
    EXPECT_TRUE(controller_->IsSnapToGrid());
    EXPECT_EQ(controller_->GetModeId(), kModeNone);
    EXPECT_EQ(controller_->GetViewProxy(), nullptr);
    EndController();
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr) << "with no session there is none, and none is made";
    // Asked a second time to catch a lookup that answers null but creates a controller as a side
    // effect: the first call would still pass, this one would not.
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
    RestartController();
    EXPECT_NE(controller_, nullptr);
    EXPECT_EQ(CFLJobController::GetInstance(), controller_);
}

// What a controller tears down may still ask for the process's controller:
// it finds the one going, never a new empty one.
TEST_F(ControllerTest, WhileEndingItIsStillTheOneThatAnswers)
{
    // A command that looks up the controller at the moment it is discarded and stores the answer
    // through seen. The pointer has to be set before the command is handed over, because OnDiscard
    // writes through it without a check.
    struct Asking : CFLAbstractCommand {
        int Execute() override { return kCmdOk; }
        int Undo() override { return kCmdOk; }
        int Redo() override { return kCmdOk; }
        int OnDiscard() override
        {
            *seen = CFLJobController::GetInstance();
            return kCmdOk;
        }
        CFLJobController** seen = nullptr;
    };
    OpenJobWithPages(1);
    CFLJobController* seen = nullptr;
    auto command = std::make_unique<Asking>();
    command->seen = &seen;
    // AddCommand takes the base-class owner by reference so that it can empty it on success. A
    // unique_ptr to the derived type does not bind to that reference, so ownership moves into a
    // base pointer first.
    std::unique_ptr<CFLAbstractCommand> recorded = std::move(command);
    ASSERT_EQ(controller_->AddCommand(recorded), kCmdOk);
    // Kept because controller_ is not a usable reference once the controller has ended. Afterwards
    // only the address is compared, nothing is read through it. If the teardown never called
    // OnDiscard on this done command, seen would stay null and the comparison would fail.
    CFLJobController* const ending = controller_;
    EndController();
    EXPECT_EQ(seen, ending);
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
}

TEST(CmdResult, OnlyThePageLimitCodesAreLimits)
{
    // The sweep reaches past both ends of the listed codes and covers the gaps between them. Codes
    // -6 and -9 lie among the limits without being limits, so replacing the list by a simple range
    // check from -11 to -3 would fail here.
    for (int code = -50; code <= 1; ++code) {
        const bool limit = code == -3 || code == -4 || code == -5 || code == -7 || code == -8 || code == -10
            || code == -11;
        EXPECT_EQ(IsPageLimitResult(code), limit) << code;
    }
}

// Without a job the calls refuse in the terms of their own return type: a code for commands, null
// for pages, false for flags and zero for counts. Callers can therefore use the controller before
// a job is opened, as long as they read the answer.
TEST_F(ControllerTest, AnswersWithoutAJob)
{
    EXPECT_FALSE(controller_->HasJob());
    EXPECT_EQ(controller_->Undo(), kCmdCannotUndo);
    EXPECT_EQ(controller_->Redo(), kCmdCannotRedo);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(controller_->GetRedoCount(), 0);
    EXPECT_EQ(controller_->GetAttrJob(), nullptr);
    EXPECT_FALSE(controller_->IsModified());
    EXPECT_FALSE(controller_->SetModified(true));
    EXPECT_FALSE(controller_->ResetModified());
    EXPECT_FALSE(controller_->DiscardHistory());
    EXPECT_EQ(controller_->GetPageCount(), 0);
    EXPECT_EQ(controller_->GetPage(0), nullptr);
    EXPECT_EQ(controller_->GetCurrentPage(), nullptr);
    // Index 0 is also the index of a real first page, so this answer alone does not tell whether a
    // page is current. GetCurrentPage returning null does.
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);
    EXPECT_FALSE(controller_->SelectPage(0));
    EXPECT_EQ(controller_->MovePage(0, 1), kCmdMissing);
    EXPECT_EQ(controller_->DeletePage(0), kCmdMissing);
    // Having nothing to deselect counts as success, unlike the refusals above.
    EXPECT_EQ(controller_->DeselectAll(), 1);
}

// Ownership passes only together with kCmdOk. The same variable goes through the three cases in
// turn: refused without a job and still set, null and refused with a job open, then recorded and
// emptied by the call.
TEST_F(ControllerTest, AddCommandOwnsOnlyWhatItRecorded)
{
    CommandLog& refused = NewLog();
    std::unique_ptr<CFLAbstractCommand> command = std::make_unique<FakeCommand>(&refused);
    EXPECT_EQ(controller_->AddCommand(command), kCmdNotRecorded);
    EXPECT_NE(command, nullptr) << "without a job the command stays the caller's";
    EXPECT_EQ(refused.destroyed, 0);
    command.reset();

    OpenJobWithPages(1);
    // The pointer is null after the reset above, so this checks that an open job still records
    // nothing for an empty command.
    EXPECT_EQ(controller_->AddCommand(command), kCmdNotRecorded);
    CommandLog& recorded = NewLog();
    command = std::make_unique<FakeCommand>(&recorded);
    EXPECT_EQ(controller_->AddCommand(command), kCmdOk);
    EXPECT_EQ(command, nullptr) << "the history took it";
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EndController();
    EXPECT_EQ(recorded.destroyed, 1) << "the history frees what it owns";
    RestartController();
}

TEST_F(ControllerTest, OpeningAJobReplacesTheOpenOne)
{
    EXPECT_FALSE(controller_->OpenJob(nullptr));
    OpenJobWithPages(1);
    CFLAttrJob* first = controller_->GetAttrJob();
    EXPECT_FALSE(controller_->OpenJob(nullptr));
    EXPECT_EQ(controller_->GetAttrJob(), first) << "NULL keeps the open job";

    CommandLog& log = NewLog();
    AddToHistory(new FakeCommand(&log));
    auto attributes = std::make_unique<CFLAttrJob>();
    // The raw address is taken before the move, since the unique_ptr is empty afterwards and the
    // test must recognise the job that was installed.
    CFLAttrJob* second = attributes.get();
    EXPECT_TRUE(controller_->OpenJob(std::move(attributes)));
    EXPECT_EQ(controller_->GetAttrJob(), second);
    // Replacing the job also frees the history of the old one, so a command from the first job
    // can't be undone in the second.
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(controller_->GetCurrentPage(), nullptr);
}

TEST_F(ControllerTest, TheCurrentItemArrayIsTheTopArrayOfTheCurrentPage)
{
    ItemArray* array = nullptr;
    EXPECT_EQ(controller_->GetCurrentItemArray(&array), 0) << "no job";
    ASSERT_TRUE(controller_->OpenJob(MakeAttributes(2)));
    // Opening a job selects no page even though this one has two. A caller has to select one
    // before item arrays or input become available.
    ASSERT_EQ(controller_->GetCurrentPage(), nullptr);
    EXPECT_EQ(controller_->GetCurrentItemArray(&array), 0) << "no current page";
    // Both refusals leave the output pointer as it was, here still null from its declaration.
    EXPECT_EQ(array, nullptr);

    ASSERT_TRUE(controller_->SelectPage(1));
    ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->empty()) << "made for a page that had none";
    ItemArray* top = nullptr;
    controller_->GetPage(1)->GetCurrentItemArray(&top);
    EXPECT_EQ(array, top);

    // The page takes ownership of the pushed array. The raw pointer is kept only to recognise it
    // as the new top, which the controller must return in place of the empty array made earlier.
    auto* pushed = new ItemArray;
    ASSERT_TRUE(controller_->GetPage(1)->PushItemArray(std::unique_ptr<ItemArray>(pushed)));
    ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
    EXPECT_EQ(array, pushed);
    // A page is current and has an array at this point, so the 0 comes from the missing output
    // pointer alone.
    EXPECT_EQ(controller_->GetCurrentItemArray(nullptr), 0);
}

TEST_F(ControllerTest, ClosingAJobResetsTheViewZoom)
{
    OpenJobWithPages(1);
    EXPECT_TRUE(controller_->CloseJob()) << "without a view adapter";
    EXPECT_FALSE(controller_->HasJob());

    FakeViewProxy proxy;
    EXPECT_TRUE(controller_->SetViewProxy(&proxy));
    EXPECT_EQ(controller_->GetViewProxy(), &proxy);
    OpenJobWithPages(1);
    EXPECT_TRUE(controller_->CloseJob());
    // The count is exactly one: the first close happened before the adapter was set, and opening a
    // job does not reset the zoom.
    EXPECT_EQ(proxy.zoomResets, 1);
    proxy.zoomAnswer = false;
    EXPECT_FALSE(controller_->CloseJob());
    // The adapter is a local of this test while the controller lives on, so the controller must
    // drop its pointer before the adapter goes out of scope.
    controller_->SetViewProxy(nullptr);
}

// Codes go to the observers attached at the time of the call. The first one hears only code 1
// because it is detached before code 2 is sent, while the second hears both. Detaching an observer
// that is no longer attached answers false and changes nothing.
TEST_F(ControllerTest, ObserversHearTheCodesUntilDetached)
{
    RecordingObserver first, second;
    EXPECT_TRUE(controller_->AttachObserver(&first));
    EXPECT_TRUE(controller_->AttachObserver(&second));
    EXPECT_NE(first.GetSubject(), nullptr);
    EXPECT_TRUE(controller_->Notify(kPageStateSelection));
    EXPECT_TRUE(controller_->DetachObserver(&first));
    EXPECT_FALSE(controller_->DetachObserver(&first));
    controller_->Notify(kPageStateItemArray);
    EXPECT_EQ(first.codes, std::vector<int>({1}));
    EXPECT_EQ(second.codes, std::vector<int>({1, 2}));
    {
        // Nobody detaches this observer by hand. Its destructor has to do it through the subject
        // it was bound to on attaching, or the next Notify would call into a dead object.
        RecordingObserver passing;
        controller_->AttachObserver(&passing);
    }
    EXPECT_TRUE(controller_->Notify(kPageStateCommandDone)) << "a destroyed observer detached itself";
    EXPECT_EQ(second.codes.back(), 4);
}

// After attaching twice, going out of scope has to leave no trace of the observer. If its
// destructor removed one entry of two, the remaining one would point at a destroyed object and the
// Notify below would call it.
TEST_F(ControllerTest, AnObserverAttachedTwiceLeavesNoEntryBehind)
{
    RecordingObserver staying;
    controller_->AttachObserver(&staying);
    {
        RecordingObserver twice;
        controller_->AttachObserver(&twice);
        controller_->AttachObserver(&twice);
    }
    EXPECT_TRUE(controller_->Notify(kPageStateSelection)) << "no call reaches the destroyed observer";
    EXPECT_EQ(staying.codes, std::vector<int>({1}));
}

// The opposite lifetime from the scoped observers: here the controller goes first. It must clear
// the observer's subject pointer, because the observer is destroyed later and would otherwise try
// to detach from a freed subject.
TEST_F(ControllerTest, ObserversOutlivingTheControllerAreUnbound)
{
    RecordingObserver window;
    ASSERT_TRUE(controller_->AttachObserver(&window));
    ASSERT_NE(window.GetSubject(), nullptr);
    EndController();
    EXPECT_EQ(window.GetSubject(), nullptr) << "its subject died with the controller";
    RestartController();
}

// One memory situation and the verdict expected for it. The figures stand in the order memory
// left, memory used by the process, and limit of the process.
struct MemoryRow {
    const char* what;
    platform::MemoryFigures figures;
    bool sufficient;
};

// Sixty-four bits are needed because the tables go up to 8192 MiB, which is 2^33 bytes and does
// not fit in 32.
constexpr std::uint64_t kMiB = 1024 * 1024;

// The first argument decides whether low memory only gets reported or also empties the history.
// The two conditions are independent: 900 of 1000 MiB fails although 4096 MiB are left, and 800 of
// 1000 passes because exactly 80 % is still allowed. A figure that can't be read does not count
// against the process.
TEST_F(ControllerTest, CheckMemoryDropsTheHistoryWhenLow)
{
    const MemoryRow rows[] = {
        {"200 MiB left", {200 * kMiB, 100 * kMiB, 8192 * kMiB}, false},
        {"400 MiB left, small process", {400 * kMiB, 100 * kMiB, 8192 * kMiB}, true},
        {"process above 80 %", {4096 * kMiB, 900 * kMiB, 1000 * kMiB}, false},
        {"process at 80 %", {4096 * kMiB, 800 * kMiB, 1000 * kMiB}, true},
        {"nothing readable", {}, true},
        {"no process limit", {4096 * kMiB, 900 * kMiB, std::nullopt}, true},
    };
    for (const MemoryRow& row : rows) {
        // Opening a new job for each row replaces the previous one, so a row starts with an empty
        // history and its own command whatever the row before did.
        OpenJobWithPages(1);
        CommandLog& log = NewLog();
        AddToHistory(new FakeCommand(&log));

        EXPECT_EQ(controller_->CheckMemory(false, row.figures), row.sufficient) << row.what;
        EXPECT_EQ(controller_->GetUndoCount(), 1) << row.what << ": kept unless asked";
        EXPECT_EQ(controller_->CheckMemory(true, row.figures), row.sufficient) << row.what;
        EXPECT_EQ(controller_->GetUndoCount(), row.sufficient ? 1 : 0) << row.what;
        // Holds for the rows whose history was just dropped as well. The change that the undoable
        // command stood for is carried over to the job, so freeing memory does not make unsaved
        // work look saved.
        EXPECT_TRUE(controller_->IsModified()) << row.what;
    }
    RestartController();
    EXPECT_FALSE(controller_->CheckMemory(true, rows[0].figures)) << "without a job";
}

// A change of mode asks the installed factory for a new object and destroys the old one. Seven ids
// in a row therefore leave six destroyed modes and the seventh current. Asking for the current id
// again returns early: the object stays and the factory still counts seven requests.
TEST_F(ControllerTest, SetModeMakesEachModeThroughTheFactory)
{
    FakeModeFactory factory;
    for (int id : {kModeEdit, kModeText, kModeRectangle, kModeRoundRect, kModeOval, kModeLine, kModeHand}) {
        EXPECT_EQ(controller_->SetMode(id), 1) << id;
        EXPECT_EQ(controller_->GetModeId(), id);
        ASSERT_NE(factory.last, nullptr);
        EXPECT_EQ(factory.last->modeId, id);
        EXPECT_EQ(factory.last->GetController(), controller_);
    }
    EXPECT_EQ(factory.destroyed, 6) << "each switch deletes the previous mode";

    FakeMode* hand = factory.last;
    EXPECT_EQ(controller_->SetMode(kModeHand), 1);
    EXPECT_EQ(factory.last, hand) << "the same id keeps the mode";
    EXPECT_EQ(factory.requested.size(), 7u);
}

TEST_F(ControllerTest, SetModeWithAnUnknownIdLeavesNoMode)
{
    FakeModeFactory factory;
    OpenJobWithPages(1);
    // A valid mode is set at the start of each pass so that there is something to lose. The
    // unknown id ends it without a replacement, which adds up to five destroyed modes after five
    // passes.
    for (int id : {0, 3, 5, 128, -1}) {
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
        EXPECT_EQ(controller_->SetMode(id), 0) << id;
        EXPECT_EQ(controller_->GetModeId(), kModeNone);
        // A job and a current page exist here, so the refusal is due to the missing mode alone.
        EXPECT_EQ(controller_->OnLButtonDown(0, 10, 10), kCmdMissing);
    }
    EXPECT_EQ(factory.destroyed, 5);

    // This time the id is known but the factory declines to build it. The controller has to treat
    // that as it treats an unknown id and stay without a mode.
    factory.refuse = true;
    EXPECT_EQ(controller_->SetMode(kModeLine), 0);
    EXPECT_EQ(controller_->GetModeId(), kModeNone);

    CFLModeFactory::Install(nullptr);
    EXPECT_EQ(controller_->SetMode(kModeEdit), 0) << "no factory installed";
}

// Input passes through a gate before it gets to the mode: first a job must be open, then a page
// must be current. The empty call log after the first two attempts shows that the mode was not
// bothered at all, as the code alone would not prove it.
TEST_F(ControllerTest, InputReachesTheModeOnlyWithAJobAndAPage)
{
    FakeModeFactory factory;
    ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    FakeMode* mode = factory.last;
    EXPECT_EQ(controller_->OnLButtonDown(1, 2, 3), kCmdMissing) << "no job";
    ASSERT_TRUE(controller_->OpenJob(MakeAttributes(1)));
    EXPECT_EQ(controller_->OnKeyDown(37, 0), kCmdMissing) << "no current page";
    EXPECT_TRUE(mode->calls.empty());

    ASSERT_TRUE(controller_->SelectPage(0));
    EXPECT_EQ(controller_->OnLButtonDown(1, 2, 3), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnLButtonUp(4, 5, 6), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnRButtonDown(8, 9, 10), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnRButtonUp(0, -1, -2), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnMouseMove(0, 100, 200), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnKeyDown(37, 1), FakeMode::kAnswer);
    EXPECT_EQ(controller_->OnKeyUp(38, 2), FakeMode::kAnswer);
    // FakeMode has no handler of its own for a double click, so the answer comes from the base
    // class and the log below has no entry for it.
    EXPECT_EQ(controller_->OnLButtonDblClk(0, 1, 1), kCmdUnchanged) << "the base answer";
    // The key entries show the second argument ahead of the key: OnKeyDown(37, 1) is logged as
    // "KeyDown 1 37 0". The mouse entries keep the order of the call.
    EXPECT_EQ(mode->calls, std::vector<std::string>({"LDown 1 2 3", "LUp 4 5 6", "RDown 8 9 10", "RUp 0 -1 -2",
                                                     "Move 0 100 200", "KeyDown 1 37 0", "KeyUp 2 38 0"}));
}

// While the mode is dragging, the controller turns a mouse move into a drag step and adds the
// point where the drag began. With a start of 40,50 the move (4, 60, 70) arrives as "Drag 40 50 4
// 60 70". Once the drag state is cleared, the next move arrives as a plain one.
TEST_F(ControllerTest, MouseMovesWhileDraggingAreDragSteps)
{
    FakeModeFactory factory;
    OpenJobWithPages(1);
    ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    FakeMode* mode = factory.last;
    mode->BeginDrag({40, 50});

    bool dragging = false;
    EXPECT_TRUE(controller_->GetDragState(&dragging));
    EXPECT_TRUE(dragging);
    EXPECT_EQ(controller_->OnMouseMove(4, 60, 70), FakeMode::kAnswer);
    EXPECT_TRUE(controller_->SetDragState(false));
    EXPECT_EQ(controller_->OnMouseMove(4, 61, 71), FakeMode::kAnswer);
    EXPECT_EQ(mode->calls, std::vector<std::string>({"Drag 40 50 4 60 70", "Move 4 61 71"}));
}

TEST_F(ControllerTest, EditOperationsWithoutAModeOrUnsupported)
{
    EXPECT_FALSE(controller_->SetDragState(false));
    bool dragging = true;
    EXPECT_FALSE(controller_->GetDragState(&dragging));
    EXPECT_EQ(controller_->EndTextEdit(), kCmdMissing);

    // The calls return different types, so the lambdas convert them to int where needed and one
    // table can hold them. They capture nothing, which is what lets them be stored as plain
    // function pointers. Each row has the answer with no mode set and the answer of a mode that
    // leaves the operation to its base class.
    struct Row {
        const char* what;
        int (*call)(CFLJobController*);
        int withoutMode;
        int baseAnswer;
    };
    // The two answers differ where the caller can learn something from it. RotateFlip, for
    // example, says kCmdMissing without a mode but kCmdNotApplicable in a mode that can't do it,
    // and AssociateLayoutFrame has a separate refusal for each direction. The retouch calls give
    // kCmdMissing in both cases.
    const Row rows[] = {
        {"DeleteSelection", [](CFLJobController* c) { return int(c->DeleteSelection()); }, 0, 0},
        {"SelectAll", [](CFLJobController* c) { return int(c->SelectAll()); }, 0, 0},
        {"ChangeZOrder", [](CFLJobController* c) { return int(c->ChangeZOrder(0)); }, 0, 0},
        {"GroupSelection", [](CFLJobController* c) { return int(c->GroupSelection()); }, 0, 0},
        {"UngroupSelection", [](CFLJobController* c) { return int(c->UngroupSelection()); }, 0, 0},
        {"ArrangePosition", [](CFLJobController* c) { return int(c->ArrangePosition(1)); }, 0, 0},
        {"ArrangeSize", [](CFLJobController* c) { return int(c->ArrangeSize(1)); }, 0, 0},
        {"RotateFlip", [](CFLJobController* c) { return c->RotateFlip(90.0f, 1, 0x8000); }, kCmdMissing,
         kCmdNotApplicable},
        {"SetPositionSize", [](CFLJobController* c) { return c->SetPositionSize(FlRect{0, 0, 9, 9}, 0xF); },
         kCmdMissing, kCmdNotApplicable},
        {"SetTransparency", [](CFLJobController* c) { return c->SetTransparency(20); }, kCmdMissing,
         kCmdNotApplicable},
        {"SetPhotoIndicate", [](CFLJobController* c) { return c->SetPhotoIndicate(1); }, kCmdMissing,
         kCmdNotApplicable},
        {"ExchangePhotos", [](CFLJobController* c) { return c->ExchangePhotos(); }, kCmdMissing,
         kCmdNotApplicable},
        {"AssociateLayoutFrame(true)", [](CFLJobController* c) { return c->AssociateLayoutFrame(true); },
         kCmdMissing, kCmdAssociationRefused},
        {"AssociateLayoutFrame(false)", [](CFLJobController* c) { return c->AssociateLayoutFrame(false); },
         kCmdMissing, kCmdNotAssociated},
        {"RetouchBrightnessContrast", [](CFLJobController* c) { return c->RetouchBrightnessContrast(); },
         kCmdMissing, kCmdMissing},
        {"RetouchCropCut", [](CFLJobController* c) { return c->RetouchCropCut(); }, kCmdMissing, kCmdMissing},
        {"RetouchSepiaMono", [](CFLJobController* c) { return c->RetouchSepiaMono(); }, kCmdMissing,
         kCmdMissing},
        {"RetouchSoftEdge", [](CFLJobController* c) { return c->RetouchSoftEdge(); }, kCmdMissing,
         kCmdMissing},
        {"RetouchTranslateColor", [](CFLJobController* c) { return c->RetouchTranslateColor(); }, kCmdMissing,
         kCmdMissing},
    };
    // This loop must run before a mode is set, since the same table is used again below with one
    // in place.
    for (const Row& row : rows)
        EXPECT_EQ(row.call(controller_), row.withoutMode) << row.what << " without a mode";

    FakeModeFactory factory;
    ASSERT_EQ(controller_->SetMode(kModeText), 1);
    for (const Row& row : rows)
        EXPECT_EQ(row.call(controller_), row.baseAnswer) << row.what << " in a mode without it";
}

// Builds its answers from the arguments it gets, so an argument lost on the way through the
// controller changes the result. DeleteSelection and SelectAll take none and return fixed answers
// that the controller must report as success.
class EditingMode : public FakeMode {
public:
    using FakeMode::FakeMode;
    short DeleteSelection() override { return 2; }
    int SelectAll() override { return kCmdOk; }
    short ChangeZOrder(int kind) override { return short(10 + kind); }
    int RotateFlip(float angle, int flip, int mask) override { return int(angle) + flip + mask; }
    int SetPositionSize(const FlRect& r, int mask) override { return r.left + r.top + r.right + r.bottom + mask; }
};

// Makes every mode asked for as a `Mode`.
template <typename Mode>
class FactoryOf : public CFLModeFactory {
public:
    // The id is only passed on to the mode and not checked, so this factory refuses nothing.
    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override
    {
        return std::make_unique<Mode>(controller, modeId, nullptr);
    }
};

TEST_F(ControllerTest, EditOperationsReachTheModeWithTheirArguments)
{
    FactoryOf<EditingMode> factory;
    // Install returns the factory that was there before. It is put back at the end because the new
    // one is a local, and the slot would otherwise keep pointing at it after the test.
    CFLModeFactory* previous = CFLModeFactory::Install(&factory);
    ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    EXPECT_TRUE(controller_->DeleteSelection());
    EXPECT_TRUE(controller_->SelectAll());
    EXPECT_EQ(controller_->ChangeZOrder(3), 13);
    // The three numbers share no bits, 90 + 256 + 32768 = 33114, so a missing part shows at once.
    EXPECT_EQ(controller_->RotateFlip(90.0f, 0x100, 0x8000), 90 + 0x100 + 0x8000);
    EXPECT_EQ(controller_->SetPositionSize(FlRect{1, 2, 31, 42}, 0xF), 1 + 2 + 31 + 42 + 0xF);
    CFLModeFactory::Install(previous);
}

// A mode whose every edit runs out of memory.
class ExhaustedMode : public FakeMode {
public:
    using FakeMode::FakeMode;
    int OnLButtonUp(unsigned, int, int) override { throw std::bad_alloc(); }
    int OnKeyDown(unsigned, unsigned) override { throw std::bad_alloc(); }
    short DeleteSelection() override { throw std::bad_alloc(); }
    short ChangeZOrder(int) override { throw std::bad_alloc(); }
    int SetPositionSize(const FlRect&, int) override { throw std::bad_alloc(); }
    int RetouchSoftEdge() override { throw std::bad_alloc(); }
};

// The controller has to catch the exception and turn it into an answer that suits the call. Most
// of the rows give kCmdOutOfMemory, including ChangeZOrder, which answers 0 without a mode.
// DeleteSelection gives 0, so its callers see only that nothing was deleted.
TEST_F(ControllerTest, AnEditThatRunsOutOfMemoryAnswersSo)
{
    FactoryOf<ExhaustedMode> factory;
    CFLModeFactory* previous = CFLModeFactory::Install(&factory);
    // The button and key rows need an open job and a current page: without them the controller
    // would refuse with kCmdMissing and the throwing handlers would never run.
    OpenJobWithPages(1);
    ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    struct Row {
        const char* what;
        int (*call)(CFLJobController*);
        int answer;
    };
    const Row rows[] = {
        {"a button released", [](CFLJobController* c) { return c->OnLButtonUp(0, 10, 10); }, kCmdOutOfMemory},
        {"a key pressed", [](CFLJobController* c) { return c->OnKeyDown(46, 0); }, kCmdOutOfMemory},
        {"deleting the selection", [](CFLJobController* c) { return int(c->DeleteSelection()); }, 0},
        {"changing the order", [](CFLJobController* c) { return int(c->ChangeZOrder(0)); }, kCmdOutOfMemory},
        {"a new position and size", [](CFLJobController* c) { return c->SetPositionSize(FlRect{0, 0, 9, 9}, 0xF); },
         kCmdOutOfMemory},
        {"a retouch", [](CFLJobController* c) { return c->RetouchSoftEdge(); }, kCmdOutOfMemory},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.call(controller_), row.answer) << row.what;
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    CFLModeFactory::Install(previous);
}

}  // namespace

namespace {

// Text frames outlive the controller's history, which unlinks them when it
// lets a command go.
class TextLinkTest : public ModelFixture {
protected:
    // Gives every frame a text item, even one of another type, so that the tracker type alone
    // decides whether it gets linked. The returned pointer stays good when frames_ grows, because
    // the vector moves the owning pointers and not the trackers.
    TestTracker* Frame(int type)
    {
        frames_.push_back(std::make_unique<TestTracker>(0, 0, 1000, 1000, type));
        frames_.back()->SetItem(std::make_unique<CFLItemText>());
        return frames_.back().get();
    }
    // The cast is unchecked and relies on Frame having put a CFLItemText into the tracker.
    static CFLAbstractCommand* LinkOf(CFLAbstractTracker* tracker)
    {
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        return static_cast<CFLItemText*>(item)->GetLink();
    }
    // Returns the command so that a test can compare it with a link. The history owns it, so the
    // pointer is not to be used once the history may have dropped it. EXPECT is used because
    // ASSERT can't return from a function that has a result.
    CFLAbstractCommand* Record(const ItemArray& targets)
    {
        auto* command = new FakeCommand(&NewLog(), false, false, &targets);
        EXPECT_EQ(AddToHistory(command), kCmdOk);
        return command;
    }

    std::vector<std::unique_ptr<TestTracker>> frames_;
};

TEST_F(TextLinkTest, RecordingLinksTheTextFramesToTheCommand)
{
    OpenJobWithPages(1);
    TestTracker* text = Frame(kTrackerTextFrame);
    TestTracker* other = Frame(kTrackerRect);

    CFLAbstractCommand* first = Record({text, other});
    EXPECT_EQ(LinkOf(text), first);
    EXPECT_EQ(LinkOf(other), nullptr) << "only text frames are linked";

    CFLAbstractCommand* second = Record({text});
    EXPECT_EQ(LinkOf(text), second) << "the newest command wins";
}

// Covers three ways for a command to leave the history: cut off as a redo tail, cleared by
// ResetModified, and pushed out by newer ones. Each must clear the link, or the text item would
// keep a pointer to a freed command.
TEST_F(TextLinkTest, ACommandTheHistoryLetsGoIsNoLongerLinked)
{
    OpenJobWithPages(1);
    TestTracker* text = Frame(kTrackerTextFrame);

    Record({text});
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // Recording after an undo drops the undone command. This one has no targets, so it can't
    // overwrite the link itself, and a null link proves that the dropped command removed it.
    Record({});
    EXPECT_EQ(LinkOf(text), nullptr) << "a dropped redo tail";

    Record({text});
    ASSERT_TRUE(controller_->ResetModified());
    EXPECT_EQ(LinkOf(text), nullptr) << "a cleared history";

    Record({text});
    // The linked command is already in the history when the loop starts. A full depth of further
    // commands makes one too many, and the oldest, the linked one, has to go.
    for (int i = 0; i < CFLCommandPool::kDefaultDepth; ++i)
        Record({});
    EXPECT_EQ(LinkOf(text), nullptr) << "an evicted command";

}

TEST_F(ControllerTest, SwitchingModesClearsTheSelection)
{
    FakeModeFactory factory;
    OpenJobWithPages(1);
    auto* first = new PageTracker({0, 0, 1000, 1000});
    auto* second = new PageTracker({2000, 0, 3000, 1000});
    controller_->GetCurrentPage()->AddItemArray(std::make_unique<ItemArray>(ItemArray{first, second}));
    RecordingObserver observer;
    controller_->AttachObserver(&observer);

    // The mode is set before anything is selected, so that the second request for the same id
    // meets a selection it could wrongly clear.
    ASSERT_EQ(controller_->SetMode(kModeHand), 1);
    first->Select(true);
    second->Select(true);
    second->SetPrimary(true);
    EXPECT_EQ(controller_->SetMode(kModeHand), 1);
    EXPECT_TRUE(first->IsSelected()) << "the same mode keeps the selection";
    EXPECT_TRUE(observer.codes.empty());

    EXPECT_EQ(controller_->SetMode(kModeEdit), 1);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_FALSE(second->IsPrimary());
    // Two trackers lose their selection, yet the observers are told once for the whole change.
    EXPECT_EQ(observer.codes, std::vector<int>({kPageStateSelection}));

    first->Select(true);
    EXPECT_EQ(controller_->SetMode(3), 0);
    EXPECT_FALSE(first->IsSelected()) << "an unknown mode still ends the old one";
    controller_->DetachObserver(&observer);
}

}  // namespace

namespace {

TEST_F(ControllerTest, GuideFlagsAndTheVisibleRectangleComeFromTheViewAdapter)
{
    FlRect visible;
    // With no adapter the request is lost rather than remembered: after an adapter is set the
    // horizontal guides are still shown, and its request list holds only the later call.
    controller_->ShowGuides(kGuideHorizontal, false);
    EXPECT_FALSE(controller_->AreHorizontalGuidesShown()) << "without view adapter";
    EXPECT_FALSE(controller_->AreVerticalGuidesShown());
    EXPECT_FALSE(controller_->GetVisibleRect(&visible));

    FakeViewProxy proxy;
    controller_->SetViewProxy(&proxy);
    EXPECT_TRUE(controller_->AreHorizontalGuidesShown());
    controller_->ShowGuides(kGuideHorizontal, false);
    EXPECT_FALSE(controller_->AreHorizontalGuidesShown());
    EXPECT_TRUE(controller_->AreVerticalGuidesShown());
    EXPECT_EQ(proxy.guideRequests, (std::vector<FakeViewProxy::GuideRequest>{{kGuideHorizontal, false}}));
    proxy.visibleRect = {100, 200, 300, 400};
    ASSERT_TRUE(controller_->GetVisibleRect(&visible));
    EXPECT_EQ(visible, proxy.visibleRect);
    EXPECT_FALSE(controller_->GetVisibleRect(nullptr));
    // An adapter that can't tell its rectangle makes the controller answer false too, even with a
    // good output pointer.
    proxy.visible = false;
    EXPECT_FALSE(controller_->GetVisibleRect(&visible));
    controller_->SetViewProxy(nullptr);
}

}  // namespace
