/*
 * Builds and refreshes the home screen: feature buttons laid over the background picture, the team
 * strip, and small badges for pending things. initializeHandler() creates the parts once; update()
 * then places them and renews what depends on the player's level and data, and does nothing before
 * that build. A button's name links its layout entry, its place in update() and its branch in
 * button_triggeredHandler(). Leaving the stage stops the tick and the sway of the casino sign, and
 * update() starts the tick again; dispose() and clearByManual() also end the event subscriptions.
 */
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/panel/MailFetch.h"
#include "com/pelvan/game/ui/screen/PanelCenterSoul.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/panel/PanelSocialMail.h"
#include "com/pelvan/game/ui/screen/ActivityWindows.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"

namespace com::pelvan::game::ui::screen {

using element::ZAV_Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

// Non-owning pointer to the panel built or refreshed last. The destructor, dispose() and
// clearByManual() reset it only if it still points to the panel being torn down, so an old panel
// cannot wipe out a newer one.
PanelCenterMain* s_current = nullptr;

void show(const std::string& id, const Value& data = Value::null()) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, false, data, false);
}

void setBackground(const std::string& name) {
    if (const auto& game = GlobalData::s_mGameClassObject) game->setBgImg(name);
}

void popLocked(int textId, int level, const char* picture) {
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(textId), level), false, picture);
}

// Counts the filled places of the first team; null and empty strings are free places. ["A_1", "",
// null, "A_2"] gives 2, and a team that is not an array gives 0.
std::int32_t teamSize() {
    const Value& team = GlobalData::s_userData()["team"][std::size_t{0}];
    std::int32_t n = 0;
    for (std::size_t i = 0; team.isArray() && i < team.length(); ++i) {
        const Value& slot = team[i];
        if (!slot.isNullish() && !(slot.isString() && slot.asString().empty())) ++n;
    }
    return n;
}

}  // namespace

PanelCenterMain::PanelCenterMain() = default;

PanelCenterMain::~PanelCenterMain() {
    mLife.clear();
    if (s_current == this) s_current = nullptr;
}

PanelCenterMain* PanelCenterMain::current() { return s_current; }

// Answers null when the layout has no entry of that name and a default Value for a property it
// does not know. "pos" is cut to whole numbers, so a posX of 12.7 becomes 12.
Value PanelCenterMain::getConstProperty(const std::string& uiName, const std::string& property) {
    const auto& config = manager::ConfigManager::getInstance();
    if (!config.uiPos().has(uiName)) return Value::null();
    const Value entry = config.getUIPos(uiName);
    if (property == "width") return entry["width"];
    if (property == "height") return entry["height"];
    if (property == "pos")
        return Value::newObject({{"x", platform::ToInt32(platform::ToNumber(entry["posX"]))},
                                 {"y", platform::ToInt32(platform::ToNumber(entry["posY"]))}});
    return Value();
}

// Creates a button without a position; update() sets that once the background's place is known.
// The key becomes the button's name, so it must match both the layout entry and the branch in
// button_triggeredHandler().
std::shared_ptr<ZAV_Button> PanelCenterMain::featureButton(const std::string& key) {
    auto button = std::make_shared<ZAV_Button>("", "UI_btn_mainFun0000", false, false);
    button->setName(key);
    const double w = platform::ToNumber(getConstProperty(key, "width"));
    const double h = platform::ToNumber(getConstProperty(key, "height"));
    // A size that is not a number becomes 0 here, as NaN would otherwise spread into every
    // position computed from the button's width or height.
    button->setWidth(std::isnan(w) ? 0 : w);
    button->setHeight(std::isnan(h) ? 0 : h);
    mBox_btns->addChild(button);
    button->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMain::button_triggeredHandler));
    return button;
}

std::shared_ptr<engine::display::Image> PanelCenterMain::label(int index) {
    auto image = GlobalFunction::createImage("UI_txt_mainFun_000" + std::to_string(index));
    image->setTouchable(false);
    return image;
}

