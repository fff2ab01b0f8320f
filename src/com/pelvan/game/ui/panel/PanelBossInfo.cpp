/*
 * Loads the boss record on arrival, builds a shared backdrop and puts one of two layouts over it,
 * depending on whether the server clock lies in an open window. The reply is kept in mBoss_data
 * and the day's windows in mCfg_time; the choice of layout, the closed layout and its countdown
 * read both. The closed layout installs a one-second tick, which ends by switching to the open
 * layout or by asking the server again. Both layout builders call clearUIs first, so the slots
 * belong to one layout at a time. Removal from the stage stops the tick before it takes the slots
 * apart.
 */
#include "com/pelvan/game/ui/panel/PanelBossInfo.h"

#include <cmath>
#include <cstdlib>

#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

const Value& zoneBossConfig() { return GlobalData::s_mConfig_simple["zone_boss"]; }

// The width is that of the text box, not of the words in it. The closed layout spaces its columns
// by it: a field reporting 180 gives columns 240 apart, at x 120, 360 and 600.
std::shared_ptr<engine::text::TextField> label(const std::string& text, std::uint32_t color, int width = 180) {
    return GlobalTextStyle::getTextField(text, 20, color, "left", width, 35);
}

// Out of the tree with its children disposed, then disposed and forgotten.
template <class T>
void dropBox(std::shared_ptr<T>& box) {
    // The slots of the layout that is not shown are null, and clearUIs runs on both layouts as
    // well as at removal, so an empty slot must pass quietly.
    if (!box) return;
    utils::EngineTools::removeChildrenClear(box.get(), true, true);
    box->removeFromParent(true);
    box = nullptr;
}

}  // namespace

PanelBossInfo::TeamSlotFactory& PanelBossInfo::teamSlotFactory() {
    // Built on first use, so code that installs a factory during static initialisation does not
    // depend on the order of source files. It stays empty until something is assigned through the
    // returned reference, and one assignment serves each page.
    static TeamSlotFactory factory;
    return factory;
}

PanelBossInfo::PanelBossInfo() = default;

// Covers a page destroyed without passing through onREMOVED_FROM_STAGE. It is defined here because
// the header only forward-declares Timer, and the unique_ptr needs the complete type to destroy
// it.
PanelBossInfo::~PanelBossInfo() { stopSecondTick(); }

void PanelBossInfo::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    sendEnter([this](const Value& re) { reServiece_A(re); });
}

void PanelBossInfo::sendEnter(Reply _re) {
    // The first handler is empty, so when that one is called the page keeps what it shows.
    net::SendServiceRPCFun::send_user_enter_zoneboss(
        screen::guardedReply(*this, [](const Value&) {}, [re = std::move(_re)](const Value& reply) { re(reply); }));
}

void PanelBossInfo::sendService(Reply _re) {
    net::SendServiceRPCFun::send_user_get_zoneboss(
        screen::guardedReply(*this, [](const Value&) {}, [re = std::move(_re)](const Value& reply) { re(reply); }));
}

void PanelBossInfo::reServiece_A(const Value& _re) {
    // Stored before setUIs, which reads the record to find out when the boss was ended.
    mBoss_data = _re[net::SendAndSelect::DATA];
    setUIs();
}

// ---- The page's one-second tick ----

void PanelBossInfo::startSecondTick(std::function<void()> tick) {
    mTick = std::move(tick);
    // The timer and its listener are made once and reused. A later start only swaps the function,
    // so restarting cannot lead to two ticks a second.
    if (!mSecondTimer) {
        mSecondTimer = std::make_unique<platform::utils::Timer>(1000);
        mSecondTimer->addEventListener(platform::utils::Timer::TIMER, subscriptions().guard([this] { tickSecond(); }));
    }
    mSecondTimer->start();
}

void PanelBossInfo::stopSecondTick() {
    // Dropping the function as well as stopping the timer makes a late tickSecond call do nothing.
    // The timer object is kept for the next start.
    mTick = nullptr;
    if (mSecondTimer) mSecondTimer->stop();
}

bool PanelBossInfo::secondTickRunning() const { return mTick && mSecondTimer && mSecondTimer->running(); }

void PanelBossInfo::tickSecond() {
    if (GlobalData::s_gameIsOut || !mTick) return;   // the clock stands still while the game is out
    // The tick may call stopSecondTick or startSecondTick, and both overwrite mTick. The local
    // copy keeps the running function and its captures alive until it returns.
    auto tick = mTick;
    tick();
}

