/*
 * Builds one of two faces for a hero kind, depending on whether the shared avatar store counts it
 * as obtained, and flattens the result. The store is read in init and again on a touch, so the
 * touch follows its current content while the face stays as it was built.
 */
#include "com/pelvan/game/ui/element/ItemHelpAvatar.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

namespace {

// A missing or null id becomes "", which init and onTRIGGERED both take as an empty row.
std::string idOf(const platform::Value& data) { return data["id"].isNullish() ? std::string() : data["id"].toString(); }

}  // namespace

// The size is set before init so that an empty tile takes its full place too; layoutWH sets the
// same values again.
ItemHelpAvatar::ItemHelpAvatar() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemHelpAvatar::~ItemHelpAvatar() = default;

lattice::controls::renderers::ItemRendererType ItemHelpAvatar::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemHelpAvatar>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemHelpAvatar::init(const Value& _data) {
    const std::string id = idOf(_data);
    // An empty row gets no children and is not flattened.
    if (id.empty()) return;
    const Value& store = GlobalData::s_avatarStoreObj;
    if (panel::PanelHelpAvatar::isObtained(store, id)) {
        setAvatar(id, 0, Value::null(), true);
        if (mAvatar) addChild(mAvatar);
        setTouchable(true);
        const Value& number = store.isObject() ? store[id] : Value::undefined();
        const double n = number.isNullish() ? 0 : number.toNumber();
        // A missing number counts as 0. NaN, infinity and fractions such as 0.5, which truncates
        // to 0, also give the dark card; 3 does not.
        if (!std::isfinite(n) || std::trunc(n) == 0) visibleMask(true);
    } else {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0003");
        mBg->setTouchable(false);
        addChild(mBg);
        setTouchable(false);
        mTxt_lv = std::make_shared<engine::display::Sprite>();
        mTxt_lv->setTouchable(false);
        auto number = std::make_shared<ZAV_TextField>("NO." + _data["numberIndex"].toString(), 90, 35);
        number->setFontSize(20);
        number->setFontColor(0xFFFFFF);
        number->setHAlign("center");
        number->shadowFilter(0x171717);
        mTxt_lv->addChild(number);
        // Centres the number in a width of 90: a sprite 90 wide lands at x 0, one 80 wide at 5.
        mTxt_lv->setX(std::trunc((90 - mTxt_lv->width()) * 0.5));
        mTxt_lv->setY(85);
        addChild(mTxt_lv);
    }
    // Comes last, when the children of either face are in place, so that the flattened picture
    // includes them.
    flatten();
}

void ItemHelpAvatar::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemHelpAvatar::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    const std::string id = idOf(item);
    // Asks the store again instead of relying on the touchable flag set in init.
    if (id.empty() || !panel::PanelHelpAvatar::isObtained(GlobalData::s_avatarStoreObj, id)) return;
    GlobalFunction::setDetaiAvatar(item, true);
}

void ItemHelpAvatar::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
}

}  // namespace com::pelvan::game::ui::element