void PanelCenterMain::initializeHandler(Event* _event) {
    s_current = this;
    // This listener exists before the team strip does; onMainEvent() therefore checks for the
    // strip first.
    if (GlobalData::s_mEventDispatcher)
        mLife.listen(GlobalData::s_mEventDispatcher, "update_center_main_teamset",
                     listen(this, &PanelCenterMain::onMainEvent));
    PanelBase::initializeHandler(_event);
    GlobalFunction::resetRollInfo();
    setBackground(BG_HOME);

    mBox_btns = std::make_shared<engine::display::Sprite>();
    addChild(mBox_btns);

    mPanelTeamSet = std::make_shared<element::ZAV_TeamSet>(18, 15, element::ZAV_TeamSet::SHOW_TYPE_MAIN, Value::null(), false);
    mPanelTeamSet->setType(element::ZAV_TeamSet::SHOW_TYPE_MAIN);
    mPanelTeamSet->setY(-5);
    addChild(mPanelTeamSet);
    mPanelTeamSet->clearEdit();

    mEditBg = GlobalFunction::createImage("UI_btn_superteambg0000");
    mEditBg->setX(GlobalData::s_mStageWidth - 114);
    mEditBg->setY(10);
    addChild(mEditBg);
    mEdit = std::make_shared<ZAV_Button>("", "UI_btn_superteam0000", false, false);
    mEdit->setName("UI_btn_superteam0000");
    mEdit->setX(GlobalData::s_mStageWidth - 106);
    mEdit->setY(15);
    addChild(mEdit);
    mEdit->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMain::button_triggeredHandler));

    mBtn_casino = featureButton("center_casino");
    mBtn_avatar = featureButton("center_main_avatar");
    mBtn_equip = featureButton("center_equip");
    mBtn_science = featureButton("center_scence");
    mBtn_no = featureButton("center_nofun");

    const double stageW = GlobalData::s_mStageWidth, stageH = GlobalData::s_mStageHeight;
    mBtn_award = std::make_shared<ZAV_Button>("", "UI_btn_activityMainFun0000", false, false);
    mBtn_award->setName("center_award");
    mBox_btns->addChild(mBtn_award);
    mBtn_award->setX(stageW - mBtn_award->width() - 10);
    // Sits two button heights above the bottom bar, lowered by 15. With a stage of 960 and a
    // button 90 high: 960 - 121 - 180 + 15 = 674. The friend button copies this y, so it has to be
    // placed afterwards.
    mBtn_award->setY(stageH - 121 - 2 * mBtn_award->height() + 15);
    mBtn_award->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMain::button_triggeredHandler));
    mBtn_friend = std::make_shared<ZAV_Button>("", "UI_btn_friendMainFun0000", false, false);
    mBtn_friend->setName("center_social");
    mBox_btns->addChild(mBtn_friend);
    mBtn_friend->setX(10);
    mBtn_friend->setY(mBtn_award->y());
    mBtn_friend->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMain::button_triggeredHandler));

    mTxt_casino = label(0);
    mTxt_avatar = label(1);
    mTxt_equip = label(2);
    mTxt_science = label(6);
    mTxt_no = label(6);
    // These labels start hidden. placeGated() reveals the equipment and "center_nofun" labels once
    // their features are open.
    mTxt_equip->setVisible(false);
    mTxt_science->setVisible(false);
    mTxt_no->setVisible(false);
    placeGated();

    mPanelRollInfo = std::make_shared<panel::PanelRollInfo>();
    mPanelRollInfo->setX(35);
    mPanelRollInfo->setY(30);
    addChild(mPanelRollInfo);

    mBtn_mail = std::make_shared<ZAV_Button>("", "UI_btn_2_0000", false, false);
    mBtn_mail->setName("center_mail");
    mBtn_mail->setX(565);
    mBtn_mail->setY(138);
    addChild(mBtn_mail);
    mBtn_mail->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMain::button_triggeredHandler));

    // The labels join the box after the buttons so that they are drawn over them.
    for (const auto& text : {mTxt_casino, mTxt_avatar, mTxt_equip, mTxt_science, mTxt_no}) mBox_btns->addChild(text);

    // The overlay for most badges lies above the button box and ignores touches, so a badge does
    // not swallow a tap meant for the button below it.
    _pop = std::make_shared<engine::display::Sprite>();
    _pop->setTouchable(false);
    addChild(_pop);

    // The friend lists lead on to reService(), which draws the friend badge and then asks for the
    // mail; reServiceMsg() takes the loading display away at the end of that chain. The badges
    // read the positions of the award, friend and mail buttons, so those must exist by now.
    panel::FriendLists::reload(*this, [this] { reService(Value::null()); }, [] { GlobalFunction::delLoading(); });
    awardIcon();

    mPanelTeamSet->show_TextPop();
    if (const auto& bubble = mPanelTeamSet->getTextPop()) addChild(bubble);
    mPanelTeamSet->addTick();

    if (GlobalData::s_mEventDispatcher)
        mLife.listen(GlobalData::s_mEventDispatcher, "update_mail_tag", listen(this, &PanelCenterMain::UPDATE_MAIL_TAG));
    getSoulIcon(PanelCenterSoul::checkSoulIcon()["x"].toBoolean());
}

