#pragma once

class CFLJobController;

// The controller while it holds a job, else null: the condition of most of
// the view's and the frame's update rules.
CFLJobController* ControllerWithJob(CFLJobController& controller);
