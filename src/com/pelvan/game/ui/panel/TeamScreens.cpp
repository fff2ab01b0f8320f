/*
 * Fills three registries for the team screens: panel factories keyed by class name, row classes,
 * and a reset to run at logout. Nothing is built here; each factory makes a new panel when the
 * registry calls it. Two factories read a display type from the router's arguments, while the
 * other two ignore them.
 */
#include "com/pelvan/game/ui/panel/TeamScreens.h"

#include <memory>

#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/ItemAvatarForTeam.h"
#include "com/pelvan/game/ui/element/ItemEditTeam.h"
#include "com/pelvan/game/ui/panel/PanelEditTeam.h"
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfo.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfoPVP.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

namespace {

// The router's first argument as text, or `fallback`.
std::string firstText(const platform::Value& args, const char* fallback) {
    const platform::Value& first = args.isArray() && args.length() > 0 ? args[std::size_t{0}] : platform::Value::undefined();
    // Null and undefined take the fallback, as does an argument value that is no array or is
    // empty. An empty string is not nullish, so it is passed on instead of the fallback.
    return first.isNullish() ? std::string(fallback) : first.toString();
}

}  // namespace

void TeamScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelTeamListInfo::CLASS_NAME, [](const platform::Value& args) {
        return std::make_shared<PanelTeamListInfo>(firstText(args, PanelTeamListInfo::SHOW_TYPE_TEAM));
    });
    // Opened without an argument, the hero choice gets FUN_TYPE_TEAM, just as the pager above gets
    // SHOW_TYPE_TEAM.
    PanelRegistry::register_(PanelTeamAvatar::CLASS_NAME, [](const platform::Value& args) {
        return std::make_shared<PanelTeamAvatar>(firstText(args, PanelTeamAvatar::FUN_TYPE_TEAM));
    });
    PanelRegistry::register_(PanelEditTeam::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEditTeam>(); });
    PanelRegistry::register_(PanelTeamListInfoPVP::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelTeamListInfoPVP>(); });
    element::ItemAvatarForTeam::registerRow();
    element::ItemEditTeam::registerRow();
    // The hero choice opens on its first tab after a new login.
    global::LogoutResets::register_(PanelTeamAvatar::LOGOUT_RESET, [] { PanelTeamAvatar::s_tabBarSelectedIndex = 0; });
}

}  // namespace com::pelvan::game::ui::panel
