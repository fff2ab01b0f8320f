/*
 * Runs the panel in which a hero's four stats (ap, hp, de_ph, de_ma) are trained for coins or
 * culture books and the resulting changes are then kept or dropped. The price radios set
 * `mCurr_selectPrice`, the foster button goes through `sendWash` and `sendService`, and the reply
 * leaves a waiting result in the user data. While that result waits, the save and cancel buttons
 * stand in the place of the foster button. Each reply has two halves: a static `apply...` function
 * that writes the shared user data, then a `re_...` method that redraws the panel from it, so the
 * data must be written before the redraw. `mObj` holds a result that was already waiting when the
 * panel opened, and is set to null by the save or the cancel.
 */
#include "com/pelvan/game/ui/panel/PanelAvatarFoster.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/FosteringRules.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/TouchArea.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/ValueGraph.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

const Value& culture() { return GlobalData::s_mConfig_simple["culture"]; }
// Fetched from the user data on each call, so a reply that has just been recorded is seen at once
// by the methods that redraw.
const Value& attrs() { return GlobalData::s_userData()["attrs"]; }
// A training result waits for its save or cancel as long as `avatar_culture` is neither null nor
// undefined. This is the live state; `mObj` is the copy taken at opening.
bool pending() { return !attrs()["avatar_culture"].isNullish(); }

// Makes a left-aligned field of 180 by 30 in size 20. Callers that need another size or alignment,
// such as the progress text, change it afterwards.
std::shared_ptr<element::ZAV_TextField> label(const std::string& text, std::uint32_t colour) {
    auto field = std::make_shared<element::ZAV_TextField>(text, 180, 30);
    field->setFontSize(20);
    field->setFontColor(colour);
    field->setHAlign("left");
    return field;
}

// A hero to read from; its card and skills go with it.
struct Reading {
    std::shared_ptr<module::avatar::Avatar> hero;
    // A hero for which `isExisitTeam` gives anything but -1 also gets its equipment and destiny
    // before `initFightAttr`, so the figures read from it include them. Other heroes are read from
    // id and record alone.
    Reading(const std::string& id, const Value& record) : hero(std::make_shared<module::avatar::Avatar>(id, record)) {
        if (GlobalFunction::isExisitTeam(id) != -1) {
            hero->setEquips();
            hero->setDestinyAndDN();
            hero->initFightAttr();
        }
    }
    // Lets go of the card and then the hero's data when the scope ends. Figures must therefore be
    // taken out as plain numbers while the Reading is alive.
    ~Reading() {
        element::HeroCardHooks::release(*hero);
        hero->clearData();
    }
    module::avatar::Avatar* operator->() const { return hero.get(); }
};

// Cuts the id at the first '|': "12|7" gives "12". An id without one comes back whole, because
// `find` then returns npos and `substr` takes everything.
std::string templateOf(const std::string& id) { return id.substr(0, id.find('|')); }

}  // namespace

// Only the coin listener is set up here; the display objects are made in `initializeHandler`, once
// the panel is on the stage. `updataCoin` therefore tests its field before using it.
PanelAvatarFoster::PanelAvatarFoster(const Value& _data) : mData(_data) {
    subscriptions().listen(GlobalData::s_mEventDispatcher, "update_shop_list",
                           listen(this, &PanelAvatarFoster::updataCoin));
}

PanelAvatarFoster::~PanelAvatarFoster() = default;

// ---- Rules ----

int PanelAvatarFoster::potentialCap(const Value& _heroRecord) {
    return global::FosteringRules::potentialCap(culture(), _heroRecord);
}

// Builds the four choices in a fixed order: 0 is one training for books, 1 one for coins, 2 ten
// for books, 3 ten for coins. The order matters, since a choice's index is also its radio's name
// and its place in the two-column grid.
Value PanelAvatarFoster::priceChoices() {
    const Value& price = culture()["price"];
    Value choices = Value::newArray();
    struct Row {
        const char* type;
        const char* num;
        int unit;
        int count;
    };
    for (const Row& r : {Row{"culture_book", "1", 90562, 90563}, Row{"coin", "1", 20149, 90563},
                         Row{"culture_book", "10", 90562, 90564}, Row{"coin", "10", 20149, 90564}}) {
        const double cost = price[r.type][r.num].toNumber();
        // A price that is absent from the table or not a number would print as NaN, so it is
        // turned into 0 for both the label and the stored price.
        const double shown = std::isfinite(cost) ? cost : 0;
        choices.push(Value::newObject({{"type", r.type},
                                       {"num", r.num},
                                       {"price", shown},
                                       // The English words need a space after the price.
                                       {"label", platform::NumberToString(shown) + " " + global::text(r.unit) +
                                                     global::text(r.count)}}));
    }
    return choices;
}

// Turns a change in points into the text shown beside a stat. Points are shown tenfold: 3 gives
// "+30" in green, -2 gives "-20" in red, the minus coming from the number itself. Null, zero and
// anything not finite give the default label.
PanelAvatarFoster::ChangeLabel PanelAvatarFoster::changeLabel(const Value& _value) {
    const double v = _value.isNullish() ? 0 : _value.toNumber();
    if (!std::isfinite(v) || v == 0) return {};
    const std::string figure = platform::NumberToString(v * 10);
    if (v > 0) return {"+" + figure, true, 0x00FF00};
    return {figure, true, 0xFF0000};
}