// ---- Layouts ----

void PanelBossInfo::setUIs() {
    if (mHeader) {
        mHeader->removeFromParent();
        mHeader = nullptr;
    }
    const double W = GlobalData::s_mStageWidth;
    const double CH = GlobalData::s_center_height_curr;
    // setUIs runs again for each reply that reaches reServiece_A, so the former backdrop has to go
    // first.
    dropBox(mBox_a);
    mBox_a = std::make_shared<engine::display::Sprite>();
    // Index 0 keeps the backdrop beneath the boxes and buttons, which the layouts append on top.
    addChildAt(mBox_a, 0);
    auto bg = GlobalFunction::createImage("UI_boss_bg_1_", true);
    bg->setY(-65);
    mBox_a->addChild(bg);
    auto boss = GlobalFunction::createImage("UI_boss_ui_0_0000");
    // The pivot sits 70% down the picture, so setY places that line and not the top edge. With a
    // centre height of 921 the line lands at y 400, and a picture 300 tall reaches from 190 to
    // 490.
    boss->setPivotY(0.7 * boss->height());
    boss->setX(std::trunc((W - boss->width()) / 2));
    boss->setY((CH - 121) / 2);
    mBox_a->addChild(boss);
    auto title = GlobalFunction::createImage("UI_boss_title_0_0000");
    title->setX(boss->x() + 100);
    title->setY(60);
    mBox_a->addChild(title);
    // Kept in a slot although it lives in mBox_a, because the open layout places its enter button
    // from this picture's position and height.
    mImg_ad = GlobalFunction::createImage("UI_boss_ad_0_0000");
    mImg_ad->setX(W - mImg_ad->width() + 80);
    mImg_ad->setY(CH - 121 - 270 - mImg_ad->height());
    mBox_a->addChild(mImg_ad);
    // Flattened last, when the backdrop's pictures are in and placed.
    mBox_a->flatten();

    // One clock reading serves both the windows and the choice below, so the two cannot disagree
    // at the edge of a window.
    const double now = ZoneBossRecord::nowMs();
    mCfg_time = ZoneBossRecord::windows(zoneBossConfig(), now);
    const double c = ZoneBossRecord::bossEnd(mBoss_data);
    // A result of 0 or more is the index of an open window; a negative one means that none is open
    // now.
    if (ZoneBossRecord::openWindow(mCfg_time, now, c) >= 0) setUI_bossOpen();
    else setUI_bossClose();
}

void PanelBossInfo::clearUIs() {
    // This takes the heading, times, marks and m9x9_bg along, as they are children of mBox_b. For
    // the vectors and m9x9_bg only the references are left to drop below.
    dropBox(mBox_b);
    dropBox(mBox_team);
    screen::removeAndDispose(mBtn_awardInfo, mBtn_prev, mBtn_inter, mImg_sale, mTxt_last);
    mTxt_times.clear();
    mTxt_marks.clear();
    m9x9_bg = nullptr;
}

