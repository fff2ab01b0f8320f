// The battle page's playback: the player's own attack, the other players' attacks, the player's
// own state (team, wait, revives, the boss's end) and the two frame-counted sequences.
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemBossTeam.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/utils/Callback.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/utils/Random.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr double kPi = 3.14159265358979323846;
double random() { return platform::utils::randomNumber(); }
double deg2rad(double d) { return d * kPi / 180; }
// Server time in seconds; the dates in the boss record are in milliseconds, so check_selfFight
// multiplies this by 1000 before it compares the two.
double nowS() { return net::SendAndSelect::s_systemTimer_nowSecond; }
using utils::textOf;
// A missing value becomes NaN rather than 0, and any ordering test against NaN is false. In
// check_selfFight a record without current_hp therefore fails the "<= 0" test instead of passing
// as a dead boss.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }
void playSound(const std::string& name) { sound::SoundManager::getOnlyExample().playSound(name); }
double screenWidth() { return GlobalData::s_mStageWidth; }

// How far the page's origin lies below the top of the overlay (the layers above the page): the
// overlay's numbers are placed in its own units, the boss's centre is in the page's.
double overlayOffsetY(const engine::display::DisplayObject& page) {
    // Adds up y from the page upwards and stops at the first object without a grandparent, so the
    // root and its direct child are not counted. With root > A > B > page, the result is page.y +
    // B.y. Scales and pivots of the ancestors are not taken into account.
    double y = 0;
    for (const engine::display::DisplayObject* d = &page; d && d->parent() && d->parent()->parent(); d = d->parent())
        y += d->y();
    return y;
}

}  // namespace

// Queues the whole timeline of the player's own strike on the overlay, in seconds from this call:
// sounds from 0.5, the damage number and the health check at 2.0, closing sounds at 3.6 and 5.5.
// The boss's own movement is not started here; stepBossHit plays it frame by frame, so a change to
// these times has to be matched against its frame counts.
void PanelBossBattle::setFightSelf(double _blood) {
    if (!mBoss) return;
    auto* overlay = BossOverlay::get();
    if (!overlay) return;
    const int x = static_cast<int>(screenWidth() / 2);
    const int y = static_cast<int>(mBoss->y() + mBoss->height() * 0.5 + overlayOffsetY(*this));
    overlay->show();
    const std::string number = "-" + Value(_blood).toString();
    // The delayed call captures plain values only and asks for the overlay again when it fires,
    // because the pointer held now may no longer be valid two seconds later.
    overlay->after(2.0, [x, y, number] {
        if (auto* o = BossOverlay::get()) o->popInjured(number, x, y, x, y - 120, 0xFFB040, 40, 1, "critBg");
    });
    // This callback uses the page itself, so it goes through the page's subscription guard, unlike
    // the sound callbacks, which capture nothing of the page.
    overlay->after(2.0, subscriptions().guard([this] { check_blood(); }));
    overlay->after(0.5, [] { playSound("E_8007"); });
    static const Value hits = Value::newArray({"E_9019", "E_9010", "E_9004"});
    // Seven random hit sounds 0.2 s apart, at 0.5, 0.7 and so on up to 1.7, so the last one starts
    // before the damage number at 2.0.
    for (int i = 0; i < 7; ++i) {
        const std::string hit = textOf(utils::Tools::getArrayRandom(hits));
        overlay->after(0.5 + 0.2 * i, [hit] { playSound(hit); });
    }
    overlay->after(3.6, [] { playSound("worldBoss1"); });
    overlay->after(5.5, [] { playSound("E_9021"); });
}