// Works out a hero's power on a temporary copy, optionally with extra points added first. With
// `save_status` as `_extra` it answers what the power would be if the waiting result were kept,
// without touching the user data.
int PanelAvatarFoster::powerOf(const std::string& _id, const Value& _record, bool _leader, const Value& _extra) {
    Reading hero(_id, _record);
    if (_extra.isObject()) {
        const std::pair<const char*, std::int32_t*> points[] = {
            {"ap", &hero->apP}, {"hp", &hero->hpP}, {"de_ph", &hero->dePhP}, {"de_ma", &hero->deMaP}};
        for (const auto& [key, field] : points) {
            const double v = _extra[key].toNumber();
            // The cast drops the fraction, so 2.7 adds 2. An absent key is not a finite number and
            // leaves the hero's own points as they are.
            if (std::isfinite(v) && v != 0) *field += static_cast<std::int32_t>(v);
        }
    }
    return hero->getPower(_leader, -1, true);
}

// Records a training reply in the user data and returns the VIP level held before it. A reply
// without its hero id, data or `save_status` gives -1 and nothing is written. It uses no panel, so
// it depends on none of the panel's fields.
double PanelAvatarFoster::applyCulture(const Value& _re) {
    const utils::ReplyFields reply(_re, "user.avatar_culture");
    const Value* data = reply.object("data");
    const Value* params = reply.object("params");
    if (!data || !params) return -1;
    const utils::ReplyFields p(*params, "user.avatar_culture");
    const utils::ReplyFields d(*data, "user.avatar_culture");
    const auto aid = p.string("aid");
    const Value* result = d.object("avatar_culture");
    const Value* status = result ? utils::ReplyFields(*result, "user.avatar_culture").object("save_status") : nullptr;
    if (!aid || !status) return -1;
    // Read before the reply is recorded, because `re_avatar_culture` compares it with the level
    // found afterwards to decide whether to show the award.
    const double oldVip = GlobalData::s_userData()["vip_lv"].toNumber();
    global::EquipRecords::heroCulture(*data, *aid, *params, *status);
    // An unreadable old level becomes 0, as -1 is kept for a reply that could not be used.
    return std::isfinite(oldVip) ? oldVip : 0;
}

// Records a saved result for the hero whose id the caller passes in. Without data or with an empty
// id it returns false before anything is written, and the panel then keeps its save and cancel
// buttons.
bool PanelAvatarFoster::applyCultureSave(const Value& _re, const std::string& _id) {
    const utils::ReplyFields reply(_re, "user.avatar_culture_save");
    const Value* data = reply.object("data");
    if (!data || _id.empty()) return false;
    return global::EquipRecords::heroCultureSave(_id, *data);
}

// The content of the reply is not looked at: the waiting result is dropped from the records and
// the answer is always true.
bool PanelAvatarFoster::applyCultureCancel(const Value&) {
    global::EquipRecords::heroCultureCancel();
    return true;
}

// ---- Building ----

bool PanelAvatarFoster::isLeader() const { return mData["index"].toNumber() == 0; }

