/*
 * Shows a pool of hero draws, paid in points or coins, as a pop-up with two tappable boxes or as a
 * bar with two price buttons, and sends the draws. The panel's own name decides the pool. A tap
 * runs through checkWager, which tests hero bag and balance before requestDraw sends anything. The
 * reply is booked first and then handed to the reveal, through functions that need no living
 * panel. Both layouts build into mBox, so whoever disposes it must also forget the pointers to its
 * children.
 */
#include "com/pelvan/game/ui/panel/PanelCasinoA.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using casino::Pool;
using engine::display::Image;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::text;
using platform::Value;

namespace {

// Prices and rewards are read by position: 0 and 1 are the single and ten draw in coins, 2 and 3
// the same in points, and 14 feeds the milestone line of the coin pool.
const Value& wagerAvatar() { return GlobalData::s_mConfig_simple["wager_avatar"]; }
double wager(std::size_t i) { return platform::ToNumber(wagerAvatar()[i]); }
std::string getStr(int id) { return GlobalLanguageStr::getStr(Value(id), ""); }
std::string getStr(int id, const Value& a) { return GlobalLanguageStr::getStr(Value(id), "", a); }

}  // namespace

// ---- Medal counter ----

madel_component::madel_component() { setUI(); }
madel_component::~madel_component() = default;

void madel_component::setUI() {
    _bg_txt = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    _bg_txt->setScaleX(0.5);
    _bg_txt->setY(5);
    addChild(_bg_txt);
    // Read after the ribbon has been scaled, so the field gets the halved width and not that of
    // the full picture.
    _txt = GlobalFunction::createTextField(static_cast<int>(_bg_txt->width()), 30, "", "", 15, 0x000000, false);
    _txt->setX(10);
    _txt->setY(7);
    addChild(_txt);
    _icon = GlobalFunction::createImage("UI_exchange_icon_0_0000");
    _icon->setScaleX(0.7);
    _icon->setScaleY(0.7);
    addChild(_icon);
}

// Can be called repeatedly. Afterwards Num still stores its number but has no field left to write
// it to.
void madel_component::clear() {
    if (_icon) _icon->removeFromParent(true);
    if (_txt) _txt->removeFromParent(true);
    if (_bg_txt) _bg_txt->removeFromParent(true);
    _icon = nullptr;
    _txt = nullptr;
    _bg_txt = nullptr;
}

void madel_component::Num(double value) {
    if (_txt) _txt->setText(text(90424, Value(value).toString()));
    _num = value;
}

// ---- Requests and replies ----

PanelCasinoA::PanelCasinoA() = default;
PanelCasinoA::~PanelCasinoA() = default;

void PanelCasinoA::requestDraw(Pool pool, int times, bool free, std::optional<int> heroCount,
                               std::function<void(const Value&)> reply) {
    // The reply is passed on without a guard, so the caller must see to it. free_wager hands in a
    // callback that touches no panel, and re_wager_avatar brings its own life check.
    net::SendServiceRPCFun::send_user_wager_avatar(std::move(reply), casino::drawParams(pool, times, free, heroCount));
}

void PanelCasinoA::free_wager(bool _isCoin) {
    // A free draw asked for without a panel: one draw, no check of bag or balance, and the hero
    // count last stored in GlobalData, which checkWager refreshes.
    requestDraw(_isCoin ? Pool::Coin : Pool::Score, 1, true, GlobalData::s_userData_avatarNum(),
                [](const Value& re) {
                    // Must come first, as re_wager reads params and data of a real reply.
                    if (!screen::isNoAnswer(re)) re_wager(re);
                });
}

void PanelCasinoA::applyWager(const Value& _re) {
    const utils::ReplyFields params(_re["params"], "user.wager_avatar params");
    // The cost is worked out from the parameters in the reply, not from the state of the panel,
    // which may be gone by then. Missing fields count as one draw, paid, from the points pool.
    const int times = params.int32("times").value_or(1);
    const bool paid = params.int32("free").value_or(0) == 0;
    const bool coin = params.string("wager_type").value_or("") == casino::WAGER_COIN;
    const auto book = casino::booking(coin, times, paid, wagerAvatar());
    global::ActivityRecords::wagerBooking(book.medals, book.points);
    // The amount is 0 when no coins are due, and the coin payment is then skipped altogether.
    if (book.coins != 0) GlobalFunction::payCoinVip(book.coins);
    global::ActivityRecords::wagerResult(_re["data"]);
}

