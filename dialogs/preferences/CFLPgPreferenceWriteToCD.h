#pragma once

#include "dialogs/preferences/CFLPreferencePage.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class CCdrSoftList;
class QComboBox;
class QLabel;
class QRadioButton;

// "Cd branden": the program that writes the staged CD, either one of the
// detected disc-burning programs or another program the user picks.
class CFLPgPreferenceWriteToCD : public CFLPreferencePage {
    Q_OBJECT
public:
    // The program file the user picks; empty when the choice was cancelled.
    using ProgramChooser = std::function<QString(QWidget* parent)>;

    // The stored name of the desktop's own CD writing.
    static constexpr char kDesktopBurning[] = "XP CD-Writing Operation";

    explicit CFLPgPreferenceWriteToCD(QWidget* parent = nullptr);
    ~CFLPgPreferenceWriteToCD() override;

    // Detects the installed programs again.
    void Load() override;
    bool Validate() override;
    void Store() override;

    // Browse; tests answer in place of the file dialog.
    void SetProgramChooser(ProgramChooser chooser) { chooseProgram_ = std::move(chooser); }
    void OnBrowse();

private:
    void OnChoice(bool others);
    void OnListSelection();
    // The program path of the combo box entry; empty for the desktop's own
    // CD writing.
    std::string ProgramAt(int comboIndex) const;
    void ShowPaths();

    QRadioButton* registeredRadio_;
    QRadioButton* othersRadio_;
    QComboBox* list_;
    QLabel* registeredLabel_;
    QLabel* othersNameLabel_;
    QLabel* othersPathLabel_;
    ProgramChooser chooseProgram_;
    std::unique_ptr<CCdrSoftList> programs_;
    bool hasDesktopBurning_ = false;
    bool othersChosen_ = false;
    std::string registeredPath_;
    std::string othersPath_;
    // What Validate accepted for APPLICATION.
    std::string checkedApplication_;
    // Validate found a choice the user made; an unmodified page stores nothing.
    bool storeWanted_ = false;
};