// Replays the report of other players' attacks as strike images from alternating edges plus red
// damage numbers. Each call replaces the strikes of the previous one. The health check is queued
// before the report is looked at, so health is refreshed even when the list is missing or empty.
void PanelBossBattle::setFightOther() {
    if (!mBoss || !mBoss_data.isObject()) return;
    auto* overlay = BossOverlay::get();
    if (overlay) overlay->after(0.2, subscriptions().guard([this] { check_blood(); }));
    const Value& list = mBoss_data["report_list"];
    if (!list.isArray() || list.length() == 0) return;
    const int cy = static_cast<int>(mBoss->y() + mBoss->height() * 0.5 + overlayOffsetY(*this));
    const std::size_t n = list.length();
    // The first side is random and each drawn strike then flips it; odd means the right edge, even
    // the left.
    int side = random() > 0.5 ? 1 : 0;
    if (!mJuggler_other) return;
    mJuggler_other->purge();
    // Strike images whose fade the purge dropped go with their batch.
    for (auto& strike : mStrikes)
        if (strike) strike->removeFromParent(true);
    mStrikes.clear();
    if (overlay) overlay->show();
    const Value& uid = GlobalData::s_userData()["uid"];
    const double SW = screenWidth();
    for (std::size_t i = 0; i < n; ++i) {
        const Value& e = list[i];
        const std::string type = textOf(e["type"]);
        // The player's own entries are left out, as are entries that are neither an attack nor a
        // kill. A skipped entry does not flip the side, but its index still counts towards the
        // delay, so it leaves a gap in the rhythm.
        if (platform::LooseEquals(e["data"]["uid"], uid) || (type != "zb_attack" && type != "zb_kill")) continue;
        auto image = GlobalFunction::createImage("UI_boss_clip_3_0000");
        // The pivot sits at the bottom centre, so the strike turns and stretches about its foot,
        // which is the end placed at the screen edge.
        image->setPivotX(image->width() * 0.5);
        image->setPivotY(image->height());
        image->setScaleX(0.4);
        image->setScaleY(2);
        image->setAlpha(0);
        // The number ends 70 to 170 units above the boss's centre, at a random height so that
        // numbers close in time do not cover each other.
        const int y2 = static_cast<int>(cy - random() * 100 - 70);
        int hp = platform::ToInt32(platform::ToNumber(e["data"]["attack_hp"]));
        int x1 = 0, x2 = 0;
        double d = 0;
        // From the right, the image stands 30 to 40 units outside the edge and the number flies
        // from the edge to 50 to 250 units inside it. The left side mirrors this. Delays grow by
        // 0.4 s per report entry, with 0.2 s more on the right: entry 3 starts at 1.2 on the left
        // or 1.4 on the right, before the random part of up to 0.2.
        if (side % 2 == 1) {
            image->setRotation(deg2rad(-80));
            x1 = static_cast<int>(SW);
            x2 = static_cast<int>(SW - random() * 200 - 50);
            image->setX(SW + 40 - random() * 10);
            d = static_cast<double>(i) * 0.4 + 0.2;
        } else {
            image->setRotation(deg2rad(80));
            x2 = static_cast<int>(random() * 200 + 50);
            image->setX(random() * 10 - 40);
            x1 = 0;
            d = static_cast<double>(i) * 0.4;
        }
        d += random() * 0.2;
        // Queues one number and its sound for the same moment. The overlay pointer is used only
        // while this loop runs; the delayed part looks the overlay up again.
        auto hit = [overlay, x1, cy, x2, y2](int amount, double delay) {
            if (!overlay) return;
            const std::string number = "-" + std::to_string(amount);
            overlay->after(delay, [number, x1, cy, x2, y2] {
                if (auto* o = BossOverlay::get()) o->popInjured(number, x1, cy, x2, y2, 0xFF2020, 15, 1, "");
            });
            overlay->after(delay, [] { playSound("E_8008"); });
        };
        hit(hp, d);
        // Up to three follow-up numbers, each with a chance of about 40 percent. Both the amount
        // and the delay carry over: every follow-up varies the previous amount by up to 10
        // percent, and the gaps are 4, 8 and 12 s. If all three come up, they appear 4, 12 and 24
        // s after the first number.
        for (int j = 0; j < 3; ++j) {
            if (random() > 0.6) {
                hp = static_cast<int>(hp * (random() * 0.2 + 0.9));
                d += (j + 1) * 4;
                hit(hp, d);
            }
        }
        addChild(image);
        image->setY(mBoss->y() + 120 + random() * 30);   // on the page: in the page's units
        mStrikes.push_back(image);
        auto tween = std::make_shared<engine::animation::Tween>(Value(image), 0.5);
        tween->animate("alpha", 1);
        tween->setDelay(d);
        // The callback holds the image weakly, so onComplete_other receives a null pointer if the
        // image has been destroyed before the fade ends.
        std::weak_ptr<engine::display::Image> weak = image;
        tween->setOnComplete(engine::utils::Callback(
            std::function<void()>(subscriptions().guard([this, weak] { onComplete_other(weak.lock()); }))));
        mJuggler_other->add(tween);
        side += 1;
    }
}