void PanelCasinoA::handOver(const Value& _re) {
    const Value& heroes = _re["data"]["new_avatars"];
    // Anything but an object is stored as null, so heroes of an earlier draw cannot linger. Both
    // globals are set before the reveal, which is given the first of them below.
    GlobalData::s_tempCasinoResult = heroes.isObject() ? heroes : Value::null();
    const Value& type = _re["params"]["wager_type"];
    GlobalData::s_typeCasinoResult = type.isNullish() ? Value::null() : Value(type.toString());
    // Hooks are optional: an empty one is passed over, here and at the end of the method.
    if (const auto& wait = GlobalFunction::s_guidePromptHooks.guideWait) wait();
    GlobalFunction::showPanel_Center("");
    stage::OverlayHooks::clearEffects();
    const bool coin = type.isString() && type.asString() == casino::WAGER_COIN;
    const bool free = platform::ToNumber(_re["params"]["free"]) != 0;
    stage::OverlayHooks::casino(GlobalData::s_tempCasinoResult, casino::revealType(coin, free), 0,
                                com::pelvan::global::MainConfig::s_casionBgUiName);
    // During the forced guide the running animation is left alone.
    if (!GlobalData::s_isForceGuide())
        if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

void PanelCasinoA::re_wager(const Value& _re) {
    // Cost and result are booked before the reveal starts, so what it opens already finds the new
    // records.
    applyWager(_re);
    handOver(_re);
}

std::function<void(const Value&)> PanelCasinoA::re_wager_avatar() {
    // The closure holds a weak token beside the raw pointer. The panel may be closed and destroyed
    // while the request is under way, so self is touched only if the token still locks and reads
    // true.
    return [life = screen::replyLife(*this), self = this](const Value& re) {
        if (screen::isNoAnswer(re)) return;
        if (const auto flag = life.lock(); flag && *flag) self->onCLOSE_PANEL_SELF();
        // Runs whether or not the panel is still there: the draw has taken place on the server, so
        // it has to be booked even after the player has left.
        re_wager(re);
        global::ActivityRecords::wagerScore(re["data"]);
    };
}

// ---- Life cycle ----

void PanelCasinoA::initializeHandler(Event*) {
    // The base handler is not called here, so the listener that brought us here is taken off by
    // hand; otherwise adding the panel to the stage again would build it a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // The frame has to exist before setPopUI, which takes the place of its boxes from it.
    setPopPanelBg(text(20059), 730, 640, true);
    addEventListener(events::MainEvent::CLOSE_PANEL_SELF, listen(this, &PanelCasinoA::onCLOSE_PANEL_SELF));
    setPopUI(false);
}

void PanelCasinoA::update() {
    setBoxUI(false);
    setJuggler_clipA(mImgBgClip.get());
}

void PanelCasinoA::onBTN_NAME_BACK() {
    // In other states than STATUS_NORMAL the back button does nothing.
    if (mStatus_back == STATUS_NORMAL) GlobalFunction::showPanel_Center("center_casino");
}

void PanelCasinoA::onREMOVED_FROM_STAGE(Event* _event) {
    // The game object or its bottom bar may already be gone when the panel is removed, so both are
    // checked.
    if (auto game = GlobalData::s_mGameClassObject; game && game->mLayoutUIBottom) game->mLayoutUIBottom->setVisible(true);
    screen::removeAndDispose(mTxt_info, _txt_coin, mBtn_one, mBtn_ten, mTxt_one, mTxt_ten);
    // Empties the box early; delBoxUI further down finds it empty and disposes the box itself.
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true);
    screen::removeAndDispose(mImgBgClip);
    // The countdown and the label were children of the box, disposed with it.
    screen::forget(mTime_a, mFree_a);
    delBoxUI();
    screen::PanelCenterCasino::onREMOVED_FROM_STAGE(_event);
    // These pointers refer to children of the box that was disposed above, so they are only let go
    // and not disposed again.
    screen::forget(btn_one, btn_ten, pay_ont_txt, pay_ten_txt, _wordA_bg, _wordB_bg, _btnA_bg, _btnB_bg, _sale,
                   mFree_a, _madel_a, _madel_b, _oneInfo_txt, _tenInfo_txt);
    // Comes after the background clip has been disposed, so the clip no longer needs the texture.
    GlobalFunction::delTextureByBD("png_bg_avatar");
}

