#pragma once

// Something that reacts when the pointer goes down on it.
class ITouch {
public:
    virtual ~ITouch() = default;
    virtual void ITouch_Down() = 0;
};
