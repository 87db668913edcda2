#pragma once

#include <QFileDialog>

class QLineEdit;

// Qt's own (non-native) file dialog with room for a program's controls: a
// native dialog cannot be extended. The controls it looks up are Qt's by
// object name; a missing one is logged and left alone, and the tests assert
// they are found, so a Qt change fails a test instead of changing the look.
class ExtendedFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ExtendedFileDialog(QWidget* parent);

protected:
    // Adds the widget as one row under the dialog's own controls.
    void AddRow(QWidget* row);
    // The file-type label and combo box.
    void HideFileTypeRow();
    // The dialog's own OK and Cancel buttons.
    void HideButtonBox();
    // The file name edit; NULL when Qt has none of that name.
    QLineEdit* FileNameEdit() const;
};
