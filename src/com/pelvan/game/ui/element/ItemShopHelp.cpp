/*
 * Builds one shop entry as a button titled from the entry's text id, with a sale picture when
 * GlobalFunction::checkIsSale accepts the entry's name. init keeps the title in mStr_title, and a
 * later tap passes it with the name to ItemShop::runEntry, so init has to come first. Data that is
 * no object gives a row without a button, and a tap on it does nothing.
 */
#include "com/pelvan/game/ui/element/ItemShopHelp.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ItemShop.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

lattice::controls::renderers::ItemRendererType ItemShopHelp::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemShopHelp>(); });
}

ItemShopHelp::ItemShopHelp() = default;
ItemShopHelp::~ItemShopHelp() = default;

void ItemShopHelp::init(const Value& _data) {
    ItemBase::init(_data);
    if (!_data.isObject()) return;
    // The entry carries the text id of its title.
    const Value& titleId = _data["title"];
    mStr_title = global::text(platform::ToInt32(platform::ToNumber(titleId)));
    mButton = std::make_shared<ZAV_Scale9Button>(mStr_title, 350, 80, "UI_btn_normalFun_0000", true, true);
    mButton->setX(-150);
    mButton->setY(20);
    addChild(mButton);
    if (!GlobalFunction::checkIsSale(platform::ToString(_data["name"]))) return;
    mSale = GlobalFunction::createImage(ItemShop::SALE_TAG);
    if (!mSale) return;
    // The tag is added after the button and so is drawn over it. With the button at -150 and 350
    // wide, a 60-wide tag gets x = -150 + 350 - 30 - 20 = 150.
    mSale->setX(mButton->x() + mButton->width() - mSale->width() / 2 - 20);
    mSale->setY(platform::ToInt32((mButton->height() - mSale->height()) / 2) + mButton->y());
    addChild(mSale);
}

void ItemShopHelp::layoutWH() { setHeight(HEIGHT); }

void ItemShopHelp::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject()) return;
    ItemShop::runEntry(platform::ToString(item["name"]), mStr_title);
}

}  // namespace com::pelvan::game::ui::element
