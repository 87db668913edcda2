#pragma once

#include <QPoint>

#include <functional>
#include <memory>

class QKeyEvent;
class QListView;
class QMenu;
class QWidget;

// The commands of the photo list's context menu (menu 188), which the list
// hands to the view that hosts it.
inline constexpr int kCmdDeletePhotos = 32970;
inline constexpr int kCmdSortByName = 32972;
inline constexpr int kCmdSortByDate = 32973;
inline constexpr int kCmdViewPhotos = 32974;
inline constexpr int kCmdSlideShow = 32975;
inline constexpr int kCmdRotateLeft = 32978;
inline constexpr int kCmdRotateRight = 32979;
inline constexpr int kCmdRotate180 = 32980;
inline constexpr int kCmdSelectAllPhotos = 33012;

// What the photo list's input asks of the view that hosts the list: the
// list owns no photos, so every command runs there.
class ThumbsPhotoListHost {
public:
    virtual ~ThumbsPhotoListHost() = default;

    // Enables the items of the menu (each carries its command id as data)
    // just before it shows.
    virtual void EnableContextMenuItems(QMenu* menu) = 0;
    virtual void RunListCommand(int commandId) = 0;
};

// The input of the photo selection window's list (list type 0): a drag is
// the window's to run, the context menu and the Delete key are the hosting
// view's commands.
class ThumbsPhotoInput {
public:
    explicit ThumbsPhotoInput(QListView& list) : list_(list) {}

    ThumbsPhotoInput(const ThumbsPhotoInput&) = delete;
    ThumbsPhotoInput& operator=(const ThumbsPhotoInput&) = delete;

    // Menu 188 with its submenus; each command item carries its id as data.
    static std::unique_ptr<QMenu> MakeContextMenu(QWidget* parent);

    void SetHost(ThumbsPhotoListHost* host) { host_ = host; }
    // Called when the user starts dragging photos; the window shows the
    // drag. Without a hook nothing is dragged.
    void SetBeginDragHook(std::function<void()> hook) { beginDrag_ = std::move(hook); }
    // Whether a job is open; the menu opens only then. Without a check no
    // job is taken to be open.
    void SetJobOpenCheck(std::function<bool()> check) { jobOpen_ = std::move(check); }
    bool IsJobOpen() const { return jobOpen_ && jobOpen_(); }

    void StartDrag();
    // Shows menu 188 at the global point and runs the chosen command.
    void ShowContextMenu(const QPoint& globalPos);
    // True when the key was the list's command (Delete).
    bool HandleKey(const QKeyEvent& event);

private:
    QListView& list_;
    ThumbsPhotoListHost* host_ = nullptr;
    std::function<void()> beginDrag_;
    std::function<bool()> jobOpen_;
};
