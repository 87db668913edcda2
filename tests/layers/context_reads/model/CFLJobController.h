/*
 * Holds one shared controller pointer, null at first, which both getters return unchanged.
 */
#pragma once

class CFLJobController {
public:
    static CFLJobController* GetInstance() { return instance_; }
    static CFLJobController* GetExistingInstance() { return instance_; }

private:
    static inline CFLJobController* instance_ = nullptr;
};
