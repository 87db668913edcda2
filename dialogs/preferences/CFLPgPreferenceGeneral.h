#pragma once

#include "dialogs/preferences/CFLPreferencePage.h"
#include "dialogs/preferences/RadioPair.h"

#include <functional>
#include <string>

class QLineEdit;

// "Algemeen": the work folder, the start-up dialog, automatic turning of
// placed photos and the empty-group question. A new work folder is used from
// the next start; the running program keeps the one it started with.
class CFLPgPreferenceGeneral : public CFLPreferencePage {
    Q_OBJECT
public:
    // The folder the user picks, starting from `initial`; empty when none.
    using FolderChooser = std::function<std::string(QWidget* parent, const std::string& initial)>;

    explicit CFLPgPreferenceGeneral(QWidget* parent = nullptr);

    void Load() override;
    bool Validate() override;
    void Store() override;

    // Browse; tests answer in place of the folder dialog.
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void OnBrowse();

    // The rules a typed work folder must pass: the message of the first that
    // fails, 0 when it passes. Trailing '/' are taken off *folder first
    // ("/" keeps its own); a folder that does not exist yet is made with its
    // parents.
    static int CheckWorkFolder(std::string* folder);

private:
    QLineEdit* folder_;
    RadioPair splash_;
    RadioPair autoRotate_;
    RadioPair askEmptyGroup_;
    FolderChooser chooseFolder_;
    std::string loadedFolder_;
    std::string checkedFolder_;
    bool restartNoticeShown_ = false;
};
