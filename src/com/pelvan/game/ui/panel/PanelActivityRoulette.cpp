/*
 * Runs a prize wheel page: single and tenfold spins, a progress bar with milestone cells, and a
 * box for claiming a milestone's gift. setUIs builds the scene, and upDateProgress then derives
 * buttons, price flag and bar from the stored record, again after each spin reply and claim. A
 * spin goes from pressSpin through sendService to reService, which locks touches and plays the
 * robot clip before the prizes fly in. The floating prizes, the clip and the reveal share one
 * juggler that the page advances itself, so buildFloat, which creates it, must run before a
 * reveal. Removal stops the callbacks first and frees the textures after the pictures.
 */
#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/assets/AssetManager.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// These are the names setUIs creates with the extra true argument; onREMOVED_FROM_STAGE frees
// their textures by the same names, so a picture added that way belongs in this list as well.
constexpr const char* BITMAPS[] = {"UI_roulette_bg", "UI_roulette_bar", "UI_roulette_bar_bg"};
// Frames are numbered from 1 to this count. Loading in startRoulette and freeing on removal both
// run over it, so the two stay matched.
constexpr int ROBOT_FRAMES = 12;

// Picks the award types whose art is requested at scale 0.8; callers pass -1 for the others. So
// "equip_soul" asks for 0.8 and "coin" for -1.
bool cardType(const std::string& type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

template <class T>
void drop(std::shared_ptr<T>& field) {
    // Removing with true disposes the object, and the reset lets go of the page's own pointer. An
    // empty field is skipped, so tear-down may run over parts that were never built.
    if (field) {
        field->removeFromParent(true);
        field.reset();
    }
}

Value target(const std::shared_ptr<DisplayObject>& object) { return Value(object); }

// The ball under a prize of the grade; art without the grade's ball gives the plain one.
std::shared_ptr<Image> prizeBall(int vType) {
    std::string name = "ball_box" + std::to_string(vType);
    const auto& assets = GlobalData::s_assetManager;
    // Grade 0 skips the test because its name is already the fallback. For grade 3 without art,
    // "ball_box3" becomes "ball_box0".
    if (vType != 0 && assets && !assets->getTexture(map::EffectLayer::imgName(name))) {
        platform::utils::trace("lucky wheel: no picture \"" + map::EffectLayer::imgName(name) + "\"; the plain ball instead");
        name = "ball_box0";
    }
    // The result can be null when even the plain ball has no art, so the caller tests it before
    // use.
    return map::EffectLayer::newImgIfAny(name);
}

}  // namespace

PanelActivityRoulette::PanelActivityRoulette() = default;
PanelActivityRoulette::~PanelActivityRoulette() = default;

const Value& PanelActivityRoulette::config() { return GlobalData::s_mConfig_ploy_system_simple["roulette"]; }

// Before setUIs has made the field this answers false, the same as for a free spin.
bool PanelActivityRoulette::paidSpin() const { return mTxt_price && mTxt_price->visible(); }

// ---- Record parts ----

void PanelActivityRoulette::applyRoulette(const Value& data, std::int32_t cost) {
    if (!data.isObject()) return;
    const Value& coin = data["coin"];
    // The coin count held so far is compared with the reply's, so this test stands ahead of the
    // record and refresh calls. The cost is passed for free spins too, and the comparison sorts
    // them out: with 100 coins and a price of 20, a reply of 80 calls payCoinVip(20), while a
    // reply of 100 calls nothing.
    if (coin.isNumber() && coin.asDouble() != platform::ToNumber(GlobalData::s_userData()["coin"]) && cost > 0)
        GlobalFunction::payCoinVip(cost);
    global::ActivityRecords::roulette(data);
    GlobalFunction::updateCoin();
    GlobalFunction::updateGlod();
    GlobalFunction::updateVip();
    GlobalFunction::updateEn();
}

void PanelActivityRoulette::applyRouletteLottery(const Value& data) { global::ActivityRecords::rouletteLottery(data); }

// ---- Life cycle ----

void PanelActivityRoulette::initializeHandler(Event*) {
    // The listener takes itself off, so adding the page to the stage a second time does not build
    // a second set of children through it.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelActivityRoulette::initializeHandler));
    setUIs();
}

const Value& PanelActivityRoulette::giftTable() const { return config()["fixed_gift"]; }

void PanelActivityRoulette::buildMilestones() {
    mFixed_gift = giftTable();
    // A missing table is stored as null, so later code meets either the configured value or null
    // and not undefined.
    if (mFixed_gift.isUndefined()) mFixed_gift = Value::null();
    // The bands are computed once and kept until delBaseUI clears the flag, while the gift table
    // itself is read anew on each call.
    if (!mHasFixedGift) {
        mArr_fixed_gift = roulette::milestoneBands(mFixed_gift);
        mHasFixedGift = true;
    }
}