// Brings the page in line with the latest boss record: the end of the boss, the team row, the
// attack totals, the attack button and the waiting display. It can be called repeatedly, because
// the team row is built once and the button and team animations react only to a change. Once
// mBossIsOver is set, further calls only clear mService.
void PanelBossBattle::check_selfFight() {
    if (mBossIsOver) {
        mService = false;
        return;
    }
    const Value& boss = mBoss_data.isObject() ? mBoss_data["boss"] : Value::undefined();
    const Value& log = mBoss_data.isObject() ? mBoss_data["attack_log"] : Value::undefined();
    const bool end = boss.isObject() && boss["is_end"].toBoolean();
    bool mine = false;
    // This branch runs once, because it sets mBossIsOver, which ends later calls at the top. It
    // stops touches and the other players' strikes and clears the running boss and team animations
    // before the end sequence can start.
    if (end) {
        setTouchable(false);
        mService = false;
        mBossIsOver = true;
        if (mJuggler_other) mJuggler_other->purge();
        clearClip_boss();
        check_teamClip(2);
        // The kill counts as the player's only if the record names the player as killer and the
        // boss's health is really at or below zero.
        mine = platform::LooseEquals(boss["killed_by"], GlobalData::s_userData()["uid"]) &&
               numberOf(boss["current_hp"]) <= 0;
    }
    // Without a date for the next attack the player may strike at once; otherwise only from that
    // moment on.
    const Value& next = log.isObject() ? log["next_attack_time"] : Value::undefined();
    const bool hasTime = next.isDate();
    const double t = hasTime ? platform::ToNumber(next) : 0;
    const bool can = !hasTime || nowS() * 1000 >= t;

    if (!mBox_team) {
        mBox_team = std::make_shared<engine::display::Sprite>();
        const Value& user = GlobalData::s_userData();
        const Value& team = user["team"].isArray() ? user["team"][std::size_t{0}] : Value::undefined();
        // k counts filled slots, not team positions, so empty positions leave no hole in the row.
        // It also centres the row: on a stage 640 wide, five slots take 575 units, and the row
        // starts at 32 + 10 = 42.
        int k = 0;
        if (team.isArray())
            for (std::size_t i = 0; i < team.length(); ++i) {
                const Value& id = team[i];
                if (id.isNullish()) continue;
                Value rec = user["avatars"][textOf(id)];
                rec = rec.isObject() ? screen::viewEntry(rec) : Value::newObject();
                rec.set("id", id);
                auto slot = std::make_shared<element::ItemBossTeam>();
                slot->setData(rec);
                slot->setX(k * 115.0);
                mBox_team->addChild(slot);
                ++k;
            }
        mBox_team->setX(std::trunc((GlobalData::s_mStageWidth - k * 115.0) * 0.5) + 10);
        // The row goes at the boss's middle or 150 units above the attack button, whichever is
        // higher on the screen, so that it never covers the button.
        const double top = mBoss ? mBoss->y() + mBoss->height() * 0.5 : 0;
        mBox_team->setY(std::min(top, mBtn_inter2 ? mBtn_inter2->y() - 150 : top));
        addChild(mBox_team);
    }

    if (mTxtLast && log.isObject()) {
        const std::string last = global::text(20363, log["attack_num"], log["attack_hp"]);
        if (mTxtLast->text() != last) mTxtLast->setText(last);
    }
    if (mTxt_enhance) {
        // A missing or non-finite bonus counts as 0. The label shows total strength, so a bonus of
        // 25 reads "125%" and none reads "100%".
        const double enhance = log.isObject() && !log["enhance"].isNullish() ? numberOf(log["enhance"]) : 0;
        const std::string words = Value(100 + (std::isfinite(enhance) ? enhance : 0)).toString() + "%";
        if (mTxt_enhance->text() != words) mTxt_enhance->setText(words);
    }
    // Acts only when the button's state flips, so the revive animation (0) or the fall animation
    // (3) starts once per change and not on every call.
    if (mBtn_inter2 && mBtn_inter2->enabled() != can) {
        mBtn_inter2->setEnabled(can);
        check_teamClip(can ? 0 : 3);
    }
    if (_mBox) _mBox->setVisible(!can);
    // Both revive boxes are hidden first and shown again below only in the phase where reviving is
    // possible, so no earlier state lingers.
    if (mBox_reSuper) mBox_reSuper->setVisible(false);
    if (mBox_re) mBox_re->setVisible(false);
    if (!can) {
        // The wait has two phases. While untilRevive is above zero only that countdown shows;
        // after it the revive boxes appear and the text counts down untilAttack instead.
        const Wait wait = waitOf(t, numberOf(mCfg_boss["relive_time"]), numberOf(mCfg_boss["min_relive_time"]), nowS());
        std::string words;
        if (wait.untilRevive > 0) {
            words = global::text(20369, wait.untilRevive);
        } else {
            if (mBox_reSuper) mBox_reSuper->setVisible(true);
            if (mBox_re) mBox_re->setVisible(true);
            if (_mBox) _mBox->setVisible(true);
            // mClip_reLife_b keeps repeated calls from restarting the slide-in. Pivots of one
            // width to either side push the boxes apart, and tweening them to 0 brings both to
            // their places. The two tweens have the same length, so a completion callback on one
            // of them is enough.
            if (!mClip_reLife_b && mJuggler_reLife && mBox_reSuper && mBox_re) {
                mClip_reLife_b = true;
                mBox_reSuper->setPivotX(mBox_reSuper->width());
                mBox_re->setPivotX(-mBox_re->width());
                auto a = std::make_shared<engine::animation::Tween>(Value(mBox_reSuper), 0.3,
                                                                    engine::animation::Transitions::EASE_OUT_BACK);
                a->animate("pivotX", 0);
                mJuggler_reLife->add(a);
                auto b = std::make_shared<engine::animation::Tween>(Value(mBox_re), 0.3,
                                                                    engine::animation::Transitions::EASE_OUT_BACK);
                b->animate("pivotX", 0);
                b->setOnComplete(engine::utils::Callback(
                    std::function<void()>(subscriptions().guard([this] { onComplete_reLife(); }))));
                mJuggler_reLife->add(b);
            }
            if (wait.untilAttack > 0) words = global::text(20370, wait.untilAttack);
        }
        // With no words left to show, the timer keeps its previous text.
        if (!words.empty() && mTxt_timer)
            mTxt_timer->setText(utils::Tools::formatLineX(
                words, utils::ColorList({0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFCC66}), 20, 20, false, "left"));
    }
    // If someone else killed the boss, the end sequence starts at once. For the player's own kill
    // it is left to stepBossHit, which starts it after the shaking of the player's strike.
    if (end && !mine) setClip_bossOver();
}

