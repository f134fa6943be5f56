#include "platform/PartPresenter.h"

#ifndef __EMSCRIPTEN__
#include <epoxy/glx.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
PartPresenter::PartPresenter(bool) {}
void PartPresenter::Present(const PixelBox&) const {}
#else
PartPresenter::PartPresenter(bool x11) {
    // SDL may have made the context with EGL instead; GLX is asked only once it is known to be X11.
    if (!x11 || !glXGetCurrentContext()) return;
    Display* display = glXGetCurrentDisplay();
    available_ = display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void PartPresenter::Present(const PixelBox& part) const {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), part.x, part.y, part.width, part.height);
}
#endif

}  // namespace platform
