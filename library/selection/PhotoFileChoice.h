#pragma once

#include <QStringList>

class QWidget;

// The image files the user chooses to add to the job, in the photo file
// dialog that opens where the last choice was made, and whether they are to
// be moved or copied.
class PhotoFileChoice {
public:
    // The registry key of the last folder, under the program's key.
    static constexpr const char* kKey = "PhotoSelection";

    // Runs the dialog over `parent`; false when the user cancelled. The
    // files may include typed names that are no file, for the addition to
    // name. The choice is remembered: the folder of several files, the path
    // of one.
    bool Run(QWidget* parent);

    const QStringList& Files() const { return files_; }
    bool IsMoveSelected() const { return move_; }

    // Where the dialog opens for a stored last choice: a stored file opens
    // its folder, also when the file has gone.
    static QString StartFolder(const QString& stored);
    // What is stored for the chosen files.
    static QString FolderToStore(const QStringList& files);

private:
    QStringList files_;
    bool move_ = false;
};
