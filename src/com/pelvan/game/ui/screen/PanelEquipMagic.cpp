/*
 * Runs the pop-up that spends coloured dust to add magic to the selected item. initOtherUIs builds
 * the card, the text summary, one button per open colour and a ring of five gems; a button leads
 * through toMagic, which checks the dust and asks once, to send. The reply first goes to
 * applyAddMagic, which changes the player's data, and then to re_add_magic, which redraws from
 * that data. The item is named by GlobalData::s_tempEquipCurrSelected, read again at each redraw,
 * so it must keep its value while the screen is open.
 */
#include "com/pelvan/game/ui/screen/PanelEquipMagic.h"

#include <cmath>
#include <numbers>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemMagicIcon.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MagicButton.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/FrameSteps.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::screen {

using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {
constexpr const char* METHOD = "user.add_magic";
constexpr double TURN = 2 * std::numbers::pi;
constexpr double SLOT_ANGLE = TURN / element::ItemMagicIcon::GEMS;
// Angles closer than this count as equal (the sums of fifths of a turn are not exact).
constexpr double ANGLE_EPSILON = 1e-9;

std::int32_t whole(const Value& v) { return v.isNullish() ? 0 : v.toInt32(); }

// The record's four magic values, or four zeros without a record.
Value magicOf(const std::string& id) {
    const Value& record = GlobalData::s_userData()["my_equips"][id];
    // No record and a record without a magic array both end in the four zeros, so callers can
    // index 0 to 3 without a test.
    if (record.isObject()) {
        const module::equip::Equip item(id, record);
        if (item.magic.isArray()) return item.magic;
    }
    return Value::newArray({0, 0, 0, 0});
}

// -1 stands for an item without a record; callers treat a negative value as "no symp".
std::int32_t sympOf(const std::string& id) {
    const Value& record = GlobalData::s_userData()["my_equips"][id];
    return record.isObject() ? module::equip::Equip(id, record).symp : -1;
}

// Folds a symp into a gem index from 0 to 4, negatives included: 3 stays 3, -1 gives 4, and -6
// gives ((-1) % 5 + 5) % 5 = 4. The inner remainder can be negative in C++, hence the second + 5.
std::int32_t gemOf(std::int32_t symp) { return ((symp + 5) % 5 + 5) % 5; }

// Empty parts are kept, so positions stay aligned with the colours: "a$$b" gives "a", "" and "b".
// An empty text gives one empty part.
std::vector<std::string> splitAt(const std::string& text, char mark) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == mark) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}
}  // namespace

PanelEquipMagic::PanelEquipMagic() = default;

PanelEquipMagic::~PanelEquipMagic() = default;

std::string PanelEquipMagic::itemId() const { return GlobalData::s_tempEquipCurrSelected; }

void PanelEquipMagic::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(20006) + global::text(20462), 730, 640, true);
    initOtherUIs();
}

void PanelEquipMagic::initOtherUIs() {
    mStatus_toMagic = false;
    // Must exist before setIcon runs, since showSymp takes its juggler and its tweens from here;
    // without it the gems would keep their starting angle.
    mSteps = std::make_unique<shape::FrameSteps>(*this);
    mBox_equip = std::make_shared<Sprite>();
    mBox_equip->setX(72);
    mBox_equip->setY(112);
    addChild(mBox_equip);
    shape::FunItem item = shape::readFunItem(itemId());
    item.entry.set("score", !item.missing());
    mCurrEquip = shape::makeFunCard(item.entry, *mBox_equip);
    mCurrEquip->setY(0);
    // Stops before the summary, the buttons and the ring are made. mBox_team then stays null,
    // which is how re_add_magic knows that there is nothing to redraw.
    if (item.missing()) {
        setChangeStatusUI();
        return;
    }
    setMyDustUIs(false);
    mBox_data = std::make_shared<Sprite>();
    mBox_data->setTouchable(false);
    mBox_data->setX(127);
    // The summary sits inside the card's box, so it moves and is disposed with it.
    mBox_equip->addChild(mBox_data);
    setTxt(mBox_data.get(), false);
    mBox_team = std::make_shared<Sprite>();
    addChild(mBox_team);
    setDustBtn(mBox_team.get(), false, 0);
    setIcon();
    _spRule = shape::addHelpLink(*this, 90203, com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ADD_MAGIC);
}