void PanelCasinoA::delBoxUI() {
    if (mBox) {
        // The children go first, then the box. setBoxUI relies on this to start from nothing on
        // each rebuild.
        utils::EngineTools::removeChildrenClear(mBox.get(), true);
        screen::removeAndDispose(mBox);
    }
    if (mTxt_info) screen::removeAndDispose(mTxt_info);
    // The countdown and the label lived in the box.
    screen::forget(mTime_a, mFree_a);
}

// ---- The pop-up ----

void PanelCasinoA::setPopUI(bool) {
    const double W = GlobalData::s_mStageWidth;
    mBox = std::make_shared<Sprite>();
    // Taken from the panel's name, so the name has to be set before the panel is added to the
    // stage.
    _score = name() == casino::POINT_POOL;
    const Pool p = _score ? Pool::Score : Pool::Coin;
    const Value& cfg = GlobalData::s_mConfig_simple["show_avatar"];
    _userData = GlobalData::s_userData();
    // Entry 0 of show_avatar belongs to points and entry 1 to coins; each holds the hero of the
    // single box and then that of the ten box.
    const Value& heroes = cfg[std::size_t{_score ? 0u : 1u}];
    // Without a frame the figures handed to setPopPanelBg stand in: 640 wide and 730 high.
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const platform::geom::Rectangle grid(30, 30, 30, 20);

    auto box = [&](double x, const char* boxName) {
        auto b = GlobalFunction::createScale9Image("UI_bg_box_0_0000", 260, 330, grid);
        b->setX(x);
        b->setY(frameY + 120);
        // tapBox tells the two boxes apart by this name alone.
        b->setName(boxName);
        mBox->addChild(b);
        return b;
    };
    // Two boxes 260 wide with a gap of 20 around the middle: in a frame of 640 they start at x 50
    // and 330.
    btn_one = box(frameW * 0.5 - 260 - 10, BTN_NAME_CASINO_ONE);
    btn_ten = box(frameW * 0.5 + 10, BTN_NAME_CASINO_TEN);
    mLineX = btn_one->x();
    // Kept in members because the amount line must hold this place after the boxes are gone. With
    // the frame at y 0 it is 120 + 330 + 20 = 470.
    mLineY = btn_one->y() + btn_one->height() + 20;

    auto backingOf = [&](int which, const std::shared_ptr<lattice::display::Scale9Image>& under) {
        auto bg = GlobalFunction::createImage(casino::backing(p, cfg[std::size_t{1}], which));
        bg->setX(under->x() + 13);
        bg->setY(under->y() + 12);
        bg->setTouchable(false);
        // Put at the very bottom, so the backing lies under the box frame that was added before
        // it.
        mBox->addChildAt(bg, 0);
        return bg;
    };
    _btnA_bg = backingOf(0, btn_one);
    _btnB_bg = backingOf(1, btn_ten);
    for (const auto& bg : {_btnA_bg, _btnB_bg}) {
        bg->setWidth(234);
        bg->setHeight(304);
    }
    // The same size as the backings, so a portrait larger than its box is cropped to it.
    const platform::geom::Rectangle mask(0, 0, 234, 304);
    auto portrait = [&](const Value& id, const std::shared_ptr<Image>& bg) {
        auto sp = std::make_shared<Sprite>();
        auto img = map::EffectLayer::newAvatarImgById(id.isNullish() ? std::string() : id.toString(), 80, 160);
        // Without an image the empty sprite is still added, and the rest of the layout does not
        // change.
        if (img) sp->addChild(img);
        sp->setClipRect(&mask);
        sp->setX(bg->x());
        sp->setY(bg->y());
        sp->setTouchable(false);
        if (img) {
            img->setScaleY(0.85);
            img->setScaleX(0.85);
        }
        mBox->addChild(sp);
    };
    portrait(heroes[std::size_t{0}], _btnA_bg);
    portrait(heroes[std::size_t{1}], _btnB_bg);

    auto wordBg = [&](const std::shared_ptr<lattice::display::Scale9Image>& under) {
        auto bg = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
        // Centred under the box. The height is 65% of the box plus 35, which puts it 249.5 below
        // the top of a box 330 tall.
        bg->setX(under->x() + (under->width() - bg->width()) * 0.5);
        bg->setY(under->y() + under->height() * 0.65 + 35);
        bg->setTouchable(false);
        mBox->addChild(bg);
        return bg;
    };
    _wordA_bg = wordBg(btn_one);
    _wordB_bg = wordBg(btn_ten);

    auto title = [&](int id, const std::shared_ptr<Image>& bg) {
        auto t = std::make_shared<element::ZAV_TextField>(getStr(id), 200, 40, true);
        t->style("", 20, 0xFFFFFF, "left");
        t->shadowFilter(0x171717);
        t->setX(bg->x() + 10);
        t->setY(frameY + 135);
        t->setTouchable(false);
        mBox->addChild(t);
    };
    title(20063, _btnA_bg);
    title(20064, _btnB_bg);

    auto bgInfo = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 169, platform::geom::Rectangle(110, 55, 70, 20));
    bgInfo->setX(static_cast<int>((W - bgInfo->width()) * 0.5));
    // The event strip hangs from the frame's lower edge: in a frame 730 high starting at 0 it lies
    // at 730 - 169 - 35 = 526.
    bgInfo->setY(frameY + frameH - bgInfo->height() - 30 - 5);
    mBox->addChild(bgInfo);

    const Value& w = wagerAvatar();
    // The milestone line, the ten-draw hint and the medal counters exist in the coin pool only, so
    // with points their pointers stay null.
    if (!_score) {
        const auto line = casino::milestone(wager(14), platform::ToNumber(_userData["attrs"]["wager_coin_1_count"]));
        // Text 90445 takes no number; any other result shows how many draws are left.
        mMilestoneText = line.textId == 90445 ? getStr(90445) : getStr(90426, Value(line.left));
        static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFCC66};
        _oneInfo_txt = std::make_shared<element::HtmlTextField>(250, 30, utils::Tools::formatLineX(mMilestoneText, colours, 20, 20, false, "left"),
                                                                true, com::pelvan::global::GlobalConfig::FONT_0, 12, 0x000000, false);
        _oneInfo_txt->setX(btn_one->x() + 10);
        _oneInfo_txt->setY(btn_one->y() - 30);
        mBox->addChild(_oneInfo_txt);
        _tenInfo_txt = GlobalFunction::createTextField(250, 30, getStr(90427), "", 20, 0xFFFFFF, false);
        _tenInfo_txt->setX(btn_ten->x() + 10);
        _tenInfo_txt->setY(btn_ten->y() - 30);
        mBox->addChild(_tenInfo_txt);
        // A counter is built only if the configuration yields a number for that draw. It is set
        // flush with the right edge of its box.
        if (const auto medals = casino::singleMedals(w)) {
            _madel_a = std::make_shared<madel_component>();
            _madel_a->Num(*medals);
            _madel_a->setX(btn_one->x() + btn_one->width() - _madel_a->width());
            _madel_a->setY(btn_one->y() + 10);
            mBox->addChild(_madel_a);
        }
        if (const auto medals = casino::tenMedals(w)) {
            _madel_b = std::make_shared<madel_component>();
            _madel_b->Num(*medals);
            _madel_b->setX(btn_ten->x() + btn_ten->width() - _madel_b->width());
            _madel_b->setY(btn_ten->y() + 10);
            mBox->addChild(_madel_b);
        }
    }
    _isNormalFree = casino::allowanceLeft();

    const int strId = _score ? 20393 : 20394;
    const Value one = _score ? w[std::size_t{2}] : w[std::size_t{0}];
    const Value ten = _score ? w[std::size_t{3}] : w[std::size_t{1}];
    auto price = [&](const Value& amount, const std::shared_ptr<lattice::display::Scale9Image>& under) {
        auto t = global::GlobalTextStyle::getTextField(getStr(strId, Value(amount.toString())), 20, 0x111111, "center", 158, 35);
        t->setX(under->x() + (under->width() - t->width()) * 0.5);
        // Both prices use the height of the first ribbon; the second lies level with it, as the
        // two boxes share their y and height.
        t->setY(_wordA_bg->y());
        t->setTouchable(false);
        mBox->addChild(t);
        return t;
    };
    // Held in a member because createFree hides it when a free draw takes its place.
    pay_ont_txt = price(one, btn_one);
    pay_ten_txt = price(ten, btn_ten);

    const auto texts = PanelCenterShopVIP::infoUIsA();
    mEventText = _score ? texts.score : texts.coin;
    // Only the points pool has a substitute text; for coins an empty event text is shown as it is.
    if (_score && mEventText.empty()) mEventText = getStr(20490);
    auto info = std::make_shared<display::ScrollScreenForTxt>(casino::eventBoxHtml(mEventText, 0x4B2C1B),
                                                                bgInfo->width() - 60, bgInfo->height() - 45, true);
    info->setX(bgInfo->x() + 33);
    info->setY(bgInfo->y() + 25);
    mBox->addChild(info);

    if (!_score && GlobalFunction::checkIsSale("center_casino")) {
        _sale = GlobalFunction::createImage("UI_sale_bg_2_0000");
        _sale->setX((W - _sale->width()) * 0.5);
        _sale->setY(50);
        mBox->addChild(_sale);
    }

    formatTxtInfo();
    addChild(mBox);
    // Needs btn_one and mBox: both label builders place their element relative to them and return
    // early without them.
    setFree();
    btn_one->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelCasinoA::onTOUCH));
    btn_ten->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelCasinoA::onTOUCH));
}