void PanelActivityRoulette::setUIs() {
    // Registering through subscriptions() lets the single clear() on removal detach this listener
    // from the dispatcher, which outlives the page.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_ACTIVITY_FUN_ROULETTE,
                               listen(this, &PanelActivityRoulette::onMainEvent));
    const double W = GlobalData::s_mStageWidth;
    const double centre = GlobalData::s_center_height_curr;
    const int half = static_cast<int>(W * 0.5);
    const Value& cfg = config();
    const std::string price = cfg["coin"].isNullish() ? std::string("0") : cfg["coin"].toString();

    // The order of the addChild calls is the drawing order, later over earlier. The background has
    // to come first because the floating prizes and the robot clip are later inserted at index 1,
    // right above it.
    mImg_bg = GlobalFunction::createImage("UI_roulette_bg", true);
    mImg_bg->setY(mY_bg);
    addChild(mImg_bg);
    mBox_ui = std::make_shared<Sprite>();
    addChild(mBox_ui);
    mBox_bar = std::make_shared<Sprite>();
    mBox_bar->setTouchable(false);
    mBox_ui->addChild(mBox_bar);
    mImg_bar = GlobalFunction::createImage("UI_roulette_bar", true);
    // The picture's natural size is taken before any clipping. The height stays in use for each
    // later clip, while drawBar replaces the width with the progress width.
    mRec_barW = mImg_bar->width();
    mRec_barH = mImg_bar->height();
    mHasBar = true;
    // The fill is cut by the box's clip rectangle and not scaled, so its art keeps its proportions
    // at any progress.
    const platform::geom::Rectangle clip(0, 0, mRec_barW, mRec_barH);
    mBox_bar->setClipRect(&clip);
    mBox_bar->addChild(mImg_bar);
    mImg_barBg = GlobalFunction::createImage("UI_roulette_bar_bg", true);
    mImg_barBg->setX(static_cast<int>((W - mImg_barBg->width()) * 0.5));
    // The bar's frame anchors the whole column: the info box takes its y from the frame's lower
    // edge, the buttons from its upper edge, and the price strip from the buttons. It must be
    // placed before them.
    mImg_barBg->setY(centre - 121 - mImg_barBg->height() - 30 - 100);
    mBox_ui->addChild(mImg_barBg);
    mBox_bar->setX(mImg_barBg->x() + 2);
    mBox_bar->setY(mImg_barBg->y() + 2);

    mImg_avatar = GlobalFunction::createImage("UI_roulette_avatar_0000");
    mImg_avatar->setX(mImg_bg->x() + 330);
    mImg_avatar->setY(mImg_bg->y() + 340);
    addChild(mImg_avatar);
    mImg_title = std::make_shared<element::ZAV_TextPop>(250, 100, element::ZAV_TextPop::TEXTPOP_RIGHT);
    mImg_title->setX(mImg_avatar->x() - 250 + 30);
    mImg_title->setY(mImg_avatar->y() - 20);
    // Over the robot it points at and over the buttons' box, added after both.
    addChild(mImg_title);

    auto info = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 100, platform::geom::Rectangle(30, 20, 50, 30));
    info->setX((W - info->width()) / 2);
    info->setY(mImg_barBg->y() + mImg_barBg->height() + 30);
    addChild(info);
    mInfoBox = info;
    mTxt_info = GlobalTextStyle::getTextField(text(90492), 20, 0xFFCC66, "center", 600, 70);
    mTxt_info->setX(info->x() + (info->width() - mTxt_info->width()) / 2);
    mTxt_info->setY(info->y() + (info->height() - mTxt_info->height()) / 2);
    addChild(mTxt_info);

    // Both buttons share one handler and are told apart only by name, so the name set here must be
    // one that pressSpin knows.
    auto button = [this](int label, const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(text(label), 170, 75, "UI_btn_normalFun_0000", true, true);
        b->setName(name);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityRoulette::onTRIGGERED_btn));
        mBox_ui->addChild(b);
        return b;
    };
    mBtn_one = button(20422, BTN_NAME_ONE);
    mBtn_one->setX(half - mBtn_one->width() - 15);
    mBtn_ten = button(20423, BTN_NAME_TEN);
    mBtn_ten->setX(half + 15);
    // The first button's y depends on the second one's height, so it can be set only once both
    // exist.
    mBtn_one->setY(mImg_barBg->y() - mBtn_ten->height() + 10);
    mBtn_ten->setY(mBtn_one->y());

    mImg_tBg = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    mImg_tBg->setWidth(335);
    mImg_tBg->setX((W - mImg_tBg->width()) * 0.5);
    mImg_tBg->setY(mBtn_one->y() - mImg_tBg->height() - 5);
    mBox_ui->addChild(mImg_tBg);
    _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>(text(20503), price, "UI_money_coin_0_0000", 0x171717,
                                                                  0x171717, 20);
    _txt_coin->setX(mImg_tBg->x() + (mImg_tBg->width() - _txt_coin->textFieldWidth()) * 0.5);
    _txt_coin->setY(mImg_tBg->y());
    mBox_ui->addChild(_txt_coin);
    mImg_pay = GlobalFunction::createImage("UI_roulette_t_free_0000");
    mImg_pay->setName("UI_roulette_t_free_0000");
    mImg_pay->setX(mImg_tBg->x() + 20);
    mImg_pay->setY(mImg_tBg->y() - mImg_tBg->height() - 5);
    _txt_free = GlobalTextStyle::getTextField(text(90510), 20, 0x111111, "center", 300, 29);
    _txt_free->setX((W - _txt_free->width()) * 0.5);
    _txt_free->setY(mImg_tBg->y());
    mBox_ui->addChild(_txt_free);
    // The price field is never shown: its visible flag tells a paid spin from the free one.
    mTxt_price = GlobalTextStyle::getTextField(price, 20, 0x111111, "left", 80, 29);
    mTxt_price->setX(mImg_pay->x() + mImg_pay->width() - 10);
    mTxt_price->setY(mImg_tBg->y() + 3);

    // The bands must exist before the progress is drawn. drawBar fills the cell box only on its
    // first run, so with an empty band list at that moment the milestones would stay missing.
    buildMilestones();
    buildFloat();
    mBuilt = true;
    upDateProgress();
}

