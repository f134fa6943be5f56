#pragma once
// The OpenGL the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES
// 3.0 (WebGL 2) in the browser. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }  // ES has the float form only
#else
#include <epoxy/gl.h>
#endif
