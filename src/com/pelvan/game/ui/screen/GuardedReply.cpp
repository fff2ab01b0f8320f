/*
 * Exposes the owner's subscription flag as a weak pointer, so a pending reply does not keep it
 * alive.
 */
#include "com/pelvan/game/ui/screen/GuardedReply.h"

#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"

namespace com::pelvan::game::ui::screen {

std::weak_ptr<bool> replyLife(lattice::core::LatticeControl& owner) { return owner.subscriptions().liveFlag(); }

}  // namespace com::pelvan::game::ui::screen
