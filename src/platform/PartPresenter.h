#pragma once

namespace platform {

// A rectangle of the window's pixels, from the bottom-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Shows one part of the back buffer in the window, the rest of the window staying as last shown,
// where the GL driver offers that (GLX with MESA_copy_sub_buffer on an X11 desktop, as Mesa's
// software renderer does). Elsewhere frames are only shown whole, by a swap.
class PartPresenter {
public:
    // For the current context; x11: the window is on an X11 desktop.
    explicit PartPresenter(bool x11);
    bool available() const { return available_; }
    void Present(const PixelBox& part) const;

private:
    bool available_ = false;
};

}  // namespace platform