// Creates the picture on first use and puts it at index 1 on each call: in front of the box's
// first child but behind the other buttons and the labels. The min() keeps the index valid should
// the box be empty.
void PanelCenterMain::ensureBackdrop(std::shared_ptr<engine::display::Image>& field, const char* texture) {
    if (!field) {
        field = GlobalFunction::createImage(texture, true);
        field->setTouchable(false);
    }
    mBox_btns->addChildAt(field, std::min<int>(1, mBox_btns->numChildren()));
}

// Reveals the backdrop and label of each feature that is open. A negative answer from
// checkGameFunIsOpenByType() counts as open; otherwise it is the level named in the locked
// message. Running it on every update() lets a feature reached by levelling up appear without a
// rebuild.
void PanelCenterMain::placeGated() {
    const Value equipPos = getConstProperty("center_equip", "pos");
    const Value sciencePos = getConstProperty("center_scence", "pos");
    if (GlobalFunction::checkGameFunIsOpenByType("equip_fun_change") < 0) {
        ensureBackdrop(mImg_equip, "UI_equip_bg");
        mImg_equip->setX(platform::ToNumber(equipPos["x"]) - 15);
        mImg_equip->setY(platform::ToInt32(GlobalData::s_center_height / 2 + 19));
        mTxt_equip->setVisible(true);
    }
    if (GlobalFunction::checkGameFunIsOpenByType("center_nofun") == -1) {
        ensureBackdrop(mImg_no, "UI_shop_bg");
        mImg_no->setX(platform::ToNumber(sciencePos["x"]) + 280);
        mImg_no->setY(platform::ToInt32(GlobalData::s_center_height / 2 - mImg_no->height() + 25));
        mTxt_no->setVisible(true);
    }
}

// The level from which the DN team may be edited. Both the greying in update() and the tap check
// use it, so the look and the behaviour of the button agree.
double PanelCenterMain::dnLevel() {
    return platform::ToNumber(GlobalData::s_mConfig_simple["dn"]["1"][std::size_t{2}]);
}

