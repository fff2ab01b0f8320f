/*
 * Counts the held locks in one static number and derives the root's touchable flag from it after
 * each take and release.
 */
#include "com/pelvan/game/ui/shape/TouchLock.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::shape {

namespace {
std::size_t s_held = 0;
}  // namespace

// Moving hands the hold over without changing the count; clearing the source keeps its destructor
// from releasing it again.
TouchLock::TouchLock(TouchLock&& other) noexcept : mHeld(other.mHeld) { other.mHeld = false; }

TouchLock& TouchLock::operator=(TouchLock&& other) noexcept {
    if (this != &other) {
        // Gives up this object's own hold first: if both sides held, the count goes from 2 to 1,
        // matching the one lock left.
        release();
        mHeld = other.mHeld;
        other.mHeld = false;
    }
    return *this;
}

void TouchLock::take() {
    if (mHeld) return;
    mHeld = true;
    ++s_held;
    settle();
}

void TouchLock::release() noexcept {
    if (!mHeld) return;
    mHeld = false;
    if (s_held > 0) --s_held;
    settle();
}

std::size_t TouchLock::heldCount() noexcept { return s_held; }

void TouchLock::settle() noexcept {
    // Without a root only the count is kept; a later settle() applies it.
    if (const auto& root = global::GlobalData::s_mGameClassObject) root->setTouchable(s_held == 0);
}

}  // namespace com::pelvan::game::ui::shape