void PanelEquipMagic::setChangeStatusUI() {
    if (!mBox_equip) return;
    mGlow = shape::showNoItem(*mBox_equip, 0xFF64FF);
    shape::riseGuideArrow(mCurrEquip ? mCurrEquip->data() : Value(), false);
}

void PanelEquipMagic::setMyDustUIs(bool _update) {
    // The dust row and its caption are built on the first call only; later calls just renew the
    // numbers, and only with _update set.
    if (!mBox_dataUp) {
        mBox_dataUp = PanelEquipSellSelect::getDustUIs();
        _txt = std::make_shared<element::ZAV_IconText>(global::text(20458), 0xFFFFFF, 20);
        _txt->setX(25);
        const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : (std::isnan(_height) ? 730 : _height);
        // Measured up from the frame's lower edge: with a frame of 730 and a caption 30 high, y is
        // 730 - 30 - 28 = 672.
        _txt->setY(frameH - _txt->height() - 25 - 3);
        _txt->setBgWidth(576);
        addChild(_txt);
        mBox_dataUp->setX(140);
        mBox_dataUp->setY(656);
        addChild(mBox_dataUp);
    }
    if (_update) PanelEquipSellSelect::updateDustNum(mBox_dataUp.get());
}

void PanelEquipMagic::setTxt(Sprite* _box, bool _update) {
    if (!_box) return;
    // On a redraw the old lines must go first, or the new ones would be drawn over them.
    if (_update) utils::EngineTools::removeChildrenClear(_box, true, true);
    const Value record = GlobalData::s_userData()["my_equips"][itemId()];
    const int w = static_cast<int>(GlobalData::s_mStageWidth * 0.8);
    std::shared_ptr<module::equip::Equip> item;
    std::string name;
    if (record.isObject()) {
        item = std::make_shared<module::equip::Equip>(itemId(), record);
        if (const auto definition = item->equipData()) name = definition->name;
    }
    auto nameLine = GlobalTextStyle::getTextField(name, 20, 0xFFFFFF, "left", w, 46, "");
    _box->addChild(nameLine);
    // Without a record only an empty name line is left. Otherwise the lines follow 34 apart, and
    // the magic summary is added only when the item has a symp.
    if (!item) return;
    auto levelLine = GlobalTextStyle::getTextField(global::text(20079, item->lv), 20, 0xFFFFFF, "left", w, 46, "");
    levelLine->setY(nameLine->y() + 34);
    _box->addChild(levelLine);
    if (item->symp >= 0) {
        auto summary = getMagicUIs(item->symp, item->magic, false);
        summary->setY(levelLine->y() + 34);
        _box->addChild(summary);
    }
}

// Sums the values by the parity of their index: even ones go to text 20283, odd ones to 20284. [3,
// 5, 0, 2] shows 3 on the left and 5 + 2 = 7 on the right. A half without a positive value gets no
// text.
std::shared_ptr<Sprite> PanelEquipMagic::getMagicUIs(int, const Value& _magic, bool _min) {
    auto box = std::make_shared<Sprite>();
    const double gap = _min ? 67 : 109;
    const int size = _min ? 14 : 20;
    double iconW = 17;
    std::int32_t even = 0, odd = 0;
    bool anyEven = false, anyOdd = false;
    for (std::size_t i = 0; _magic.isArray() && i < _magic.length(); ++i) {
        const std::int32_t v = whole(_magic[i]);
        if (v <= 0) continue;
        auto icon = GlobalFunction::createImage("UI_magic_icon_lv_000" + std::to_string(i));
        if (icon) {
            // The scale is set before the icon's width is read for the column position below.
            if (_min) {
                icon->setScaleX(0.57);
                icon->setScaleY(0.57);
            }
            // Indices 0 and 2 share the left column and 1 and 3 the right one; when both of a pair
            // are positive, the later icon covers the earlier.
            icon->setX(static_cast<double>(i % 2) * (icon->width() + gap));
            box->addChild(icon);
            iconW = icon->width();
        }
        if (i % 2 == 0) even += v, anyEven = true;
        else odd += v, anyOdd = true;
    }
    const int width = static_cast<int>(gap + 20);
    if (anyEven) {
        auto hp = GlobalTextStyle::getTextField(global::text(20283) + "+" + std::to_string(even), size, 0xFFFFFF, "left", width, 35);
        hp->setX(iconW);
        hp->setY(-2);
        box->addChild(hp);
    }
    if (anyOdd) {
        auto attack = GlobalTextStyle::getTextField(global::text(20284) + "+" + std::to_string(odd), size, 0xFFFFFF, "left", width, 35);
        // Starts where the right icon ends: with icons 17 wide and a gap of 109 the icon begins at
        // 126 and the text at 2 * 17 + 109 = 143.
        attack->setX(2 * iconW + gap);
        attack->setY(-2);
        box->addChild(attack);
    }
    return box;
}

