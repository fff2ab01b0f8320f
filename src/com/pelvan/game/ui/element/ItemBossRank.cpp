/*
 * Builds a ranking row from its record, as a few flattened text fields or as a full panel. init
 * picks the form first and stores it in mCompact, which layoutWH then uses for the size. In the
 * full form the unchanging art goes into one flattened box at the bottom, while the button and the
 * own-row tag lie above it as direct children. A tap on the button passes the row's team on
 * through GlobalData::s_pvp_rival.
 */
#include "com/pelvan/game/ui/element/ItemBossRank.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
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
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

using utils::textOf;

std::shared_ptr<engine::text::TextField> field(const std::string& words, int size, std::uint32_t colour,
                                               const std::string& align, int w, int h) {
    return GlobalTextStyle::getTextField(words, size, colour, align, w, h);
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemBossRank::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemBossRank>(); });
}

ItemBossRank::ItemBossRank() = default;
ItemBossRank::~ItemBossRank() = default;

void ItemBossRank::init(const Value& _data) {
    mCompact = platform::ToInt32(platform::ToNumber(_data["status"])) < 0;
    // "indexID_s" counts from 0 and the shown place from 1, so index 0 reads as place 1.
    const std::int32_t place = platform::ToInt32(platform::ToNumber(_data["indexID_s"])) + 1;
    if (mCompact) {
        mOwn = false;
        // The other fields hang off this one: from its 15, 5 the name lands at 65, 10, the level
        // at 195, 10 and the damage at 65, 30. Moving the rank moves the whole strip.
        auto rank = std::make_shared<ZAV_TextField>(global::text(20373, place), 90, 35);
        rank->style("", 15, 0x171717, "left");
        rank->setX(15);
        rank->setY(5);
        addChild(rank);
        auto name = field(textOf(_data["name"]), 15, 0x171717, "left", 170, 35);
        name->setX(rank->x() + 50);
        name->setY(rank->y() + 5);
        addChild(name);
        auto lv = field(global::text(20004, _data["lv"]), 15, 0x171717, "left", 90, 35);
        lv->setX(rank->x() + 180);
        lv->setY(name->y());
        addChild(lv);
        auto damage = field(global::text(20374, _data["attack_hp"]), 20, 0x990000, "left", 170, 35);
        damage->setX(name->x());
        damage->setY(lv->y() + 20);
        addChild(damage);
        flatten();
        return;
    }

    const Value& me = GlobalData::s_userData()["uid"];
    // Loose equality lets a numeric uid match the same uid held as text; the killing-blow test
    // below gets the same effect by comparing texts.
    mOwn = platform::LooseEquals(me, _data["uid"]);
    const bool killerIsMe = textOf(me) == textOf(_data["isRobot"]);
    auto box = std::make_shared<engine::display::Sprite>();
    // Index 0 keeps the box beneath the button and tag, whatever is added later.
    addChildAt(box, 0);
    auto bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 105, platform::geom::Rectangle(60, 40, 50, 50));
    mScale9Image = bg;
    // Made for the own row too, though hidden there, because its width places the tag and the
    // warning text. With a 560 wide background and a 125 wide button, the button starts at 405,
    // the tag at 413 and the text field at 395.
    mBtn = std::make_shared<ZAV_Scale9Button>(global::text(20291), 125, 45, "UI_btn_enterGame_0_0000");
    mBtn->setX(bg->width() - mBtn->width() - 30);
    mBtn->setY(25);
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &ItemBossRank::onTRIGGERED_btn));
    mBtn->setVisible(!mOwn);
    addChild(mBtn);
    if (mOwn) {
        auto tag = GlobalFunction::createImage("UI_tag_warn_0_0000");
        tag->setTouchable(false);
        tag->setX(bg->width() - mBtn->width() - 22);
        tag->setY(27);
        addChild(tag);
        mTxt_warn = field(global::text(killerIsMe ? 90133 : 90526), 20, 0x4B2C1B, "right", 130, 46);
        mTxt_warn->setX(bg->width() - mBtn->width() - 40);
        mTxt_warn->setY(30);
        addChild(mTxt_warn);
    }
    auto rank = GlobalTextStyle::getBitmapText(88, 88, std::to_string(place), 50, 0xFFCC66, "center");
    rank->setX(30);
    rank->setY(15);
    auto name = field(textOf(_data["name"]), 20, 0x111111, "left", 170, 35);
    name->setX(bg->x() + 120);
    name->setY(bg->y() + 20);
    std::shared_ptr<engine::display::Image> badge;
    if (GlobalFunction::checkIOSvip()) {
        badge = GlobalFunction::getVipImg(platform::ToInt32(platform::ToNumber(_data["vip_lv"])), textOf(_data["uid"]));
        if (badge) {
            // With the pivot at 0, x is the badge's left edge, so it lines up with the name and
            // the damage can start at x plus width.
            badge->setPivotX(0);
            badge->setX(name->x());
            badge->setY(name->y() + name->height() + 15);
        }
    }
    auto lv = field(global::text(20004, _data["lv"]), 20, 0x4B2C1B, "center", 100, 35);
    lv->setX(name->x() + name->width());
    lv->setY(name->y());
    auto damage = field(global::text(20366) + textOf(_data["attack_hp"]), 20, 0x990000, "center", 200, 35);
    // The damage moves right to make room for a badge and otherwise starts under the name. With
    // the name at y 20 and 35 high, the damage sits at 50 and the badge at 70.
    damage->setX(badge ? badge->x() + badge->width() : name->x());
    damage->setY(name->y() + name->height() - 5);
    // The background goes in first so that it lies behind the texts; the box is flattened only
    // after its last child, the own-row mark, is in.
    box->addChild(bg);
    if (badge) box->addChild(badge);
    box->addChild(rank);
    box->addChild(name);
    box->addChild(lv);
    box->addChild(damage);
    if (mOwn) {
        mImg_own = GlobalFunction::createImage("UI_pvp_bg_4_0000");
        mImg_own->setX(10);
        mImg_own->setY(2);
        box->addChild(mImg_own);
    }
    box->flatten();
}

// Relies on init having set mCompact; before that the full size of 560 by 105 is reported.
void ItemBossRank::layoutWH() {
    setWidth(mCompact ? 275 : 560);
    setHeight(mCompact ? 60 : 105);
}

void ItemBossRank::onTRIGGERED_btn(Event*) {
    const Value row = data();
    // The rival is stored before the panel opens, so the panel finds this row's team, name and
    // level in place. Each tap replaces the previous rival.
    GlobalData::s_pvp_rival = Value::newObject({{"data", row["team"]}, {"name", row["name"]}, {"lv", row["lv"]}});
    GlobalFunction::showPanel_Center("equip_fun_change_pvp", false, true, Value::null(), false);
}

// Drops the row's own handles before clear(). A compact row never set them, and resetting an empty
// pointer is harmless.
void ItemBossRank::onREMOVED_FROM_STAGE(Event*) {
    mBtn.reset();
    mTxt_warn.reset();
    mImg_own.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
