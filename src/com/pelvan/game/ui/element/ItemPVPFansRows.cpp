/*
 * Builds two kinds of row, a prize with its reward strip and a fan with its hero. In both, init
 * creates the parts and places them relative to one another, so the order of the steps matters,
 * and layoutWH afterwards takes the row's size from the background. Removal from the stage drops
 * the parts and the children. The prize row leaves the icon drawing to buildAwardStrip, which gets
 * styleOf as its rule; the fan row also listens for touches on its hero and reads the record again
 * when one begins.
 */
#include "com/pelvan/game/ui/element/ItemPVPFansRows.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

using utils::textOf;

// A name is one word of up to 16 characters, wider than its field at the row's size: drawn smaller
// on one line, since a second line would break inside the word and lie under the mood line.
void oneLine(engine::text::TextField& field, double size) {
    // The field is widened to 4000 for a moment so that the text is measured unwrapped, then gets
    // its own width back, on which the caller's later placing depends. Text within width - 4 keeps
    // its size. For a width of 170, a size of 20 and a natural width of 200, the new size is
    // floor(20 * 166 / 200) = 16. Rounding down keeps the result from exceeding the space.
    const double width = field.width();
    field.setWidth(4000);
    const double natural = field.textBounds().width;
    field.setWidth(width);
    if (natural > width - 4) field.setFontSize(std::floor(size * (width - 4) / natural));
}

}  // namespace

// ---- ItemPVPFansAward ----

lattice::controls::renderers::ItemRendererType ItemPVPFansAward::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPFansAward>(); });
}

// Each style returned here uses a step of 75, the slot width that init also assumes when it
// computes the strip's left edge. Changing one without the other would move the end of the strip.
std::optional<AwardStripStyle> ItemPVPFansAward::styleOf(const RewardClass& c) {
    switch (c.kind) {
        case RewardClass::Kind::Hero: return AwardStripStyle{.scale = 0.7, .centreIn = 110.0, .step = 75};
        case RewardClass::Kind::Equipment: return AwardStripStyle{.scale = 0.7, .dx = -1, .y = 17, .step = 75};
        default:
            for (const char* currency : {"coin", "mark", "gold", "medal", "dust"})
                if (c.awardType == currency) return AwardStripStyle{.scale = 0.9, .y = 18, .step = 75};
            // No style means that the strip leaves this reward out.
            return std::nullopt;
    }
}

void ItemPVPFansAward::init(const Value& _data) {
    mIcons.clear();
    _award_num_sprite = std::make_shared<engine::display::Sprite>();
    m_uiBox = std::make_shared<engine::display::Sprite>();
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, 570, 110, platform::geom::Rectangle(110, 55, 70, 20));
    // The number goes into its sprite before the sprite is measured below, since a container's
    // height comes from its children.
    _award_num = global::GlobalTextStyle::getBitmapText(70, 70, textOf(_data["indexID_s"]), 50, 0xFFFF33, "center");
    _award_num_sprite->addChild(_award_num);
    addChild(mScale9Image);
    _award_num_sprite->setX(30);
    // Centres the number on the background; the cast drops fractions before the shift halves the
    // value. A number 70 high on a background of 110 gives (110 - 70) >> 1 = 20.
    _award_num_sprite->setY(static_cast<int>(mScale9Image->height() - _award_num_sprite->height()) >> 1);
    addChild(_award_num_sprite);

    _award_txt = GlobalFunction::createTextField(90, 40, global::GlobalLanguageStr::getStr(Value(90296), ""), "", 20);
    _award_txt->setColor(0x171717);
    _award_txt->setHAlign("center");
    _award_txt->setX(_award_num_sprite->x() + _award_num_sprite->width());
    _award_txt->setY(mScale9Image->height() - _award_txt->height() - 15);
    addChild(_award_txt);

    // The last slot ends the strip at the same place whatever the number of rewards.
    const std::vector<RewardPair> pairs = rewardPairs(_data["dataBase"]);
    const Value& list = _data["dataBase"];
    // Counts the entries of the raw list, not the parsed pairs. A value that is no array counts as
    // 0.
    const double n = list.isArray() ? static_cast<double>(list.length()) : 0;
    mBase = _award_txt->x() + _award_txt->width();
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Left;
    // The left edge moves 75 to the left for each entry. One entry starts at mBase + 290; three
    // start at mBase + 140, 215 and 290. In both cases the last slot begins at 290 and ends at
    // 365.
    layout.edge = mBase + 365 - 75 * n;
    layout.style = &ItemPVPFansAward::styleOf;
    mIcons = buildAwardStrip(*m_uiBox, pairs, layout);
    addChild(m_uiBox);
}

// The size is set only once init has made the background; the tween is started either way.
void ItemPVPFansAward::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, false);
}

// Releases the row's own references as well as the children, so after removal icons() is empty and
// number() is null. mBase keeps its last value.
void ItemPVPFansAward::onREMOVED_FROM_STAGE(engine::events::Event*) {
    mIcons.clear();
    _award_num.reset();
    _award_num_sprite.reset();
    _award_txt.reset();
    m_uiBox.reset();
    clearChildren();
}

