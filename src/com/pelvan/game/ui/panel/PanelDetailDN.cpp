/*
 * Shows one DN slot, with its level lines and its hero, and lets the player level it up or change
 * the hero. The row in mData_noChange is the shared state: it is taken from the hand-over when the
 * pop-up reaches the stage, and the slot's key and level are read from it afterwards. Fixed parts
 * are built once, while the level text and the children of _uiMain are redone by each update(). A
 * level-up runs from the button through checks and a confirmation to the server, and its reply
 * changes the row and refreshes the screen. The bonus functions only forward to DestinyAndDNRules.
 */
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/shape/DNSlotHandOver.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_Button;
using element::ZAV_DetailAvatar;
using element::ZAV_Scale9Button;
using element::ZAV_TextField;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using module::avatar::Avatar;
using module::avatar::DestinyAndDNRules;
using platform::ToInt32;
using platform::Value;
using utils::Tools;

namespace {

// Width of the hero background, centred in the 640 wide frame, and height of the frame; the lower
// parts are placed by their distance from kH.
constexpr double kW = 578;
constexpr double kH = 855;


}  // namespace

// ---- The bonus rules: the model's (DestinyAndDNRules) ----

Value PanelDetailDN::getDNaddValue(const std::string& _key, const Value& _dn) { return DestinyAndDNRules::dnSlotBonus(_key, _dn); }

Value PanelDetailDN::getDNAttrsAllValue(const Value& _dnData) { return DestinyAndDNRules::dnTotals(_dnData); }

void PanelDetailDN::forgetDNTotals() { DestinyAndDNRules::forgetDNTotals(); }

long PanelDetailDN::dnTotalsComputed() { return DestinyAndDNRules::dnTotalsComputed(); }

std::string PanelDetailDN::getDNattrName(const std::string& _type, int _status) {
    return DestinyAndDNRules::bonusName(_type, _status);
}

// ---- The pop-up ----

PanelDetailDN::PanelDetailDN() = default;

PanelDetailDN::~PanelDetailDN() = default;

