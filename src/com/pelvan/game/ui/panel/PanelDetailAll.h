#pragma once
// The full hero detail pop-up ("panel_detailall"), opened from a hero's portrait in a team slot
// (the slot's hero in GlobalData::s_tempTeamSelect): the hero in full (type, stars, phase,
// picture, twelve stats, the two skills or the place the hero drops, the trained potential, love
// and destiny) and four buttons to the enhancement, the star-up, the fostering and the choice of
// another hero for the slot. A greyed button still answers, with the reason it is greyed.
//
// Leaving the stage it reports "panel_detailall_close" with {isGuide}: false only when it handed
// over to the enhancement, star-up or fostering screen. The fostering screen's closing
// ("update_avatar_foster") shows the hero again. Every listener on the bus is an owned
// subscription.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"
#include "platform/geom/Point.h"

namespace engine::display { class Image; class Quad; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class ScrollScreenForTxt; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_Scale9Button;
class ZAV_TextField;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelDetailAll : public screen::PanelCenterMainAvatar {
public:
    using Avatar = module::avatar::Avatar;
    static constexpr const char* CLASS_NAME = "PanelDetailAll";
    static constexpr const char* CLOSE_EVENT = "panel_detailall_close";

    PanelDetailAll();
    ~PanelDetailAll() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void UPDATE_AVATAR_FOSTER(engine::events::Event* e, const platform::Value& data);
    virtual void data(const platform::Value& value);
    // The content (the inherited refresh hook `update` is another operation).
    virtual void updateContent();
    virtual void maze_Touch(engine::events::TouchEvent* e);
    virtual void onTRIGGERED_btn(engine::events::Event* e);
    virtual void quadSkill_Touch(engine::events::TouchEvent* e);
    virtual void quadPith_Touch(engine::events::TouchEvent* e);
    virtual void onTRIGGERED_lock(engine::events::Event* e);
    virtual void rise_Triggered(engine::events::Event* e);
    virtual void up_Triggered(engine::events::Event* e);
    virtual void foster_Triggered(engine::events::Event* e);
    virtual void reset_Triggered(engine::events::Event* e);
    virtual void CHANGE_TEAM_MEMBER(engine::events::Event* e);
    virtual void onType(engine::events::TouchEvent* e);
    virtual void onTRIGGERED_love(engine::events::Event* e);

    // ---- Rules without the screen ----
    // The hero-list kinds 2, 3 and 4 (ids holding "A_2", "A_3" or "A_4"; "A_5"; "A_6"), else 0.
    static int kindOf(const std::string& id);
    static bool canFoster(const Avatar& hero);
    // The place of stat line `i` (0 to 11) in the stat grid.
    static platform::geom::Point statPlace(int i);
    // The battle and combat ids of a drop place: the part before the last "_" (none: "") and the
    // place itself.
    static std::pair<std::string, std::string> originIds(const std::string& origin);

    // ---- Fields ----
    platform::Value _data;
    std::shared_ptr<Avatar> _avatar;
    std::shared_ptr<engine::display::Image> _bg1;
    std::shared_ptr<lattice::display::Scale9Image> _bg2;
    std::shared_ptr<engine::display::Sprite> _uiMain, _euqipMain;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<lattice::display::Scale9Image> _iconBg;
    std::shared_ptr<element::ZAV_Scale9Button> _rise, _up, _reset, _foster;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mTxt_destiny;
    std::shared_ptr<engine::display::Sprite> mBox_P;
    int _contentWidth = 575;
    int _frameHeight = 0;
    std::shared_ptr<engine::display::Sprite> _bg1Spr;
    std::shared_ptr<element::ZAV_Button> _lockImg;
    bool _lock = false;
    std::shared_ptr<engine::display::Quad> _quadPith, _quadSkill1, _quadSkill2, _quadType, _quadFoster1;
    std::shared_ptr<element::ZAV_TextField> mFoster;
    bool _isGuide = true;
    // The hero picture and the morph badge of the last content build (children of _bg1Spr).
    std::shared_ptr<engine::display::DisplayObject> mRolePicture, mMorphBadge;

private:
    bool ownsAvatar = false;
    void handOver();
    void makeLockButton();
};

}  // namespace com::pelvan::game::ui::panel
