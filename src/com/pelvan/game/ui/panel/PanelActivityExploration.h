#pragma once
// The exploration's entry page, hosted by the wild-area hub under its "exploration" tab: the
// campaign's picture, the stage reached, the refreshes left, the rules link and the enter button.
// Enter asks for the campaign ("user.exploration_start"); its reply keeps the campaign in the
// exploration state and opens the army pick (no army yet) or the map. After an exploration fight
// the page, built again, enters by itself 0.1 s later.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; class ZAV_IconText; }

namespace com::pelvan::game::ui::panel {

class PanelActivityExploration : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExploration";
    static constexpr const char* _BTN_IN = "mbtn_in";

    PanelActivityExploration();
    ~PanelActivityExploration() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void setUIs();
    // The enter action (also run with no event after a fight).
    void onTRIGGERED_btn(engine::events::Event* _event);
    // The start reply's screen part: the lines again and the next screen.
    void backFun(const platform::Value& _re, bool hasArmy);
    // Listener of both exploration events.
    void freshCountFun(engine::events::Event* e);

    std::shared_ptr<engine::display::Image> mBg;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_In;
    std::shared_ptr<lattice::display::Scale9Image> mInfo_bg;
    std::shared_ptr<element::ZAV_IconText> mSchedule_spr;
    std::shared_ptr<engine::text::TextField> mFresh_num;
    std::shared_ptr<engine::display::Sprite> _spRule;

private:
    void onPith(engine::events::Event* _event);
};

}  // namespace com::pelvan::game::ui::panel