// Builds its own layout in the inherited fields without calling PanelDetailAll's handler, so
// whatever the inherited methods need from those fields has to be set up here. Removing the
// listener first keeps a second arrival on the stage from building everything twice.
void PanelDetailDN::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // The row must be taken before anything else: the title, the level lines and the level-up
    // button all read it.
    mData_noChange = shape::DNSlotCtx::current().row;
    const double S = GlobalData::s_mStageWidth;
    // The title is the slot's name, the text id of its configuration row.
    const Value& slotRow = mData_noChange["data_base"];
    setPopPanelBg(global::GlobalLanguageStr::getLanguageStr(slotRow[std::size_t{0}]), kH, 640, true);

    // From top to bottom the lower parts are the destiny box at y 425 to 575, the level panel at
    // 585 to 750 and the buttons at 755 to 820, inside a frame 855 high. Changing one height means
    // moving its neighbours.
    _bg1 = GlobalFunction::createImage(ZAV_DetailAvatar::UI_BG, true);
    _bg1->setWidth(kW);
    _bg1->setHeight(600);
    _bg1->setX((640 - kW) / 2);
    _bg1->setY(80);
    addChild(_bg1);
    _bg2 = GlobalFunction::createScale9Image(ZAV_DetailAvatar::UI_PANEL, ToInt32(kW - 10), 165,
                                             platform::geom::Rectangle(110, 55, 70, 20));
    _bg2->setX((S - _bg2->width()) / 2);
    _bg2->setY(kH - 270);
    addChild(_bg2);
    mIcon_dn = GlobalFunction::createImage("UI_btn_superteam0000");
    mIcon_dn->setX(_bg2->x() + 35);
    mIcon_dn->setY(_bg2->y() + 30);
    addChild(mIcon_dn);
    // This position is provisional; updateDN_lv places the text again once its real height is
    // known.
    mTxt_dnLv = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_dnLv->setX(mIcon_dn->x() + mIcon_dn->width() + 10);
    mTxt_dnLv->setY(_bg2->y() + 35);
    addChild(mTxt_dnLv);
    // The hero layer is added after the two backgrounds and before the destiny box and the
    // buttons, so the hero art covers the former and never the latter.
    _uiMain = std::make_shared<Sprite>();
    addChild(_uiMain);
    _icon = GlobalFunction::createImage(ZAV_DetailAvatar::UI_DESTINY_ICON);
    _icon->setX(_bg2->x() + 10);
    _icon->setY(kH - 430);
    addChild(_icon);
    _iconBg = GlobalFunction::createScale9Image(ZAV_DetailAvatar::UI_DESTINY_BOX, ToInt32(kW - _icon->width() - 40), 150,
                                                platform::geom::Rectangle(30, 20, 50, 30));
    _iconBg->setX(_icon->x() + _icon->width());
    _iconBg->setY(_icon->y());
    addChild(_iconBg);
    mTxt_destiny = std::make_shared<com::pelvan::display::ScrollScreenForTxt>("", _iconBg->width() - 20,
                                                                              _iconBg->height() - 30, true);
    mTxt_destiny->setX(_iconBg->x() + 15);
    mTxt_destiny->setY(_iconBg->y() + 10);
    addChild(mTxt_destiny);
    // The three buttons are 160 wide at x 60, 240 and 420, which leaves gaps of 20 between them.
    auto button = [this](int textId, double x) {
        auto b = std::make_shared<ZAV_Scale9Button>(global::text(textId), 160, 65, "", true, true);
        b->setX(x);
        b->setY(kH - 100);
        addChild(b);
        return b;
    };
    _up = button(25036, 240);
    _rise = button(25051, 60);
    _reset = button(25037, 420);
    // Enhancing needs a hero in the slot. Levelling up does not, and depends only on the slot
    // being below the configured cap.
    _rise->setEnabled(_avatar != nullptr);
    _up->setEnabled(shape::DNSlotCtx{mData_noChange}.level() < GlobalData::s_mConfig_simple["dn_lv"].toNumber());
    _rise->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::rise_Triggered));
    _up->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailDN::up_Triggered));
    _reset->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailDN::role1_Triggered));
    // The owned subscription carries the hero choice back to this pop-up; the choice screen itself
    // is opened by role1_Triggered.
    subscriptions().listen(GlobalData::s_mEventDispatcher, "change_team_member",
                           listen(this, &PanelDetailDN::CHANGE_TEAM_MEMBER));
    update();
}

// A refresh that comes before the build finds no _bg2 and does nothing.
void PanelDetailDN::update() {
    if (!_bg2) return;
    updateDN_lv();
    updateUI();
}

// Recomputes the three lines from the level in the row, keeps them unjoined in mLines for
// levelLine, and gives the renderer the joined text. The final placing waits for the renderer's
// layout callback.
void PanelDetailDN::updateDN_lv() {
    if (!mTxt_dnLv) return;
    const shape::DNSlotCtx slot{mData_noChange};
    const Value& maxLv = GlobalData::s_mConfig_simple["dn_lv"];
    const int lv = slot.level();
    const bool atMax = lv >= maxLv.toNumber();
    // The bonus is asked for by key and level alone, so a one-element array holding the level is
    // enough.
    const Value v = getDNaddValue(slot.key(), Value::newArray({lv}));
    // The bonus and the attribute it raises, a space between them ("3% All attributes").
    const std::string attr = v["attrStr"].toString().empty() ? std::string() : " " + v["attrStr"].toString();
    // With a bonus that formats as 3% and the attribute name "All attributes", the text receives
    // "3% All attributes"; an empty name adds no trailing space.
    mLines[0] = global::text(25038, module::map::Position::toPercentage(v["currP"].toNumber()) + attr);
    mLines[1] = atMax ? std::string() : global::text(25039, module::map::Position::toPercentage(v["nextP"].toNumber()) + attr);
    // At the cap there is no next level: the second line is empty and the third gives the cap
    // instead of a stone cost. With a cap of 10, level 9 still shows a cost and level 10 does not.
    mLines[2] = atMax ? global::text(90513, maxLv) : global::text(25040, v["stone"]);
    Value html = Value::newArray();
    html.push(mLines[0].empty() ? std::string() : Tools::formatLineX(mLines[0], GlobalTextStyle::COLOR_0x4B2C1B_171717, 20, 20, false, "left"));
    html.push(mLines[1].empty() ? std::string() : Tools::formatLineX(mLines[1], GlobalTextStyle::COLOR_0x4B2C1B_171717, 20, 20, false, "left"));
    html.push(Tools::formatLineX(mLines[2], GlobalTextStyle::COLOR_4B2C1B_99_0033_FFFF, 20, 20, false, "left"));
    mTxt_dnLv->setText(Tools::formatHtmlTextBr(html, "left"));
    // The text's height is known only after layout, so it is centred on the panel here: a text 65
    // high in the 165 high panel starts 50 below its top. The callback clears itself as its last
    // step and so places the text once per update.
    mTxt_dnLv->mLayoutFun = [this](const std::vector<Value>&) {
        if (!mTxt_dnLv || !_bg2 || !mIcon_dn) return;
        _rec = mTxt_dnLv->getTextSnapshotFrame();
        mTxt_dnLv->setX(mIcon_dn->x() + mIcon_dn->width() - 20);
        mTxt_dnLv->setY(_bg2->y() + (_bg2->height() - _rec.height) / 2);
        mTxt_dnLv->mLayoutFun = nullptr;
    };
}

