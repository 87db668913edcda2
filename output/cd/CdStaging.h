#pragma once

#include "output/PhotoConverter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class ProgressSink;
}

// What the user chose for a player CD, read from the settings dialog's pages.
struct CdStagingInput {
    // The original photo files, in the order the slide show plays them.
    std::vector<std::string> photos;
    // The originals go onto the CD beside the converted pictures.
    bool burnOriginals = false;
    // Their sizes added up.
    std::uint64_t originalsBytes = 0;
    // The chosen skin's MENUSKIN.CST; empty keeps the player's own skin.
    std::string skinFile;
    // The picture shown while the player loads; empty for none.
    std::string loadingImage;
    // Per transition type (A, B, C): a music file of the user's own, or,
    // when empty, the player's track of that index.
    struct Music {
        std::string customPath;
        int builtinIndex = 0;
    };
    Music music[3];
};

// Builds a player CD in a folder of the work folder: a copy of the installed
// player, the photos as small JPEGs in "VGA", the chosen skin, loading
// picture and music, and the script that tells the player what to show.
//
// The folder is the program's only while it holds the marker file: the work
// folder is the user's choice, and a folder of the same name may be theirs.
// Nothing here deletes a folder without the marker.
class CdStaging {
public:
    enum Result {
        kStaged = 0,
        kTooManyPhotos,       // more than kMaxPhotos without the originals
        kOriginalsTooLarge,   // the originals fill more than the CD holds
        kForeignFolder,       // a folder of that name that the program did not make
        kOldFolderNotRemoved, // the last staging could not be deleted
        kPlayerNotCopied,     // the installed player is missing or the copy failed
        kStopped,             // the user stopped the conversion
        kNameTooLong,         // a picture's name would exceed a file name's length
        kMusicNotReplaced,    // a track could not be put in place
    };

    static constexpr int kMaxPhotos = 300;
    // Originals of this many MiB or more do not fit beside the player.
    static constexpr double kMaxOriginalsMiB = 500.05;
    static constexpr int kBoxWidth = 640;
    static constexpr int kBoxHeight = 480;
    static constexpr const char* kMarkerName = ".folimo-staging";
    static constexpr const char* kPhotoFolder = "PHOTO";
    static constexpr const char* kVgaFolder = "VGA";

    // playerSource: the installed player folder, only read; folder: where
    // the CD is put together.
    CdStaging(std::string playerSource, std::string folder);
    // The installed player ("Player" of the CD folder) and the staging
    // folder ("Player" of the work folder); empty paths when unknown.
    static std::string InstalledPlayerFolder();
    static std::string StagingFolder();

    const std::string& Folder() const { return folder_; }

    // The limit the choice breaks, or kStaged.
    static Result CheckLimits(const CdStagingInput& input);

    // Deletes an earlier staging. kStaged when the folder is gone (or never
    // was); kForeignFolder when it lacks the marker, and then it is left as
    // it is; kOldFolderNotRemoved when it survived the delete.
    Result RemoveStaging() const;

    // The whole staging. `stop` is asked before each photo; a stop, or a
    // name too long, removes the folder again. Photos that cannot be read
    // are left out and counted in NotConverted().
    Result Stage(const CdStagingInput& input, platform::ProgressSink* progress, const std::function<bool()>& stop);

    // Copies each existing photo into "PHOTO" under its own name, "(1)",
    // "(2)" ... added before the extension when the name is taken. Answers
    // the number of photos that could not be copied. Reports a step per
    // photo to `progress` when given.
    int CopyOriginals(const std::vector<std::string>& photos, platform::ProgressSink* progress = nullptr) const;

    int NotConverted() const { return notConverted_; }
    // The pictures' names in "VGA", in photo order.
    const std::vector<std::string>& VgaNames() const { return vgaNames_; }

    // The parts of the staging, in the order Stage runs them.
    Result CopyPlayer() const;
    Result ConvertPhotos(const std::vector<std::string>& photos, platform::ProgressSink* progress,
                         const std::function<bool()>& stop);
    void StageMenuSkin(const std::string& skinFile) const;
    void StageLoadingImage(const std::string& image) const;
    Result StageMusic(const CdStagingInput::Music (&music)[3]) const;
    bool WriteShowScript(const CdStagingInput& input) const;

    // The staged player's files.
    std::string LibsFolder() const;
    std::string MediaFolder() const;
    static const char* TrackName(int type);

private:
    std::string playerSource_;
    std::string folder_;
    PhotoConverter converter_{kBoxWidth, kBoxHeight};
    std::vector<std::string> vgaNames_;
    int notConverted_ = 0;
};