std::vector<int> PanelEquipMagic::shownColours(const Value& magic) {
    std::vector<int> colours;
    // Colour 0 is open from the start, and each later one opens once the colour before it has a
    // value: [4, 0, 0, 0] shows 0 and 1, [4, 2, 0, 0] shows 0, 1 and 2.
    for (std::size_t i = 0; magic.isArray() && i < magic.length() && i < element::ZAV_MagicButton::TXT_COLOR.size(); ++i)
        if (i == 0 || whole(magic[i - 1]) > 0) colours.push_back(static_cast<int>(i));
    return colours;
}

void PanelEquipMagic::setDustBtn(Sprite* _box, bool _update, int _updateID) {
    if (!_box) return;
    if (_update) utils::EngineTools::removeChildrenClear(_box, true, true);
    const Value magic = magicOf(itemId());
    const std::vector<int> colours = shownColours(magic);
    // One step per shown button: a record with a closed colour between open ones (which play
    // cannot make) would otherwise push the last button past the frame.
    for (std::size_t k = 0; k < colours.size(); ++k) {
        auto button = std::make_shared<element::ZAV_MagicButton>(
            colours[k], magic, subscriptions().guard([this](int colour) { toMagic(colour); }), _update, _updateID);
        button->setX(static_cast<double>(k) * BUTTON_STEP);
        _box->addChild(button);
    }
    const double count = static_cast<double>(colours.size());
    // Puts the middle of the buttons' x positions at half the stage width: with three buttons the
    // box lies one step left of the centre, so the second button's x falls on it.
    _box->setX(std::trunc((GlobalData::s_mStageWidth - count * BUTTON_STEP + BUTTON_STEP) * 0.5));
    _box->setY(665 - (GlobalData::formatVScaleY_center(150) + 20));
}

void PanelEquipMagic::toMagic(int _index) {
    // The index is used on the price list, the player's dust and the colour tables, so it is
    // bounded once, before the first of them.
    if (_index < 0 || _index >= static_cast<int>(element::ZAV_MagicButton::TXT_COLOR.size())) return;
    const auto at = static_cast<std::size_t>(_index);
    const std::int32_t cost = whole(GlobalData::s_mConfig_simple["dust"]["add_magic"][std::size_t{0}][at]);
    const std::int32_t have = whole(GlobalData::s_userData()["attrs"]["dust"][at]);
    const std::vector<std::string> names = splitAt(global::text(90197), '$');
    // A text with fewer names than colours gives an empty name instead of reading past the end.
    const std::string name = at < names.size() ? names[at] : std::string();
    const std::uint32_t colour = element::ZAV_MagicButton::TXT_COLOR[at];
    const std::vector<std::uint32_t> colours{0xFFFFFF, colour, colour, colour};
    const std::string id = itemId();
    auto ask = [&](const std::string& text, std::function<void()> ok) {
        GlobalFunction::AlertButtonGroup buttons;
        buttons.ok = std::move(ok);
        buttons.no = &GlobalFunction::functionNull;
        buttons.aid = "A_1098_6";
        GlobalFunction::popAlert("", utils::Tools::formatLineX(text, colours, 21, 20, false, "left"), buttons, true);
    };
    // Tested before the confirmation flag is touched, so a shortage does not use up the one
    // question, and a shortage is reported even after that question was answered.
    if (have < cost) {
        ask(global::text(90199, cost, name), subscriptions().guard([this] { gotoEquipSell(); }));
        return;
    }
    // The flag belongs to the screen and not to a colour: once the question was put for one
    // colour, the others are sent at once too.
    if (mStatus_toMagic) {
        send(id, _index, cost);
        return;
    }
    // Asked once per screen: a "no" counts as well.
    mStatus_toMagic = true;
    ask(global::text(90202, cost, name, global::text(element::ZAV_MagicButton::TXT_STR[at])),
        subscriptions().guard([this, id, _index, cost] { send(id, _index, cost); }));
}

