#pragma once

// Something that wants to hear of changes of a subject.
class CFLAbstractObserver {
public:
    virtual ~CFLAbstractObserver() = default;
    virtual void OnNotify(int code) = 0;
};