void PanelActivityRoulette::buildFloat() {
    // A float layer that exists is kept, which also keeps the one juggler and the one frame
    // listener. shake, startRoulette and popRoulette all return at once while there is no juggler.
    if (mFloatSpr) return;
    mFloatSpr = std::make_shared<Sprite>();
    mJuggler_clip = std::make_shared<engine::animation::Juggler>();
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelActivityRoulette::onENTER_FRAME_clip));
    const Value& pool = config()["random_gift"]["6"];
    if (pool.isArray()) {
        // The entries are copied into a new array before the shuffle, so the order in the shared
        // configuration is left alone.
        Value entries = Value::newArray();
        for (const Value& entry : pool.array()->items) entries.push(entry);
        utils::Tools::randomArray(entries);
        static constexpr int ANCHORS[6][2] = {{40, 50}, {100, 20}, {160, 40}, {490, 25}, {550, 60}, {600, 20}};
        // Six anchors allow at most six entries; a pool of three fills three anchors, and an empty
        // pool leaves the layer empty.
        const std::size_t n = std::min<std::size_t>(6, entries.length());
        for (std::size_t i = 0; i < n; ++i) {
            const Value& set = entries[i][std::size_t{0}];
            if (!set.isObject()) continue;
            // An entry naming several award types makes one holder for each, all near the same
            // anchor and parted only by the random offset.
            for (const auto& [key, amount] : set.object()->members()) {
                const std::string type(key.view());
                const global::AwardView view =
                    GlobalFunction::getAwardByType(type, amount, false, Value::null(), "", true, cardType(type) ? 0.8 : -1);
                auto holder = std::make_shared<Sprite>();
                if (view.ui) {
                    // The draw shifts the anchor to either side: at the first anchor 0.5 leaves x
                    // at 40 and 0.9 moves it to 44.
                    holder->setX(ANCHORS[i][0] + platform::utils::randomNumber() * 10 - 5);
                    holder->setY(ANCHORS[i][1] + platform::utils::randomNumber() * 10 - 5 +
                                 0.3 * module::map::Position::SCREEN_HEIGHT + 40);
                    if (auto ball = map::EffectLayer::newImgIfAny("ball_box0")) {
                        ball->setScaleX(1.4);
                        ball->setScaleY(1.4);
                        holder->addChild(ball);
                    }
                    // With the pivot in its middle, the award picture sits centred on the holder's
                    // origin.
                    view.ui->setPivotX(view.ui->width() / 2);
                    view.ui->setPivotY(view.ui->height() / 2);
                    holder->addChild(view.ui);
                    // The delayed call holds the holder weakly, so it does not keep a removed one
                    // alive. The start is staggered by 0.15 for each entry, so the third begins at
                    // 0.3 and the prizes do not bob in step.
                    std::weak_ptr<Sprite> weak = holder;
                    mJuggler_clip->delayCall(
                        std::function<void()>(subscriptions().guard([this, weak] {
                            if (auto h = weak.lock()) shake(h, static_cast<int>(h->y()), static_cast<int>(h->y()) + 10, 0.7);
                        })),
                        i * 0.15);
                }
                mFloatSpr->addChild(holder);
                // The holder's size varies a little around one half: a draw of 0.5 gives 0.5, and
                // 0.9 gives 0.54.
                const double scale = 0.45 + platform::utils::randomNumber() * 0.1;
                holder->setScaleX(scale);
                holder->setScaleY(scale);
            }
        }
    }
    // Index 1 puts the layer above the background and below the rest; the minimum keeps the index
    // valid on a page without children.
    addChildAt(mFloatSpr, std::min<int>(1, numChildren()));
}

void PanelActivityRoulette::shake(const std::shared_ptr<DisplayObject>& target_, std::int32_t y1, std::int32_t y2,
                                  double time) {
    if (!target_ || !mJuggler_clip) return;
    // Older tweens of the object go first, so two of them never pull its y in different
    // directions.
    mJuggler_clip->removeTweens(target(target_));
    auto tween = std::make_shared<Tween>(target(target_), time, Transitions::EASE_IN_OUT);
    // Each run heads for the end the object is not at. With y1 100 and y2 110, an object at 100
    // goes to 110; on completion 100 >= 110 is false, so it returns to 100. The completion
    // callback calls shake again, and the motion goes on until the object or the juggler is gone.
    tween->animate("y", y1 >= target_->y() ? y2 : y1);
    std::weak_ptr<DisplayObject> weak = target_;
    tween->setOnComplete(std::function<void()>(subscriptions().guard([this, weak, y1, y2, time] {
        if (auto t = weak.lock()) shake(t, y1, y2, time);
    })));
    mJuggler_clip->add(tween);
}

void PanelActivityRoulette::onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event) {
    if (!_event) return;
    // The local copy keeps the juggler alive through the call, since a callback it runs may tear
    // the page down and reset the member.
    if (const auto juggler = mJuggler_clip) juggler->advanceTime(_event->passedTime());
}

// ---- Progress ----

