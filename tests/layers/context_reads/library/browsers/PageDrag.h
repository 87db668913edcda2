/*
 * Allows a drop exactly when GetInstance() returns a controller.
 */
#pragma once

inline bool CanDrop() { return CFLJobController::GetInstance() != nullptr; }
