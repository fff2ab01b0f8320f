#pragma once
// The view of a fought tournament match ("center_pvp_elite_view"): team B's box above team A's,
// each with its zone and name on a title plate, its power and the hero cards of its starting
// team; the win marks on the winner's power row, the bet marker on the row of the player the
// reply names, and a replay button (disabled for a fight recorded before `reload_time`; its tap
// then explains with 32009).
//
// - The view reads the "user.get_combat_playback" reply the group screen handed over
//   (shape::viewReport()) once, when it is built. Its `combat` holds the fight record with the
//   match's details; the replay hands the battle scene {data: combat} ("stage_game",
//   "loadExtreme"), or the reply itself when it has no `combat`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::ui::panel {

class PanelPVPEliteView : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPEliteView";
    static constexpr int HEIGHT_9X9 = 230;
    static constexpr int WIDTH_9X9 = 560;

    PanelPVPEliteView();
    ~PanelPVPEliteView() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUI();
    void onTRIGGERED_btns(engine::events::Event* _event);
    static void reSend(const platform::Value& _re);

    // The y of the marker's row for the reply (0: no marker).
    int markerRow() const;

    // ---- Read by tests ----
    const std::shared_ptr<element::ZAV_Button>& replayButton() const noexcept { return battleView_btn; }
    std::string powerLine(char team) const;
    std::string nameLine(char team) const;
    std::string serverLine(char team) const;
    std::string markerText() const;
    // The win marks: the side picture's name and both marks' y.
    std::string winSide() const noexcept { return mWinSide; }
    double winRowY() const noexcept { return mWinY; }
    double powerY(char team) const;
    std::vector<double> cardXs(char team) const;

private:
    platform::Value re = platform::Value::null();
    std::shared_ptr<element::ZAV_Button> battleView_btn;
    std::shared_ptr<lattice::display::Scale9Image> team_B_bg, team_A_bg;
    std::shared_ptr<engine::display::Image> bet_title_A_bg, bet_title_B_bg;
    std::shared_ptr<engine::text::TextField> teamB_power_txt, teamA_power_txt, teamB_name_txt, teamA_name_txt,
        teamB_server_txt, teamA_server_txt, extreme_txt;
    std::vector<std::shared_ptr<module::avatar::Avatar>> _avatar_array;
    std::vector<std::shared_ptr<engine::display::Sprite>> _avatar_sprite_array;
    std::shared_ptr<engine::display::Sprite> _teamB_sprite, _teamA_sprite, _mSpr;
    std::string mWinSide;
    double mWinY = 0;
};

}  // namespace com::pelvan::game::ui::panel