void PanelActivityRoulette::upDateProgress() {
    // Nothing is counted locally: the spin count and the time of the last spin come from the
    // stored record, so that record must be updated before this runs.
    const Value& record = GlobalData::s_userData()["attrs"]["roulette"];
    mData_curr = platform::ToInt32(platform::ToNumber(record["fixed_count"]));
    const double nowMs = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
    const bool free = roulette::freeSpinToday(record["last_time"], nowMs);
    const int cx = static_cast<int>(GlobalData::s_mStageWidth * 0.5);

    const Value& end = config()["end_time"];
    // A configured end that is no date gives NaN, the test below is then false, and no countdown
    // is made. An end 90000 ms ahead starts the countdown at 90 seconds.
    const double remaining = (end.isDate() ? end.dateMs() : NAN) - nowMs;
    if (remaining > 0 && !_timer) {
        _timer = std::make_shared<element::ZAV_TimeStatus>(
            "panelroulette", [this](double) {
                // The callback may run while the constructor is still at work and _timer is not
                // yet assigned, hence the check.
                if (_timer) _timer->setX(20);
            });
        _timer->refresh(remaining / 1000, text(20485), "", {}, "", false);
        _timer->setFilter(GlobalFunction::getShadowFilters());
        _timer->setY(140);
        addChild(_timer);
    }
    if (mImg_title) mImg_title->show(text(20426, mData_curr), 0, 0, 0);

    if (mBtn_one && mBtn_ten) {
        // With a free spin only the single button shows, centred and glowing; otherwise both stand
        // 15 from the middle. For cx 320 and a width of 170 the free button is at 235, the paid
        // pair at 135 and 335.
        if (free) {
            mBtn_one->showGlow(0, 0);
            mBtn_one->setVisible(true);
            mBtn_ten->setVisible(false);
            mBtn_one->setX(cx - mBtn_one->width() * 0.5);
        } else {
            mBtn_one->clearGlow();
            mBtn_one->setVisible(true);
            mBtn_ten->setVisible(true);
            mBtn_one->setX(cx - mBtn_one->width() - 15);
            mBtn_ten->setX(cx + 15);
        }
    }
    if (_txt_free) _txt_free->setVisible(free);
    if (_txt_coin) _txt_coin->setVisible(!free);
    if (mImg_pay) mImg_pay->setVisible(free);
    // This flag is what paidSpin reads, so it decides whether the next press checks the coins and
    // asks for confirmation.
    if (mTxt_price) mTxt_price->setVisible(!free);

    const roulette::WheelProgress progress = roulette::wheelProgress(mData_curr, mArr_fixed_gift);
    mData_times = progress.times;
    drawBar(progress.width, roulette::WHEEL_BANDS, "lucky wheel", [](const Value& band) {
        return std::make_shared<element::ItemActivityRoulette>(band, 20424);
    });
}

void PanelActivityRoulette::drawBar(
    double width, std::span<const roulette::BandRow> bands, const char* what,
    const std::function<std::shared_ptr<element::ItemActivityRoulette>(const Value&)>& makeCell) {
    if (mBox_bar && mHasBar) {
        mRec_barW = width;
        const platform::geom::Rectangle clip(0, 0, mRec_barW, mRec_barH);
        mBox_bar->setClipRect(&clip);
    }
    // The cells are built on the first call only and need both the box and the placed bar frame.
    // Later calls just move the clip and recheck the cells.
    if (!mBox_itemAward && mBox_ui && mImg_barBg) {
        mArr_itemAward.clear();
        mBox_itemAward = std::make_shared<Sprite>();
        mBox_ui->addChild(mBox_itemAward);
        for (std::size_t i = 0; i < mArr_fixed_gift.size(); ++i) {
            // Milestones are matched to places on the bar by index. With one more milestone than
            // there are bands, the last one is logged and left out, and the others keep their
            // places.
            if (i >= bands.size()) {
                platform::utils::trace(std::string(what) + ": milestone " + std::to_string(mArr_fixed_gift[i].max) +
                                       " has no place on the bar; not shown");
                continue;
            }
            const auto& band = mArr_fixed_gift[i];
            auto cell = makeCell(Value::newObject({{"id", band.id}, {"min", band.min}, {"max", band.max}}));
            cell->setX(bands[i].xx - 2);
            cell->setY(mImg_barBg->y() + 63);
            mBox_itemAward->addChild(cell);
            mArr_itemAward.push_back(cell);
        }
    }
    // The highest count comes from the full milestone list, including entries without a place on
    // the bar, and is 0 for an empty list.
    const double last = mArr_fixed_gift.empty() ? 0 : mArr_fixed_gift.back().max;
    for (const auto& cell : mArr_itemAward) cell->check_num(mData_times, mData_curr, last);
}

// ---- Spins ----

void PanelActivityRoulette::onTRIGGERED_btn(Event* _event) {
    // currentTarget is the object the listener sits on, that is the button, even when the touch
    // hit one of its inner parts.
    auto* button = _event ? dynamic_cast<DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    pressSpin(button->name());
}