// Plays one animation on every team slot: 0 revives, 1 attacks, 2 clears the attack, 3 lets the
// slot fall out. mRe_status is used by status 0 but reset after any status, so it has to be set
// directly before the call that should use it.
void PanelBossBattle::check_teamClip(int _status) {
    if (!mBox_team) return;
    for (int i = 0; i < mBox_team->numChildren(); ++i) {
        auto* slot = dynamic_cast<element::ItemBossTeam*>(mBox_team->getChildAt(i).get());
        if (!slot) continue;
        switch (_status) {
            case 0: slot->setClip_reLife(mRe_status); break;
            // The slots get the vertical distance to the boss: with the row at y 500 and the boss
            // at 200, that is 300.
            case 1: slot->setClip_fight(mBox_team->y() - (mBoss ? mBoss->y() : 0), mBtn_inter2.get()); break;
            case 2: slot->clearClip_fight(); break;
            case 3: slot->setClip_del(); break;
            default: break;
        }
    }
    mRe_status = 0;
}

void PanelBossBattle::onENTER_FRAME_boss(engine::events::EnterFrameEvent* _event) {
    if (_event) stepFrame(_event->passedTime());
}

// Tweens and clips advance by the passed time, while the two boss sequences count calls, so their
// length depends on the frame rate. Both sequences share mClip_boss_status and mClip_boss_frame.
// The frame counter is raised before stepBossOver, which therefore sees 1 on its first call when
// the counter starts at 0.
void PanelBossBattle::stepFrame(double p) {
    for (auto* juggler : {mJuggler_reLife.get(), mJuggler_report.get(), mJuggler_other.get()})
        if (juggler) juggler->advanceTime(p);
    if (mJuggler_boss) {
        mJuggler_boss->advanceTime(p);
        stepBossHit();
    }
    if (mJuggler_bossOver) {
        mJuggler_bossOver->advanceTime(p);
        mClip_boss_frame += 1;
        stepBossOver();
    }
}

