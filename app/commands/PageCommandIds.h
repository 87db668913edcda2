#pragma once

// The command ids of the page commands, as the menus and the page list send
// them and PageCommands binds them.
inline constexpr int kCommandAddPage = 32823;
inline constexpr int kCommandDesignBackground = 178;
inline constexpr int kCommandCopyPage = 32807;
inline constexpr int kCommandDeletePage = 32806;
inline constexpr int kCommandNextPage = 32839;
inline constexpr int kCommandPreviousPage = 32840;
