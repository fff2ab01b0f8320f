#pragma once
// The VIP privileges pop-up ("center_shop_vip_info"): the privileges of a chosen VIP level beside
// those of the player's own level, each half with its badge and a scrolling text. The opener
// writes the chosen level into s_data before it opens the pop-up; s_data keeps its value for the
// next opening, and without one the VIP display cap is shown.
//
// The halves stand side by side while the player is above level 0 and below the cap and chose
// another level; otherwise the chosen level's half spans the frame alone (with the "your level"
// title while the player is above level 0).

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class Sprite; }

namespace com::pelvan::game::ui::panel {

class PanelInfoVIP : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelInfoVIP";
    static constexpr const char* PANEL_ID = "center_shop_vip_info";
    static inline std::optional<std::string> s_data;
    static void resetForTests() { s_data.reset(); }

    // One half's place and look.
    struct Half {
        bool empty = false;
        bool alone = false;
        int level = 0;
        double x = 0, width = 280, textWidth = 245;
        std::uint32_t color1 = 0xFFFFFF, color2 = 0xFFCC66;
        bool title = false;
    };
    // side 0 the player's level `lv`, side 1 the chosen `vipId`; `frameWidth` the frame's width.
    static Half half(int side, int lv, int vipId, int cap, double frameWidth);
    // The level shown on the right: s_data as a whole number, else the cap.
    static int chosenLevel();

    PanelInfoVIP();
    ~PanelInfoVIP() override;

    void initializeHandler(engine::events::Event* _event) override;
    virtual void onSetVIPInfo();
    virtual void setVIPInfoBox(engine::display::Sprite& _box, int _or, int _vipID);
    virtual void checkVIPUI(bool _vis);

    std::shared_ptr<engine::display::Sprite> mVIP_box, mVIP_l, mVIP_r;
};

}  // namespace com::pelvan::game::ui::panel