// ---- Free draw label ----

void PanelCasinoA::setFree() {
    _isNormalFree = casino::allowanceLeft();
    const auto state = casino::freeState(pool());
    // A used-up allowance gets its label at once. In any other state the countdown comes first and
    // creates the label when it ends.
    if (state.show() == casino::FreeShow::UsedUp) createFree();
    else createTime();
}

void PanelCasinoA::createTime() {
    if (mTime_a) screen::removeAndDispose(mTime_a);
    const Pool p = pool();
    // May run long after this method, so it looks at the members afresh instead of capturing the
    // objects.
    auto ended = subscriptions().guard([this] {
        // Only hidden here; mTime_a goes on owning the countdown until the next createTime or the
        // clearing of the box lets it go.
        if (mTime_a) mTime_a->setVisible(false);
        if (mFree_a) screen::removeAndDispose(mFree_a);
        createFree();
    });
    mTime_a = GlobalFunction::setWagerTime(p == Pool::Score ? TICK_POOL_SCORE : TICK_POOL_COIN, nullptr,
                                           casino::kindOf(p), ended);
    if (!btn_one || !mBox) return;
    // For a box at x 50 and 260 wide: (260 - 109) * 0.5 is cut to 75, so the countdown starts at
    // 50 + 75 - 60 = 65.
    mTime_a->setX(btn_one->x() + static_cast<int>((btn_one->width() - 109) * 0.5) - 60);
    mTime_a->setY(btn_one->y() + btn_one->height() - 45);
    mTime_a->setScaleX(0.7);
    mTime_a->setScaleY(0.7);
    mBox->addChild(mTime_a);
}