// One frame of the exchange after the player's strike. State 0 shakes the boss, enlarges it and
// plays its blow; 1 fades the blow out and lays the red frame over the page; 2 flashes that frame
// and shakes the page; 3 restores everything.
void PanelBossBattle::stepBossHit() {
    if (!mBoss || !mJuggler_boss) return;
    const double W = GlobalData::s_mStageWidth, H = GlobalData::s_mStageHeight;
    switch (mClip_boss_status) {
        case 0: {
            // Frames 1 to 15 wait, 16 to 76 shake and flash, and 77 to 120 hold still. At 60
            // frames per second this takes 2 s, the same as the delay of the damage number in
            // setFightSelf.
            if (mClip_boss_timer < 120) {
                mClip_boss_timer += 1;
                const double t = mClip_boss_timer;
                if (t > 76) {
                    if (mBoss_red) mBoss_red->setVisible(false);
                    if (mBoss_white) mBoss_white->setVisible(false);
                } else if (t > 15) {
                    // Background and boss move 2 units in opposite directions, measured from their
                    // saved resting positions, so the random offsets never add up.
                    const double off = random() > 0.5 ? 2 : -2;
                    if (mBg_stage) mBg_stage->setY(mBg_stage_yy + off);
                    mBoss->setY(mClip_boss_yy - off);
                    const bool red = static_cast<long long>(t) % 2 == 0;
                    if (mBoss_red) mBoss_red->setVisible(red);
                    if (mBoss_white) mBoss_white->setVisible(!red);
                }
                return;
            }
            if (mBoss_red) mBoss_red->setVisible(false);
            if (mBoss_white) mBoss_white->setVisible(false);
            // A boss that is over does not strike back; the end sequence takes the place of the
            // remaining states.
            if (mBossIsOver) {
                setClip_bossOver();
                return;
            }
            if (mBg_stage) mBg_stage->setY(mBg_stage_yy);
            mBoss->setY(mClip_boss_yy);
            mBoss->setAlpha(1);
            // Grows by 0.05 per frame, so from 1 it reaches 1.2 in four frames. The small
            // tolerance keeps a rounding error from adding a fifth step.
            if (mBoss->scaleX() < 1.2 - 1e-9) {
                mBoss->setScaleX(mBoss->scaleX() + 0.05);
                mBoss->setScaleY(mBoss->scaleY() + 0.05);
            } else if (!mClip_boss) {
                mClip_boss_bg = utils::Tools::newQuad(static_cast<int>(W), static_cast<int>(H), 0, 0, 0x111111);
                mClip_boss_bg->setY(-110);
                mClip_boss_bg->setAlpha(0.5);
                addChild(mClip_boss_bg);
                mClip_boss = map::EffectLayer::newMc("UI_boss_clip_5_", static_cast<int>(mBoss->x()),
                                                     static_cast<int>(mBoss->y() + 20), 12);
                if (!mClip_boss) {
                    // No strike art: straight on to the red overlay.
                    mClip_boss_status = 1;
                    return;
                }
                mClip_boss->setPivotX(mClip_boss->width() / 2);
                mClip_boss->setPivotY(mClip_boss->height() / 2);
                const double s = random() > 0.5 ? -1 : 1;
                const int r = static_cast<int>(s * random() * 30);
                mClip_boss->setRotation(deg2rad(r));
                mClip_boss->setScaleY(2);
                mClip_boss->setScaleX(2);
                // A looping clip would never report completion, and state 0 waits for exactly
                // that. The clip also has to be in mJuggler_boss, since stepFrame advances it
                // through there.
                mClip_boss->setLoop(false);
                addChild(mClip_boss);
                mJuggler_boss->add(mClip_boss);
                mClip_boss->play();
            } else if (mClip_boss->isComplete()) {
                mClip_boss_status = 1;
            }
            return;
        }
        case 1: {
            if (mClip_boss) {
                // At 0.15 per frame a fully opaque clip is gone after seven frames. It leaves the
                // juggler before it is disposed, so the juggler does not go on advancing it.
                mClip_boss->setAlpha(mClip_boss->alpha() - 0.15);
                if (mClip_boss->alpha() > 0) return;
                mJuggler_boss->remove(mClip_boss.get());
                mClip_boss->removeFromParent(true);
                mClip_boss = nullptr;
            }
            auto texture = GlobalFunction::getTexture("UI_boss_clip_6_0000");
            mClip_boss_blood = std::make_shared<lattice::display::Scale9Image>(
                lattice::textures::Scale9Textures(texture, platform::geom::Rectangle(80, 80, 85, 85)), 1);
            mClip_boss_blood->setWidth(W + 10);
            mClip_boss_blood->setHeight(H + 10);
            mClip_boss_blood->setY(-110);
            addChild(mClip_boss_blood);
            // State 2 reuses both counters, so they have to start again from zero here.
            mClip_boss_timer = mClip_boss_frame = 0;
            mClip_boss_status = 2;
            return;
        }
        case 2: {
            mBoss->setScaleX(1);
            mBoss->setScaleY(1);
            // The timer rises on every second frame, giving eight flips in 16 frames. Odd flips
            // hide the red frame and push the page to 3, 3; even ones show it at -3, -3. The page
            // thus ends off its place, and state 3 has to put it back.
            if (mClip_boss_timer >= 8) {
                mClip_boss_status = 3;
                return;
            }
            mClip_boss_frame += 1;
            if (static_cast<long long>(mClip_boss_frame) % 2 == 0) {
                mClip_boss_timer += 1;
                const bool even = static_cast<long long>(mClip_boss_timer) % 2 == 0;
                if (mClip_boss_blood) mClip_boss_blood->setAlpha(even ? 1 : 0);
                setX(even ? -3 : 3);
                setY(even ? -3 : 3);
            }
            return;
        }
        case 3: {
            setX(0);
            setY(0);
            // The team falls only now, after the boss's blow has landed. Nothing in this branch
            // leaves state 3, so ending the sequence rests on clearClip_boss.
            check_teamClip(3);
            clearClip_boss();
            if (mTxt_timer) mTxt_timer->setVisible(true);
            if (_timer) _timer->setVisible(true);
            return;
        }
        default: return;
    }
}

