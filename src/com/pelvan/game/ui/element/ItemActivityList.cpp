/*
 * Builds a standings row once from its data entry, then flattens it into a fixed picture.
 * Positions chain from left to right: the place number anchors the name, the name anchors the
 * badge spot, and the badge spot anchors the detail text, so moving one shifts those after it. On
 * removal from the stage the row drops its references to the parts.
 */
#include "com/pelvan/game/ui/element/ItemActivityList.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

using utils::textOf;

}  // namespace

lattice::controls::renderers::ItemRendererType ItemActivityList::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemActivityList>(); });
}

std::string ItemActivityList::detailText(const std::string& kind, const Value& value) {
    if (kind == "lv") return global::text(20004, value);
    if (kind == "hero") return global::text(20388, value);
    if (kind == "wash") return global::text(20389, value);
    if (kind == "power") return global::text(20390, value);
    if (kind == "pvp") return global::text(20391, value);
    // An unlisted or empty kind falls back to text id 0, with the value still passed along.
    return global::GlobalLanguageStr::getLanguageStr(Value(0), value);
}

void ItemActivityList::init(const Value& _data) {
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, 560, 105, platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);
    // The entry's index counts from 0, so index 0 is shown as 1 and index 6 as 7.
    const double place = platform::ToNumber(_data["indexID_s"]);
    mTxt_num = GlobalTextStyle::getBitmapText(88, 88, Value(place + 1).toString(), 50, 0xFFFF00, "center",
                                              "Font_numAndtag_2");
    mTxt_num->setX(15);
    mTxt_num->setY(16);
    addChild(mTxt_num);
    mTxt_name = GlobalTextStyle::getTextField(textOf(_data["name"]), 20, 0x171717, "left", 200, 35);
    mTxt_name->setX(mTxt_num->x() + 88 + 5);
    mTxt_name->setY(10);
    addChild(mTxt_name);
    const Value& vip = _data["_$vip$_"];
    // A missing, empty or zero VIP value asks for level 0.
    mVip = GlobalFunction::getVipImg(platform::ToBoolean(vip) ? platform::ToInt32(platform::ToNumber(vip)) : 0,
                                     textOf(_data["id"]));
    // The badge spot is worked out even when there is no badge, because the detail text hangs on
    // it. With the name at 108, 10 the badge goes to 153, 60 and the detail text to 203, 43.
    const double badgeX = mTxt_name->x() + 45, badgeY = mTxt_name->y() + 35 + 15;
    if (mVip) {
        mVip->setVisible(GlobalFunction::checkIOSvip());
        mVip->setX(badgeX);
        mVip->setY(badgeY);
        addChild(mVip);
    }
    mTxt_detail = GlobalTextStyle::getTextField(detailText(textOf(_data["status"]), _data["numberIndex"]), 20, 0x990000,
                                                "left", 300, 35);
    mTxt_detail->setX(badgeX + 50);
    mTxt_detail->setY(badgeY - 17);
    addChild(mTxt_detail);
    // The row does not change once built.
    flatten();
}

void ItemActivityList::layoutWH() {
    // Before init there is no background to measure, so the size is left as it was.
    if (!mScale9Image) return;
    setWidth(mScale9Image->width());
    setHeight(mScale9Image->height());
}

// After this, number() and detail() return null pointers.
void ItemActivityList::onREMOVED_FROM_STAGE(engine::events::Event*) {
    mTxt_num.reset();
    mTxt_name.reset();
    mTxt_detail.reset();
    mVip.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
