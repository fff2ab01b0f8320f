#pragma once
// The page of one knockout match ("center_pvp_elite_bet" on the pop-up layer, "center_pvp_elitebet"
// on the centre layer): side A above, side B below, each with its zone and name on a ribbon, its
// tournament team as hero cards, the team's power with the popularity bonus, the popularity and
// the flower score, and its buttons: fans, bet (flowers once the player has bet) and, on the
// player's own side, change team with its coin price.
//
// - The page builds from GlobalData's MatchRecord (the last "user.get_battle_users" reply) and the
//   tournament record. Bets and flowers are allowed in the current match's bet window, team
//   changes in its team window (shape::extreme); the buttons' states are set when built and every
//   tap checks the window again.
// - Bus events (owned subscriptions): "update_betui" renames the third buttons,
//   "update_PanelPVPFlower" rebuilds them and both hero rows, "update_PanelPVPEliteBet" the page.
// - A tap on a hero hands the rival view that side's {data, name, lv}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelPVPEliteBet : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPEliteBet";
    static constexpr int WIDTH_9X9 = 560;
    static constexpr int HEIGHT_9X9 = 285;
    static constexpr double constX1[3] = {80, 255, 430};
    static constexpr double constX2[3] = {160, 255, 350};
    static constexpr const char* FANS_A = "fansa";
    static constexpr const char* BET_A = "beta";
    static constexpr const char* FLW_A = "flwa";
    static constexpr const char* CHANGE_TEAMA = "change_teama";
    static constexpr const char* FANS_B = "fansb";
    static constexpr const char* BET_B = "betb";
    static constexpr const char* FLW_B = "flwb";
    static constexpr const char* CHANGE_TEAMB = "change_teamb";

    // Whether the player has placed a tournament bet (the record has a `gamble` entry).
    static inline bool isbet = false;

    PanelPVPEliteBet();
    ~PanelPVPEliteBet() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void setUI();
    void updateBtn();
    void onUPDATE_FLOWER();
    void onUPDATE_PANELPVPELITEBET();
    void clear() override;
    void clearAvtArray();

    // The action of a button by its name (what a tap on it does).
    void butClickHandler(engine::events::Event* _e);
    void clickNamed(const std::string& name);
    // "betflw" or "teams": whether that window of the current match is open now.
    static bool checkTime(const std::string& _time);
    void gotoChangeTeam();

    static std::int32_t countMoods(std::int32_t _p);
    static std::int32_t countPowerByAvatar(module::avatar::Avatar& _avatar, std::int32_t _p, std::int32_t i);

    // ---- Read by tests ----
    element::ZAV_Scale9Button* button(const std::string& name) const;
    // The power, popularity and flower lines of side 0 (A) or 1 (B).
    std::string powerLine(int side) const;
    std::string moodsLine(int side) const;
    std::string flowerLine(int side) const;
    std::string serverLine(int side) const;
    std::string nameLine(int side) const;
    // The x of each hero card of a side, in order.
    std::vector<double> cardXs(int side) const;
    bool changeTeamShown(int side) const;
    const std::vector<std::shared_ptr<module::avatar::Avatar>>& heroes() const noexcept { return _avatar_array; }
    // A tap on the side's first hero card.
    void tapHero(int side);

private:
    struct Side {
        std::shared_ptr<lattice::display::Scale9Image> frame;
        std::shared_ptr<engine::display::Image> ribbon;
        std::shared_ptr<element::ZAV_Scale9Button> fans, change, bet;
        std::shared_ptr<engine::display::Image> coin;
        std::shared_ptr<engine::text::TextField> price, power, flower, moods, server, name;
        std::shared_ptr<engine::display::Sprite> team;
        std::vector<std::shared_ptr<engine::display::Sprite>> cards;
        platform::Value data = platform::Value::null();
        bool own = false;
    };
    void buildSide(int k, bool betOpen, bool teamOpen);
    std::shared_ptr<element::ZAV_Scale9Button> makeBetButton(int k);
    void buildHeroes(int k);
    void heroTouch(int k, engine::events::TouchEvent* _event);
    void openRival(int k);
    void readOwnSides();

    platform::Value user_team = platform::Value::newArray();
    Side mSides[2];
    std::vector<std::shared_ptr<module::avatar::Avatar>> _avatar_array;
    std::vector<std::shared_ptr<engine::display::Sprite>> _avatar_sprite_array;
};

}  // namespace com::pelvan::game::ui::panel