void PanelEquipMagic::gotoEquipSell() {
    // Closing may release the last owner of this screen; the local pointer keeps it alive until
    // the function returns.
    const auto keep = shared_from_this();
    onCLOSE_PANEL_SELF();
    // Set before the event and the opening, so that code run by either already finds the new
    // number.
    GlobalData::s_tempEquipFunId = 4;
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_PANEL_EQUIPBASE_INDEX);
    GlobalFunction::showPanel_Center("equip_fun_change_base", false, false, Value::null(), false);
}

void PanelEquipMagic::send(const std::string& id, int colour, std::int32_t cost) {
    net::SendServiceRPCFun::send_user_add_magic(
        guardedReply(*this, [id, colour, cost](const Value& re) { return applyAddMagic(re, id, colour, cost); },
                     [this](const Value&, const std::optional<Added>& added) {
                         if (added) re_add_magic(*added);
                     }),
        Value::newObject({{"eqid", id}, {"color", colour}, {"dust", cost}}));
}

std::optional<PanelEquipMagic::Added> PanelEquipMagic::applyAddMagic(const Value& _re, const std::string& id, int colour,
                                                                     std::int32_t cost) {
    const utils::ReplyFields reply(_re, METHOD);
    const Value* data = reply.object("data");
    // A reply without a data object, an empty id or a colour outside 0 to 3 leaves the player's
    // data untouched.
    if (!data || id.empty() || colour < 0 || colour > 3) return std::nullopt;
    Added added;
    added.colour = colour;
    // Must be read before addMagic writes the record; read later it would equal sympAfter and the
    // ring would never turn.
    added.sympBefore = sympOf(id);
    // The cost comes off the colour's dust here: the reply carries no balance.
    const Value& before = GlobalData::s_userData()["attrs"]["dust"];
    Value dust = Value::newArray();
    // Copies the dust into a new array of at least four entries, filling gaps with 0, so that the
    // colour's index exists: from [7, 3], colour 1 at cost 2 gives [7, 1, 0, 0].
    for (std::size_t i = 0; i < std::max<std::size_t>(4, before.isArray() ? before.length() : 0); ++i)
        dust.push(before.isArray() && i < before.length() ? before[i] : Value(0));
    dust.setAt(static_cast<std::size_t>(colour), whole(dust[static_cast<std::size_t>(colour)]) - cost);
    global::EquipRecords::addMagic(id, *data, dust);
    added.sympAfter = sympOf(id);
    return added;
}

void PanelEquipMagic::re_add_magic(const Added& added) {
    sound::SoundManager::getOnlyExample().playSound("E_9020", 1.5);
    // Nothing to redraw on a screen that was never built or shows no item.
    if (!mBox_team) return;
    setMyDustUIs(true);
    setTxt(mBox_data.get(), true);
    setDustBtn(mBox_team.get(), true, added.colour);
    remakeCard();
    // The ring turns only when the added magic changed the symp; otherwise the same gem is still
    // in front and the gems are left alone.
    if (added.sympAfter != added.sympBefore && !mArr_icon.empty()) showSymp();
}

