/*
 * Builds the result page of a boss fight from a record kept in one static context. The battle page
 * fills that context through handOver, and setUItoAward copies it into the page, derives the
 * summary and the kill case from it with two static helpers, and lays out the block that fits the
 * case. The page can be left in two ways: the list button opens the ranking, while the close
 * button marks the page as closed by the player. Removal from the stage undoes the set-up and uses
 * that mark to decide whether to return to the hub.
 */
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"

#include <cmath>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelBossList.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

// Created on first use and shared by all end pages; it keeps the last record until the next
// hand-over replaces it.
BossEndCtx& ctx() {
    static BossEndCtx c;
    return c;
}

using utils::textOf;

// Switches whether a touch outside closes the pop-up. The setting belongs to the shared pop-up
// manager, so the page turns it off when it builds and must turn it on again when it is removed.
// Without a game object or with another kind of manager nothing happens.
void randomTouchClose(bool on) {
    auto& game = GlobalData::s_mGameClassObject;
    if (!game) return;
    if (auto* manager = dynamic_cast<com::pelvan::display::ExVerticalCenteredPopUpContentManager*>(
            game->mPopUpContentManager.get()))
        manager->isRandomTouchClose = on;
}

}  // namespace

void PanelBossEnd::handOver(const Value& record) { ctx().record = record; }
const BossEndCtx& PanelBossEnd::context() { return ctx(); }
void PanelBossEnd::resetForTests() { ctx() = BossEndCtx{}; }

// Works on the record alone, without the page. Minutes are cut to whole ones: 754000 ms between
// the two times is 12.57 minutes and gives 12. If either time is missing, the minutes stay 0.
PanelBossEnd::Summary PanelBossEnd::summaryOf(const Value& record) {
    Summary s;
    if (!record.isObject()) return s;
    const Value& boss = record["boss"];
    const Value& end = boss["end_time"];
    const Value& add = boss["add_time"];
    if (!end.isNullish() && !add.isNullish()) {
        const double minutes = (platform::ToNumber(end) - platform::ToNumber(add)) * 0.001 / 60;
        s.minutes = platform::ToInt32(minutes);
    }
    const Value& log = record["attack_log"];
    // Damage and attacks stay as generic values and go into the text as the record holds them,
    // with 0 for a missing one; gold and mark are converted to 32-bit integers.
    s.damage = log.isObject() && !log["attack_hp"].isNullish() ? log["attack_hp"] : Value(0);
    s.attacks = log.isObject() && !log["attack_num"].isNullish() ? log["attack_num"] : Value(0);
    const Value& gifts = log.isObject() ? log["gifts"] : Value::undefined();
    if (gifts.toBoolean()) {
        s.gold = platform::ToInt32(platform::ToNumber(gifts["gold"]));
        s.mark = platform::ToInt32(platform::ToNumber(gifts["mark"]));
    }
    return s;
}

// The kill log alone decides: without one nobody gets the credit, otherwise the uids are compared
// in their text form.
PanelBossEnd::Kill PanelBossEnd::killOf(const Value& record) {
    const Value& kill = record.isObject() ? record["boss"]["kill_log"] : Value::undefined();
    if (!kill.isObject()) return Kill::Nobody;
    return textOf(kill["uid"]) == textOf(GlobalData::s_userData()["uid"]) ? Kill::Mine : Kill::Other;
}

PanelBossEnd::PanelBossEnd() = default;
PanelBossEnd::~PanelBossEnd() = default;

void PanelBossEnd::initializeHandler(Event* _event) {
    // The base call names PanelBase directly and so bypasses any handler PanelBossInfo has.
    // setUItoAward runs last because it places its box relative to mImg9_baseBg.
    screen::PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(90408), 730, 640, true);
    setUItoAward();
}

