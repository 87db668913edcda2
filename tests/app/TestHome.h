#pragma once

#include "platform/files/SpecialFolders.h"

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <string>

namespace apptest {

// HOME and the desktop's data folder moved into `home` while the object
// lives, so that the documents, the job and template stores and the trash
// the program finds hold the test's files only.
class TestHome {
public:
    explicit TestHome(const std::string& home)
        : savedHome_(qgetenv("HOME"))
        , savedData_(qgetenv("XDG_DATA_HOME"))
    {
        std::filesystem::create_directories(home + "/Documents");
        std::filesystem::create_directories(home + "/.local/share");
        qputenv("HOME", QByteArray::fromStdString(home));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home + "/.local/share"));
    }
    ~TestHome()
    {
        Restore("HOME", savedHome_);
        Restore("XDG_DATA_HOME", savedData_);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // The documents folder as the program finds it.
    static std::string Documents()
    {
        return platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    }

private:
    static void Restore(const char* name, const QByteArray& saved)
    {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }

    QByteArray savedHome_;
    QByteArray savedData_;
};

}  // namespace apptest
