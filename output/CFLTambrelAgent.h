#pragma once

#include <string>

// Finds and starts the maker's proof program on the entry file the export
// writes into the work folder's "Gyex" subfolder.
class CFLTambrelAgent {
public:
    // The registered program folder, "/" and the program's file name; empty
    // when the installation registers no folder. The folder is used as stored.
    void GetProgramPath(std::string* out) const;
    // The program path is absolute and names an existing file.
    bool IsInstalled() const;
    // Starts the program detached with the one argument "/WP2=<entry file>";
    // an empty entry file starts it without arguments. True when it started;
    // an unregistered or unstartable program is skipped without a message.
    bool Launch(const std::string& entryFile) const;
    // The proof program this process started last still runs: its entry
    // files in the work folder must stay until it ends.
    static bool IsRunning();
};