void PanelBossEnd::setUItoAward() {
    randomTouchClose(false);
    // The page keeps its own hold on the record, so a later hand-over does not change a page that
    // is already open.
    mBoss_data = ctx().record;
    mBox_a = std::make_shared<engine::display::Sprite>();
    addChild(mBox_a);
    auto bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 250, platform::geom::Rectangle(110, 55, 70, 20));
    mBox_a->addChild(bg);

    const Summary s = summaryOf(mBoss_data);
    mKill = killOf(mBoss_data);
    std::string summary = global::text(20367, s.minutes, s.damage, s.attacks, s.gold, s.mark);
    if (mKill == Kill::Mine) summary += "\n" + global::text(20378);
    mTxt_summary = GlobalTextStyle::getTextField(summary, 20, 0xFFFFFF, "left", 360, 240);
    mTxt_summary->setX(55);
    mTxt_summary->setY(100);
    // The summary is a child of the page and not of mBox_a, so it has to be removed separately
    // when the page goes.
    addChild(mTxt_summary);

    const Value& kill = mBoss_data.isObject() ? mBoss_data["boss"]["kill_log"] : Value::undefined();
    if (mKill == Kill::Other) {
        auto words = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        words->setText(utils::Tools::formatLineX(global::text(90528), GlobalTextStyle::COLOR_G_G_R_R, 20, 20, false, "left"));
        // The size of this text is known only after its layout, so the centring happens in the
        // layout callback. The renderer stores that callback itself; a strong pointer to the
        // renderer inside it would form a cycle and keep it alive for good. With the background
        // 560 wide and a text of 300, the text starts 130 units in.
        std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> weak = words;
        std::weak_ptr<lattice::display::Scale9Image> weakBg = bg;
        words->mLayoutFun = subscriptions().guard([weak, weakBg](const std::vector<Value>&) {
            auto w = weak.lock();
            auto b = weakBg.lock();
            if (!w || !b) return;
            const auto frame = w->getTextSnapshotFrame();
            w->setX(b->x() + (b->width() - frame.width) * 0.5);
            w->setY(b->y() + (b->height() - frame.height) * 0.5);
        });
        mBox_a->addChild(words);
        mKillBlock = words;
    } else if (mKill == Kill::Mine) {
        const Value& eid = kill["eid"];
        // A kill without an item shows no frame or icon, but the banner and the rewards below
        // still appear.
        if (!eid.isNullish()) {
            auto frame = GlobalFunction::createImage("UI_boss_bg_7_0000");
            frame->setX(mTxt_summary->x() + 220);
            frame->setY(mTxt_summary->y());
            mBox_a->addChild(frame);
            module::equip::Equip equip(textOf(eid));
            const auto definition = equip.equipData();
            if (auto icon = GlobalFunction::getEquipUI(definition ? definition->res : std::string())) {
                icon->setScaleX(0.8);
                icon->setScaleY(0.8);
                icon->setX(frame->x() + frame->width() - icon->width() - 12);
                icon->setY(frame->y() + 30);
                mBox_a->addChild(icon);
            }
        }
        auto banner = GlobalFunction::createImage("UI_bg_lastaction_0000");
        banner->setX(135);
        banner->setY(30);
        mBox_a->addChild(banner);
        mBox_awards = std::make_shared<engine::display::Sprite>();
        element::AwardStripLayout layout;
        // Every reward takes 90 units, and the centring below uses the same number, so the two
        // must change together. Three rewards take 270 of the 560 units and start at 145.
        layout.style = [](const element::RewardClass&) { return element::AwardStripStyle{.step = 90}; };
        const auto pairs = element::rewardPairs(GlobalData::s_mConfig_simple["zone_boss"]["kill_gifts"]);
        element::buildAwardStrip(*mBox_awards, pairs, layout);
        mBox_awards->setX(bg->x() + (bg->width() - 90.0 * static_cast<double>(pairs.size())) * 0.5);
        // The strip's height counts only once its content is built, so this has to come after
        // buildAwardStrip.
        mBox_awards->setY(banner->y() + mBox_awards->height() + 5);
        mBox_a->addChild(mBox_awards);
        mKillBlock = banner;
    } else {
        auto words = GlobalTextStyle::getTextField(global::text(20384), 20, 0x111111, "center", 345, 105);
        words->setX((bg->width() - words->width()) * 0.5);
        words->setY(60);
        mBox_a->addChild(words);
        mKillBlock = words;
    }

    mBtn_list = std::make_shared<element::ZAV_Scale9Button>(global::text(20021), 140, 70, "UI_btn_normalFun_0000", true,
                                                             true);
    mBtn_list->addEventListener(Event::TRIGGERED, listen(this, &PanelBossEnd::onTRIGGERED_btn));
    mBtn_list->setX((bg->width() - mBtn_list->width()) * 0.5);
    mBtn_list->setY(bg->y() + bg->height() + 15);
    mBox_a->addChild(mBtn_list);
    // Cut to a whole number so the box does not sit between pixels; on a stage 640 wide it starts
    // at 40.
    mBox_a->setX(std::trunc((GlobalData::s_mStageWidth - bg->width()) * 0.5));
    mBox_a->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 350);

    // The page opens by growing from nothing. Without a juggler no tween would ever bring it back,
    // so the full size is set directly.
    setScaleX(0);
    setScaleY(0);
    if (auto* juggler = global::gameJuggler()) {
        auto tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<engine::display::DisplayObject>(
                                                                    shared_from_this())),
                                                                0.2, engine::animation::Transitions::EASE_OUT);
        tween->animate("scaleX", 1);
        tween->animate("scaleY", 1);
        tween->setDelay(0.05);
        juggler->add(tween);
    } else {
        setScaleX(1);
        setScaleY(1);
    }
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_mail_tag");
}