// One frame of the boss's end: it sinks while trembling sideways, then after a short pause the end
// page opens.
void PanelBossBattle::stepBossOver() {
    if (!mBoss) return;
    const double f = mClip_boss_frame;
    if (mClip_boss_status == 0) {
        const Value& kill = mBoss_data.isObject() ? mBoss_data["boss"]["kill_log"] : Value::undefined();
        // Tested on the first frame only, so the word for the player's own kill pops up once.
        if (f == 1 && kill.isObject() && textOf(kill["uid"]) == textOf(GlobalData::s_userData()["uid"]))
            if (auto* overlay = BossOverlay::get()) overlay->popSuperWord("50017", 2, 0.22, 0, 0);
        const bool even = static_cast<long long>(f) % 2 == 0;
        mBoss->setX(even ? mClip_boss_xx - 5 : mClip_boss_xx + 5);
        // Sinks 10 units on every second frame until it is its own height plus 10 below its
        // resting place. A boss 300 high starting from rest needs 31 steps, or 62 frames.
        if (even) {
            mBoss->setY(mBoss->y() + 10);
            if (mBoss->y() >= mClip_boss_yy + mBoss->height() + 10) {
                mClip_boss_frame = 0;
                mClip_boss_status = 1;
            }
        }
        return;
    }
    // stepFrame has already raised the counter once, so it grows by 2 per frame here and passes 15
    // on the eighth frame.
    mClip_boss_frame += 1;
    if (mClip_boss_frame < 15) return;
    if (mJuggler_bossOver) mJuggler_bossOver->purge();
    // Dropping the juggler ends the sequence, as stepFrame calls this method only while it exists.
    // stepFrame does not touch the juggler again after this call.
    mJuggler_bossOver.reset();
    if (auto* overlay = BossOverlay::get()) overlay->clear();
    // The record has to be handed over before the page opens, because the end page reads it while
    // it builds its content.
    PanelBossEnd::handOver(mBoss_data);
    GlobalFunction::showPanel_Center("center_boss_lastaction", false, true, Value::null(), false);
}

}  // namespace com::pelvan::game::ui::panel