void PanelAvatarFoster::initializeHandler(Event*) {
    // The listener goes before anything is built, so that putting the panel on the stage again
    // does not build a second set of children.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(90572), 730, 640, true);
    // A missing id becomes an empty string, which the other methods read as "no hero chosen": the
    // foster button stays disabled and the experience bar hidden.
    mCurrentId = mData["id"].isNullish() ? std::string() : mData["id"].toString();
    mBox = std::make_shared<engine::display::Sprite>();
    addChild(mBox);
    const platform::geom::Rectangle grid(25, 25, 15, 15);
    auto first = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 490, 140, grid);
    first->setY(30);
    auto second = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 490, 140, grid);
    second->setY(first->y() + first->height() + 40);
    mBox->addChild(first);
    mBox->addChild(second);
    // Without a background the panel reckons with a frame of 640 by 730 at 0,0. The box of 490 by
    // 140 then puts `mBox` at x (640 - 490) / 2 = 75 and y (730 - 140) * 0.4 = 236.
    const double frameX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    mBox->setX(frameX + (frameW - first->width()) / 2);
    mBox->setY(frameY + (frameH - first->height()) * 0.4);
    // Kept for `setFun_price`, which places the radios from the top of the second box: 30 + 140 +
    // 40 = 210.
    mNumY = second->y();
    // The sale tag is drawn for a value above 0 only; an absent entry fails the comparison. It is
    // centred on the right edge of the second box, half of it standing out.
    if (culture()["sale"].toNumber() > 0) {
        auto sale = GlobalFunction::createImage("UI_sale_bg_2_0000");
        sale->setX(second->x() + second->width() - sale->width() / 2);
        sale->setY(second->y() + std::trunc((second->height() - sale->height()) * 0.5));
        mBox->addChild(sale);
    }
    auto title1 = label(global::text(90568), 0xFFCC66);
    mBox->addChild(title1);
    auto title2 = label(global::text(90569), 0xFFCC66);
    title2->setY(second->y() - 30);
    mBox->addChild(title2);

    // The three buttons share one listener, which tells them apart by the name given here. A
    // button with another name would be pressed without effect.
    auto button = [this](int textId, const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(global::text(textId), 150, 70, "UI_btn_normalFun_0000");
        b->setName(name);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelAvatarFoster::onTRIGGERED_btn));
        return b;
    };
    mBtn_foster = button(90553, BTN_FOSTER);
    mBtn_foster->setX((second->width() - mBtn_foster->width()) / 2);
    mBtn_foster->setY(second->y() + second->height() + 30);
    mBox->addChild(mBtn_foster);
    // Covers the first box and opens the details pop-up. `mInfo` is added later and lies above it,
    // which is why the warning icon gets its own listener for the same method.
    mQuad = element::TouchArea::make(first->width(), first->height());
    mQuad->setY(first->y());
    mQuad->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelAvatarFoster::quad_touch));
    mBox->addChild(mQuad);
    mBtn_save = button(20271, BTN_SAVE);
    mBtn_save->setX(270);
    mBtn_cancel = button(20270, BTN_CANCEL);
    mBtn_cancel->setX(70);
    // Save and cancel stand on the same line as the foster button. `checkBtns` shows either the
    // pair or the single button, never both.
    for (const auto& b : {mBtn_save, mBtn_cancel}) {
        b->setY(mBtn_foster->y());
        mBox->addChild(b);
    }

    mTxt_powerNum = label("", 0xFFFFFF);
    mTxt_powerNum->setX(280);
    mTxt_powerNum->setY(155);
    addChild(mTxt_powerNum);
    mTxt_maxP = label(global::text(90570), 0xFFFFFF);
    mTxt_maxP->setX(185);
    mTxt_maxP->setY(180);
    addChild(mTxt_maxP);
    mInfo = std::make_shared<engine::display::Sprite>();
    // Pairs the address of each member with its position, so the loop fills the members
    // themselves. The de_ph and de_ma fields form the right-hand column.
    const std::pair<std::shared_ptr<element::ZAV_TextField>*, std::pair<double, double>> stats[] = {
        {&mTxt_hp, {60, 70}}, {&mTxt_damage, {60, 100}}, {&mTxt_deph, {290, 70}}, {&mTxt_dema, {290, 100}}};
    for (const auto& [field, at] : stats) {
        *field = label("", 0xFFFFFF);
        (*field)->setX(at.first);
        (*field)->setY(at.second);
        mInfo->addChild(*field);
    }
    auto warn = GlobalFunction::createImage("UI_tag_warn_0_0000");
    warn->setTouchable(true);
    warn->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelAvatarFoster::quad_touch));
    warn->setX(first->x() + first->width() - warn->width() - 10);
    warn->setY(first->y() + 10);
    mInfo->addChild(warn);
    mBox->addChild(mInfo);

    mTxt_myBook = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(90577), "", "UI_breed_book0000",
                                                                    0xFFFFFF, 0xFFFFFF, 20);
    mTxt_myBook->setIconScale(0.5);
    mTxt_myBook->setX(second->x());
    mTxt_myBook->setY(second->y() + second->height());
    mBox->addChild(mTxt_myBook);
    mTxt_myCoin = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(90671), "", "UI_money_coin_0_0000",
                                                                    0xFFFFFF, 0xFFFFFF, 20);
    mTxt_myCoin->setX(mBtn_save->x());
    mTxt_myCoin->setY(mTxt_myBook->y());
    mBox->addChild(mTxt_myCoin);
    // These labels get no position here, since it depends on the width of the stat text beside
    // them; `setAttUIs` places them once that text is known.
    for (auto* field : {&mTxt_hp_up, &mTxt_damage_up, &mTxt_deph_up, &mTxt_dema_up}) {
        *field = label("", 0xFFFFFF);
        mInfo->addChild(*field);
    }

    // Picks up a result left undecided before this opening. Undefined is turned into null so that
    // "nothing waiting" has one form in `mObj`.
    mObj = attrs()["avatar_culture"];
    if (mObj.isUndefined()) mObj = Value::null();
    if (!mObj.isNullish()) {
        if (const auto& skip = GameHooks::get().skipGuide) skip(false);
        GlobalFunction::popAlert("", global::text(10183), std::nullopt, true);
        const Value& aid = mObj["aid"];
        // The waiting result decides which hero is shown, even if the panel was opened for another
        // one. Its id is taken from `aid`, or from `eqid` when `aid` is absent.
        mCurrentId = aid.isNullish() ? mObj["eqid"].toString() : aid.toString();
        checkNum(mObj);
        // The starting point for the gain shown after a save. A result found at opening has not
        // passed through `re_avatar_culture`, which otherwise sets it.
        old_power = powerOf(mCurrentId, Value::null(), isLeader());
    }
    setAttUIs();
    // This hero supplies the icon, name and level and is held until the panel leaves the stage;
    // the readings for stats and power use short-lived copies.
    mAvatar = std::make_shared<Avatar>(mCurrentId);
    mAvatarIcon = mAvatar->getAvatarRes(false, false, false);
    if (mAvatarIcon) {
        mAvatarIcon->setX(80);
        mAvatarIcon->setY(100);
        addChild(mAvatarIcon);
    }
    const auto link = GlobalFunction::get_HelpLink(global::text(90643));
    _spRule = link.ui;
    if (_spRule) {
        _spRule->setX(_width - link.w - 40);
        _spRule->setY(88);
        _spRule->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelAvatarFoster::onPith));
        addChild(_spRule);
    }
    auto rules = std::make_shared<element::ZAV_HtmlText>(420, 100, 20, 0xFFFFFF, false, "left");
    rules->format(global::text(90674), GlobalTextStyle::COLOR_W_W_Y_G, 18);
    rules->setX(mTxt_maxP->x());
    rules->setY(mTxt_maxP->y() + mTxt_maxP->height() - 3);
    addChild(rules);
    const auto tpl = mAvatar->avatarData();
    auto name = label(tpl ? tpl->name : std::string(), 0xFFCC66);
    name->setX(186);
    name->setY(95);
    addChild(name);
    auto level = label(global::text(20079, mAvatar->lv), 0xFFFFFF);
    level->setX(name->x());
    level->setY(name->y() + name->height() + 5);
    addChild(level);
    auto power = label(global::text(10133), 0xFFFFFF);
    power->setX(name->x());
    power->setY(level->y() + level->height() - 5);
    addChild(power);

    // No price is chosen yet, so the foster button starts out disabled. `setFun_price` must come
    // before the loop below, which looks through `mPriceArr`, and `setExpBarUIs` before
    // `setHaloExp`, which fills the bar it makes.
    checkBtns();
    setFun_price();
    setExpBarUIs();
    setHaloExp();
    checkGuide();
    // Marks the choice the waiting result was paid with, so that it is still selected after the
    // save or cancel. `num` is compared as a number because the choices hold it as text: "10"
    // matches 10.
    if (!mObj.isNullish()) {
        for (std::size_t i = 0; i < mPriceArr.length(); ++i) {
            const Value& c = mPriceArr[i];
            if (c["type"].toString() == mObj["type"].toString() && c["num"].toNumber() == mObj["num"].toNumber())
                selectRadio(static_cast<int>(i), false);
        }
    }
}