// Runs on every return to the screen and restarts what onREMOVED_FROM_STAGE() stopped. The order
// matters: the background rectangle comes before the buttons, the buttons before their labels, and
// the casino label before the sign and the tag placed from it.
void PanelCenterMain::update() {
    if (!mBox_btns) return;   // not built yet: the first arrival builds and then refreshes
    s_current = this;
    if (mPanelTeamSet) mPanelTeamSet->addTick();
    // The check prevents a second subscription when update() runs again while the screen is still
    // shown.
    if (!mBossTick.active())
        mBossTick = manager::TimeManager::instance().subscribe(TICK_NAME, [this](int value) { time_Tick(value); });
    getSoulIcon(PanelCenterSoul::checkSoulIcon()["x"].toBoolean());
    setBackground(BG_HOME);

    const auto& game = GlobalData::s_mGameClassObject;
    // The picture's bounds are taken in this panel's coordinates, because the button positions in
    // the layout count from the picture's corner. Without a picture the previous rectangle stays
    // in use.
    if (game && game->mBgImg) {
        const auto& bg = game->mBgImg;
        // Outside the root's tree the picture's own place in design units stands in.
        mRec_bg = game->contains(this) ? bg->getBounds(this)
                                       : platform::geom::Rectangle(bg->x(), bg->y(), bg->width(), bg->height());
    }

    placeGated();
    // The table holds pointers to the members, so the loop works on the live buttons and labels;
    // each key has to be the layout name of its button.
    const std::pair<const char*, std::pair<std::shared_ptr<ZAV_Button>*, std::shared_ptr<engine::display::Image>*>> features[] = {
        {"center_casino", {&mBtn_casino, &mTxt_casino}},
        {"center_equip", {&mBtn_equip, &mTxt_equip}},
        {"center_main_avatar", {&mBtn_avatar, &mTxt_avatar}},
        {"center_scence", {&mBtn_science, &mTxt_science}},
        {"center_nofun", {&mBtn_no, &mTxt_no}}};
    for (const auto& [key, parts] : features) {
        const Value pos = getConstProperty(key, "pos");
        auto& button = *parts.first;
        auto& text = *parts.second;
        button->setX(mRec_bg.x + platform::ToNumber(pos["x"]));
        button->setY(mRec_bg.y + platform::ToNumber(pos["y"]));
        text->setTouchable(false);
        // Centres the label on the button and aligns their lower edges, in whole units. A button
        // at (100, 200) sized 120 by 90 puts an 80 by 30 label at x = 100 + 20 = 120 and y = 200 +
        // 90 - 30 = 260.
        text->setX(std::trunc(button->x() + (button->width() - text->width()) * 0.5));
        text->setY(std::trunc(button->y() + button->height() - text->height()));
    }
    // Flattened only after the backdrops, buttons and labels have their places. The badges and the
    // casino sign change more often and live outside this box.
    mBox_btns->flatten();

    const double lv = platform::ToNumber(GlobalData::s_userData()["lv"]);
    // One filter is created on demand and shared by the button and its backing. The else branch
    // has to clear it, since the level may have risen since the last refresh.
    if (lv < dnLevel()) {
        if (!mGrey) {
            mGrey = engine::filters::ColorMatrixFilter::create();
            mGrey->adjustBrightness(-0.2);
            mGrey->adjustContrast(-0.2);
            mGrey->adjustSaturation(-0.8);
        }
        mEdit->setFilter(mGrey);
        mEditBg->setFilter(mGrey);
    } else {
        mEdit->setFilter(nullptr);
        mEditBg->setFilter(nullptr);
    }

    // The previous sign goes first, otherwise each refresh would leave another one on the screen.
    if (mClip_casino) mClip_casino->removeFromParent(true);
    mClip_casino = GlobalFunction::createImage("UI_main_clip_casino_0_0000");
    mClip_casino->setTouchable(false);
    // The pivot is the middle of the lower edge, so x and y below give the sign's foot.
    mClip_casino->setPivotX(mClip_casino->width() / 2);
    mClip_casino->setPivotY(mClip_casino->height());
    mClip_casino->setX(platform::ToNumber(getConstProperty("center_casino", "pos")["x"]) + mBtn_casino->width() / 2);
    // Kept as the resting height. The sway is added to this value and not to the current y, so it
    // cannot drift.
    mClip_casino_Y = mTxt_casino->y() - 90;
    mClip_casino->setY(mClip_casino_Y);
    // Each refresh puts the new sign on top, over the team strip's speech bubble.
    addChild(mClip_casino);

    checkBoosTag();
    // While a guide is running, the arrow, the start rewards and the attaching of the frame
    // listener are all skipped.
    if (!GlobalData::s_currentGuide.empty()) return;

    // Without the hook the type stays "0", for which moduleArrow() answers null, so no arrow
    // appears.
    std::string due = "0";
    if (const auto& guideType = PveHubHooks::get().guideType) due = guideType();
    const Value arrow = moduleArrow(due, teamSize());
    if (!arrow.isNullish())
        if (const auto& addArrowhead = global::RuleHooks::get().addArrowhead)
            addArrowhead(arrow["x"].toInt32(), arrow["y"].toInt32(), arrow["yOffset"].toInt32());

    showRewardList();
    // The flag keeps the handler from being attached twice, as update() may run many times between
    // two removals from the stage.
    if (!mFrameListening) {
        addEventListener(Event::ENTER_FRAME, listen(this, &PanelCenterMain::onENTER_FRAME_tag));
        mFrameListening = true;
    }
}

