#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QPushButton;
class QWidget;

// "Op cd branden": a small window above all others that starts the user's
// disc-burning program and offers the staged CD as an icon to drag into it.
// The program does the writing; nothing comes back.
class CFLDlgCdWriting : public QDialog {
    Q_OBJECT
public:
    // Runs a drag of the data with those actions; tests record it instead.
    using DragStarter = std::function<void(QMimeData* data, Qt::DropActions actions)>;

    // owner: shown again when Enter ends the dialog; may be null.
    explicit CFLDlgCdWriting(QWidget* owner = nullptr);

    // Where the staged CD lies; the work folder's by default.
    void SetStagingFolder(const std::string& folder) { stagingFolder_ = folder; }
    void SetDragStarter(DragStarter starter) { startDrag_ = std::move(starter); }

    // Reads the chosen program and starts it; false when the choice has no
    // program to start (the system's own CD writing of old).
    bool OnInitDialog();
    // Starts the program, without arguments; false, and for a missing
    // program the message told, when it did not start.
    bool StartProgram();
    void OnStart();
    // A press at that point of the dialog: on the coloured icon, while the
    // program is there, it drags the staged CD.
    void OnLButtonDown(const QPoint& point);
    void OnOK();
    void OnClose();

    // The picture's place in a box: as large as fits within a 2-pixel margin,
    // its aspect kept, centred. Empty for an empty picture.
    static QRect IconPlacement(QSize picture, QSize box);
    // The staged CD as a drag carries it: file URLs, to be copied only.
    static QMimeData* MakeDragData(const std::vector<std::string>& paths);

    bool ShowsColouredIcon() const { return started_; }
    QWidget* IconBox() const { return icon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape does not close the window: the user closes it after the burn.
    void reject() override {}

private:
    static QImage IconPicture(bool coloured);
    void DrawIcon();

    QWidget* owner_;
    std::string program_;
    std::string stagingFolder_;
    bool started_ = false;
    QImage coloured_;
    QImage grey_;
    QWidget* icon_;
    QPushButton* start_;
    QPushButton* close_;
    DragStarter startDrag_;
};
