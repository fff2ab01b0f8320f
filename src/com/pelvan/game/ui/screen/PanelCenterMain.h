#pragma once
// The home screen ("center_main"): over the home background the team strip with the DN-team
// button, the broadcast ticker, the five feature buttons placed by the uiPosition entries (draw
// and shop, heroes, equipment, science, soul shop), the event and friends buttons, the mail
// button, the floating sign over the draw-and-shop button and the badges of what waits for the
// player.
//
// Made once and kept by the router: its tree is built on the first arrival and only refreshed
// afterwards (update). The sign's bobbing, the strip's tick and the "panelbosstime" free-draw
// check run only while it is shown. Its bus listeners live as long as the instance; they end in
// clearByManual and with the instance.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/events/Subscription.h"

namespace engine::filters { class ColorMatrixFilter; }
namespace com::pelvan::game::ui::element { class ZAV_TeamSet; }
namespace com::pelvan::game::ui::panel { class PanelRollInfo; }

namespace com::pelvan::game::ui::screen {

class PanelCenterMain : public PanelBase {
public:
    static constexpr const char* TICK_NAME = "panelbosstime";
    static constexpr const char* BG_HOME = "png_bg_center_main_";
    static constexpr const char* BG_UI = "png_bg_ui";

    PanelCenterMain();
    ~PanelCenterMain() override;

    // ---- Fields ----
    std::shared_ptr<element::ZAV_TeamSet> mPanelTeamSet;
    std::shared_ptr<engine::display::Sprite> mBox_btns;
    std::shared_ptr<engine::display::Image> mEditBg;
    std::shared_ptr<element::ZAV_Button> mEdit;
    std::shared_ptr<element::ZAV_Button> mBtn_casino, mBtn_avatar, mBtn_equip, mBtn_science, mBtn_no;
    std::shared_ptr<element::ZAV_Button> mBtn_award, mBtn_friend, mBtn_mail;
    std::shared_ptr<engine::display::Image> mTxt_casino, mTxt_avatar, mTxt_equip, mTxt_science, mTxt_no;
    std::shared_ptr<engine::display::Image> mImg_equip, mImg_no;
    platform::geom::Rectangle mRec_bg;
    std::shared_ptr<panel::PanelRollInfo> mPanelRollInfo;
    std::shared_ptr<engine::display::Sprite> _pop;
    std::shared_ptr<engine::display::Sprite> mAwardIcon, mFriendIcon, mMailIcon, mGetSoulIcon, mTag_b;
    std::int32_t _reqNum = 0;
    std::shared_ptr<engine::display::Image> mClip_casino;
    double mClip_casino_timer = 0;
    double mClip_casino_Y = 0;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void dispose() override;

    void button_triggeredHandler(engine::events::Event* event);
    void onMainEvent(engine::events::Event* event);
    void clearByManual();
    static platform::Value getConstProperty(const std::string& uiName, const std::string& property);
    const std::shared_ptr<panel::PanelRollInfo>& getRoll() const noexcept { return mPanelRollInfo; }
    void onENTER_FRAME_tag(engine::events::Event* event);
    void awardIcon();

    // ---- Badges ----
    void getSoulIcon(bool b);
    void friendIcon();
    void mailIcon(bool b);
    void UPDATE_MAIL_TAG(engine::events::Event* e);
    void reService(const platform::Value& _re);
    void reServiceMsg(const platform::Value& _re);
    void checkBoosTag();
    void time_Tick(int value);
    void showRewardList();
    // Opens the event hub on the activity ("" for the first open one).
    static void gotoOpenActivityPanel(const std::string& _activityID);

    // ---- Rules ----
    // Whether the mail list holds a message not read (a status other than 1).
    static bool hasUnreadMail(const platform::Value& giftMsg);
    // Whether a free hero draw is due.
    static bool freeDrawDue();
    // The module-tutorial arrow {x, y, yOffset} for a due module tutorial; null for none.
    static platform::Value moduleArrow(const std::string& guideType, std::int32_t teamSize);
    // The DN team's level (element 2 of entry "1" of the "dn" table).
    static double dnLevel();

    // The home screen the game keeps, or null.
    static PanelCenterMain* current();

private:
    std::shared_ptr<element::ZAV_Button> featureButton(const std::string& key);
    std::shared_ptr<engine::display::Image> label(int index);
    void placeGated();
    void ensureBackdrop(std::shared_ptr<engine::display::Image>& field, const char* texture);
    static std::shared_ptr<engine::display::Sprite> badge(int count);
    static void drop(std::shared_ptr<engine::display::Sprite>& badgeField);

    std::shared_ptr<engine::filters::ColorMatrixFilter> mGrey;
    engine::events::Subscription mBossTick;
    bool mFrameListening = false;
    // The bus listeners of the instance's whole life (not ended when it leaves the stage).
    engine::events::Subscriptions mLife;
};

}  // namespace com::pelvan::game::ui::screen
