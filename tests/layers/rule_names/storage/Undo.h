#pragma once

// A named namespace does not make another name of it.
namespace storagecmd {
constexpr int kUndo = 57643;
}