// Maps a guide type to an arrow position, or to null when none is wanted. Type "5" also needs
// three heroes in the team: with size 3 it gives (269, 880), with size 2 null.
Value PanelCenterMain::moduleArrow(const std::string& guideType, std::int32_t size) {
    const auto arrow = [](int x, int y, int yOffset) {
        return Value::newObject({{"x", x}, {"y", y}, {"yOffset", yOffset}});
    };
    if (guideType == "1" || guideType == "2" || guideType == "7") return arrow(161, 880, 100);
    if (guideType == "3") return arrow(69, 171, 0);
    if (guideType == "4") return arrow(529, 583, 40);
    if (guideType == "5") return size >= 3 ? arrow(269, 880, 100) : Value::null();
    if (guideType == "6") return arrow(535, 588, 40);
    return Value::null();
}

void PanelCenterMain::onENTER_FRAME_tag(Event*) {
    if (!mClip_casino) return;
    // The timer is an angle in degrees, raised by 10 each frame and set back to 0 after 360. At 90
    // the sign stands at its resting y plus 4, at 270 at minus 4.
    mClip_casino_timer = mClip_casino_timer < 360 ? mClip_casino_timer + 10 : 0;
    mClip_casino->setY(mClip_casino_Y + 4 * std::sin(mClip_casino_timer * M_PI / 180));
}

// Pauses the screen without taking it apart: the event subscriptions, the children and current()
// stay, so update() can carry on from here. The shared background is handed back to the other
// screens.
void PanelCenterMain::onREMOVED_FROM_STAGE(Event*) {
    if (mPanelTeamSet) mPanelTeamSet->removeTick();
    mBossTick.cancel();
    setBackground(BG_UI);
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelCenterMain::onENTER_FRAME_tag));
    mFrameListening = false;
}

// Gives up the team strip for good as well as the timers and subscriptions. Its tick is stopped
// before it is disposed, and the null pointer makes update() and onMainEvent() pass over it.
void PanelCenterMain::clearByManual() {
    if (mPanelTeamSet) {
        mPanelTeamSet->removeTick();
        mPanelTeamSet->removeFromParent(true);
        mPanelTeamSet->dispose();
    }
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelCenterMain::onENTER_FRAME_tag));
    mFrameListening = false;
    mPanelTeamSet = nullptr;
    mBossTick.cancel();
    mLife.clear();
    if (s_current == this) s_current = nullptr;
}

// Ticks and subscriptions end before the base class disposes the panel, so no callback reaches
// parts that are being torn down.
void PanelCenterMain::dispose() {
    mBossTick.cancel();
    mLife.clear();
    if (mPanelTeamSet) mPanelTeamSet->removeTick();
    if (s_current == this) s_current = nullptr;
    PanelBase::dispose();
}

void PanelCenterMain::onMainEvent(Event*) {
    if (!mPanelTeamSet) return;
    mPanelTeamSet->setList();
    mPanelTeamSet->addList();
}