// Rewrites the stats, the power and the two currency counts from the user data, then moves the
// change labels. It returns at once when the stat fields do not exist.
void PanelAvatarFoster::setAttUIs() {
    if (!mTxt_hp) return;
    if (!mCurrentId.empty()) {
        Reading hero(mCurrentId, Value::null());
        // Values below 1 are shown as 0, so a negative stat never appears.
        auto atLeast = [](std::int32_t v) { return v < 1 ? 0 : v; };
        mTxt_hp->setText(global::text(20024, atLeast(hero->getHpMax(-1, -1, true))));
        mTxt_damage->setText(global::text(20025, atLeast(hero->getDamage(-1, -1, true))));
        mTxt_deph->setText(global::text(20026, atLeast(hero->getDePh(-1, -1, true))));
        mTxt_dema->setText(global::text(20027, atLeast(hero->getDeMa(-1, -1, true))));
        mTxt_powerNum->setText(platform::NumberToString(hero->getPower(isLeader(), -1, true)));
    }
    if (mTxt_myBook) mTxt_myBook->setTxt2(attrs()["culture_book"].isNullish() ? "0" : attrs()["culture_book"].toString());
    if (mTxt_myCoin) mTxt_myCoin->setTxt2(GlobalData::s_userData()["coin"].toString());
    const std::pair<element::ZAV_TextField*, element::ZAV_TextField*> rows[] = {{mTxt_hp.get(), mTxt_hp_up.get()},
                                                                                 {mTxt_damage.get(), mTxt_damage_up.get()},
                                                                                 {mTxt_deph.get(), mTxt_deph_up.get()},
                                                                                 {mTxt_dema.get(), mTxt_dema_up.get()}};
    for (const auto& [stat, change] : rows) {
        if (!stat || !change) continue;
        change->setHAlign("left");
        // Must follow the new stat text, as it uses its measured width. A stat at x 60 whose text
        // is 95 wide puts its change label at 60 + 95 + 10 = 165.
        change->setX(stat->x() + stat->textBounds().width + 10);
        change->setY(stat->y());
    }
}

// Fills the change labels from the result's `save_status`; ap goes to the damage line. A null
// result leaves the labels as they are, so emptying them is the work of `clearChangeLabels`.
void PanelAvatarFoster::checkNum(const Value& _data) {
    if (!_data.toBoolean()) return;
    const Value& status = _data["save_status"];
    const std::pair<const char*, element::ZAV_TextField*> rows[] = {{"ap", mTxt_damage_up.get()},
                                                                    {"hp", mTxt_hp_up.get()},
                                                                    {"de_ph", mTxt_deph_up.get()},
                                                                    {"de_ma", mTxt_dema_up.get()}};
    for (const auto& [key, field] : rows) {
        if (!field) continue;
        const ChangeLabel change = changeLabel(status[key]);
        // A change of zero has no colour of its own; its text is empty, so the old colour does not
        // show.
        if (change.colour) field->setFontColor(change.rgb);
        field->setText(change.text);
    }
}

void PanelAvatarFoster::clearChangeLabels() {
    for (const auto& field : {mTxt_hp_up, mTxt_damage_up, mTxt_deph_up, mTxt_dema_up})
        if (field) field->setText("");
}

// Chooses the buttons from the live user data, so it has to run after a reply has been recorded.
// The foster button also needs a hero and a chosen price, and `sendWash` relies on that enabled
// state.
void PanelAvatarFoster::checkBtns() {
    const bool waiting = pending();
    if (mBtn_foster) {
        mBtn_foster->setVisible(!waiting);
        mBtn_foster->setEnabled(!mCurrentId.empty() && !mCurr_selectPrice.isNullish());
    }
    if (mBtn_save) mBtn_save->setVisible(waiting);
    if (mBtn_cancel) mBtn_cancel->setVisible(waiting);
}

