#pragma once

// The store error codes of the image list and group stores; the image
// database reads them, the user never sees them.
inline constexpr int kStoreErrorNone = 0;
inline constexpr int kStoreErrorGroupIdUsed = 2;
inline constexpr int kStoreErrorIndexBeyondCount = 10;
inline constexpr int kStoreErrorNullEntry = 11;
inline constexpr int kStoreErrorOutOfMemory = 13;
inline constexpr int kStoreErrorIdNotFound = 14;
inline constexpr int kStoreErrorGroupNotFound = 15;
// An information file exists but cannot be taken: damaged, or holding what
// no database of ours writes. The store's problem text says which and why.
inline constexpr int kStoreErrorFileRefused = 20;