// One handler serves all buttons. It reads currentTarget(), the object the listener was attached
// to, because that one carries the name; a name without a branch does nothing.
void PanelCenterMain::button_triggeredHandler(Event* event) {
    const auto* target = event ? dynamic_cast<engine::display::DisplayObject*>(event->currentTarget()) : nullptr;
    if (!target) return;
    const std::string name = target->name();
    if (name == "center_equip") {
        const int lv = GlobalFunction::checkGameFunIsOpenByType("equip_fun_change");
        if (lv >= 0) return popLocked(90126, lv, "A_1012_5");
        GlobalData::s_tempEquipFunId = 0;
        show("equip_fun_change_base");
    } else if (name == "UI_btn_superteam0000") {
        // The greyed button still takes taps, and below the required level it answers with a
        // message naming that level.
        const double need = dnLevel();
        if (platform::ToNumber(GlobalData::s_userData()["lv"]) < need)
            return popLocked(90129, platform::ToInt32(need), "A_1074_6");
        GlobalData::s_tempTeamSelect = Value::null();
        show("equip_fun_change", Value("show_type_dn"));
    } else if (name == "center_casino") {
        panel::PanelCenterShopVIP::s_selectType = 0;
        show("center_shopAndVIP");
    } else if (name == "center_award") {
        gotoOpenActivityPanel("");
    } else if (name == "center_nofun") {
        const int lv = GlobalFunction::checkGameFunIsOpenByType("center_nofun");
        if (lv != -1) return popLocked(90129, lv, "A_1056_5");
        show("panel_gold_metallurgy");
    } else if (name == "center_scence") {
        GlobalFunction::popError(GlobalLanguageStr::getStr(Value(90537), ""), false, "A_1056_5");
    } else if (name == "center_main_avatar") {
        show("center_social_main_avatar");
    } else if (name == "center_social") {
        show("center_social");
    } else if (name == "center_mail") {
        // The mailbox opened from here leads back here.
        panel::PanelSocialMail::s_canBackHome = true;
        show("center_social_mail");
    }
}

// ---- Badges ----

std::shared_ptr<engine::display::Sprite> PanelCenterMain::badge(int count) {
    return GlobalFunction::getTagPopTip(count, false);
}

// Takes the field by reference so that the caller's own pointer becomes null. A null field is
// accepted, which lets the badge methods call this first in any state.
void PanelCenterMain::drop(std::shared_ptr<engine::display::Sprite>& badgeField) {
    if (badgeField) badgeField->removeFromParent(true);
    badgeField = nullptr;
}

// The badge is drawn with 1 however many tasks are complete; the count only decides whether there
// is one at all.
void PanelCenterMain::awardIcon() {
    drop(mAwardIcon);
    const std::int32_t count = platform::ToInt32(PanelCenterTaskAward::checkTaskComplete());
    if (count < 1 || !_pop) return;
    mAwardIcon = badge(1);
    if (!mAwardIcon) return;
    mAwardIcon->setX(GlobalData::s_mStageWidth - 44);
    mAwardIcon->setY(mBtn_award->y() + 65);
    _pop->addChild(mAwardIcon);
}

void PanelCenterMain::getSoulIcon(bool b) {
    drop(mGetSoulIcon);
    if (!b || !_pop) return;
    const double lv = platform::ToNumber(GlobalData::s_userData()["lv"]);
    // An open feature answers -1, which any level passes; with an answer of 20, level 19 shows no
    // badge and level 20 does. The negated form also turns away a level that is not a number.
    if (!(lv >= GlobalFunction::checkGameFunIsOpenByType("center_nofun"))) return;
    mGetSoulIcon = badge(1);
    if (!mGetSoulIcon) return;
    mGetSoulIcon->setX(GlobalData::s_mStageWidth / 2 + 187);
    mGetSoulIcon->setY(GlobalData::s_mStageHeight / 2 - 140);
    _pop->addChild(mGetSoulIcon);
}

void PanelCenterMain::friendIcon() {
    const Value& requests = GlobalData::s_tempFriendRequest;
    if (requests.isNullish() && !(GlobalData::s_friendReques_new_num > 0)) return;
    // A loaded request list outranks the counter: a list of 2 with a counter of 5 shows 2. An
    // empty list gives 0, which removes the old badge and draws none.
    _reqNum = requests.isNullish() ? GlobalData::s_friendReques_new_num : static_cast<std::int32_t>(requests.length());
    drop(mFriendIcon);
    if (!_pop || _reqNum < 1) return;
    mFriendIcon = badge(_reqNum);
    if (!mFriendIcon) return;
    mFriendIcon->setX(82);
    mFriendIcon->setY(mBtn_friend->y() + 67);
    _pop->addChild(mFriendIcon);
}

void PanelCenterMain::mailIcon(bool b) {
    drop(mMailIcon);
    if (!b || !_pop) return;
    mMailIcon = badge(1);
    if (!mMailIcon) return;
    mMailIcon->setX(mBtn_mail->x() + mBtn_mail->width() / 2 + 10);
    mMailIcon->setY(mBtn_mail->y() + 5);
    _pop->addChild(mMailIcon);
}

