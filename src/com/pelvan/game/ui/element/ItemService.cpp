/*
 * Shows one server zone as a button-shaped tile under a separate HTML label, and turns a tap on
 * the row into a change of the current zone. init builds both parts, but the label gets its scale
 * and place only later, when its layout callback runs centreLabel. Removal drops the label and
 * tile again, and centreLabel does nothing without them.
 */
#include "com/pelvan/game/ui/element/ItemService.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;

ItemService::ItemService() = default;
ItemService::~ItemService() = default;

lattice::controls::renderers::ItemRendererType ItemService::rowType() {
    // The factory is registered on the first call only; later calls look the type up.
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemService>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemService::init(const Value& _data) {
    mTile = std::make_shared<ZAV_Scale9Button>("", static_cast<int>(TILE_WIDTH), static_cast<int>(TILE_HEIGHT),
                                               ZAV_Scale9Button::BUTTON_SMALL, true, true);
    addChild(mTile);
    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    const Value& info = _data["info"];
    mTxt_info->setText(info.isNullish() ? std::string() : info.toString());
    // The label's drawn size is not known yet at this point, so centring waits for this callback.
    mTxt_info->mLayoutFun = [this](const std::vector<Value>&) { centreLabel(); };
    addChild(mTxt_info);
}

void ItemService::centreLabel() {
    if (!mTxt_info || !mTile) return;
    const auto frame = mTxt_info->getTextSnapshotFrame();
    // A label larger than its tile (a long zone name) is drawn smaller until it fits inside the
    // tile's border, so that it covers neither the next tile nor the list's edge.
    double scale = 1;
    // On a tile of 220 x 50, a label of 424 x 20 gives min(1, 212 / 424, 42 / 20) = 0.5; it is
    // then drawn 212 wide at x 4, y 20. An empty frame keeps scale 1, which avoids dividing by
    // zero.
    if (frame.width > 0 && frame.height > 0)
        scale = std::min({1.0, (mTile->width() - 2 * LABEL_INSET) / frame.width, (mTile->height() - 2 * LABEL_INSET) / frame.height});
    mTxt_info->setScaleX(scale);
    mTxt_info->setScaleY(scale);
    mTxt_info->setX(std::trunc((mTile->width() - frame.width * scale) * 0.5));
    mTxt_info->setY(std::trunc((mTile->height() - frame.height * scale) * 0.5));
}

void ItemService::layoutWH() {
    // The row is 35 wider and 12 higher than the tile; this is the gap between neighbouring tiles.
    setWidth(ROW_WIDTH);
    setHeight(ROW_HEIGHT);
}

void ItemService::onTRIGGERED(engine::events::Event*) {
    const Value record = data();
    if (record.isNullish()) return;
    soundTriggered(false);
    const Value& id = record["id"];
    // The zone is stored before the event goes out, so listeners already read the new id. A record
    // without an id stores an empty string.
    GlobalData::s_mServiceID = id.isNullish() ? std::string() : id.toString();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_SERVICE_CHANGE);
}

void ItemService::onREMOVED_FROM_STAGE(engine::events::Event*) {
    screen::removeAndDispose(mTxt_info);
    utils::EngineTools::removeChildrenClear(this, true, true);
    // From here on a late layout callback finds no tile and returns.
    mTile = nullptr;
    clear();
}

void ItemService::clearChildren() {
    ItemBase::clearChildren();
    mTile = nullptr;
}

}  // namespace com::pelvan::game::ui::element