// Refills the choices and their radios together: entry i of `mArr_price` always belongs to entry i
// of `mPriceArr`, and `selectRadio` uses one index for both.
void PanelAvatarFoster::setFun_price() {
    mPriceArr = priceChoices();
    mArr_price.clear();
    // Each choice is the radio picture, which reaches under its label: the mark at its left end,
    // the label from 30 points in. The columns stand the picture's width less 20 apart, the rows 5
    // apart. A label stops where the next column's mark begins; a longer one is drawn smaller.
    for (int i = 0; i < 4; ++i) {
        auto radio = std::make_shared<element::ZAV_Button>(mPriceArr[static_cast<std::size_t>(i)]["label"].toString(),
                                                           "UI_equip_radio_0_0001");
        radio->setFontSize(22);
        radio->setFontColor(0xFFFFFF);
        if (const auto& text = radio->label()) {
            text->setHAlign("left");
            // The next column starts at the width less 20 and the text at 30, which leaves the
            // width less 50. For a picture 200 wide: 180 - 30 = 150.
            text->textfield()->setWidth(radio->width() - 50);
            text->setX(30);
            text->setY(-3);
            text->setTouchable(true);
        }
        // The name carries the index to `onTRIGGERED_radio`, which turns it back into a number.
        radio->setName(std::to_string(i));
        radio->setX((i % 2) * (radio->width() - 20) + 30);
        // The division is between whole numbers, so choices 0 and 1 fall in row 0 and choices 2
        // and 3 in row 1. Choice 3 thus stands in column 1, row 1.
        radio->setY(mNumY + 30 + std::floor(i / 2) * (radio->height() + 5));
        radio->addEventListener(Event::TRIGGERED, listen(this, &PanelAvatarFoster::onTRIGGERED_radio));
        mBox->addChild(radio);
        mArr_price.push_back(radio);
    }
}

void PanelAvatarFoster::onTRIGGERED_radio(Event* _event) {
    auto* radio = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!radio) return;
    selectRadio(std::atoi(radio->name().c_str()), true);
}

// Makes a choice on trial, because `checkIsPay` reads `mCurr_selectPrice`. If ten trainings for
// coins are pressed with too few coins, the earlier choice is put back and the marks stay where
// they were. An index out of range chooses nothing.
void PanelAvatarFoster::selectRadio(int _index, bool _b) {
    const Value before = mCurr_selectPrice;
    mCurr_selectPrice = _index >= 0 && static_cast<std::size_t>(_index) < mPriceArr.length()
                            ? mPriceArr[static_cast<std::size_t>(_index)]
                            : Value::null();
    if (!checkIsPay()) {
        mCurr_selectPrice = before;
        return;
    }
    // True for a press by the player, which may enable the foster button. The opening code passes
    // false when it restores a choice, since the button is hidden then and `checkBtns` runs again
    // on the reply.
    if (_b) checkBtns();
    // All radios are first set to the unmarked picture, then the chosen one gets the marked
    // picture, so no two are marked at once.
    for (const auto& radio : mArr_price) radio->setTexture(GlobalFunction::getTexture("UI_equip_radio_0_0001"));
    if (_index >= 0 && static_cast<std::size_t>(_index) < mArr_price.size())
        mArr_price[static_cast<std::size_t>(_index)]->setTexture(GlobalFunction::getTexture("UI_equip_radio_0_0000"));
    checkGuide();
}

// Builds the bar empty; `setHaloExp` sets its ratio and writes the figures over it.
void PanelAvatarFoster::setExpBarUIs() {
    mBox_exp = std::make_shared<engine::display::Sprite>();
    mBox_exp->setX(270);
    mBox_exp->setY(183);
    auto back = GlobalFunction::createScale3Image("UI_bar_exp_8_0000", 10, 10, 290);
    back->setY(2);
    mBox_exp->addChild(back);
    auto bar = std::make_shared<com::pelvan::display::ProgressBar>(
        GlobalFunction::getTexture("UI_bar_exp_8_0000"), GlobalFunction::getTexture("UI_equip_bar_1_0000"),
        Value::newObject({{"f", 10}, {"s", 10}, {"x", 3}, {"y", 2}}));
    // `back` already draws the track with the same texture, so the bar's own background is hidden.
    if (const auto& bg = bar->background()) {
        bg->setVisible(false);
        bg->setWidth(290);
        bg->setHeight(22);
    }
    bar->setName(BAR_NAME_PROGRESS);
    bar->setRatio(0);
    mBar = bar;
    mBox_exp->addChild(bar);
    addChild(mBox_exp);
}

