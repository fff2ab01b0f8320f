/*
 * Hands out the display handles through one program-wide pointer, falling back on a plain
 * DisplayHandles that does nothing while the pointer is null. Since install can change the pointer
 * at any time, callers should ask get again rather than keep its answer.
 */
#include "com/pelvan/game/global/DisplayHandles.h"

#include "engine/display/DisplayObject.h"

namespace com::pelvan::game::global {

namespace {

// A function-local static, so it is ready even for a call made while other statics are being
// built.
DisplayHandles*& installedHandles() {
    static DisplayHandles* handles = nullptr;
    return handles;
}

}  // namespace

DisplayHandles::~DisplayHandles() = default;

DisplayHandles& DisplayHandles::get() {
    static DisplayHandles bare;
    DisplayHandles* handles = installedHandles();
    return handles ? *handles : bare;
}

void DisplayHandles::install(DisplayHandles* handles) { installedHandles() = handles; }

bool DisplayHandles::installed() { return installedHandles() != nullptr; }

// The bare handles: no picture, no dialog.
DisplayHandles::Picture DisplayHandles::heroCard(const std::string&) { return nullptr; }
DisplayHandles::Picture DisplayHandles::fragmentPicture(const std::string&, int) { return nullptr; }
DisplayHandles::Picture DisplayHandles::lastPopUp() { return nullptr; }
void DisplayHandles::dropPopUp(const engine::display::DisplayObject*) {}

}  // namespace com::pelvan::game::global
