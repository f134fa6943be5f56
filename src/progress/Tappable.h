#pragma once

// Something that reacts when the pointer goes down on it.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual void OnTapped() = 0;
};