// Shows how many of the hero's points are used against the cap. The bar is hidden first and comes
// back only when the panel was opened with an id and a hero is current.
void PanelAvatarFoster::setHaloExp() {
    if (!mData.toBoolean() || !mBox_exp) return;
    auto bar = std::dynamic_pointer_cast<com::pelvan::display::ProgressBar>(mBar);
    mBox_exp->setVisible(false);
    if (mData["id"].isNullish() || mData["id"].toString().empty() || mCurrentId.empty()) return;
    mBox_exp->setVisible(true);
    const Value& record = GlobalData::s_userData()["avatars"][mCurrentId];
    const int cap = potentialCap(record);
    int pith = 0;
    {
        Reading hero(mCurrentId, record);
        pith = hero->getPithNum();
    }
    // Points above the cap are shown as the cap. With a cap of 120, 30 points give a ratio of 0.25
    // and the figures 300 and 1200, while 130 points give a full bar and 1200 twice.
    const int shown = std::min(pith, cap);
    // A cap below 0 shows a full bar; a cap of 0 has nothing to fill, so the bar stays empty.
    const double ratio = cap < 0 ? 1 : (cap == 0 ? 0 : static_cast<double>(shown) / cap);
    if (bar) bar->setRatio(ratio);
    // The text is made anew on each call, so the old field has to go first or the figures would
    // lie on top of each other.
    screen::removeAndDispose(mTxt_progress);
    mTxt_progress = label(global::text(20005, shown * 10.0, cap * 10.0), 0xFFFFFF);
    mTxt_progress->setFontSize(15);
    mTxt_progress->setHAlign("center");
    mTxt_progress->setX(mBox_exp->x() + mBox_exp->width() / 5);
    mTxt_progress->setY(mBox_exp->y() - 3);
    addChild(mTxt_progress);
}

// ---- Touches, guide and coins ----

void PanelAvatarFoster::quad_touch(engine::events::TouchEvent* _event) {
    // Reacts when the finger is lifted, not when it goes down or moves.
    if (!_event || !_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    const Value& record = GlobalData::s_userData()["avatars"][mCurrentId];
    const int cap = potentialCap(record);
    // This hero is made directly and not through Reading, so no team equipment or destiny is
    // loaded for it here. It therefore has to be released by hand below, after the text has taken
    // its numbers.
    Avatar hero(mCurrentId);
    const std::string text = global::text(20226) + "\n" +
                             global::text(90521, hero.getHpMax(-1, -1, false), hero.hpP * 10.0, hero.getDamage(-1, -1, false),
                                          hero.apP * 10.0, hero.getDePh(-1, -1, false), hero.dePhP * 10.0,
                                          hero.getDeMa(-1, -1, false), hero.deMaP * 10.0, hero.getPithNum() * 10.0, cap * 10.0);
    element::HeroCardHooks::release(hero);
    hero.clearData();
    AlertButtonGroup group;
    group.aid = templateOf(mCurrentId);
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             std::move(group), false);
    // Keeps the touch from travelling on to listeners on the objects further up.
    _event->stopPropagation();
}

void PanelAvatarFoster::onPith(engine::events::TouchEvent* _event) {
    if (!_event || !_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELR_AVATAR_CULTURE);
}

