#pragma once

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

// A temporary folder tree that tests fill with small files and folders by
// relative path; removed with the object.
class TempTree {
public:
    const std::string& Root() const { return root_; }
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }
    QString QAt(const std::string& relative) const { return QString::fromStdString(At(relative)); }

    // A one-byte file, its folders made first.
    void File(const std::string& relative) const
    {
        const std::filesystem::path path = At(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    void Folder(const std::string& relative) const { std::filesystem::create_directories(At(relative)); }

private:
    QTemporaryDir dir_;
    std::string root_ = dir_.path().toStdString();
};
