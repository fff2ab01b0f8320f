#pragma once
// What the exploration screens decide before they draw or send, as plain functions of the
// campaign's numbers, and what the exploration replies write into the player record.
//
// The campaign: stages 1 to M (`map_max` of the "explore" table), two nodes a stage (its battle,
// then its gift box), numbered 1 to 2M and laid out in pages of 14 from the bottom page up. S is
// the player's stage and F its "current_stage_finish" (1 once the stage's battle is won).

#include <cstdint>
#include <optional>
#include <string>

#include "com/pelvan/game/global/AdventureRules.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class ExplorationRules {
public:
    static constexpr int NODES_PER_PAGE = 14;

    // ---- The "explore" table and the record ----
    static const platform::Value& config();     // GlobalData::s_mConfig_simple["explore"]
    static int mapMax();                        // "map_max", 0 when missing
    static int stage();                         // the record's exploration stage, 1 when missing
    static int stageFinish();                   // its current_stage_finish, 0 when missing
    // The stage shown: the smaller of `map_max` and the whole-number stage.
    static int stageShown(const platform::Value& stageValue);

    // ---- Nodes ----
    enum class Kind { Battle, Gift };
    struct Node {
        int stage = 0;
        Kind kind = Kind::Battle;
        int page = 0;    // 1 is the bottom page
        int place = 0;   // 1 to 14, the position entry "explor_<place>"
    };
    static Node node(int n);
    static int nodeCount(int mapMax) { return 2 * mapMax; }
    static int pageCount(int mapMax);
    // The node's centre y on the map of `pages` pages of height `pageHeight`.
    static double centreY(int n, int pages, double pageHeight, double posY);
    // The node that is due: the battle of stage S while F is 0, its gift otherwise.
    static int dueNode(int S, int F) { return F == 0 ? 2 * S - 1 : 2 * S; }

    struct Look {
        bool tinted = false;   // 0x666666
        bool marker = false;   // a won battle or an opened gift
        bool opened = false;   // a gift node shows its opened picture
    };
    static Look look(int n, int S, int F);
    // The gift picture of a box kind (0 the first kind, anything else the second).
    static std::string giftPicture(bool opened, int boxKind);
    // The box kind of a stage: `box_kind` under the key stage - 1 (0 when missing).
    static int boxKind(const platform::Value& cfg, int stage);

    // ---- The view ----
    static bool hasFog(int S, int count) { return 2 * S <= count - 5; }
    struct Scroll {
        double position = 0;
        bool guide = true;                  // false once no node is due
        std::optional<double> fogY;         // where the fog goes (unset: it stays)
    };
    // Where the view goes for the due node T whose centre is at `nodeY`.
    static Scroll scrollTo(int T, int count, int pages, double pageHeight, double viewHeight, double nodeY);
    // A scroll position kept within the fog line (when there is a fog), the bottom and the top.
    static double clampScroll(double position, std::optional<double> fogY, double bottom);

    // ---- Map actions ----
    struct Action {
        enum What { Nothing, Opponent, Gift, Banner } what = Nothing;
        int stage = 0;   // the battle's stage (Opponent)
        int text = 0;    // the banner's text (Banner)
    };
    // What the node button of that name does ("battlename_<n>", "giftname_<n>").
    static Action nodeAction(const std::string& name, int S, int F);

    // The way a refresh goes (the core's rule, which the test gateway charges by too).
    using RefreshPath = global::AdventureRules::Refresh;
    static RefreshPath refreshPath(int freshNum, int S, int F, int refreshBuy, int refreshNum, double coin, int price);

    // ---- Prices ----
    // The next stage-modifier re-roll after `bought` re-rolls.
    static int rerollPrice(int bought, int freeTimes, const platform::Value& priceRule);
    // The next revive after `bought` revives.
    static int revivePrice(int bought, const platform::Value& priceRule);

    // ---- The stage modifier's arrow ----
    // Whether the modifier [attribute, side, value, kind] touches a hero of the groups `tl`.
    static bool modifierTouches(const platform::Value& mode, const platform::Value& tl);
    // The arrow picture of a bonus or a malus, and its rotation.
    static std::string arrowPicture(bool up) { return up ? "UI_equip_tag_0_0000" : "UI_equip_tag_0_0001"; }
    static double arrowRotation(bool up);

    // ---- The army pick ----
    static int leadershipLimit(double leadership, const platform::Value& rule);
    // 0 when the tap is taken, else the banner: 90551 (team full) before 10015 (leadership).
    static int pickRefusal(bool chosen, const platform::Value& teamMax, int selectNum, int limit, int powerAll, int cost);
    static int confirmationRows(int num) { return num / 5 + (num % 5 != 0 ? 1 : 0); }
    static int confirmationHeight(int rows) { return rows * 140 + 275; }
};

// The battle team of the team screen: hero ids by slot 0 to 2 ("cloneArray", the team being
// edited), the placed heroes by slot (GlobalData::s_exploration_team_avatar: {"id", "self_power"}
// or null) and, when the fight starts, the ids by slot (GlobalData::s_exploration_team_avtId_arr).
class ExplorationTeam {
public:
    static constexpr int SLOTS = 3;
    static platform::Value& cloneArray();

    // The team of the last fight: a copy of "combat_army", empty when it is missing or no list.
    static void startFrom(const platform::Value& combatArmy);
    // No hero placed (the ids of cloneArray stay).
    static void clearPlaced();
    static int placedCount();
    static bool isPlaced(const std::string& id);
    // The slot a hero goes to, or none when no slot 0 to 2 is free for it.
    static std::optional<int> slotFor(const std::string& id);
    // Places the hero at the slot (both lists) and answers the team's power.
    static void place(int slot, const std::string& id, std::int32_t power);
    // Takes the hero out; the slot it held, or none.
    static std::optional<int> takeOut(const std::string& id);
    static std::int64_t power();
    // Writes the ids by slot for the fight; whether any hero is placed.
    static bool writeIds();
    static void resetForTests();
};

// The record parts of the exploration replies: each reads its fields through the reply-field
// reader, so a missing or wrongly typed field changes nothing.
class ExplorationRecord {
public:
    // "user.exploration_start": the start reply kept whole, the army table (a copy whose entries
    // carry their keys as "id"), the stage, modifier and counters. Whether the reply names an army.
    static bool applyStart(const platform::Value& data);
    static void applyRefresh(const platform::Value& data);
    static void applyGift(const platform::Value& data);
    // "user.exploration_make_army": the army (entries with their keys as "id").
    static bool applyArmy(const platform::Value& data);
    static void applyBuyMode(const platform::Value& data);
    // "user.exploration_relive": the revived hero's entry; its current_hp, or none.
    static std::optional<double> applyRelive(const platform::Value& data);
    // A copy of the table whose heroes (ReplyRecords::heroes) carry their keys as "id".
    static platform::Value keyedCopy(const platform::Value& table);
};

}  // namespace com::pelvan::game::ui::panel
