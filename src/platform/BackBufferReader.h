#pragma once
// Read-back shared by the hosts: copies a rectangle of a framebuffer's colour into a new bitmap,
// top row first. (x, y) is the rectangle's lower-left corner in GL's coordinates (rows bottom up).
// The context must be current; GL entry points are looked up through the given getter, so the
// same code serves an OpenGL ES 3 and a desktop core context.

#include <functional>
#include <memory>

namespace platform {

namespace display { class BitmapData; }

std::shared_ptr<display::BitmapData> readFramebuffer(unsigned framebuffer, int x, int y, int width, int height,
                                                     const std::function<void*(const char*)>& getProcAddress);

}  // namespace platform
