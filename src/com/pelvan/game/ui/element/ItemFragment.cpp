/*
 * Builds the row of one fragment set and carries out its button. init reads the record once and
 * settles whether the set is complete; that flag picks the button's text and glow and, on a tap,
 * sends onTRIGGERED_btn to compose or to hunt. Both test the player's bags in GlobalData first.
 * The answer to a compose request passes through applyCompose and then announceCompose, which are
 * static and need no row, while a hunt stores its record before the holders panel opens.
 */
#include "com/pelvan/game/ui/element/ItemFragment.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// The third "_"-separated part of a template id: the star count, the number of pieces.
int pieceCount(const std::string& id) {
    // "a_b_5" and "a_b_5_c" both give 5: the part ends at the next underscore or at the end of the
    // id. An id with fewer than two underscores, such as "a_b", gives 0.
    const auto first = id.find('_');
    const auto second = first == std::string::npos ? std::string::npos : id.find('_', first + 1);
    if (second == std::string::npos) return 0;
    const auto end = id.find('_', second + 1);
    const double n = platform::ToNumber(Value(id.substr(second + 1, end == std::string::npos ? end : end - second - 1)));
    return platform::ToInt32(n);
}

// Does nothing when the game object or its centre layout does not exist.
void openPanel(const std::string& id, const Value& data) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, true, data, false);
}

// Whether `count` has reached the capacity; a capacity that cannot be compared counts as reached.
bool reached(double count, const Value& capacity) { return !(count < platform::ToNumber(capacity)); }

}  // namespace

ItemFragment::ItemFragment() = default;
ItemFragment::~ItemFragment() = default;

lattice::controls::renderers::ItemRendererType ItemFragment::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemFragment>(); });
}

// A missing id is treated as an empty string. Without a definition, the name shown is the id
// itself and the picture's resource name is just "0000".
void ItemFragment::init(const Value& _data) {
    const Value& idValue = _data["id"];
    const std::string id = idValue.isNullish() ? std::string() : idValue.toString();
    const Value& counts = _data["data_base"];
    mFragment = std::make_shared<module::equip::Fragment>(id);
    const auto definition = mFragment->equipData();
    const std::string name = definition ? definition->name : id;
    const std::string res = definition ? definition->res : std::string();

    mEquipUI = GlobalFunction::createButton_5("", res + "0000", true, false, 25);
    mEquipUI->setY(0);
    mEquipUI->addEventListener(Event::TRIGGERED, listen(this, &ItemFragment::onTRIGGERED_info));
    addChild(mEquipUI);

    mTxt_name = GlobalTextStyle::getTextField(name, 20, 0xFFFFFF, "center", 130, 35);
    mTxt_name->setX(com::pelvan::global::MainConfig::s_isEnglish ? -13 : -19);
    mTxt_name->setY(mEquipUI->y() + 92);
    addChild(mTxt_name);

    // One number feeds both the badge and the strip below, so the two agree.
    mHeld = counts.isArray() ? GlobalFunction::getFragmentNumType(counts) : 0;
    mTag_a = GlobalFunction::getTagPopTip(mHeld, true);
    mTag_a->setX(mEquipUI->x() + mEquipUI->width() - mTag_a->width() / 2);
    mTag_a->setY(mEquipUI->y() - 10);
    addChild(mTag_a);

    // Counts that are no list (the panel lists them as none) never compose.
    mStatus_full = counts.isArray() && GlobalFunction::checkFragmentIsFull(counts);
    mBtn = std::make_shared<ZAV_Scale9Button>(mStatus_full ? text(20432) : text(20433), 105, 70, "UI_btn_normalFun_0000", true, true);
    mBtn->setFontSize(20);
    if (mStatus_full)
        mBtn->showGlow(0, 0);
    else
        mBtn->clearGlow();
    // Centres the button on x 45, in whole units: a width of 105 gives 45 - 52.5 = -7.5, which is
    // cut towards zero to -7.
    mBtn->setX(std::trunc(45 - mBtn->width() / 2));
    mBtn->setY(std::trunc(mTxt_name->y() + 29));
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &ItemFragment::onTRIGGERED_btn));
    addChild(mBtn);

    // The strip covers the bottom 29 of the picture; for a picture at 0 and 90 high it starts at
    // 61.
    const double stripY = mEquipUI->y() + mEquipUI->height() - 29;
    mBg_quad = utils::Tools::newQuad(static_cast<int>(mEquipUI->width()), 29, 0, 0, 0x111111);
    mBg_quad->setAlpha(0.5);
    mBg_quad->setX(mEquipUI->x());
    mBg_quad->setY(stripY);
    // With 3 distinct pieces held and the id "a_b_5", this reads "3/5".
    const std::string strip = std::to_string(mHeld) + "/" + std::to_string(pieceCount(id));
    mTxt_num = GlobalTextStyle::getTextField(strip, 20, 0xFFFFFF, "right", 80, 29);
    mTxt_num->setX(mEquipUI->x());
    mTxt_num->setY(stripY);
    // A dark copy of the same text, moved 2 right and 2 down, acts as a shadow that keeps the
    // light text readable over the picture.
    mTxt_numS = GlobalTextStyle::getTextField(strip, 20, 0x111111, "right", 80, 29);
    mTxt_numS->setX(mTxt_num->x() + 2);
    mTxt_numS->setY(mTxt_num->y() + 2);
    // The order of this list is the drawing order: the dark band, the shadow, then the light text
    // on top. They lie over the picture button, so they are made untouchable to let taps through
    // to it.
    for (const std::shared_ptr<engine::display::DisplayObject>& o :
         std::initializer_list<std::shared_ptr<engine::display::DisplayObject>>{mBg_quad, mTxt_numS, mTxt_num}) {
        o->setTouchable(false);
        addChild(o);
    }
}