void PanelCasinoA::createFree() {
    if (mFree_a) screen::removeAndDispose(mFree_a);
    if (!btn_one || !mBox) return;
    // The coin pool has no allowance to use up, so its label is the free one whenever this method
    // runs. Points ask for what is left.
    const bool allowance = pool() == Pool::Coin || casino::allowanceLeft();
    const auto show = allowance ? casino::FreeShow::Free : casino::FreeShow::UsedUp;
    if (_score) _isNormalFree = allowance;
    const auto label = casino::freeLabel(show);
    _mColor = label.color;
    // The free draw stands in for the single price. Nothing here shows the price again; a newly
    // built pop-up starts with a visible one.
    if (label.hidesSinglePrice) {
        if (pay_ont_txt) pay_ont_txt->setVisible(false);
        if (_wordA_bg) _wordA_bg->setVisible(false);
    }
    mFree_a = std::make_shared<element::ZAV_IconText>(getStr(label.textId), _mColor, 20);
    mFree_a->setBgWidth(200);
    mFree_a->setTouchable(false);
    mFree_a->setX(btn_one->x() + 15);
    // Uses the height before the scaling below, so swapping the steps would move the label. One 30
    // tall starts 40 above the lower edge, is drawn 21 tall and ends 19 above it.
    mFree_a->setY(btn_one->y() + btn_one->height() - mFree_a->height() - 10);
    mFree_a->setScaleX(0.7);
    mFree_a->setScaleY(0.7);
    mBox->addChild(mFree_a);
}