void PanelActivityRoulette::pressSpin(const std::string& name) {
    const Value& user = GlobalData::s_userData();
    const std::int32_t limit = platform::ToInt32(platform::ToNumber(user["attrs"]["avatar_len"]));
    // This first test uses the stored count of avatars. Further down the avatars are counted anew,
    // the stored number is refreshed and the test repeated, so an outdated count does not let the
    // spin through.
    if (GlobalData::s_userData_avatarNum() >= limit) {
        GlobalFunction::popAvatarLen();
        return;
    }
    // Reaching the limit is enough to refuse: with a limit of 50, 50 items stop the spin and 49 do
    // not.
    if (utils::Tools::getElementNum(user["my_equips"]) >=
        platform::ToInt32(platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))) {
        GlobalFunction::popEquipFull();
        return;
    }
    // The choice is kept in a member because the confirmation calls sendService later, without an
    // argument. An unknown name ends the press before anything is stored.
    if (name == BTN_NAME_ONE) mSelect = 1;
    else if (name == BTN_NAME_TEN) mSelect = 10;
    else return;
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user["avatars"]));
    if (GlobalData::s_userData_avatarNum() >= limit) {
        GlobalFunction::popAvatarLen();
        return;
    }
    // A free spin skips both the coin check and the confirmation. For a paid tenfold spin at a
    // price of 20 the cost is 200: 199 coins bring the error pop-up, 200 pass.
    if (paidSpin()) {
        const std::int32_t cost = platform::ToInt32(mSelect * platform::ToNumber(config()["coin"]));
        if (platform::ToNumber(user["coin"]) < cost) {
            GlobalFunction::popErrorCoin(cost, {}, "");
            return;
        }
        // Each spin size has its own flag, set when a reply arrives and not when the question is
        // answered. Declining therefore leaves the question in place for the next press.
        if ((mSelect == 1 && !mWarningOne) || (mSelect == 10 && !mWarningTen)) {
            GlobalFunction::AlertButtonGroup group;
            group.ok = subscriptions().guard([this] { sendService(); });
            group.no = [] { GlobalFunction::functionNull(); };
            group.aid = "A_1013_5";
            GlobalFunction::popAlert("",
                                     utils::Tools::formatLineX(text(20427, mSelect, cost), GlobalTextStyle::COLOR_W_Y_Y_G,
                                                               21, 20, false, "left"),
                                     group, true);
            return;
        }
    }
    sendService();
}

void PanelActivityRoulette::sendService() {
    // The size and the cost are copied into the callbacks, because another press could change
    // mSelect before the reply comes.
    const std::int32_t num = mSelect;
    const std::int32_t cost = platform::ToInt32(num * platform::ToNumber(config()["coin"]));
    net::SendServiceRPCFun::send_user_roulette(
        screen::guardedReply(
            *this, [cost](const Value& re) { applyRoulette(re[net::SendAndSelect::DATA], cost); },
            [this, num](const Value& re) {
                if (num == 10) mWarningTen = true;
                else if (num == 1) mWarningOne = true;
                reService(re[net::SendAndSelect::DATA]);
            }),
        Value::newObject({{"num", num}}));
}

void PanelActivityRoulette::reService(const Value& data) {
    const Value& list = data["gift_list"];
    // Anything but an array is stored as null, so a malformed reply also clears the reward of the
    // spin before.
    mReward = list.isArray() ? list : Value::null();
    if (mReward.isArray()) {
        // The reveal keeps the game untouchable until its end (or the page's tear-down).
        mRevealLock.take();
        // The lock is taken before this call because, without robot art, the reveal starts inside
        // it at once.
        startRoulette();
    } else {
        platform::utils::trace("user.roulette: gift_list is no list; nothing to reveal");
    }
    upDateProgress();
}

void PanelActivityRoulette::startRoulette() {
    if (!mJuggler_clip) return;
    // The clip is made at the first spin and reused. Missing frames are skipped; with none at all
    // there is no clip, and the prizes are shown directly. All 12 frames at 15 a second run for
    // 0.8 seconds.
    if (!mMC_btn) {
        std::vector<std::shared_ptr<engine::textures::Texture>> frames;
        for (int i = 1; i <= ROBOT_FRAMES; ++i)
            if (auto t = GlobalFunction::getTextureByBD("UI_box_RouletteRobot" + std::to_string(i))) frames.push_back(t);
        if (!frames.empty()) {
            mMC_btn = std::make_shared<engine::display::MovieClip>(frames, 15);
            mMC_btn->setLoop(false);
            mMC_btn->setTouchable(false);
            mMC_btn->setScaleX(1.8);
            mMC_btn->setScaleY(1.8);
            mMC_btn->setX(mImg_avatar ? mImg_avatar->x() - 300 : 0);
            mMC_btn->setY(mImg_avatar ? mImg_avatar->y() - 65 : 0);
            // The clip moves only while a juggler advances it, so it joins the same one as the
            // tweens.
            mJuggler_clip->add(mMC_btn);
            addChildAt(mMC_btn, std::min<int>(1, numChildren()));
        }
    }
    if (!mMC_btn) {
        popRoulette();
        return;
    }
    if (mImg_avatar) mImg_avatar->setVisible(false);
    // The fade at the end of the previous reveal left the clip at alpha 0, so it is made visible
    // again before playing.
    mMC_btn->setAlpha(1);
    // Old completion listeners go first; otherwise a reused clip would start the reveal several
    // times for one spin.
    mMC_btn->removeEventListeners(Event::COMPLETE);
    mMC_btn->addEventListener(Event::COMPLETE, listen([this](Event*) { popRoulette(); }));
    mMC_btn->stop();
    mMC_btn->play();
}