// mClosedByPlayer stays false on this path, so closing the pop-up does not also open the hub on
// top of the ranking.
void PanelBossEnd::onTRIGGERED_btn(Event*) {
    GlobalData::s_tempMazeSelect = "zone_boss";
    PanelBossList::s_afterTheEnd = true;
    GlobalFunction::showPanel_Center("center_boss_list", false, true, Value::null(), false);
    if (auto& game = GlobalData::s_mGameClassObject) game->closePopUp();
}

void PanelBossEnd::onTRIGGERED_closePanel(Event* _event) {
    // Set before the base call, because that call may lead to the removal handler, which reads the
    // flag.
    mClosedByPlayer = true;
    PanelBossInfo::onTRIGGERED_closePanel(_event);
}

// Takes back what setUItoAward set up. The opening tween is removed first, since it targets the
// page and could otherwise go on scaling it after removal.
void PanelBossEnd::onREMOVED_FROM_STAGE(Event* _event) {
    randomTouchClose(true);
    if (auto* juggler = global::gameJuggler())
        juggler->removeTweens(Value(std::static_pointer_cast<engine::display::DisplayObject>(shared_from_this())));
    screen::removeAndDispose(mTxt_summary, mBtn_list);
    // These objects are children of mBox_a, so only the pointers are dropped here and disposing
    // the box takes care of the rest.
    mBox_awards = nullptr;
    mKillBlock = nullptr;
    if (mBox_a) {
        mBox_a->removeFromParent(true);
        mBox_a = nullptr;
    }
    mBoss_data = Value::null();
    // The flag is copied and cleared before the base handler runs, so the decision below does not
    // depend on what that handler does to the page, and a reused page starts without it.
    const bool closed = mClosedByPlayer;
    mClosedByPlayer = false;
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // Back to the hub only when the player closed the page (not when a return to login or the
    // router removed it).
    if (closed) {
        GlobalData::s_tempMazeSelect = "zone_boss";
        GlobalFunction::showPanel_Center("panel_maze");
    }
}

}  // namespace com::pelvan::game::ui::panel
