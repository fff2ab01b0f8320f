#pragma once
// The game-wide touch lock. Nobody sets the root's (GlobalData::s_mGameClassObject) touchable flag
// by hand: a screen that must keep the player's fingers off the whole game while it animates holds
// a TouchLock, and the root is touchable exactly while no lock is held anywhere. A lock belongs to
// its owner: only the owner's lock object can release it, and it is released when the object goes
// (so a screen's tear-down always ends it, whatever order things end in).
//
//   shape::TouchLock mLock;            // member of the screen
//   mLock.take();                      // the slide-in starts
//   mLock.release();                   // the slide-in ended (or the screen leaves the stage)
//
// The busy overlay holds one too, so a veil that ends while a screen still animates no longer
// unlocks the game under it; and so does the root while a request waits for its reply (Game), so
// the reply to another request does not free the game during a screen's animation.

#include <cstddef>

namespace com::pelvan::game::ui::shape {

class TouchLock {
public:
    TouchLock() noexcept = default;
    TouchLock(const TouchLock&) = delete;
    TouchLock& operator=(const TouchLock&) = delete;
    TouchLock(TouchLock&& other) noexcept;
    TouchLock& operator=(TouchLock&& other) noexcept;
    ~TouchLock() { release(); }

    // Takes the lock (nothing happens when this object holds it already).
    void take();
    // Gives it back (nothing happens when this object holds none).
    void release() noexcept;
    bool held() const noexcept { return mHeld; }

    // Locks held in the whole game.
    static std::size_t heldCount() noexcept;
    // Sets the root's flag from the locks held: touchable exactly while none is held. Screens
    // that used to make the root touchable when they went call this instead.
    static void settle() noexcept;

private:
    bool mHeld = false;
};

}  // namespace com::pelvan::game::ui::shape