void PanelActivityRoulette::popRoulette() {
    if (!mJuggler_clip) return;
    if (mMC_btn) {
        auto fade = std::make_shared<Tween>(target(mMC_btn), 0.2, Transitions::EASE_IN);
        fade->animate("alpha", 0);
        mJuggler_clip->add(fade);
        mMC_btn->removeEventListeners(Event::COMPLETE);
    }
    if (mImg_avatar) mImg_avatar->setVisible(true);
    const int n = mReward.isArray() ? static_cast<int>(mReward.length()) : 0;
    const double S = module::map::Position::SCREEN_WIDTH, H = module::map::Position::SCREEN_HEIGHT;
    // The start value lies below any real time, so a negative result after the loops means that no
    // prize was shown.
    double latest = -2147483648.0;
    auto& sound = sound::SoundManager::getOnlyExample();
    for (int k = 0; k < n; ++k) {
        const Value& prize = mReward[static_cast<std::size_t>(k)];
        if (!prize.isObject()) continue;
        // A prize object may name several award types. Each gets its own holder, but the place and
        // the delay go by k, so they fly to the same spot together.
        for (const auto& [key, amount] : prize.object()->members()) {
            const std::string type(key.view());
            const global::AwardView view =
                GlobalFunction::getAwardByType(type, amount, false, Value::null(), "", true, cardType(type) ? 0.8 : -1);
            auto holder = std::make_shared<Sprite>();
            if (auto ball = prizeBall(view.vType)) {
                ball->setScaleX(1.4);
                ball->setScaleY(1.4);
                holder->addChild(ball);
            }
            if (view.ui) {
                const double w = view.width, h = view.height;
                // "culture_book" art is centred on the ball, other art is moved by an eighth of
                // its size to the right and down: at a width of 80 the book starts at -40, the
                // others at -30.
                if (type == "culture_book") {
                    view.ui->setX(-w / 2);
                    view.ui->setY(-h / 2);
                } else {
                    view.ui->setX(-w / 2 + w / 8);
                    view.ui->setY(-h / 2 + h / 8);
                }
                holder->addChild(view.ui);
            }
            const roulette::RevealSpot spot = roulette::revealSpot(n, k, S, H);
            holder->setX(spot.startX);
            holder->setY(spot.startY);
            // The holder starts invisible and small, because it is already on the page while its
            // tween still waits out the delay.
            holder->setAlpha(0);
            holder->setScaleX(0.4);
            holder->setScaleY(0.4);
            addChild(holder);
            const double delay = k * roulette::REVEAL_STAGGER;
            auto in = std::make_shared<Tween>(target(holder), roulette::REVEAL_FLY_IN, Transitions::EASE_OUT_BACK);
            in->animate("alpha", 1);
            in->animate("scaleX", 1);
            in->animate("scaleY", 1);
            in->animate("y", spot.endY);
            in->setDelay(delay);
            mJuggler_clip->add(in);
            // The sideways flight has its own tween since it runs linearly, while height, scale
            // and alpha ease out past their goal and back. Both share duration and delay, so they
            // end together.
            auto across = std::make_shared<Tween>(target(holder), roulette::REVEAL_FLY_IN, Transitions::LINEAR);
            across->animate("x", spot.endX);
            across->setDelay(delay);
            mJuggler_clip->add(across);
            // The grade is copied for the sound callback, as view is gone once this pass of the
            // loop ends.
            const int vType = view.vType;
            mJuggler_clip->delayCall(std::function<void()>([&sound] {
                                         sound.playSound("E_8003", platform::utils::randomNumber() * 0.3);
                                     }),
                                     delay);
            mJuggler_clip->delayCall(std::function<void()>([&sound, vType] {
                                         sound.playSound(vType == 2 ? "drop" : "E_9006", vType * 0.3);
                                     }),
                                     delay + 0.1);
            // Each prize draws its own leaving time, and the latest one is kept so that the unlock
            // waits for the last prize to go.
            const double show = roulette::revealShowEnd(n, platform::utils::randomNumber());
            latest = std::max(latest, show);
            // Leaving is an arc made of three tweens: up and down follow each other for 0.2 each,
            // while the sideways move runs through both for 0.4. With H 1000 and S 640 the prize
            // goes to y 270, then to 380, and ends at x 403.
            auto up = std::make_shared<Tween>(target(holder), 0.2, Transitions::EASE_OUT);
            up->animate("y", static_cast<int>(H * 0.1 + 170));
            up->setDelay(show);
            mJuggler_clip->add(up);
            auto down = std::make_shared<Tween>(target(holder), 0.2, Transitions::EASE_IN);
            down->animate("y", static_cast<int>(H * 0.15 + 230));
            down->setDelay(show + 0.2);
            mJuggler_clip->add(down);
            auto away = std::make_shared<Tween>(target(holder), 0.4, Transitions::LINEAR);
            away->animate("x", static_cast<int>(S * 0.63));
            away->animate("alpha", 0.4);
            away->animate("scaleX", 0.4);
            away->animate("scaleY", 0.4);
            away->setDelay(show);
            // The completion callback holds the prize weakly and removes it from the page, so
            // finished prizes do not pile up over several spins.
            std::weak_ptr<Sprite> weak = holder;
            away->setOnComplete(std::function<void()>([weak] {
                if (auto h = weak.lock()) h->removeFromParent(true);
            }));
            mJuggler_clip->add(away);
        }
    }
    // Nothing revealed: the end lies before the start, and the game takes touches again on the
    // page's next frame.
    mRevealEnd = latest < 0 ? 0 : latest + roulette::REVEAL_UNLOCK_MARGIN;
    // The unlock runs on the same juggler as the prizes, so it keeps to their clock. If the page
    // goes first, the purge discards this call and onREMOVED_FROM_STAGE releases the lock instead.
    mJuggler_clip->delayCall(std::function<void()>(subscriptions().guard([this] { unlockReveal(); })), mRevealEnd);
}