void PanelBossInfo::setUI_bossOpen() {
    stopSecondTick();
    clearUIs();
    mLayout = 1;
    const double W = GlobalData::s_mStageWidth;
    mBox_b = std::make_shared<engine::display::Sprite>();
    addChild(mBox_b);

    mBtn_inter = std::make_shared<element::ZAV_Scale9Button>(global::text(20042), 150, 70);
    mBtn_inter->setX(W / 2 - mBtn_inter->width() / 2);
    // Hangs from the advert picture: with that at y 200 and 100 tall, the button goes to 200 + 160
    // + 15 = 375.
    mBtn_inter->setY(mImg_ad ? mImg_ad->y() + 1.6 * mImg_ad->height() + 15 : 0);
    mBtn_inter->addEventListener(Event::TRIGGERED, listen(this, &PanelBossInfo::onTRIGGERED_inter));
    addChild(mBtn_inter);
    if (GlobalFunction::checkIsSale("center_boss")) {
        mImg_sale = GlobalFunction::createImage("UI_sale_bg_2_0001");
        // The badge overlaps the button's corner, so it must let touches through to the button.
        mImg_sale->setTouchable(false);
        mImg_sale->setX(mBtn_inter->x() + mBtn_inter->width() - 30);
        mImg_sale->setY(mBtn_inter->y() - 20);
        addChild(mImg_sale);
    }

    mBox_team = std::make_shared<engine::display::Sprite>();
    addChild(mBox_team);
    const Value& user = GlobalData::s_userData();
    // Only the first team is shown. Anything that is not an array leaves count at 0 and the row
    // empty.
    const Value& team = user["team"].isArray() ? user["team"][std::size_t{0}] : Value::undefined();
    int count = 0;
    if (team.isArray()) {
        for (std::size_t i = 0; i < team.length(); ++i) {
            const Value& id = team[i];
            // Empty places and ids without a hero record are passed over. Slots are placed by
            // count and not by i, so such gaps close up.
            if (id.isNullish() || !id.isString() || id.asString().empty()) continue;
            if (!user["avatars"][id.asString()].isObject()) continue;
            const Value record = global::BattleRecords::teamHero(id.asString());
            std::shared_ptr<engine::display::DisplayObject> slot;
            if (auto& make = teamSlotFactory()) slot = make(record);
            // Without a factory, or when it returns null, an empty sprite still takes the hero's
            // 110 pixels.
            if (!slot) slot = std::make_shared<engine::display::Sprite>();
            slot->setX(110.0 * count);
            slot->setY(0);
            mBox_team->addChild(slot);
            ++count;
        }
    }
    // Centres the row by the number of slots placed: 3 heroes on a stage 640 wide give (640 - 330)
    // / 2 + 10 = 165.
    mBox_team->setX(std::trunc((W - 110.0 * count) / 2) + 10);
    mBox_team->setY(mBtn_inter->y() - 130);
}

void PanelBossInfo::setUI_bossClose() {
    clearUIs();
    mLayout = 2;
    const double W = GlobalData::s_mStageWidth;
    const double SH = GlobalData::s_mStageHeight;
    const double CH = GlobalData::s_center_height_curr;
    mBox_b = std::make_shared<engine::display::Sprite>();
    addChild(mBox_b);

    mBtn_awardInfo = std::make_shared<element::ZAV_Scale9Button>(global::text(20356), 150, 70);
    mBtn_awardInfo->setX(W / 2 - mBtn_awardInfo->width() - 15);
    mBtn_awardInfo->setY(CH - 121 - 2 * mBtn_awardInfo->height() - 125);
    mBtn_awardInfo->addEventListener(Event::TRIGGERED, listen(this, &PanelBossInfo::onTRIGGERED_info));
    addChild(mBtn_awardInfo);
    mBtn_prev = std::make_shared<element::ZAV_Scale9Button>(global::text(20357), 150, 70);
    mBtn_prev->setX(W / 2 + 25);
    mBtn_prev->setY(mBtn_awardInfo->y());
    mBtn_prev->addEventListener(Event::TRIGGERED, listen(this, &PanelBossInfo::onTRIGGERED_list));
    addChild(mBtn_prev);
    if (GlobalFunction::checkIsSale("center_boss")) {
        mImg_sale = GlobalFunction::createImage("UI_sale_bg_2_0001");
        mImg_sale->setTouchable(false);
        mImg_sale->setX(mBtn_awardInfo->x() - 75);
        mImg_sale->setY(mBtn_awardInfo->y() - 30);
        addChild(mImg_sale);
    }

    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", static_cast<int>(W), 120,
                                                platform::geom::Rectangle(30, 20, 50, 30));
    mBox_b->addChild(m9x9_bg);
    auto heading = label(global::text(20358), 0xFFFFFF);
    heading->setX(20);
    heading->setY(15);
    mBox_b->addChild(heading);
    const double now = ZoneBossRecord::nowMs();
    // Runs parallel to mCfg_time: marks[i] is read without a bounds check, so one flag per window
    // is needed.
    const std::vector<bool> marks = ZoneBossRecord::endedMarks(mCfg_time, now, mBoss_data);
    for (std::size_t i = 0; i < mCfg_time.size(); ++i) {
        const BossWindow& w = mCfg_time[i];
        // Only a window whose end has passed turns grey; one that is still running stays white
        // even when its boss carries the ended mark.
        auto time = label(utils::Tools::dateFormatByMS(w.startT, "HH:NN"), w.endT < now ? 0x666666 : 0xFFFFFF);
        time->setX(120 + static_cast<double>(i) * (time->width() + 60));
        time->setY(heading->y() + 30);
        mBox_b->addChild(time);
        mTxt_times.push_back(time);
        if (!marks[i]) continue;
        auto mark = label(global::text(20359), 0xD23939);
        // Placed after the drawn text, not after the wider box, so the mark stands right beside
        // its time.
        mark->setX(time->x() + time->textBounds().width + 10);
        mark->setY(time->y());
        mBox_b->addChild(mark);
        // Holds marked windows only, so an index here does not match the same index in mTxt_times.
        mTxt_marks.push_back(mark);
    }
    // Stays blank until the first tick, since countSecToOpen writes the text and is not called
    // directly here.
    mTxt_last = label("", 0xFFFFFF, 300);
    mTxt_last->setX(360);
    mTxt_last->setY(m9x9_bg->y() + 75);
    mBox_b->addChild(mTxt_last);
    mBox_b->setX(std::trunc((W - m9x9_bg->width()) / 2));
    mBox_b->setY(SH - 121 - 2 * m9x9_bg->height() - 60);

    startSecondTick([this] { countSecToOpen(); });
}

