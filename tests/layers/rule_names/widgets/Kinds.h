/*
 * Gives Kind a fixed int base, so a zero constant needs no enumerators.
 */
#pragma once

enum class Kind : int;
inline constexpr Kind kDefaultKind{};