// ---- Draw controls ----

void PanelCasinoA::onTOUCH(engine::events::TouchEvent* _event) {
    // The current target is the box that carries the listener, not whichever child was touched, so
    // its name is the one tapBox expects.
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    // Only the lifted finger counts; pressing and moving are ignored, so one tap asks for one
    // draw.
    if (!target || !_event->getTouch(target, engine::events::TouchPhase::ENDED)) return;
    tapBox(target->name());
}

// A name that matches neither box does nothing.
void PanelCasinoA::tapBox(const std::string& boxName) {
    if (boxName == BTN_NAME_CASINO_ONE) {
        // The free draw only when the shared rule has it due (timer over and, for points, allowance).
        if (casino::freeState(pool()).due()) onFree();
        else checkWager(1, 0);
    } else if (boxName == BTN_NAME_CASINO_TEN) {
        checkWager(10, 0);
    }
}

void PanelCasinoA::onTRIGGERED_btns(Event* _event) {
    auto* target = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (target) pressBar(target->name());
}

void PanelCasinoA::pressBar(const std::string& buttonName) {
    // Any name but that of the ten button means a single draw. The bar asks for a paid draw only;
    // free ones start from the box.
    checkWager(buttonName == BTN_NAME_CASINO_TEN ? 10 : 1, 0);
}

void PanelCasinoA::onFree() { checkWager(1, 1); }

void PanelCasinoA::checkWager(int _times, int _free) {
    const int count = static_cast<int>(GlobalData::s_userData()["avatars"].length());
    // Stored globally as well, since free_wager takes its hero count from there.
    GlobalData::s_userData_avatarNum(count);
    casino::DrawAsk ask;
    // Checks and sends for the points pool: the balance is the score, and the prices are the point
    // prices set by formatTxtInfo.
    ask.coinPool = false;
    ask.times = _times;
    ask.free = _free != 0;
    ask.heroCount = count;
    ask.bagSize = platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]);
    ask.balance = platform::ToNumber(GlobalData::s_userData()["score"]);
    ask.priceOne = mNum_one;
    ask.priceTen = mNum_ten;
    // Decided before anything is sent: a refusal opens its pop-up and returns without a request.
    // Other results go on to the draw.
    switch (casino::refusal(ask)) {
    case casino::Refusal::HeroBag: GlobalFunction::popAvatarLen(); return;
    case casino::Refusal::Points: GlobalFunction::popError(text(90013)); return;
    default: break;
    }
    requestDraw(Pool::Score, _times, ask.free, count, re_wager_avatar());
}

// ---- Amount line, price bar, background ----

void PanelCasinoA::formatTxtInfo() {
    // Besides the text shown, this fills the two prices that checkWager compares with the score,
    // so both layouts must run it before a draw can be tapped.
    mNum_one = wager(2);
    mNum_ten = wager(3);
    setTxtInfo(GlobalData::s_userData()["score"], true);
}

void PanelCasinoA::setTxtInfo(const Value& amount, bool labelled) {
    const bool score = name() == casino::POINT_POOL;
    std::string label, icon;
    // Without a label the icon stays out too, and only the number is shown.
    if (labelled) {
        label = getStr(score ? 90495 : 90494);
        icon = score ? "UI_bg_jidian_0_0000" : "UI_money_coin_0_0000";
    }
    if (_txt_coin) screen::removeAndDispose(_txt_coin);
    // A missing amount shows as 0.
    const std::string shown = amount.isNullish() ? std::string("0") : amount.toString();
    _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>(label, shown, icon, 0xFFFFFF, 0xFFFFFF, 20);
    if (score && labelled) _txt_coin->setIconScale(0.7);
    // Follows the boxes while they exist; without them the place remembered last is used.
    if (btn_one) {
        mLineX = btn_one->x();
        mLineY = btn_one->y() + btn_one->height() + 20;
    }
    _txt_coin->setX(mLineX);
    _txt_coin->setY(mLineY);
    // A child of the panel and not of mBox, so clearing the box leaves it alone. That is why the
    // former one is removed above before a new one is made.
    addChild(_txt_coin);
}