void PanelActivityRoulette::unlockReveal() { mRevealLock.release(); }

// ---- The milestone award box ----

void PanelActivityRoulette::onMainEvent(Event* _event) {
    if (!_event) return;
    // The event's data stays in the member after the box is built: the claim button, the request
    // and the gift pop-ups read the milestone and its claim count from it.
    mCurr_data = _event->data();
    setUI_award();
}

// Returns a box whose lowest child is a dark sheet as large as the page area; a touch that begins
// on the sheet closes the box. Content is added after it and so lies on top.
std::shared_ptr<Sprite> PanelActivityRoulette::makeAwardBoxBackdrop() {
    auto box = std::make_shared<Sprite>();
    auto backdrop = utils::Tools::newQuad(static_cast<int>(GlobalData::s_mStageWidth),
                                          static_cast<int>(GlobalData::s_center_height_curr), 0, 0, 0x111111);
    backdrop->setAlpha(0.75);
    backdrop->addEventListener(engine::events::TouchEvent::TOUCH,
                               listen(this, &PanelActivityRoulette::onTOUCH_closeAward));
    box->addChild(backdrop);
    return box;
}

void PanelActivityRoulette::setUI_award() {
    // A box that is still open is taken down first, so a second event replaces it. Data that is no
    // object then leaves no box open.
    delUI_award();
    if (!mCurr_data.isObject()) return;
    mBox_award = makeAwardBoxBackdrop();
    addChild(mBox_award);
    const int cx = static_cast<int>(GlobalData::s_mStageWidth * 0.5);
    const int cy = static_cast<int>((GlobalData::s_center_height_curr - 121) * 0.5);
    auto frame = GlobalFunction::createImage("UI_roulette_bg_award_0000");
    // With touch off, the frame lets touches through to the sheet behind it, so pressing the frame
    // closes the box as well.
    frame->setTouchable(false);
    frame->setX(static_cast<int>(cx - frame->width() * 0.5));
    frame->setY(static_cast<int>(cy - frame->height() * 0.5) + 50);
    mBox_award->addChild(frame);
    const double num = platform::ToNumber(mCurr_data["num"]);
    mBtn_award = std::make_shared<element::ZAV_Scale9Button>(text(num < 1 ? 20121 : 20173), 170, 75,
                                                             "UI_btn_normalFun_0000", true, true);
    mBtn_award->setX(static_cast<int>(cx - mBtn_award->width() * 0.5) - 4);
    mBtn_award->setY(frame->y() + frame->height() - mBtn_award->height() - 30);
    mBtn_award->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityRoulette::onTRIGGERED_award));
    mBox_award->addChild(mBtn_award);

    const Value& max = mCurr_data["data"]["max"];
    // The gift is looked up by the milestone's max as text. Without a table or a matching entry
    // the box shows just its frame and button.
    const Value& gift = mFixed_gift.isObject() ? mFixed_gift[max.toString()] : Value::undefined();
    // Index 0 notes that the gift holds avatars, index 1 that it holds equipment;
    // refuseForFullBags reads them. They are cleared for each box so that the last gift's flags do
    // not block this one.
    awardNum[0] = awardNum[1] = 0;
    mHasAwardNum = true;
    std::vector<std::pair<int, std::shared_ptr<DisplayObject>>> entries;
    if (gift.isObject()) {
        for (const auto& [key, value] : gift.object()->members()) {
            const std::string type(key.view());
            if (type == "equip") awardNum[1] = 1;
            if (type == "avatar") awardNum[0] = 1;
            const double scale = cardType(type) ? 0.8 : -1;
            // Avatars and equipment come as an object of id and count, and each id gets its own
            // cell: {"equip": {"12": 1, "15": 2}} makes two cells, while {"coin": 500} makes one.
            if ((type == "avatar" || type == "equip") && value.isObject()) {
                for (const auto& [id, count] : value.object()->members()) {
                    Value one = Value::newObject();
                    one.set(id.view(), count);
                    const auto view = GlobalFunction::getAwardByType(type, one, false, Value::null(), "", true, scale);
                    auto cell = std::make_shared<element::ItemActivityRouletteAward>(view);
                    mBox_award->addChild(cell);
                    entries.emplace_back(0, cell);
                }
            } else {
                const auto view = GlobalFunction::getAwardByType(type, value, false, Value::null(), "", true, scale);
                auto cell = std::make_shared<element::ItemActivityRouletteAward>(view);
                mBox_award->addChild(cell);
                entries.emplace_back(1, cell);
            }
        }
    }
    // Avatars and equipment carry 0 and move ahead of the rest. The stable sort keeps the
    // configured order within each group: coin, equip, avatar becomes equip, avatar, coin.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The row is centred in the frame at 170 per cell: three cells in a frame 600 wide leave (600
    // - 510) * 0.5 = 45 on each side.
    const int x0 = static_cast<int>(frame->x() + (frame->width() - static_cast<double>(entries.size()) * 170) * 0.5);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].second->setX(x0 + static_cast<double>(i) * 170);
        entries[i].second->setY(frame->y() + 95);
    }
}

void PanelActivityRoulette::onTOUCH_closeAward(engine::events::TouchEvent* _event) {
    if (!_event) return;
    auto* target_ = dynamic_cast<DisplayObject*>(_event->currentTarget());
    if (!target_) return;
    // Only the start of a touch closes the box; moves and releases that reach the sheet are
    // ignored.
    if (_event->getTouch(target_, engine::events::TouchPhase::BEGAN)) delUI_award();
}

