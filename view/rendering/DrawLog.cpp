/*
 * Keeps a text log of one picture's drawing in the work folder. Begin opens the file, and Fail or
 * Finish writes the last line and closes it; with no file open, both return without doing
 * anything.
 */
#include "view/rendering/DrawLog.h"

#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "view/ViewLog.h"

#include <cstdint>

namespace {

constexpr char kStartLine[] = "[Draw Log Start]\r\n";
constexpr char kEndLine[] = "[Draw Log End]\r\n";

}  // namespace

bool DrawLog::IsRequested()
{
    // A value other than 0 or 1 also ends the search: ViewerLog 2 with PrintLog 1 answers false.
    for (const char* name : {"ViewerLog", "PrintLog", "ExportLog"}) {
        std::uint32_t value = 0;
        ReadRegDword(platform::RegHive::User, kRegRootPath, name, &value);
        if (value != 0)
            return value == 1;
    }
    return false;
}

void DrawLog::Begin()
{
    // QFile cannot take a new name while it is open, so a log left open by an earlier picture is
    // closed first.
    if (file_.isOpen())
        file_.close();
    if (!IsRequested())
        return;
    std::string folder;
    if (GetWorkFolder(&folder)) {
        file_.setFileName(QString::fromStdString(folder + "/DrawLog.txt"));
        if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Write(kStartLine);
            return;
        }
    }
    // Drawing is what the user asked for; a diagnostic log that cannot be
    // kept must not stop it, nor interrupt every picture of a print.
    if (!creationFailureReported_) {
        qCWarning(lcView) << "the drawing log cannot be made in the work folder" << folder.c_str();
        creationFailureReported_ = true;
    }
}

void DrawLog::Fail(const std::string& line)
{
    if (!file_.isOpen())
        return;
    Write(line);
    file_.close();
}

void DrawLog::Finish()
{
    if (!file_.isOpen())
        return;
    Write(kEndLine);
    file_.close();
}

void DrawLog::Write(const std::string& text)
{
    file_.write(text.data(), static_cast<qint64>(text.size()));
}
