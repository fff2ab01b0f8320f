#pragma once
// The pop-up of one equipment fragment set ("center_pvp_chip_info"): the equipment's picture, name
// and stars, the effect and timing of its skill-book skill, and one cell (ItemFragmentChild) per
// piece with how many of it the player holds. Opened with {"id": the equipment template id,
// "data_base": the count held of each piece}; a new pop-up for every opening, built once when it
// first reaches the stage, closed by its frame's close button. Nothing is sent to the server.
//
// Chosen where the openers leave it open: counts that are no list are read from the player's own
// set map (a set the player has no entry for shows the id's pieces at zero); an equipment without
// a skill-book skill shows no skill tag and no skill texts; a skill whose table row has no effect
// text shows its name in its place.
#include <memory>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::module::equip { class Equip; }

namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_StarLevel; }

namespace com::pelvan::game::ui::panel {

class PanelInfoChip : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelInfoChip";

    explicit PanelInfoChip(const platform::Value& value);
    ~PanelInfoChip() override;

    void initializeHandler(engine::events::Event* _event) override;
    virtual void setFragment_child();

    // The piece counts the pop-up lays out: the opener's list, else the player's stored list of
    // the id, else as many zeros as the id has pieces.
    static platform::Value pieceCounts(const platform::Value& data);
    // Where the piece grid stands on a frame of that width for n pieces.
    static double gridX(double frameWidth, std::size_t n);

    // Read by tests.
    const std::shared_ptr<engine::display::Sprite>& pieces() const noexcept { return mBox_child_item; }
    const std::shared_ptr<element::ZAV_StarLevel>& stars() const noexcept { return mStars; }
    const std::shared_ptr<engine::text::TextField>& starText() const noexcept { return _tLv; }
    const std::shared_ptr<engine::text::TextField>& effectText() const noexcept { return _tInfo_2; }
    const std::shared_ptr<element::ZAV_Button>& skillTag() const noexcept { return skillImg; }

private:
    platform::Value _data;
    std::shared_ptr<engine::display::Image> _equipUI;
    std::shared_ptr<engine::text::TextField> _tName;
    std::shared_ptr<engine::text::TextField> _tLv;
    std::shared_ptr<engine::text::TextField> _tInfo_2;
    std::shared_ptr<engine::text::TextField> _tDesc;
    std::shared_ptr<engine::text::TextField> _tName_shipin;
    std::shared_ptr<module::equip::Equip> _equip;
    std::shared_ptr<element::ZAV_Button> skillImg;
    std::shared_ptr<element::ZAV_StarLevel> mStars;
    std::shared_ptr<engine::display::Sprite> mBox_child_item;
    std::shared_ptr<lattice::display::Scale9Image> mBg_img;
    std::shared_ptr<engine::display::Image> mBg_bg_equip;
};

}  // namespace com::pelvan::game::ui::panel
