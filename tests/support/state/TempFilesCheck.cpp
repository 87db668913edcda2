#include "support/state/LeftoverCheck.h"

#include <QDir>
#include <QSet>
#include <QString>

#include <cstdlib>

namespace fltest {
namespace {

// A file or folder a case makes in the temporary folder and leaves there.
// Only a temporary folder of the program's own tells its files from those of
// programs running beside it: the check runs when the test runner says the
// temporary folder (TMPDIR) is the program's own.
class TempFilesCheck : public LeftoverCheck {
public:
    void Before() override { before_ = Entries(); }

    std::vector<std::string> LeftBehind() override
    {
        std::vector<std::string> left;
        if (!Watched())
            return left;
        QStringList added;
        for (const QString& entry : Entries()) {
            if (!before_.contains(entry))
                added.append(entry);
        }
        added.sort();
        for (const QString& entry : added)
            left.push_back("temporary file " + QDir(QDir::tempPath()).filePath(entry).toStdString());
        return left;
    }

private:
    static bool Watched()
    {
        const char* own = std::getenv("FOLIMO_TEST_OWN_TMPDIR");
        const char* folder = std::getenv("TMPDIR");
        return own && *own == '1' && folder && *folder;
    }
    static QSet<QString> Entries()
    {
        if (!Watched())
            return {};
        const QStringList names =
            QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return QSet<QString>(names.begin(), names.end());
    }

    QSet<QString> before_;
};

const LeftoverCheckRegistration registration("tempfiles", [] { return std::make_unique<TempFilesCheck>(); });

}  // namespace
}  // namespace fltest
