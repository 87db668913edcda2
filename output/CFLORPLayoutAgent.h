#pragma once

#include <string>

// Finds and starts the maker's print-layout program, which takes over an
// exported picture. Holds nothing: every use reads the machine settings again.
class CFLORPLayoutAgent {
public:
    // The registered program folder, "/" and the program's file name; empty
    // when the installation registers no folder. The folder is used as stored.
    void GetProgramPath(std::string* out) const;
    // The program path is absolute and names an existing file.
    bool IsInstalled() const;
    // Starts the program detached, with the file as its one argument; an
    // empty file starts it without arguments. True when it started; an
    // unregistered or unstartable program is skipped without a message.
    bool Launch(const std::string& file) const;
};
