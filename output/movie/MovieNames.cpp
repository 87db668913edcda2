/*
 * Works out file names for the movie export from path strings: the movie's with its format's
 * extension, and a free .JPG name for a converted photo.
 */
#include "output/movie/MovieNames.h"

#include "output/FreeFileName.h"
#include "output/movie/MovieOptionTables.h"

#include <QString>

std::string MovieFileWithExtension(const std::string& path, int format)
{
    const char* extension = nullptr;
    if (format == kMovieFormatCQTM || format == kMovieFormatUQTM)
        extension = ".mov";
    else if (format == kMovieFormatCAVI || format == kMovieFormatUAVI)
        extension = ".avi";
    else
        return {};
    // For a QuickTime format clip.MOV stays as it is, while clip.avi becomes clip.avi.mov.
    if (QString::fromStdString(path).endsWith(QLatin1String(extension), Qt::CaseInsensitive))
        return path;
    return path + extension;
}

bool ConvertedPhotoName(const std::string& folder, const std::string& source,
                        const std::function<bool(const std::string& path)>& taken, std::string* target)
{
    // The folder is cut off first, so a dot in it is not taken for the extension's:
    // /a/b.c/IMG.1.png gives IMG.1.
    const std::size_t slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A name that is all extension (".jpg") keeps it, or the copy would be
    // the hidden ".JPG".
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    return FreeFileName(folder, name, ".JPG", taken, target);
}
