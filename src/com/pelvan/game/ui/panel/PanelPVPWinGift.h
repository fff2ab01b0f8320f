#pragma once
// The tournament winner's rewards ("panel_pvpwingift", a pop-up opened from the group screen's
// award picture): one row (ItemPVPWinGift) per reward of the `battle_gift` entry whose key's round
// is 1, and a close button. Nothing is sent; without such an entry the list stays empty.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelPVPWinGift : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPWinGift";
    static constexpr const char* PANEL_ID = "panel_pvpwingift";
    static constexpr const char* UI_BG = "UI_bg_vip_buy_1_0000";

    PanelPVPWinGift();
    ~PanelPVPWinGift() override;

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void close_triggered(engine::events::Event* e);

    // The winner's entry of a `battle_gift` table (the last key whose part before "_" is "1"), null
    // without one.
    static platform::Value winnerGift(const platform::Value& battleGift);
    // A row's index: the number before the key's first "_" (the key less its last character when
    // it has no "_"), 0 when that is no number.
    static std::int32_t rowIndex(const std::string& key);
    // The rows of the winner's entry, by index.
    static platform::Value winnerRows(const platform::Value& battleGift);

    const platform::Value& rows() const noexcept { return mRows; }

private:
    std::shared_ptr<engine::display::Image> _bg;
    platform::Value _data = platform::Value::null();
    std::shared_ptr<element::ZAV_Scale9Button> _close;
    platform::Value mRows = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
