#pragma once

// A real volume for one case: an image file in a temporary folder of its
// own, formatted, attached to a loop device and mounted. At its end the
// volume is unmounted, the loop device detached and the image removed, each
// waited for. Only root (with /dev/fuse for exFAT) and the programs of
// e2fsprogs, exfatprogs, exfat-fuse and losetup (scripts/setup installs
// them) may make one; elsewhere Unusable() says why and the case skips.
//
// kExfat is a volume as a USB stick brings one, mounted with the FUSE exFAT
// driver, the one such sticks usually get. That driver takes two names
// differing only in case for one file, yet gives the two spellings
// different inode numbers, which no seam shows. kExt4 is a small fixed disk
// of the kernel's own, one that can be filled up.

#include "support/MountTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

class LoopVolume {
public:
    enum class Format { kExfat, kExt4 };

    // Room for a few jobs of small pictures by default.
    explicit LoopVolume(Format format, std::uintmax_t bytes = std::uintmax_t{64} << 20)
        : format_(format), bytes_(bytes)
    {
        unusable_ = Make();
    }
    ~LoopVolume() { TakeAway(); }
    LoopVolume(const LoopVolume&) = delete;
    LoopVolume& operator=(const LoopVolume&) = delete;

    // Empty once the volume is mounted; otherwise why it is not.
    const std::string& Unusable() const { return unusable_; }
    // The volume's top folder.
    const std::string& Root() const { return point_; }

private:
    // What a program or the system is given to finish a step.
    static constexpr int kWaitMs = 20000;

    std::string Make()
    {
        const bool exfat = format_ == Format::kExfat;
        if (::geteuid() != 0)
            return "a real volume needs root (a loop device and a mount)";
        if (exfat && ::access("/dev/fuse", R_OK | W_OK) != 0)
            return "a real exFAT volume needs /dev/fuse";
        mkfs_ = Program(exfat ? "mkfs.exfat" : "mkfs.ext4");
        mount_ = Program(exfat ? "mount.exfat-fuse" : "mount");
        losetup_ = Program("losetup");
        umount_ = Program("umount");
        if (mkfs_.isEmpty() || mount_.isEmpty() || losetup_.isEmpty() || umount_.isEmpty())
            return "a real volume needs mkfs.ext4 (e2fsprogs), mkfs.exfat (exfatprogs), mount.exfat-fuse "
                   "(exfat-fuse), losetup and umount; scripts/setup installs them";
        if (!dir_.isValid())
            return "no temporary folder for the volume's image";
        image_ = dir_.filePath(QStringLiteral("volume.img")).toStdString();
        point_ = dir_.filePath(QStringLiteral("volume")).toStdString();
        std::error_code ec;
        std::ofstream(image_).close();
        std::filesystem::resize_file(image_, bytes_, ec);
        if (ec || !std::filesystem::create_directory(point_, ec))
            return "the volume's image or its mount point cannot be made in " + dir_.path().toStdString();
        std::string output;
        QStringList format{QString::fromStdString(image_)};
        if (!exfat)
            format = QStringList{QStringLiteral("-q"), QStringLiteral("-F")} + format;
        if (!Run(mkfs_, format, &output))
            return "formatting the volume failed: " + output;
        if (!Run(losetup_, {QStringLiteral("-f"), QStringLiteral("--show"), QString::fromStdString(image_)}, &output)
            || output.rfind("/dev/", 0) != 0)
            return "no loop device for the volume's image: " + output;
        loop_ = output;
        QStringList mount{QString::fromStdString(loop_), QString::fromStdString(point_)};
        if (!exfat)
            mount = QStringList{QStringLiteral("-t"), QStringLiteral("ext4")} + mount;
        if (!Run(mount_, mount, &output))
            return "mounting the volume failed: " + output;
        mounted_ = true;
        if (!WaitUntil([this] { return testmounts::IsMountPoint(point_); }))
            return "the volume never showed at " + point_;
        return {};
    }

    void TakeAway()
    {
        if (mounted_) {
            if (!Run(umount_, {QString::fromStdString(point_)}))
                Run(umount_, {QStringLiteral("-l"), QString::fromStdString(point_)});
            WaitUntil([this] { return !testmounts::IsMountPoint(point_); });
        }
        // Detached once the driver, which ends after the unmount, lets go of
        // it.
        if (!loop_.empty()) {
            Run(losetup_, {QStringLiteral("-d"), QString::fromStdString(loop_)});
            WaitUntil([this] { return !HoldsTheImage(); });
        }
    }

    bool HoldsTheImage() const
    {
        std::error_code ignored;
        const std::string image = std::filesystem::weakly_canonical(image_, ignored).string();
        bool holds = false;
        testmounts::EachLoopDevice([&](const std::string& device, const std::string& file) {
            holds = holds || (device == loop_ && file.rfind(image, 0) == 0);
        });
        return holds;
    }

    static QString Program(const char* name)
    {
        const QString found = QStandardPaths::findExecutable(QString::fromUtf8(name));
        if (!found.isEmpty())
            return found;
        return QStandardPaths::findExecutable(QString::fromUtf8(name), {QStringLiteral("/usr/sbin"),
                                                                          QStringLiteral("/sbin")});
    }

    // The program run with its arguments as a list, no shell between; true
    // when it ended with 0. `output`: what it wrote, both channels.
    static bool Run(const QString& program, const QStringList& arguments, std::string* output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool ended = process.waitForFinished(kWaitMs);
        if (!ended && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        if (output)
            *output = process.readAll().trimmed().toStdString();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    template <class Done>
    static bool WaitUntil(Done done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > kWaitMs)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/folimo-volume-XXXXXX")};
    Format format_;
    std::uintmax_t bytes_;
    QString mkfs_;
    QString mount_;
    QString losetup_;
    QString umount_;
    std::string image_;
    std::string point_;
    std::string loop_;
    bool mounted_ = false;
    std::string unusable_;
};