// Called at opening and after each choice or reply. With a hero and no waiting result it starts
// the guide check, which is handed this same method as its callback; without a hero it clears the
// guide's animation.
void PanelAvatarFoster::checkGuide() {
    stage::GuideTools::checkGuideType(true);
    if (mData.toBoolean() && !mCurrentId.empty()) {
        // A waiting result is decided first: no tutorial over it.
        if (pending()) return;
        if (const auto& skip = GameHooks::get().skipGuide) skip(false);
        global::RuleHooks::guideCheck(stage::GuideTools::AVATAR_FOSTER_START_SPEAK,
                                      subscriptions().guard([this] { checkGuide(); }));
        // The roster's list, which its fostering tutorial holds still, scrolls again.
        if (auto* router = stage::ScreenRouter::current())
            if (auto roster = router->slot("mPanelSocialMainAvatar"); roster && roster->mList)
                roster->mList->setVerticalScrollPolicy("on");
        return;
    }
    if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

void PanelAvatarFoster::updataCoin() {
    if (mTxt_myCoin) mTxt_myCoin->setTxt2(GlobalData::s_userData()["coin"].toString());
}

// ---- The buttons and the requests ----

bool PanelAvatarFoster::checkIsPay() {
    // False means one thing only: the chosen currency is too low. A waiting result, no hero or no
    // chosen price also give true, some with a message, so a caller must not take true as leave to
    // send; `sendWash` makes its own checks.
    if (!mObj.isNullish()) {
        GlobalFunction::popAlert("", global::text(10183), std::nullopt, true);
        return true;
    }
    if (mCurrentId.empty()) return true;
    if (mCurr_selectPrice.isNullish()) {
        GlobalFunction::popError(global::text(90655));
        return true;
    }
    const std::string type = mCurr_selectPrice["type"].toString();
    const double cost = mCurr_selectPrice["price"].toNumber();
    if (type == "coin" && GlobalData::s_userData()["coin"].toNumber() < cost) {
        GlobalFunction::popErrorCoin(static_cast<int>(cost));
        return false;
    }
    // Written as "not at least" so that a count which is not a number is treated as too few books;
    // a plain "less than" would let it through.
    if (type == "culture_book" && !(attrs()["culture_book"].toNumber() >= cost)) {
        GlobalFunction::popError(global::text(90575));
        return false;
    }
    return true;
}

void PanelAvatarFoster::onTRIGGERED_btn(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    const std::string name = button->name();
    if (name == BTN_FOSTER) {
        if (mCurrentId.empty()) {
            checkIsPay();
            return;
        }
        const Value& record = GlobalData::s_userData()["avatars"][mCurrentId];
        const int cap = potentialCap(record);
        int pith = 0;
        {
            Avatar hero(mCurrentId, record);
            pith = hero.getPithNum();
            element::HeroCardHooks::release(hero);
            hero.clearData();
        }
        // At the cap the player is asked before paying, once: `_boo` is set before the answer is
        // known, so after a refusal the next press goes straight on to `checkIsPay`.
        if (pith >= cap && !_boo) {
            _boo = true;
            AlertButtonGroup group;
            // The confirmation leads to `sendWash` directly, past `checkIsPay`; the currency is
            // checked there again.
            group.ok = subscriptions().guard([this] { sendWash(); });
            group.no = &GlobalFunction::functionNull;
            group.aid = templateOf(mCurrentId);
            // When the hero's cap already equals `max_pith`, the plain message is shown. Below
            // that a second line in another colour is added.
            const bool atMost = cap == static_cast<int>(culture()["max_pith"].toNumber());
            const std::string text = atMost ? Tools::formatLineX(global::text(90678), nullptr, 21, 20, false, "left")
                                            : Tools::formatLineX(global::text(90678) + "\n(" + global::text(90677) + ")",
                                                                 std::vector<std::uint32_t>{0xFFFFFF, 0xFFCC66}, 21,
                                                                 20, false, "left");
            GlobalFunction::popAlert("", text, std::move(group), true);
            return;
        }
        if (checkIsPay()) sendWash();
    } else if (name == BTN_SAVE) {
        if (!mBtn_save || !mBtn_save->enabled()) return;
        // The id is copied for the reply, so the result is recorded for the hero it was saved for,
        // whatever `mCurrentId` holds by then.
        const std::string id = mCurrentId;
        net::SendServiceRPCFun::send_user_avatar_culture_save(
            screen::guardedReply(
                *this, [id](const Value& re) { return applyCultureSave(re, id); },
                [this](const Value& re, bool ok) {
                    if (ok) re_avatar_culture_save(re);
                }),
            Value::null());
    } else if (name == BTN_CANCEL) {
        if (!mBtn_cancel || !mBtn_cancel->enabled()) return;
        // The flag is ignored in the second function because `applyCultureCancel` has no failing
        // case; the panel is redrawn for each reply it gets.
        net::SendServiceRPCFun::send_user_avatar_culture_cancel(
            screen::guardedReply(
                *this, [](const Value& re) { return applyCultureCancel(re); },
                [this](const Value& re, bool) { re_avatar_culture_cancel(re); }),
            Value::null());
    }
}

// The last check before the request. It can be reached from the confirmation pop-up some time
// after the press, so the button state, the choice and the currency are all read anew.
void PanelAvatarFoster::sendWash() {
    if (!mBtn_foster || !mBtn_foster->enabled() || mCurr_selectPrice.isNullish()) return;
    const std::string type = mCurr_selectPrice["type"].toString();
    const double cost = mCurr_selectPrice["price"].toNumber();
    if (type == "coin") {
        if (GlobalData::s_userData()["coin"].toNumber() < cost)
            GlobalFunction::popErrorCoin(static_cast<int>(cost));
        else
            sendService();
    } else if (type == "culture_book") {
        if (!(attrs()["culture_book"].toNumber() >= cost))
            stage::OverlayHooks::words(global::text(90575), 1, 0.5, 0);
        else
            sendService();
    }
}

void PanelAvatarFoster::sendService() {
    // The first function captures nothing and hands the old VIP level to the second. A value of -1
    // marks a reply that could not be used, and the panel then stays as it was.
    net::SendServiceRPCFun::send_user_avatar_culture(
        screen::guardedReply(
            *this, [](const Value& re) { return applyCulture(re); },
            [this](const Value& re, double oldVip) {
                if (oldVip >= 0) re_avatar_culture(re, oldVip);
            }),
        Value::newObject({{"aid", mCurrentId}, {"type", mCurr_selectPrice["type"]}, {"num", mCurr_selectPrice["num"]}}));
}

// Shows the new result. The user data has been written by `applyCulture` at this point, which
// `checkBtns` and the readings below depend on.
void PanelAvatarFoster::re_avatar_culture(const Value& _re, double _oldVip) {
    const Value& result = _re["data"]["avatar_culture"];
    mCurrentId = _re["params"]["aid"].toString();
    const Value& record = GlobalData::s_userData()["avatars"][mCurrentId];
    const int newPower = powerOf(mCurrentId, record, isLeader(), result["save_status"]);
    const std::string oldId = result["aid"].isNullish() ? mCurrentId : result["aid"].toString();
    // The power without the waiting changes, against `newPower` with them. It is kept in the
    // member because the save later measures its gain from it.
    old_power = powerOf(oldId, GlobalData::s_userData()["avatars"][oldId], isLeader());
    if (newPower > old_power)
        checkUp(true);
    else if (newPower < old_power)
        checkUp(false);
    checkNum(result);
    checkBtns();
    setAttUIs();
    setHaloExp();
    checkGuide();
    const double newVip = GlobalData::s_userData()["vip_lv"].toNumber();
    // A training can change the VIP level through the recorded reply; the award is shown only when
    // the level differs from the one before.
    if (newVip != _oldVip)
        global::AwardHooks::showAward("_$vip$_", global::text(20203, newVip), Value(newVip), true, Value::null());
    stage::OverlayHooks::effect("E_4005", 130, effectY(), 1.2);
    sound::SoundManager::getOnlyExample().playSound("skill1", -1);
}

// The training's glow and the save's shine stand over the hero, left of the frame's middle.
double PanelAvatarFoster::effectY() const {
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    // Centres the frame on the stage and goes 140 down from its top. A stage 960 high with a frame
    // of 730 gives (960 - 730) * 0.5 + 140 = 255.
    return std::trunc((GlobalData::s_mStageHeight - frameH) * 0.5 + 140);
}

void PanelAvatarFoster::re_avatar_culture_save(const Value&) {
    // Has to be null before the next choice or training, since `checkIsPay` answers with the
    // waiting notice as long as it is set.
    mObj = Value::null();
    clearChangeLabels();
    setAttUIs();
    checkBtns();
    setHaloExp();
    checkGuide();
    // `old_power` still holds the figure from before the training, so the message gives the gain
    // of the saved result.
    checkPower(old_power);
    removeUpIcon();
    sound::SoundManager::getOnlyExample().playSound("E_9011", -1);
    stage::OverlayHooks::effect("strong_mc", 130, effectY(), 1.2);
}

void PanelAvatarFoster::re_avatar_culture_cancel(const Value&) {
    // Same redraw as after a save, but without the power message, as no changes were taken over.
    mObj = Value::null();
    clearChangeLabels();
    setAttUIs();
    checkBtns();
    setHaloExp();
    removeUpIcon();
    checkGuide();
    sound::SoundManager::getOnlyExample().playSound("E_8002", -1);
}

// Tells the player how far the power moved from `_oldPower`. From 500 to 520 it says "+20"; for a
// loss the number brings its own minus sign, and an unchanged power gives no message.
void PanelAvatarFoster::checkPower(double _oldPower) {
    mNewPower = powerOf(mCurrentId, GlobalData::s_userData()["avatars"][mCurrentId], isLeader());
    const double diff = mNewPower - _oldPower;
    if (diff == 0) return;
    const std::string words = global::text(10133) + (diff > 0 ? "+" : "") + platform::NumberToString(diff);
    stage::OverlayHooks::words(words, 2, 0.38 * GlobalData::s_mStageHeight, 0);
}

// Puts an arrow beside the power figure, replacing any earlier one. One picture serves both ways:
// turned a quarter one way for a gain, the other way and recoloured for a loss.
void PanelAvatarFoster::checkUp(bool _up) {
    removeUpIcon();
    _upIcon = GlobalFunction::createImage("UI_equip_tag_0_0000");
    // Uses the width of the power text as it is now, so the icon does not move if that text
    // changes later.
    _upIcon->setX(mTxt_powerNum->x() + mTxt_powerNum->textBounds().width + 20);
    _upIcon->setY(mTxt_powerNum->y() + 5);
    // The pivot in the middle lets the picture turn in place; with the pivot at its corner the
    // quarter turn would swing it away from the figure.
    _upIcon->setPivotX(_upIcon->width() / 2);
    _upIcon->setPivotY(_upIcon->height() / 2);
    if (_up) {
        _upIcon->setRotation(-M_PI / 2);
    } else {
        _upIcon->setRotation(M_PI / 2);
        auto filter = engine::filters::ColorMatrixFilter::create();
        // The four amounts are written in 255ths: -100 becomes about -0.39.
        filter->adjustBrightness(-100.0 / 255);
        filter->adjustContrast(1.0 / 255);
        filter->adjustSaturation(50.0 / 255);
        filter->adjustHue(-121.0 / 255);
        _upIcon->setFilter(filter);
    }
    addChild(_upIcon);
}

void PanelAvatarFoster::removeUpIcon() { screen::removeAndDispose(_upIcon); }

// ---- Closing ----

void PanelAvatarFoster::onTRIGGERED_closePanel(Event* _event) {
    if (auto bus = GlobalData::s_mEventDispatcher) {
        // The hero sent is the one the panel was opened with, which differs from `mCurrentId` when
        // a waiting result of another hero took over. It is made anew so that listeners get the
        // current user data.
        const std::string id = mData["id"].isNullish() ? std::string() : mData["id"].toString();
        bus->dispatchEventWith("update_avatar_foster", false,
                               Value::newObject({{"data", Value(std::make_shared<Avatar>(id))}}));
    }
    PanelBase::onTRIGGERED_closePanel(_event);
}

void PanelAvatarFoster::onREMOVED_FROM_STAGE(Event* _event) {
    if (auto bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith("change_team_member", false, GlobalData::s_tempTeamSelect);
    // Ends the coin listener before the fields are taken down, so no event reaches a panel that is
    // being cleared.
    subscriptions().clear();
    // The hero lets go of its card before the children are disposed of, in the same order as in
    // Reading: release, then clear.
    if (mAvatar) {
        element::HeroCardHooks::release(*mAvatar);
        mAvatar->clearData();
        mAvatar.reset();
    }
    mArr_price.clear();
    utils::EngineTools::removeChildrenClear(this, true, true);
    // The members are dropped after the children have been removed. Methods such as `setAttUIs`
    // and `checkBtns` test them for null and so do nothing to a cleared panel.
    screen::forget(mBox, mBtn_foster, mBtn_save, mBtn_cancel, mAvatarIcon, mTxt_powerNum, mTxt_maxP, mTxt_hp, mTxt_damage,
                   mTxt_deph, mTxt_dema, mTxt_progress, mTxt_myBook, mTxt_myCoin, mTxt_hp_up, mTxt_damage_up,
                   mTxt_deph_up, mTxt_dema_up, _upIcon, _spRule, mInfo, mBox_exp, mQuad, mBar);
    PanelBase::clear();
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
