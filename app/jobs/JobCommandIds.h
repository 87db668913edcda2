#pragma once

// The command ids of the job commands of the File menu, as the menus and the
// tool-button pane send them and JobCommands binds them.
inline constexpr int kCommandSaveAs = 32776;
inline constexpr int kCommandOpenJob = 32777;
inline constexpr int kCommandSave = 32778;
inline constexpr int kCommandNewJob = 32779;
inline constexpr int kCommandOpenTemplate = 32781;
inline constexpr int kCommandSaveAsTemplate = 32782;