// The size is fixed and does not follow the content, so each row takes the same space in the list.
void ItemFragment::layoutWH() {
    setWidth(_width);
    setHeight(_height);
}

void ItemFragment::onTRIGGERED_btn(Event*) {
    // compose and hunt both work from the record, so a tap on a row without one is ignored.
    if (!data().isObject()) return;
    if (mStatus_full)
        compose();
    else
        hunt();
}

// The set turns into one item of equipment, so the hero bag is not tested here. With a capacity of
// 50, a player holding 49 items sends the request, and one holding 50 gets the full-bag pop-up and
// nothing is sent.
void ItemFragment::compose() {
    const Value& user = GlobalData::s_userData();
    if (reached(utils::Tools::getElementNum(user["my_equips"]), GlobalData::s_mConfig_simple["equip_config"][0])) {
        GlobalFunction::popEquipFull();
        return;
    }
    net::SendServiceRPCFun::send_user_compose_fragment(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                // The item is made whatever became of the row: the award is told from here.
                const auto eid = applyCompose(re);
                // The award is announced after the record is written, and just for an answer that
                // names the composed set.
                if (eid) announceCompose(*eid);
                return eid.has_value();
            },
            [](const Value&, bool) {}),
        Value::newObject({{"eid", data()["id"]}}));
}

// The tests run in a fixed order, and the first that fails opens its own pop-up and ends the
// method, so the hunt's shared data is not touched by a refused tap.
void ItemFragment::hunt() {
    const Value needed = GlobalData::s_mConfig_simple["capacity_config"][3];
    // Written as a negated "at least" so that an energy or a need that is not a number is refused
    // as well. For a need of 2, an energy of 2 passes and 1 does not.
    if (!(GlobalFunction::getFragmentPower().energy >= platform::ToNumber(needed))) {
        GlobalFunction::sevice_pvp_buy(text(20098));
        return;
    }
    const Value& user = GlobalData::s_userData();
    const int equips = utils::Tools::getElementNum(user["my_equips"]);
    const int heroes = utils::Tools::getElementNum(user["avatars"]);
    // The hero count is stored in GlobalData whether or not the bag tests below pass.
    GlobalData::s_userData_avatarNum(heroes);
    if (reached(heroes, user["attrs"]["avatar_len"])) {
        GlobalFunction::popAvatarLen();
        return;
    }
    if (reached(equips, GlobalData::s_mConfig_simple["equip_config"][0])) {
        GlobalFunction::popEquipFull();
        return;
    }
    // Must come before the panel opens: the panel is given null, so it has to find its record in
    // the data stored by this call.
    shape::startHunt(data());
    openPanel("center_pvp_fragment", Value::null());
}

void ItemFragment::onTRIGGERED_info(Event*) { openPanel("center_pvp_chip_info", data()); }

std::optional<std::string> ItemFragment::applyCompose(const Value& _re) {
    const utils::ReplyFields reply(_re, COMPOSE);
    const Value* params = reply.object("params");
    const auto eid = params ? utils::ReplyFields(*params, COMPOSE).string("eid") : std::nullopt;
    // An empty id is refused like a missing one, before anything is written to the player record.
    if (!eid || eid->empty()) return std::nullopt;
    // The data part may be missing; the record then stays as it was, but the id is still returned
    // and the award announced.
    if (const Value* data = reply.object("data", utils::ReplyFields::Optional)) global::ExchangeRecords::compose(*data);
    return eid;
}

void ItemFragment::announceCompose(const std::string& _eid) {
    sound::SoundManager::getOnlyExample().playSound("drop", -1);
    // The award maps the template id to the amount 1, for example {"a_b_5": 1}.
    const Value award = Value::newObject({{_eid, 1}});
    const auto view = GlobalFunction::getAwardByType("equip", award, false, Value::null(), "", true, -1, nullptr);
    GlobalFunction::popAward("equip", text(90062, view.msg), award, false, "");
    // Sent last, after applyCompose has updated the fragment counts, so that a listener rebuilding
    // its list reads the new ones.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_fragment_list");
}

// The badge's own children are cleared before the badge is removed. The pointers are set to null
// at the end because the calls above still go through them; if the event comes again, the tests
// find null and skip those parts.
void ItemFragment::onREMOVED_FROM_STAGE(Event*) {
    if (mTxt_num) mTxt_num->removeFromParent(true);
    if (mTxt_numS) mTxt_numS->removeFromParent(true);
    if (mTag_a) {
        utils::EngineTools::removeChildrenClear(mTag_a.get(), true);
        mTag_a->removeFromParent(true);
    }
    if (mEquipUI) mEquipUI->removeFromParent(true);
    if (mTxt_name) mTxt_name->removeFromParent(true);
    if (mBtn) mBtn->removeFromParent(true);
    if (mFragment) mFragment->deleteResourceObj();
    clear();
    mTag_a = nullptr;
    mFragment = nullptr;
    mEquipUI = nullptr;
    mTxt_name = nullptr;
    mBtn = nullptr;
    mTxt_num = nullptr;
    mTxt_numS = nullptr;
    mBg_quad = nullptr;
}

}  // namespace com::pelvan::game::ui::element
