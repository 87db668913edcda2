#pragma once

#include <string>
#include <vector>

// The disc-burning program the user chose under the preferences: an
// installed program (USED 0, APPLICATION) or another one (USED 1, OTHERS).
// The old choice of the system's own CD writing has no Linux counterpart and
// counts as no choice.
std::string ChosenCdWritingProgram();
// The chosen program when it is an executable file; empty otherwise.
std::string UsableCdWritingProgram();

// What the user drags from the staged CD into the burning program: the plain
// files of the staging folder's root (without the program's marker), then
// "Play_MAC", "System", "PHOTO" when it exists, and "VGA".
std::vector<std::string> CdDragList(const std::string& stagingFolder);
