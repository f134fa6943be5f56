#pragma once
#include <cstdint>
#include <vector>

class LevelController;
class Customer;

// When each customer holding a waiting spot last came to stand on it, watched frame by frame. The
// game lets waiting customers ask the shelf in the order their waits began: the one who came last
// (back from the shelf, or new from the board) asks first, and of two who came in one frame, the one
// who set out first. A reading of the board alone cannot tell that order; this watch can.
class SpotArrivals {
public:
    // Called once a frame.
    void Watch(LevelController& game);
    // The order in which the holders of the spots ask the shelf, 0 first, for spots in board order
    // (free spots get 0). Holders this watch has not seen arrive keep the spots' order among them.
    std::vector<uint32_t> AskingOrder(LevelController& game) const;

private:
    struct Holder {
        const Customer* customer = nullptr;
        bool moving = true;
        uint64_t arrived = 0;    // frame it last came to stand on the spot
        uint64_t setOut = 0;     // frame its last walk began
    };
    const void* board_ = nullptr;
    uint64_t frame_ = 0;
    std::vector<Holder> holders_;  // per spot
};
