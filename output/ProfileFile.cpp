/*
 * Collects settings in memory and turns them into profile text. Set fills the ordered sections,
 * Text joins them, and Write checks the values before it hands that text over to replace the file
 * as a whole.
 */
#include "output/ProfileFile.h"

#include "platform/files/ReplacingFile.h"

#include <algorithm>

void ProfileFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    auto owner = std::find_if(sections_.begin(), sections_.end(),
                              [&section](const Section& s) { return s.name == section; });
    // The iterator is taken again after push_back, which may move the sections and leave the old
    // one invalid.
    if (owner == sections_.end()) {
        sections_.push_back({section, {}});
        owner = sections_.end() - 1;
    }
    auto entry = std::find_if(owner->entries.begin(), owner->entries.end(),
                              [&key](const Entry& e) { return e.key == key; });
    if (entry == owner->entries.end())
        owner->entries.push_back({key, value});
    else
        entry->value = value;
}

std::string ProfileFile::Text() const
{
    // Section ENTRY with EntryNum 12 becomes "[ENTRY]", then "EntryNum=12", each with its CR LF.
    std::string text;
    for (const Section& section : sections_) {
        text += "[" + section.name + "]\r\n";
        for (const Entry& entry : section.entries)
            text += entry.key + "=" + entry.value + "\r\n";
    }
    return text;
}

bool ProfileFile::Write(const std::string& path) const
{
    // Checked before the disk is touched, so a refused value leaves an older file as it was.
    for (const Section& section : sections_) {
        for (const Entry& entry : section.entries) {
            if (entry.value.find_first_of("\r\n") != std::string::npos)
                return false;
        }
    }
    const std::string text = Text();
    return platform::ReplacingFile::WriteWhole(path, text.data(), text.size());
}
