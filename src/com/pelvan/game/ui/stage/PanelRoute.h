#pragma once
// The screen router's table: for every panel id, in the order the router tests them, the slot
// (the router's field) that holds its panel, the panel class, the layer it goes on, how its
// constructor arguments are made from the request's data, and the extra steps the router runs
// around making and placing it.
//
// Two ids share a slot ("center_better" and "center_social_main_avatar"); the home screen
// ("center_main", also shown for the empty id) is made once by the router and only placed again.
// "center_boss" has no branch: asking for it only runs the router's common steps.

#include <string>
#include <vector>

namespace com::pelvan::game::ui::stage {

struct PanelRoute {
    // Where the panel goes: the centre layer (a screen), the pop-up layer, or nowhere (no branch).
    enum class Layer { None, Centre, Pop };
    // How the constructor arguments are made from the request's data.
    enum class Args {
        None,            // no arguments
        Home,            // the home screen: made once by the router
        Data,            // the data as it is
        DetailAvatar,    // the data's "data", and its "isLock" as a boolean
        TeamName,        // "team" when the data is null or undefined, else the data as a string
        TeamListType,    // "show_type_team" when the data is null or undefined, else the data as a string
        DNTeamDefaults,  // null and true
    };

    struct Step {
        enum class Kind {
            Subscribe,     // the router's refresh handler listens for `text` on the event bus
            SetName,       // the panel's name becomes `text`
            FightMode,     // the fight mode becomes `number`
            NoFriendOff,   // the formation screen may pick no friend: GlobalData::s_isNoFriendToPVE = false
            GuideStep,     // the running tutorial advances (`text`: its guide type, empty for any)
            Update,        // the panel's update
            DelMail,       // the mail holder is torn down
            ShowToolBar,   // the channel's tool bar is shown
            TeamSet,       // unless _isF: "update_center_main_teamset" on the event bus
            GuideIfNamed,  // tutorial step, only when the id was asked for by name (not the empty id)
        };
        Kind kind;
        std::string text;
        int number = 0;
    };

    // Flags.
    static constexpr unsigned ClearListFirst = 1;     // the slot's panel clears its list before it is torn down
    static constexpr unsigned SkipInForcedGuide = 2;  // no branch while the forced tutorial runs

    std::string id;
    std::string slot;
    std::string className;
    Layer layer = Layer::None;
    Args args = Args::None;
    std::vector<Step> first;   // before the slot's panel is torn down
    std::vector<Step> before;  // after the panel is made, before it is placed
    std::vector<Step> after;   // after it is placed
    unsigned flags = 0;

    bool hasBranch() const noexcept { return layer != Layer::None; }

    // The table, in the router's order (96 ids).
    static const std::vector<PanelRoute>& table();
    // The route of the id (exact match), or null.
    static const PanelRoute* find(const std::string& id);
    // The id the empty id stands for.
    static constexpr const char* HOME_ID = "center_main";
};

}  // namespace com::pelvan::game::ui::stage