// Rebuilds the hero area from nothing, either as a placeholder for an empty slot or as the hero's
// tags, name, stars and art. Only children of _uiMain are thrown away; the backgrounds and the
// destiny box stay.
void PanelDetailDN::updateUI() {
    if (!_uiMain) return;
    utils::EngineTools::removeChildrenClear(_uiMain.get(), true, true);
    // The placeholder's members point at children that were just cleared, so they are dropped
    // before either branch runs.
    screen::forget(mEmptyButton, mEmptyText);
    const double S = GlobalData::s_mStageWidth;
    if (!_avatar) {
        mEmptyButton = std::make_shared<ZAV_Button>("", ZAV_DetailAvatar::UI_EMPTY_SLOT, false, true);
        mEmptyButton->setPivotX(mEmptyButton->width() / 2);
        mEmptyButton->setPivotY(mEmptyButton->height() / 2);
        mEmptyButton->setX(S / 2);
        mEmptyButton->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 300);
        mEmptyButton->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailDN::role1_Triggered));
        _uiMain->addChild(mEmptyButton);
        mEmptyText = std::make_shared<ZAV_TextField>(global::text(10127), 200, 60);
        mEmptyText->style("", 25, 0xFFFFFF, "center");
        mEmptyText->shadowFilter(0x171717);
        // The label lies over the button, so it must let touches through for the whole placeholder
        // to open the hero choice.
        mEmptyText->setTouchable(false);
        mEmptyText->setPivotX(mEmptyText->width() / 2);
        mEmptyText->setPivotY(mEmptyText->height() / 2);
        mEmptyText->setX(S / 2 + 40);
        mEmptyText->setY(mEmptyButton->y() + 10);
        _uiMain->addChild(mEmptyText);
        return;
    }
    Avatar& hero = *_avatar;
    const auto tpl = hero.avatarData();
    hero.setDestinyAndDN();
    hero.clearDNdata();
    const Value lines = screen::PanelCenterDNTeam::getDestinyByDN(hero.id)["htmlArr"];
    mTxt_destiny->reInit("");
    // Anything but an array of lines counts as no destiny text and leaves the box empty.
    mTxt_destiny->reInit(lines.isArray() ? Tools::formatHtmlTextBr(lines, "left") : std::string());

    auto header = std::make_shared<Sprite>();
    header->setTouchable(false);
    header->setX(_bg1->x() - 3);
    header->setY(_bg1->y() + 5);
    _uiMain->addChild(header);
    // The tags, the action label and the name come from the template and are left out when the
    // hero has none; the stars and the art are still drawn.
    if (tpl) {
        auto tag0 = GlobalFunction::createImage(ZAV_DetailAvatar::damageTagName(tpl->damageType));
        tag0->setX(10);
        header->addChild(tag0);
        auto tag1 = GlobalFunction::createImage(ZAV_DetailAvatar::signTagName(tpl->signType));
        // Centres the smaller tag on the larger one: widths of 80 and 50 give an offset of 15, and
        // with the larger tag at x 10 the smaller lands at x 25.
        tag1->setX(ToInt32((tag0->width() - tag1->width()) * 0.5) + tag0->x());
        tag1->setY(ToInt32((tag0->height() - tag1->height()) * 0.5) + tag0->y() - 1);
        header->addChild(tag1);
        // The text holds the action names separated by "|", and actionType counts from 1. For
        // "a|b|c" and type 2 the loop runs once and leaves "b|c", and the cut after it leaves "b".
        // A type beyond the last name ends as an empty label.
        std::string action = global::text(20166);
        for (int i = 0; i < tpl->actionType - 1; ++i) {
            const auto bar = action.find('|');
            action = bar == std::string::npos ? std::string() : action.substr(bar + 1);
        }
        action = action.substr(0, action.find('|'));
        auto label = std::make_shared<ZAV_TextField>(action, 160, 46);
        label->style("", 25, 0xFFFFFF, "left");
        label->setX(tag0->width() + 15);
        label->setY(tag0->y() - 2);
        header->addChild(label);
        auto name = std::make_shared<ZAV_TextField>(tpl->name, 150, 50);
        name->style("", 30, 0xFFFFFF, "center");
        name->shadowFilter(0x171717);
        name->setX((S - name->width()) * 0.5 - 5);
        name->setY(header->y() - 5);
        name->setTouchable(false);
        _uiMain->addChild(name);
    }
    // Without a template the hero's own stars serve as the maximum too. The pivot at the full
    // width makes x the right edge, so the row grows to the left.
    auto stars = std::make_shared<element::ZAV_StarLevel>(hero.getStar(), tpl ? tpl->getMaxStar() : hero.getStar(), 0.35);
    stars->setPivotX(stars->width());
    stars->setX(S - 50);
    stars->setY(_bg1->y() + 23);
    stars->setTouchable(false);
    _uiMain->addChild(stars);
    auto art = std::make_shared<ZAV_Button>("", ZAV_DetailAvatar::portraitName(hero.resId()), false, true);
    art->setPivotX(art->width() / 2);
    // The anchor lies nine tenths down the picture and is set at y 400, two thirds of the 600 high
    // background, so pictures of different heights share one ground line.
    art->setPivotY(art->height() * 0.9);
    art->setX(S / 2);
    art->setY(_bg1->height() / 3 * 2);
    art->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailDN::role1_Triggered));
    // Index 0 puts the art beneath the header, name and stars, which were added earlier. Those do
    // not take touches, so a tap on them can still reach the art.
    _uiMain->addChildAt(art, 0);
    if (hero.morph != 0) {
        auto badge = ui::map::EffectLayer::newImg(ZAV_DetailAvatar::UI_MORPH);
        badge->setScaleX(0.75);
        badge->setScaleY(0.75);
        badge->setAlpha(1);
        badge->setX(S / 2);
        badge->setY(art->y() + 10);
        _uiMain->addChild(badge);
    }
}