// ---- ItemPVPFansList ----

lattice::controls::renderers::ItemRendererType ItemPVPFansList::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPFansList>(); });
}

// The fan under "data" is an array read by position: name at 2, level at 3, leader hero at 4 and
// mood value at 5. The place comes from "indexID_s" beside it.
void ItemPVPFansList::init(const Value& _data) {
    const Value& fan = _data["data"];
    _award_num_sprite = std::make_shared<engine::display::Sprite>();
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, 425, 110, platform::geom::Rectangle(110, 55, 70, 20));
    mScale9Image->setX(50);
    mScale9Image->setY(5);
    _award_num = global::GlobalTextStyle::getBitmapText(70, 70, textOf(_data["indexID_s"]), 50, 0xFFFF33, "center");
    _award_num_sprite->addChild(_award_num);
    addChild(mScale9Image);

    const std::string name = textOf(fan[std::size_t{2}]);
    const Value& own = GlobalData::s_userData()["name"];
    // Cleared first, so that a row filled again for another fan does not keep reporting the mark
    // through ownMark().
    mOwn.reset();
    // The own row is recognised by comparing names as text. The null test comes first, so a
    // missing name in the user data marks no row.
    if (!own.isNullish() && own.toString() == name) {
        mOwn = GlobalFunction::createImage(UI_OWN, false);
        mOwn->setScaleY(1.1);
        mOwn->setX(mScale9Image->width() - 10);
        mOwn->setY(7);
        addChild(mOwn);
    }
    _award_num_sprite->setX(60);
    // Centres between the row's top and the background's bottom, which includes the offset of 5.
    // With a number 70 high this is (5 + 110 - 70) >> 1 = 22, the half being dropped.
    _award_num_sprite->setY(
        static_cast<int>(mScale9Image->y() + mScale9Image->height() - _award_num_sprite->height()) >> 1);
    addChild(_award_num_sprite);

    const Value& hero = fan[std::size_t{4}];
    double nameX = 130;
    // A fan without a hero record gets no avatar and no touch listener; the rest of the row is
    // built as usual.
    if (hero.isObject()) {
        setAvatar(textOf(hero["aid"]), 3, hero, false, true, false);
        if (mAvatar) {
            mAvatar->setX(mScale9Image->x() - mAvatar->width());
            addChild(mAvatar);
            mAvatar->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemPVPFansList::avatar_Touch));
            // The avatar's width cancels out: it sits at 50 - width, so the name starts at 50 -
            // width + width + 80 = 130, the same as the default without an avatar. Names therefore
            // line up in both cases.
            nameX = mAvatar->x() + mAvatar->width() + 80;
        }
    }
    _user_name = GlobalFunction::createTextField(170, 40, name, "", 20, 0x4B2C1B, false);
    _user_name->setHAlign("left");
    oneLine(*_user_name, 20);
    _user_name->setX(nameX);
    _user_name->setY(20);
    addChild(_user_name);

    _lv_txt = GlobalFunction::createTextField(200, 40, global::text(20079, fan[std::size_t{3}]), "", 20, 0x4B2C1B, false);
    _lv_txt->setHAlign("left");
    // Relies on oneLine having restored the field's width: the level starts at 130 + 170 + 20 =
    // 320 for short and long names alike.
    _lv_txt->setX(_user_name->x() + _user_name->width() + 20);
    _lv_txt->setY(_user_name->y());
    addChild(_lv_txt);

    _mood_txt = GlobalFunction::createTextField(200, 40, global::text(90293, fan[std::size_t{5}]), "", 18, 0x000000, false);
    _mood_txt->setHAlign("left");
    // Replaces the black given at creation, so the mood line is drawn in dark green.
    _mood_txt->setColor(0x003300);
    _mood_txt->setX(_user_name->x());
    _mood_txt->setY(_user_name->y() + 30);
    addChild(_mood_txt);
}

// Reacts only to the beginning of a touch, so moving or lifting the finger does not open the
// detail again.
void ItemPVPFansList::avatar_Touch(engine::events::TouchEvent* e) {
    if (!e || !mAvatar || !e->getTouch(mAvatar.get(), engine::events::TouchPhase::BEGAN)) return;
    Value hero = data()["data"][std::size_t{4}];
    if (!hero.isObject()) return;
    // The detail call receives the hero with its "aid" also stored under "id".
    hero.set("id", hero["aid"]);
    GlobalFunction::setDetaiAvatar(hero, false);
}

void ItemPVPFansList::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        // The extra 10 covers the background's offset of 5 at the top and leaves the same gap
        // below, so a background of 110 makes a row of 120.
        setHeight(mScale9Image->height() + 10);
    }
    tweenX(true, false);
}

void ItemPVPFansList::onREMOVED_FROM_STAGE(engine::events::Event*) {
    _award_num.reset();
    _award_num_sprite.reset();
    _user_name.reset();
    _lv_txt.reset();
    _mood_txt.reset();
    mOwn.reset();
    clearChildren();
}

}  // namespace com::pelvan::game::ui::element
