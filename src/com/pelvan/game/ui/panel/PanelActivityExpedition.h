#pragma once
// The expedition of the wild-area hub ("expedition"): a scene with a slowly turning halo, a pulsing
// send button in its middle, a strip of five hero slots, a hero portrait and an explanation box.
// Touching the strip opens the hero picker ("expedition_select"); the chosen heroes are the
// game-wide expedition selection (GlobalData's s_tempExpeditionArr and its two tables), which the
// picker changes and which this panel empties when it leaves. The send button asks first, then
// sends "user.expedition" with the chosen heroes.
//
// The reply writes the player record whether or not the panel is still shown: the sent heroes
// leave the hero table, the gained ones come in, the DN stones and the expedition value follow the
// reply where it holds them. Then, while the panel stands, the sent heroes fly into the send button
// (0.6 s) with the whole game untouchable, and the reward pop-up
// ("center_activity_expeditionaward") opens with the gained heroes. The game's touch lock taken
// for the flight goes to the reward pop-up, which gives it back as it builds; the panel gives it
// back itself when it leaves during the flight or when the pop-up does not open.
//
// PanelActivityExpeditionAward is that pop-up: the gained heroes as cards that open their details,
// and the stones gained on a yellow band.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"

namespace engine::display {
class Image;
class Quad;
class Sprite;
}  // namespace engine::display
namespace engine::events { class EnterFrameEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::ui::panel {

class PanelActivityExpedition : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExpedition";
    static constexpr const char* UPDATE_UI = "update_PanelActivityExpedition_ui";
    static constexpr const char* SCENE = "pic_expedition_bg_0";
    static constexpr const char* HALO = "pic_expedition_bg_1";
    static constexpr int SLOTS = 5;
    static constexpr double SLOT_STEP = 115;
    static constexpr double FLIGHT_TIME = 0.6;

    PanelActivityExpedition();
    ~PanelActivityExpedition() override;

    // ---- Fields ----
    std::shared_ptr<engine::display::Image> mImg_bg;
    std::shared_ptr<engine::display::Image> mImg_bg_clip;
    std::shared_ptr<element::ZAV_Button> mBtn_expedition;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<engine::display::Image> mImg_avatar;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::display::Quad> mQuad;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<engine::display::Sprite> mBoxShow;
    double mClip_rotation = 0;
    double mClip_scale = 0;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs();
    // (Re)builds the five slot cards from the selection.
    void setItemUIs();
    void onUPDATE_PANELACTIVITYEXPEDITION_UI(engine::events::Event* _event);
    // The halo turns one degree a frame; the button swells from 1 to 1.2 and back every 36 frames.
    void onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event);
    // A touch that begins on the strip opens the picker while the panel stands in the hub.
    void onTOUCH(engine::events::TouchEvent* _event);
    void onTRIGGERED_send(engine::events::Event* _event);
    // The confirmation's "ok": sends the selection.
    void gotoExpedition();
    // The flight of the sent heroes into the button; then the reward pop-up.
    void showExpedition(const platform::Value& _data);

    // The record part of the reply (`_sent`: the heroes of the request; the reply's echo wins when
    // it holds a list): the sent heroes leave "avatars", the gained heroes come in, "dn_stone" and
    // "attr_expedition" go under "attrs" when the reply holds them. Answers the stones gained (never
    // below 0; 0 without a new total) and empties the selection.
    static std::int32_t applyExpedition(const platform::Value& _re, const platform::Value& _sent);

    // The flight's lock on the game's touches, while it is this panel's (tests read it).
    const shape::TouchLock& flightLock() const noexcept { return mFlightLock; }

private:
    void onFlightLanded(const platform::Value& _gained);
    shape::TouchLock mFlightLock;
};

class PanelActivityExpeditionAward : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExpeditionAward";
    static constexpr double CARD_STEP = 105;
    // The stones the last expedition gained (never below 0); 0 again when the pop-up leaves.
    static inline double mDnStone = 0;

    explicit PanelActivityExpeditionAward(const platform::Value& _data);
    ~PanelActivityExpeditionAward() override;

    platform::Value data = platform::Value::null();
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<engine::display::Sprite> mBox_award;
    std::shared_ptr<engine::display::Sprite> mBox_result;
    std::shared_ptr<element::ZAV_Button> mBtn_close;
    // The stone line and its band (null without stones).
    std::shared_ptr<engine::display::Sprite> mStoneLine;
    std::shared_ptr<engine::display::Image> mStoneBand;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setAwardUIs(const platform::Value& _data);
    void delAwardUIs();
    void onTRIGGERED_awardClose(engine::events::Event* _event);

    // The expedition's flight lock handed over to the pop-up that shows its result: released as
    // the pop-up builds (or by the expedition panel when no pop-up took it).
    static shape::TouchLock& handedLock();
};

}  // namespace com::pelvan::game::ui::panel