// Checks the cap first, then the stones, and only then asks for confirmation; the request is sent
// from the last step.
void PanelDetailDN::up_Triggered(Event*) {
    const shape::DNSlotCtx slot{mData_noChange};
    const Value& maxLv = GlobalData::s_mConfig_simple["dn_lv"];
    const int lv = slot.level();
    // The cost is worked out afresh from the row's present level, so it matches the third level
    // line.
    const Value stone = getDNaddValue(slot.key(), Value::newArray({lv}))["stone"];
    const Value& have = GlobalData::s_userData()["attrs"]["dn_stone"];
    // The stone check refuses when either amount is not a number. The negated comparison also
    // refuses NaN, which a plain "less than" would let pass.
    shape::ActionPipeline(*this)
        .check([&] { return lv >= maxLv.toNumber(); }, [&] { GlobalFunction::popError(global::text(90513, maxLv)); })
        .check([&] { return !have.isNumber() || !stone.isNumber() || !(have.toNumber() >= stone.toNumber()); },
               [&] { GlobalFunction::popError(global::text(90431, stone)); })
        .confirm("", Tools::formatLineX(global::text(90430, stone), GlobalTextStyle::COLOR_W_Y_Y_G, 20, 20, false, "left"))
        .run([this] { sendService_lvup(); });
}

