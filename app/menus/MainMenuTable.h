#pragma once

#include <span>

// One row of the main menu: a command, a separator (id 0) or the place of
// the recent-job entries. Rows of one menu (and submenu) appear in the order
// of the table; menus in the order they first appear.
struct MainMenuRow {
    int id;
    const char* menu;
    // The submenu of `menu` the row sits in; nullptr for the menu itself.
    const char* submenu;
    // The text with its mnemonic, and after a tab the shortcut ("Ctrl+N").
    const char* text;
    // Toggles and mode choices show a check mark.
    bool checkable;
};

// The first of the five recent-job commands; their row in the table marks
// where the entries go.
inline constexpr int kRecentFileFirstId = 57616;
inline constexpr int kRecentFileCount = 5;

inline constexpr int kCmdNewJob = 32779;
inline constexpr int kCmdOpenJob = 32777;
inline constexpr int kCmdSave = 32778;
inline constexpr int kCmdExit = 57665;
inline constexpr int kCmdToolBar = 59392;
inline constexpr int kCmdWorkPaletteBar = 32837;
inline constexpr int kCmdPageListBar = 32949;
inline constexpr int kCmdRotatePhoto = 1093;
inline constexpr int kCmdShapeRectangle = 32813;
inline constexpr int kCmdShapeOval = 32814;
inline constexpr int kCmdShapeRoundRect = 32815;
inline constexpr int kCmdShapeLine = 32816;

// The editor's main menu.
std::span<const MainMenuRow> MainMenuTable();
