/*
 * Builds one list row from an opponent's record and reacts to its button. init works from the
 * frame inwards: the hero cards, then the button at the right edge, the piece to the left of the
 * button, and the level text to the left of the piece, so each step needs the position of the one
 * before. A tap passes the row's record on as the chosen target and opens the formation panel.
 */
#include "com/pelvan/game/ui/element/ItemPVPFragment.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

using utils::intOf;

// An absent or null field becomes an empty text, so a record without a name or an id still builds
// a row.
std::string stringOf(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// A robot's hero is made from its id, level and star level only.
Value heroEntry(const Value& entry, bool robot) {
    if (!robot) return entry;
    Value trimmed = Value::newArray();
    // An entry shorter than three values is copied as far as it goes.
    for (std::size_t i = 0; i < 3 && i < entry.length(); ++i) trimmed.push(entry[i]);
    return trimmed;
}

}  // namespace

ItemPVPFragment::ItemPVPFragment() = default;
ItemPVPFragment::~ItemPVPFragment() = default;

lattice::controls::renderers::ItemRendererType ItemPVPFragment::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPFragment>(); });
}

void ItemPVPFragment::init(const Value& _data) {
    // The loop below stops at three stored heroes, so cards left from an earlier record would use
    // up the places of the new ones.
    mHeroes.clear();
    mBox_UIs = std::make_shared<engine::display::Sprite>();
    addChild(mBox_UIs);
    mScale9Image = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 590, 120, platform::geom::Rectangle(110, 55, 70, 20));
    mBox_UIs->addChild(mScale9Image);
    const double W = mScale9Image->width();
    const double H = mScale9Image->height();

    const bool robot = _data["isRobot"].toBoolean();
    const int level = intOf(_data["lvMax"]);
    const std::string name = stringOf(_data["name"]);

    // Up to three heroes; a later hero lies under an earlier one. A place that is no hero is
    // skipped but still counts for the positions.
    mBox_avatars = std::make_shared<engine::display::Sprite>();
    const Value& team = _data["data_base"];
    // The limit counts the cards made, not the places looked at. With a hero, a null and two more
    // heroes, the cards come from places 0, 2 and 3. A team that is no array gives an empty box.
    for (std::size_t i = 0; team.isArray() && i < team.length() && mHeroes.size() < 3; ++i) {
        const Value& entry = team[i];
        if (!entry.isArray()) continue;
        const shape::OtherTeam one(Value::newArray({heroEntry(entry, robot)}));
        auto card = one.card(0, {i == 0 ? 0.8 : 0.6, shape::HeroLook::TopLeft});
        if (!card) continue;
        card.view->setPivotY(90);
        // The x follows the place in the team: -20 for place 0, 60 for place 1, 120 for place 2.
        // In the example above the cards stand at -20, 120 and 180.
        card.view->setX(i == 0 ? -20 : 60.0 * static_cast<double>(i));
        mBox_avatars->addChildAt(card.view, 0);
        // The card is moved away here, so its view has to be placed and added before this line.
        mHeroes.push_back(std::move(card));
    }
    mBox_avatars->setX(40);
    mBox_avatars->setY(90);
    addChild(mBox_avatars);
    mBox_avatars->flatten();

    mBtn_pk = std::make_shared<ZAV_Scale9Button>(text(20434), 84, 60, "UI_btn_enterGame_0_0000", true, true);
    mBtn_pk->setX(W - 110);
    // Centred in the frame: a frame 120 high and a button 60 high give 30.
    mBtn_pk->setY((H - mBtn_pk->height()) / 2);
    mBtn_pk->addEventListener(Event::TRIGGERED, listen(this, &ItemPVPFragment::onTRIGGERED_btns));
    addChild(mBtn_pk);

    module::equip::Fragment piece(stringOf(_data["eid"]));
    // Set before getFragRes is called, so the picture is asked for with the index already known.
    piece.fragIndex = intOf(_data["indexID_s"]);
    mEquipUI = piece.getFragRes();
    // The scale comes first because the position below is worked out from the picture's width and
    // height.
    mEquipUI->setScaleX(0.8);
    mEquipUI->setScaleY(0.8);
    mEquipUI->setX(mBtn_pk->x() - mEquipUI->width() - 5);
    mEquipUI->setY((H - mEquipUI->height()) / 2);
    addChild(mEquipUI);

    auto nameText = GlobalTextStyle::getTextField(name, 20, 0x171717, "left", 200, 35);
    nameText->setX(220);
    nameText->setY(25);
    auto levelText = GlobalTextStyle::getTextField(text(20004, level), 20, 0x331E0A, "right", 200, 35);
    // The field is 200 wide and aligned right, so starting 210 before the piece ends the text 10
    // short of it.
    levelText->setX(mEquipUI->x() - 210);
    levelText->setY(nameText->y() + 35);
    mBox_UIs->addChild(nameText);
    mBox_UIs->addChild(levelText);

    // The opponent's badge: a featured-player badge only for a featured opponent.
    auto vip = GlobalFunction::getVipImg(intOf(_data["vip_lv"]), stringOf(_data["uid"]));
    // Half of the badge's own size is added on both axes, as for a picture placed by its centre.
    vip->setX(nameText->x() + vip->width() / 2);
    vip->setY(levelText->y() + vip->height() / 2);
    mBox_UIs->addChild(vip);
}

void ItemPVPFragment::layoutWH() {
    // Without a frame, as before init, the row keeps the size it has.
    if (!mScale9Image) return;
    setWidth(mScale9Image->width());
    setHeight(mScale9Image->height() - 5);
}

void ItemPVPFragment::onTRIGGERED_btns(Event*) {
    if (!mBtn_pk || !data().isObject()) return;
    // The target is set before the panel opens, so the panel can find it from its first moment.
    shape::chooseTarget(data());
    GlobalFunction::showPanel_Center("center_pvp_fragment_embattle", false, true, Value::null(), false);
}

void ItemPVPFragment::onREMOVED_FROM_STAGE(Event* _event) {
    ItemPVP::onREMOVED_FROM_STAGE(_event);
    // This picture is the class's own field, so it is let go here, after the base class has done
    // its part.
    mEquipUI = nullptr;
}

}  // namespace com::pelvan::game::ui::element