void PanelEquipMagic::remakeCard() {
    if (!mCurrEquip || !mBox_equip) return;
    mCurrEquip->removeFromParent(true);
    shape::FunItem item = shape::readFunItem(itemId());
    item.entry.set("indexID_s", 6);
    item.entry.set("score", !item.missing());
    mCurrEquip = std::make_shared<element::ItemEquip>();
    mCurrEquip->setData(item.entry);
    // Index 0 puts the new card beneath mBox_data, which lies in the same box; added on top, it
    // could cover the summary.
    mBox_equip->addChildAt(mCurrEquip, 0);
}

// ---- The ring ----

double PanelEquipMagic::turnTarget(double current, int slot) {
    // Finds the smallest angle above the current one that lies on the slot, so a gem always turns
    // forward, by one full turn at most. In degrees: from 288 to slot 1 gives 360 + 72 = 432; from
    // 72 to slot 4 gives 360 + 288 = 648, which the last step lowers to 288. A gem already on its
    // slot makes a whole turn: from 0 to slot 0 gives 360.
    double target = std::ceil(current / TURN - ANGLE_EPSILON) * TURN + slot * SLOT_ANGLE;
    if (target <= current + ANGLE_EPSILON) target += TURN;
    if (target - TURN > current + ANGLE_EPSILON) target -= TURN;
    return target;
}

void PanelEquipMagic::setIcon() {
    const double stageW = GlobalData::s_mStageWidth;
    if (!mBox_icon) {
        mArr_icon.clear();
        mBox_icon = std::make_shared<Sprite>();
        addChild(mBox_icon);
        mQuad_bg = utils::Tools::newQuad(static_cast<int>(stageW), 150, 0, 0, 0xFFFFFF);
        // Invisible, but it takes the touches for the whole band. The box is centred on the stage,
        // so half the stage width to the left reaches the edge.
        mQuad_bg->setAlpha(0);
        mQuad_bg->setX(-stageW * 0.5);
        mQuad_bg->setY(-25);
        mBox_icon->addChild(mQuad_bg);
        mQuad_bg->addEventListener(TouchEvent::TOUCH, listen(this, &PanelEquipMagic::onTOUCH_icon));
    }
    const std::int32_t t = gemOf(sympOf(itemId()));
    for (int g = 0; g < element::ItemMagicIcon::GEMS; ++g) {
        // All gems start at one angle and fan out in showSymp. With t = 0 that angle is four
        // fifths of a turn: the front gem moves on by one slot, while the gem for slot 4 makes a
        // full turn.
        auto gem = std::make_shared<element::ItemMagicIcon>(g, (t + 4) * SLOT_ANGLE);
        mArr_icon.push_back(gem);
        mBox_icon->addChild(gem);
    }
    const double frameH = std::isnan(_height) ? 730 : _height;
    mBox_icon->setX(stageW * 0.5);
    mBox_icon->setY(frameH - mBox_icon->height() - 300);
    showSymp();
}

void PanelEquipMagic::showSymp() {
    if (!mBox_icon || mArr_icon.size() < static_cast<std::size_t>(element::ItemMagicIcon::GEMS)) return;
    sound::SoundManager::getOnlyExample().playSound("E_8008", 0.5);
    const std::int32_t front = gemOf(sympOf(itemId()));
    auto* juggler = mSteps ? mSteps->juggler() : nullptr;
    for (int k = 0; k < element::ItemMagicIcon::GEMS; ++k) {
        // Gives slot k to the gem k places after the front one: with gem 3 in front, slots 0 to 4
        // take gems 3, 4, 0, 1 and 2.
        const auto& gem = mArr_icon[static_cast<std::size_t>((k + front) % element::ItemMagicIcon::GEMS)];
        // A running tween has to go first, or two would set the same angle. The new one starts
        // from wherever the gem stands now.
        if (juggler) juggler->removeTweens(Value(gem));
        const double target = turnTarget(gem->radian(), k);
        if (mSteps) mSteps->tween(Value(gem), 1.0, std::string(engine::animation::Transitions::EASE_OUT), {{"radian", target}});
        // The back gems lie lowest (slot 3's under slot 2's), the front gem on top, at once.
        if (k == 2 || k == 3) mBox_icon->setChildIndex(gem, 1);
        else if (k == 0) mBox_icon->setChildIndex(gem, mBox_icon->numChildren() - 1);
    }
}

