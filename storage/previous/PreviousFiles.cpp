/*
 * Loads whole files into memory under a size limit and provides the temporary folder for
 * conversion work.
 */
#include "storage/previous/PreviousFiles.h"

#include "common/WorkFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kLargestFile = qint64(512) << 20;

}  // namespace

bool ReadPreviousFile(const std::string& path, std::vector<std::uint8_t>* out)
{
    out->clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 0 || size > kLargestFile)
        return false;
    out->resize(static_cast<std::size_t>(size));
    // A short read counts as failure, and the buffer is emptied so no caller sees a partly filled
    // file.
    if (size != 0 && file.read(reinterpret_cast<char*>(out->data()), size) != size) {
        out->clear();
        return false;
    }
    return true;
}

bool GetV1TempFolder(std::string* out)
{
    std::string work;
    if (!GetWorkFolder(&work) || work.empty())
        return false;
    const std::string folder = work + "/V1_TempList";
    // Creation and registration go together: a folder that already exists is returned without
    // being registered again.
    if (!QFileInfo(QString::fromStdString(folder)).isDir()) {
        if (!QDir().mkpath(QString::fromStdString(folder)))
            return false;
        AddJobTempFolder(folder);
    }
    *out = folder;
    return true;
}
