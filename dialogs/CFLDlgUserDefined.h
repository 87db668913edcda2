#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The user's own named paper sizes beside the paper catalogue. Close
// ("S&luiten", the dialog's OK) rewrites the whole CustomPaperSize list the
// catalogue reads its user-defined papers from; Cancel writes nothing and is
// refused while no paper exists at all, so the page set-up always gets one.
//
// Sizes are shown and typed in 0.1 mm, or in 0.01 inch when the unit
// preference is inches.
class CFLDlgUserDefined : public QDialog {
    Q_OBJECT

public:
    explicit CFLDlgUserDefined(QWidget* parent);
    ~CFLDlgUserDefined() override;

    // The entry selected when the dialog was closed with Close; -1 for none.
    int GetChosenIndex() const { return chosenIndex_; }

    // Close.
    void accept() override;
    // Cancel and the close box.
    void reject() override;

private:
    // One paper of the list. An entry read from the settings and never
    // changed in size is written back with the size it was read with, so the
    // inch conversion does not drift it.
    struct Entry {
        QString name;
        int width = 0;   // display units
        int height = 0;  // display units
        bool keepsStoredSize = false;
        int storedWidth = 0;   // 0.1 mm, as read
        int storedHeight = 0;  // 0.1 mm, as read
    };

    void ReadLimits();
    void BuildLayout();
    void LoadEntries();
    void ShowEntry(int row);
    void AddEntry();
    void UpdateEntry();
    void DeleteEntry();
    // The typed name and size pass the checks against every entry but
    // `ownRow`; otherwise the reason is shown.
    bool CheckTyped(int ownRow) const;
    Entry TypedEntry() const;
    void UpdateButtons();
    void WriteEntries() const;

    bool inchMode_ = false;
    int widthMin_ = 0;
    int widthMax_ = 0;
    int heightMin_ = 0;
    int heightMax_ = 0;
    int chosenIndex_ = -1;
    std::vector<Entry> entries_;  // in list order

    QListWidget* list_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QSpinBox* widthBox_ = nullptr;
    QSpinBox* heightBox_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* updateButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