void PanelCasinoA::setBoxUI(bool _bottom) {
    const double W = GlobalData::s_mStageWidth;
    const double CH = GlobalData::s_center_height_curr;
    // Clears the pop-up's box first, so the two layouts never stand on the stage together.
    delBoxUI();
    const Pool p = name() == casino::POINT_POOL ? Pool::Score : Pool::Coin;
    mBox = std::make_shared<Sprite>();
    if (mImgBg) screen::removeAndDispose(mImgBg);
    mImgBg = GlobalFunction::createImage(std::string("UI_tariff_title_000") + (p == Pool::Score ? "0" : "1"));
    mImgBg->setTouchable(false);
    mBox->addChild(mImgBg);
    addChild(mBox);
    mBox->setX(0);
    // At the bottom, a title 200 high in a centre of 900 lies at 900 - 121 - 200 = 579; otherwise
    // a scaled fixed height is used.
    mBox->setY(_bottom ? CH - 121 - mImgBg->height() : GlobalData::formatVScaleY_center(85));
    mBtn_one = GlobalFunction::createButtonEngine("UI_tariff_btn_0000");
    mBtn_ten = GlobalFunction::createButtonEngine("UI_tariff_btn_0000");
    // The bar is laid out from the width of a button, so the buttons have to be created first.
    const auto bar = casino::priceBar(p, W, mBtn_one->width());
    mBtn_one->setX(bar.oneX);
    mBtn_ten->setX(bar.tenX);
    for (const auto& b : {mBtn_one, mBtn_ten}) {
        b->setY(mImgBg->height() - b->height() - 40 + bar.yOffset);
        mBox->addChild(b);
    }
    // pressBar tells the buttons apart by these names.
    mBtn_one->setName(BTN_NAME_CASINO_ONE);
    mBtn_ten->setName(BTN_NAME_CASINO_TEN);
    mBtn_one->addEventListener(Event::TRIGGERED, listen(this, &PanelCasinoA::onTRIGGERED_btns));
    mBtn_ten->addEventListener(Event::TRIGGERED, listen(this, &PanelCasinoA::onTRIGGERED_btns));
    const Value& w = wagerAvatar();
    const Value one = p == Pool::Score ? w[std::size_t{2}] : w[std::size_t{0}];
    const Value ten = p == Pool::Score ? w[std::size_t{3}] : w[std::size_t{1}];
    auto price = [&](const Value& amount, double x) {
        auto t = global::GlobalTextStyle::getTextField(getStr(bar.textId, Value(amount.toString())), 25, bar.color, "center", 158, 35);
        t->setX(mImgBg->x() + x);
        t->setY(mImgBg->y() + 74);
        mBox->addChild(t);
        return t;
    };
    mTxt_one = price(one, bar.oneTextX);
    mTxt_ten = price(ten, bar.tenTextX);
    if (p == Pool::Coin && GlobalFunction::checkIsSale("center_casino")) {
        _sale = GlobalFunction::createImage("UI_sale_bg_2_0000");
        _sale->setX((W - _sale->width()) * 0.5);
        _sale->setY(50);
        mBox->addChild(_sale);
    }
    // The boxes are gone; the amount line stays under their last place.
    btn_one = nullptr;
    btn_ten = nullptr;
    // Must follow the two resets: with btn_one still set, the amount line would take its place
    // from a box that has been disposed.
    formatTxtInfo();
}

void PanelCasinoA::setUI_box(bool _bottom) {
    mImgBgClip = GlobalFunction::get_png_bg_avatar(1);
    // Without a clip the panel simply keeps no animated background, and update then passes a null
    // pointer on.
    if (!mImgBgClip) return;
    mImgBgClip->setTouchable(false);
    // Index 0 puts it behind whatever the panel already holds.
    addChildAt(mImgBgClip, 0);
    // Moves it up from the place it came with, by an amount worked out from its height.
    if (_bottom) mImgBgClip->setY(mImgBgClip->y() - casino::backgroundRaise(mImgBgClip->height()));
}

}  // namespace com::pelvan::game::ui::panel
