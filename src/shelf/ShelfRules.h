#pragma once

// When the shelf's columns move, read by the columns and by the solver's model of them.
struct ShelfRules {
    ShelfRules() = delete;

    // A column first looks at its front place this long after it was filled, then every poll.
    static constexpr double kFirstCheckSeconds = 1;
    static constexpr double kCheckSeconds = 0.1;
    // An advance glides the items one place forward for this long; then the back place is refilled.
    static constexpr float kGlideSeconds = 0.5f;
};
