// Handed the controller by whoever opens it.
Given::Given(CFLJobController& controller) : controller_(controller) {}