// Sends the slot's key and its present level, not the level being aimed at.
void PanelDetailDN::sendService_lvup() {
    const shape::DNSlotCtx slot{mData_noChange};
    // The reply is split in two: the first function updates the player's records and captures
    // nothing of the pop-up, while the second refreshes the screen and needs it. Keep member
    // access out of the first.
    net::SendServiceRPCFun::send_user_dn_lvup(
        screen::guardedReply(*this, [](const Value& re) { applyDnLvup(re); }, [this](const Value& re) { re_dn_lvup(re); }),
        Value::newObject({{"key", slot.key()}, {"lv", slot.level()}}));
}

void PanelDetailDN::applyDnLvup(const Value& _re) { global::EquipRecords::dnSlots(_re[net::SendAndSelect::DATA]); }

void PanelDetailDN::re_dn_lvup(const Value&) {
    sound::SoundManager::getOnlyExample().playSound("doorOpen", -1);
    const shape::DNSlotCtx slot{mData_noChange};
    // The new level is counted from the row, not read from the reply: a row at 9 becomes 10. The
    // row has to be changed before update(), which draws the lines from it.
    const int lv = slot.level() + 1;
    if (mData_noChange.isObject()) mData_noChange.set("dnlv", lv);
    update();
    auto bus = GlobalData::s_mEventDispatcher;
    if (bus) bus->dispatchEventWith("update_dn_team_ui");
    if (auto word = stage::OverlayHooks::superWord("50006", 1, 0.6, 0, 1)) word->setY(word->y() + 50);
    // The button was last set during the build, so it is checked again here; with a cap of 10,
    // reaching level 10 disables it.
    if (_up) _up->setEnabled(lv < GlobalData::s_mConfig_simple["dn_lv"].toNumber());
    if (bus) bus->dispatchEventWith("update_team_power");
}

// Opens the hero choice from the placeholder, the hero art or the change button. The title, the
// tab and the slot travel through shared state, so they are set before the panel is shown.
void PanelDetailDN::role1_Triggered(Event*) {
    GlobalData::s_tempChangeAvatarTitle = global::text(90452);
    PanelTeamAvatar::s_tabBarSelectedIndex = 1;
    shape::handOver(shape::DNSlotCtx{mData_noChange});
    GlobalFunction::showPanel_Center("panel_team_avatar", false, true, Value("dn"), false);
}

void PanelDetailDN::CHANGE_TEAM_MEMBER(Event*) {
    // The hero choice wrote the player's slot data: the slot is rebuilt as a row from its entry,
    // so every later reader finds a slot row, not the bare entry.
    const std::string key = shape::DNSlotCtx{mData_noChange}.key();
    const Value& entry = GlobalData::s_userData()["attrs"]["dn"][key];
    mData_noChange = shape::DNSlotCtx::rowOf(key, entry);
    // The new row is handed over before the event, so a listener that reads the current slot finds
    // the new hero.
    shape::handOver(shape::DNSlotCtx{mData_noChange});
    if (auto bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith("update_dn_team_ui");
    onCLOSE_PANEL_SELF(nullptr);
}

void PanelDetailDN::onREMOVED_FROM_STAGE(Event* _event) {
    // The callback holds a bare pointer to this pop-up, so it is removed before the teardown; a
    // layout arriving later must not call it.
    if (mTxt_dnLv) mTxt_dnLv->mLayoutFun = nullptr;
    screen::forget(mEmptyButton, mEmptyText);
    PanelDetailAll::onREMOVED_FROM_STAGE(_event);
    // These two members are this class's own, so they are dropped here in addition to the
    // inherited teardown.
    screen::forget(mIcon_dn, mTxt_dnLv);
}

}  // namespace com::pelvan::game::ui::panel