bool PanelActivityRoulette::refuseForFullBags() const {
    const Value& user = GlobalData::s_userData();
    // Room is checked only for the kinds the open box holds, so full equipment does not block a
    // gift of coins. A count equal to the limit already refuses.
    if (awardNum[0] == 1 &&
        utils::Tools::getElementNum(user["avatars"]) >= platform::ToInt32(platform::ToNumber(user["attrs"]["avatar_len"]))) {
        GlobalFunction::popAvatarLen();
        return true;
    }
    if (awardNum[1] == 1 &&
        utils::Tools::getElementNum(user["my_equips"]) >=
            platform::ToInt32(platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))) {
        GlobalFunction::popEquipFull();
        return true;
    }
    return false;
}

void PanelActivityRoulette::onTRIGGERED_award(Event*) {
    // Written as a negated comparison so that a missing or unreadable count, which is NaN, also
    // just closes the box without a request.
    if (!(platform::ToNumber(mCurr_data["num"]) > 0)) {
        delUI_award();
        return;
    }
    if (refuseForFullBags()) return;
    const Value level = mCurr_data["data"]["max"];
    net::SendServiceRPCFun::send_user_roulette_lottery(
        screen::guardedReply(
            *this, [](const Value& re) { applyRouletteLottery(re[net::SendAndSelect::DATA]); },
            [this](const Value&) { reService_award(); }),
        Value::newObject({{"level", level}}));
}

void PanelActivityRoulette::popGift(const Value& gift) {
    if (!gift.isObject()) return;
    for (const auto& [key, value] : gift.object()->members()) {
        const std::string type(key.view());
        auto pop = [&type](const Value& item) {
            const auto view = GlobalFunction::getAwardByType(type, item, false, Value::null(), "", true);
            GlobalFunction::popAward(type, text(90062, view.msg), item, false);
        };
        // Splits by id in the same way as setUI_award, so the player gets one pop-up for each cell
        // the box showed.
        if ((type == "avatar" || type == "equip") && value.isObject()) {
            for (const auto& [id, count] : value.object()->members()) {
                Value one = Value::newObject();
                one.set(id.view(), count);
                pop(one);
            }
        } else {
            pop(value);
        }
    }
}

void PanelActivityRoulette::reService_award() {
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    // The gift is named from mCurr_data before the box closes. The progress is redrawn last, so
    // the cells are checked against the record as it stands after the claim.
    popGift(config()["fixed_gift"][mCurr_data["data"]["max"].toString()]);
    delUI_award();
    upDateProgress();
}

void PanelActivityRoulette::delUI_award() {
    // Does nothing when no box is open. mCurr_data is left alone on purpose of order: setUI_award
    // calls this first and reads the data right after, so clearing it here would keep the box from
    // opening.
    drop(mBtn_award);
    if (mBox_award) {
        utils::EngineTools::removeChildrenClear(mBox_award.get(), true, true);
        mBox_award->removeFromParent(true);
        mBox_award.reset();
    }
}

// ---- Tear-down ----

void PanelActivityRoulette::delBaseUI() {
    // The cells get their clear() call while they are still whole, before the loop below disposes
    // the box that holds them.
    for (auto& cell : mArr_itemAward) cell->clear();
    mArr_itemAward.clear();
    // The inner boxes come before mBox_ui, which is their parent, so each is emptied through its
    // own pointer before the parent's children are disposed.
    for (auto* box : {&mBox_itemAward, &mBox_bar, &mBox_ui}) {
        if (*box) {
            utils::EngineTools::removeChildrenClear(box->get(), true, true);
            (*box)->removeFromParent(true);
            box->reset();
        }
    }
    drop(mBtn_one);
    drop(mBtn_ten);
    drop(mImg_bg);
    drop(mImg_avatar);
    drop(mImg_bar);
    drop(mImg_barBg);
    drop(mTxt_price);
    // Tweens and delayed calls are purged before their targets are dropped, so none is left
    // working on a disposed object.
    if (mJuggler_clip) {
        mJuggler_clip->purge();
        if (mMC_btn) mJuggler_clip->remove(mMC_btn.get());
    }
    drop(mMC_btn);
    drop(mFloatSpr);
    drop(_timer);
    mCurr_data = Value::null();
    mArr_fixed_gift.clear();
    // Clearing the flag together with the bands lets buildMilestones compute them again if the
    // page is built anew.
    mHasFixedGift = false;
    mHasBar = false;
    mJuggler_clip.reset();
    mHasAwardNum = false;
}

void PanelActivityRoulette::onREMOVED_FROM_STAGE(Event* _event) {
    // The frame listener goes first, so the juggler is not advanced while the page is being taken
    // apart.
    removeEventListeners(Event::ENTER_FRAME);
    // Detaches the dispatcher listener and drops the callbacks bound with guard, among them the
    // unlock call, which is why the lock is released by hand next.
    subscriptions().clear();
    // A reveal cut short by the page's removal gives the game back its touches.
    mRevealLock.release();
    delUI_award();
    delBaseUI();
    // Textures are freed only after the pictures that draw them are gone, and the base class
    // finishes last.
    for (const char* name : BITMAPS) GlobalFunction::delTextureByBD(name);
    for (int i = 1; i <= ROBOT_FRAMES; ++i) GlobalFunction::delTextureByBD("UI_box_RouletteRobot" + std::to_string(i));
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