void PanelBossInfo::countSecToOpen() {
    const double now = ZoneBossRecord::nowMs();
    const double f = ZoneBossRecord::bossEnd(mBoss_data);
    const double target = ZoneBossRecord::countdownTarget(mCfg_time, now, f);
    // Rounded up, so a started second counts whole: 1,200 ms left shows 2, and 0 is reached only
    // when the target has passed.
    const double s = std::ceil((target - now) / 1000);
    // A target that is not positive gives nothing to count down to and falls through to the check
    // below.
    if (target > 0 && s > 0) {
        if (mTxt_last)
            mTxt_last->setText(global::text(20360, utils::Tools::timeFormat(static_cast<std::int32_t>(s), true, true)));
        return;
    }
    // For example, 40 opens the layout at once, while 300 and -300 both ask the server. At 2,000
    // neither branch is taken, the tick keeps running and the check repeats a second later.
    const int d = GlobalFunction::checkBossInCD() - GlobalFunction::checkBossInDelay();
    if (d >= 0 && d <= 100) {
        stopSecondTick();
        setUI_bossOpen();
    } else if (std::abs(d) <= 1440) {
        // Stopped before the request, otherwise each second spent waiting for the reply would send
        // another one.
        stopSecondTick();
        sendEnter([this](const Value& re) { reService_time(re); });
    }
}

void PanelBossInfo::reService_time(const Value& _re) {
    mBoss_data = _re[net::SendAndSelect::DATA];
    const Value& boss = mBoss_data.isObject() ? mBoss_data["boss"] : Value::undefined();
    // Only a real boolean true counts as ended. A missing boss or another type falls through and
    // opens the layout.
    if (boss.isObject() && boss["is_end"].isBool() && boss["is_end"].asBool()) {
        const double v = ZoneBossRecord::bossEnd(mBoss_data);
        // Counting resumes only if a window is left after the end. With 3 windows, a result of 2
        // restarts the tick and a result of 3 leaves it stopped.
        if (ZoneBossRecord::windowsOpenedBy(mCfg_time, v) < mCfg_time.size())
            startSecondTick([this] { countSecToOpen(); });
        return;
    }
    setUI_bossOpen();
}

void PanelBossInfo::onTRIGGERED_inter(Event*) {
    // Checked again at the tap, because the open layout runs no tick and may still be showing
    // after its window has closed.
    if (!GlobalFunction::checkBossIn(true)) return;
    GlobalFunction::showPanel_Center("center_boss_battle");
    sound::SoundManager::getOnlyExample().playSound("sound01", -1);
}

void PanelBossInfo::onTRIGGERED_info(Event*) { GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ZONE_BOSS); }

void PanelBossInfo::onTRIGGERED_list(Event*) { GlobalFunction::showPanel_Center("center_boss_list", false, true); }

void PanelBossInfo::onREMOVED_FROM_STAGE(Event* _event) {
    stopSecondTick();
    dropBox(mBox_a);
    if (mBox_team) mBox_team->setFilter(nullptr);
    clearUIs();
    screen::removeAndDispose(mImg_ad);
    // Data, windows and layout number return to their starting values, so layout() reports 0 once
    // the page is gone.
    mBoss_data = Value::null();
    mCfg_time.clear();
    mLayout = 0;
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // The textures go last, after the images on this page have been disposed.
    GlobalFunction::delTextureByBD("UI_bg_s9x9_4_");
    GlobalFunction::delTextureByBD("UI_boss_bg_1_");
}

}  // namespace com::pelvan::game::ui::panel
