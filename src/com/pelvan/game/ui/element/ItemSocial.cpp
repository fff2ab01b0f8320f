/*
 * Draws a menu entry from a background picture, a title and a dark copy of that title. init
 * creates them from the item's data and takes the row's size from the picture, and layoutWH sets
 * that size again before the slide-in. On removal the dark copy, a field of this class, is
 * disposed before clear() runs.
 */
#include "com/pelvan/game/ui/element/ItemSocial.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using global::GlobalTextStyle;

lattice::controls::renderers::ItemRendererType ItemSocial::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSocial>(); });
}

ItemSocial::ItemSocial() = default;
ItemSocial::~ItemSocial() = default;

std::uint32_t ItemSocial::titleColor(const std::string& name) {
    return name == "center_shop_coin" ? 0xFFFF00u : 0xFFFFFFu;
}

void ItemSocial::init(const Value& _data) {
    if (!_data.isObject()) return;
    mBg = GlobalFunction::createImage(BG);
    if (mBg) {
        setWidth(mBg->width());
        setHeight(mBg->height());
        addChild(mBg);
    }
    setLight(LIGHT);
    // The entry carries the text id of its title.
    const Value& titleId = _data["title"];
    mStr_title = global::text(platform::ToInt32(platform::ToNumber(titleId)));
    // Without a background the width is whatever the row already has. At a width of 420 the text
    // is 400 wide and starts at x = 10.
    const double W = width();
    const int textW = platform::ToInt32(W - 20);
    const std::uint32_t colour = titleColor(platform::ToString(_data["name"]));
    mTxt_title = GlobalTextStyle::getTextField(mStr_title, 40, colour, "center", textW, 46);
    mTxt_title->setX(platform::ToInt32((W - textW) / 2));
    mTxt_title->setY(25);
    // The dark copy sits 3 to the right and 3 down, and is added first so that the coloured title
    // covers it.
    mTxt_title_show = GlobalTextStyle::getTextField(mStr_title, 40, 0x111111, "center", textW, 46);
    mTxt_title_show->setX(mTxt_title->x() + 3);
    mTxt_title_show->setY(mTxt_title->y() + 3);
    addChild(mTxt_title_show);
    addChild(mTxt_title);
}

void ItemSocial::layoutWH() {
    if (mBg) {
        setWidth(mBg->width());
        setHeight(mBg->height());
    }
    tweenX(true, false);
}

void ItemSocial::onREMOVED_FROM_STAGE(engine::events::Event*) {
    screen::removeAndDispose(mTxt_title_show);
    clear();
}

}  // namespace com::pelvan::game::ui::element
