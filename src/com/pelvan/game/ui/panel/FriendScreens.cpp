/*
 * Files a factory under each friend and mail panel's class name, then registers two row kinds and
 * three resets with their own registries. Each factory ignores the arguments it is given and makes
 * a new panel per call, so no state passes from one opening to the next through here.
 */
#include "com/pelvan/game/ui/panel/FriendScreens.h"

#include <memory>

#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/MailFetch.h"
#include "com/pelvan/game/ui/panel/PanelSocialFriend.h"
#include "com/pelvan/game/ui/element/ItemSocialMail.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/panel/PanelSocialMail.h"
#include "com/pelvan/game/ui/panel/PanelSocialSearch.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void FriendScreens::register_() {
    using screen::PanelRegistry;
    // The key is the panel's own CLASS_NAME, so whoever opens the panel must ask for that same
    // constant.
    PanelRegistry::register_(PanelSocialFriend::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelSocialFriend>(); });
    PanelRegistry::register_(PanelSocialRequest::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelSocialRequest>(); });
    PanelRegistry::register_(PanelSocialSearch::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelSocialSearch>(); });
    PanelRegistry::register_(PanelSocialMail::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelSocialMail>(); });
    PanelRegistry::register_(PanelMail::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelMail>(); });
    element::ItemSocialFriend::registerRow();
    element::ItemSocialMail::registerRow();
    // These three resets are static calls that capture nothing, so they can run while no panel
    // exists. The FriendLists one matters because that class is static only and its state outlives
    // the screens that use it.
    global::LogoutResets::register_("mailbox hand-over", [] { PanelSocialMail::resetForTests(); });
    global::LogoutResets::register_("friend lists loader", [] { FriendLists::resetForTests(); });
    global::LogoutResets::register_("mailbox request", [] { MailFetch::resetForTests(); });
}

}  // namespace com::pelvan::game::ui::panel
