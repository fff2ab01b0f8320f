#pragma once
// The exploration map ("exploration_select_game"): the campaign as a tall picture map climbing
// from the bottom page up, two nodes a stage (its battle, then its gift box), the due node under
// the pointing guide, the fog over the far part of the map and the refresh bar.
//
// A due battle asks for its opponent ("user.exploration_opponent") and opens the team screen;
// a due gift claims the stage's gift ("user.exploration_get_reward"), which opens its box on the
// map and moves the guide on; the refresh bar starts the campaign over ("user.exploration_refresh")
// after its question, free while refreshes without a price are left and for coins after.

#include <memory>
#include <optional>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::text { class TextField; }
namespace engine::animation { class Tween; }
namespace lattice::controls { class ScrollContainer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelActivityExplorationMap : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExplorationMap";
    static constexpr const char* FRESH_BTN_NAME = "fresh_btn_name";
    static constexpr const char* BATTLE_NAME = "battlename_";
    static constexpr const char* GIFT_NAME = "giftname_";
    static constexpr int _constNum = 14;

    PanelActivityExplorationMap();
    ~PanelActivityExplorationMap() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void setUI();
    void scrollFun(engine::events::Event* _event);
    void updateMapPos();
    void updateGuidePos();
    std::shared_ptr<engine::display::Sprite> createGuideSpr();

    // ---- Actions ----
    void onTRIGGERED(engine::events::Event* _event);
    void freeFresh();
    void gotofreefresh();
    void _refun(const platform::Value& _re);
    void onTRIGGERED_btn(engine::events::Event* _event);
    // Acts on the node button of that name (the node buttons' listener reads the name).
    void pressNode(const std::string& name);
    // Acts as the refresh button does.
    void pressRefresh();
    void reback(const platform::Value& _re);

    // The node's centre on the map (read by tests).
    std::optional<std::pair<double, double>> nodeCentre(int n) const;

    int freshNum = 0;
    int _cfgNum = 0;
    int _count = 0;
    int _mapNum = 0;
    double pageHeight = 0;
    std::shared_ptr<lattice::controls::ScrollContainer> mScrollMap;
    std::shared_ptr<engine::display::Image> mBg;
    std::shared_ptr<engine::display::Sprite> mFresh_spr;
    std::shared_ptr<engine::text::TextField> mFresh_txt;
    std::shared_ptr<element::ZAV_Scale9Button> mFresh_btn;
    std::vector<std::shared_ptr<engine::display::Image>> mMap_arr;
    std::vector<std::shared_ptr<element::ZAV_Button>> mBtn_arr;
    std::vector<std::shared_ptr<engine::display::Image>> mPart_arr;
    // The markers by node (null where a node has none; read by tests).
    std::vector<std::shared_ptr<engine::display::Sprite>> mSign_arr;
    std::shared_ptr<engine::animation::Tween> _tween, _tween1;
    std::shared_ptr<engine::display::Image> m_clickImg, m_arrowheadImg;
    std::shared_ptr<engine::display::Sprite> mGuideSpr;
    std::shared_ptr<engine::display::Sprite> _sp;
    std::shared_ptr<engine::display::Image> mWarFog;

private:
    void showGiftOpened(int newStage);
    std::shared_ptr<engine::display::Sprite> makeSign(bool isgift);
    double viewHeight() const;
};

}  // namespace com::pelvan::game::ui::panel