std::string PanelEquipMagic::setBonusBody(const std::string& id) {
    const module::equip::Equip item(id);
    const Value& factors = GlobalData::s_mConfig_simple["dust"]["symp"];
    const Value& tiers = factors[std::size_t{1}];
    const std::uint32_t colour = item.getSympColor();
    const std::vector<std::uint32_t> reached{REACHED[0], REACHED[1], REACHED[2], colour};
    const std::vector<std::uint32_t> open{OPEN_COLOUR, OPEN_COLOUR, OPEN_COLOUR, OPEN_COLOUR};
    std::string body;
    // The symp is used as an index below, so an item without one skips the tiers and gets only the
    // closing line.
    if (item.symp >= 0 && tiers.isArray() && tiers.length() > 0) {
        // The wearer's set (position x 10 + slot); an item nobody wears counts itself alone.
        const int worn = GlobalFunction::checkEquipHasUsed(id);
        // The tens of the code are the position: 23 is slot 3 of position 2, and 23 / 10 gives 2.
        // A count of 1 reaches no tier, as the first needs two pieces.
        const int count = worn < 0 ? 1 : GlobalFunction::checkIsSympSameCount(id, Value(item.symp), worn / 10);
        const double setFactor = factors[std::size_t{0}][static_cast<std::size_t>(item.symp)].toNumber();
        for (std::size_t i = 0; i < tiers.length(); ++i) {
            const int pieces = static_cast<int>(i) + 2;
            const double product = pieces * tiers[i].toNumber() * setFactor;
            // The fraction is cut off: 3 pieces with tier 2.5 and factor 1.25 make 9.375, shown as
            // 9. NaN or infinity becomes 0, since converting them to an integer is undefined.
            const std::int32_t value = std::isfinite(product) ? static_cast<std::int32_t>(product) : 0;
            const std::string line = global::text(90206, pieces, item.getSympStr(), item.getSympTypeStr(), value) + "\n";
            // With three matching pieces the lines for 2 and 3 use the reached colours and those
            // from 4 on the open one.
            body += utils::Tools::formatLineX(line, count >= pieces ? reached : open, 21, 20, false, "left");
        }
    }
    body += utils::Tools::formatLineX(global::text(90207), open, 21, 20, false, "left");
    return body;
}

void PanelEquipMagic::onTOUCH_icon(TouchEvent* _event) {
    // Reacts to the end of a touch on the quad only, so one tap opens one pop-up.
    if (!mQuad_bg || !_event || !_event->getTouch(mQuad_bg.get(), engine::events::TouchPhase::ENDED)) return;
    const module::equip::Equip item(GlobalData::s_tempEquipCurrSelected);
    GlobalFunction::popAlert(global::text(90205, item.getSympStr()), setBonusBody(GlobalData::s_tempEquipCurrSelected),
                             std::nullopt, true, nullptr);
}

// ---- Closing ----

void PanelEquipMagic::onTRIGGERED_closePanel(Event*) { shape::closeFunPopup(*this); }

void PanelEquipMagic::onREMOVED_FROM_STAGE(Event* _event) {
    // Goes ahead of the gems, since its tweens hold them and set their angles.
    mSteps.reset();
    if (mBox_icon) utils::EngineTools::removeChildrenClear(mBox_icon.get(), true, true);
    if (mBox_team) utils::EngineTools::removeChildrenClear(mBox_team.get(), true, true);
    if (mBox_data) utils::EngineTools::removeChildrenClear(mBox_data.get(), true, true);
    // The card is cleared while its box still holds it; the next line empties that box.
    if (mCurrEquip) mCurrEquip->clear();
    if (mBox_equip) utils::EngineTools::removeChildrenClear(mBox_equip.get(), true, true);
    removeAndDispose(mBox_icon, mBox_team, mBox_equip, mBox_dataUp, _txt, _spRule);
    // The quad, the card and the summary were children of boxes emptied above, so here only the
    // members are let go.
    forget(mQuad_bg, mCurrEquip, mBox_data, mGlow);
    mArr_icon.clear();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