void PanelCenterMain::UPDATE_MAIL_TAG(Event*) {
    panel::MailFetch::send(
        guardedReply(*this, [](const Value&) {}, [this](const Value& re) { reServiceMsg(re); }));
}

// The friend badge needs nothing from the mail reply, so it is drawn before the request goes out.
void PanelCenterMain::reService(const Value&) {
    friendIcon();
    panel::MailFetch::send(
        guardedReply(*this, [](const Value&) {}, [this](const Value& re) { reServiceMsg(re); }));
}

// Any status other than 1 counts as unread: "1" is read, 0 is not, and a missing status converts
// to 0 and so is unread as well. Messages may come as an object keyed by id or as an array;
// anything else, or an empty collection, gives false.
bool PanelCenterMain::hasUnreadMail(const Value& giftMsg) {
    bool unread = false;
    const auto visit = [&](const Value& message) {
        if (!unread && platform::ToInt32(platform::ToNumber(message["status"])) != 1) unread = true;
    };
    if (giftMsg.isObject())
        for (const auto& [key, message] : giftMsg.object()->members()) visit(message);
    else if (giftMsg.isArray())
        for (const Value& message : giftMsg.array()->items) visit(message);
    return unread;
}

void PanelCenterMain::reServiceMsg(const Value& _re) {
    // Comes before the check of the data, so that the loading display also goes away after a reply
    // without usable data.
    GlobalFunction::delLoading();
    const Value& data = _re["data"];
    if (!data.isObject()) return;
    mailIcon(hasUnreadMail(data["gift_msg"]));
}

// Two free draws are looked at, and a negative checkWagerTime() means due. Kind 0 also has a limit
// on its uses: with a limit of 3, a player who has used 2 may still have it due, while after 3
// only kind 1 can make this true.
bool PanelCenterMain::freeDrawDue() {
    const Value& wager = GlobalData::s_mConfig_simple["wager_avatar"];
    const double used = platform::ToNumber(GlobalData::s_userData()["records"]["free_wager_count"]);
    const double limit = platform::ToNumber(wager[std::size_t{15}]);
    return (used < limit && GlobalFunction::checkWagerTime(0) < 0) ||
           GlobalFunction::checkWagerTime(1) < 0;
}

// Rebuilt on every tick, because a waiting time can run out while the screen is open. This tag is
// a child of the panel itself and not of the badge overlay.
void PanelCenterMain::checkBoosTag() {
    if (mTag_b) mTag_b->removeFromParent(true);
    mTag_b = nullptr;
    if (!freeDrawDue()) return;
    mTag_b = badge(1);
    if (!mTag_b) return;
    mTag_b->setX(mTxt_casino->x() + mTxt_casino->width() - 30);
    mTag_b->setY(mTxt_casino->y() - mTxt_casino->height() + 30);
    addChild(mTag_b);
}

void PanelCenterMain::time_Tick(int) { checkBoosTag(); }

void PanelCenterMain::showRewardList() {
    if (!GlobalData::s_currentGuide.empty()) return;
    if (GlobalData::s_userData()["records"]["guide"].has("A")) return;
    // Asked for only after both guide checks, so that start rewards are not taken at a moment when
    // they would not be shown.
    const Value shown = global::RewardRecords::takeStartRewards();
    if (shown.isNull()) return;
    GlobalFunction::showReward(shown);
}

// An empty id, as the award button passes, leaves the choice to activityToOpen(). The result is
// stored before show(), which hands no data to the activity screen; if no activity is found, null
// is stored and the screen opens all the same.
void PanelCenterMain::gotoOpenActivityPanel(const std::string& _activityID) {
    const std::string id = ActivityWindows::activityToOpen(_activityID, ActivityWindows::nowMs());
    PanelCenterActivity::s_activityFunObj = id.empty() ? Value::null() : GlobalFunction::getActivityFun(id);
    show("center_activity");
}

}  // namespace com::pelvan::game::ui::screen
