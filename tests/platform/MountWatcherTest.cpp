/*
 * Drives a MountWatcher from a list the test holds, calling Check by hand after each change and
 * counting the signals, so no real volume needs mounting. A last test reads the system's own
 * volumes.
 */
#include "platform/system/MountWatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::MountedVolume;
using platform::MountWatcher;

TEST(MountWatcher, OnlyARealChangeOfTheVolumeListIsReported)
{
    const MountedVolume root{"/", "/"};
    const MountedVolume stick{"/media/test/STICK", "STICK"};
    std::vector<MountedVolume> mounted{root};
    // The source captures the list by reference, so assigning to mounted changes what the next
    // Check reads.
    MountWatcher watcher([&mounted] { return mounted; });
    int changes = 0;
    QObject::connect(&watcher, &MountWatcher::mountsChanged, [&changes] { ++changes; });
    // The list is filled before the first Check.
    EXPECT_EQ(watcher.Volumes(), mounted);

    const struct {
        const char* what;
        std::vector<MountedVolume> now;
        int notices;
    } rows[] = {
        {"unchanged", {root}, 0},
        {"a stick mounted", {root, stick}, 1},
        {"read again, same list", {root, stick}, 0},
        {"the stick relabelled", {root, {"/media/test/STICK", "VAKANTIE"}}, 1},
        {"the stick unmounted", {root}, 1},
    };
    // The rows build on each other: each is compared with the list the one before left, so their
    // order matters.
    for (const auto& row : rows) {
        mounted = row.now;
        changes = 0;
        watcher.Check();
        EXPECT_EQ(changes, row.notices) << row.what;
        EXPECT_EQ(watcher.Volumes(), row.now) << row.what;
    }
}

TEST(MountWatcher, TheSystemsVolumesIncludeTheRoot)
{
    const std::vector<MountedVolume> volumes = MountWatcher::SystemVolumes();
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(),
                            [](const MountedVolume& volume) { return volume.rootPath == "/"; }));
}

}  // namespace
