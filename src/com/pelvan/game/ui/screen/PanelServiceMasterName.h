#pragma once
// The new-character screen ("service_masterName", on the sign-in layer): the starting heroes of
// the configuration ("initialize_avatar") as a row of tiles (ItemInitAvatar), the chosen one
// (GlobalData::s_mInitAvatarID, picked at random when the screen is built) presented at large with
// its name, introduction text ("initialize_info"), voice, an appearance effect and a slide-in of
// the information box, and a next button that opens the naming pop-up.
//
// Heroes are shown as animated clips (their "_MC" frames, 15 a second) when the client
// configuration's "new_user_avatar_clip" is above 0, else as still pictures; a hero without clip
// frames shows its still picture. With no hero offered ("initialize_avatar" absent, empty or no
// list) the screen shows no hero (one log line) and its next button does nothing.
//
// One instance serves the whole run: it builds once, on its first arrival on the stage, and tears
// its tree down when it leaves the stage.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class MovieClip; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

class PanelServiceMasterName : public PanelBase {
public:
    static constexpr const char* BTN_NAME_NEXT = "btn_name_next";
    // The naming pop-up's class.
    static constexpr const char* SELECT_NAME_CLASS = "PanelPopSelectName";

    PanelServiceMasterName();
    ~PanelServiceMasterName() override;

    // ---- Fields ----
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_next;
    // The information box at the bottom (frame, strip, name, ornaments, introduction): it slides in.
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<engine::text::TextField> mTxt_name;
    std::shared_ptr<engine::display::MovieClip> mMc_avatar;
    std::shared_ptr<engine::display::Image> mImg_avatar;
    // The appearance effect under the hero.
    std::shared_ptr<engine::display::MovieClip> mMc;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::text::TextField> mTxt_selectHero;
    std::shared_ptr<engine::display::Image> mTopBg_L;
    std::shared_ptr<engine::display::Image> mTopBg_R;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- Own operations ----
    // Presents the hero GlobalData::s_mInitAvatarID names (the tiles call it after a change).
    virtual void updateEx();
    // Replaces the previous hero's presentation by the chosen one's.
    virtual void setUIAvatar();
    // The next button: a new naming pop-up on the pop-up layer.
    virtual void onTRIGGERED(engine::events::Event* _event);

    // The offered hero ids of the configuration; null when there is none (absent, empty, no list).
    static platform::Value offeredHeroes();

private:
    void stopPresentation();
};

}  // namespace com::pelvan::game::ui::screen
