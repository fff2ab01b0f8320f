/*
 * Builds the row from a plain bar with one text field of the same size laid over it, so the
 * caption has the whole bar to itself.
 */
#include "com/pelvan/game/ui/element/ItemPlaceholder.h"

#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

ItemPlaceholder::ItemPlaceholder(std::string className) : mClassName(std::move(className)) {}

ItemPlaceholder::~ItemPlaceholder() = default;

std::string ItemPlaceholder::caption(const Value& item) const {
    // Rows name their record by "id", menu entries by "name".
    Value id = item.isObject() ? item["id"] : Value::undefined();
    if (id.isNullish() && item.isObject()) id = item["name"];
    // A value that is no object, or has neither field, gives "?"; for the class "ItemHero", {id:
    // 7} reads "7 (ItemHero)".
    return (id.isNullish() ? std::string("?") : id.toString()) + " (" + mClassName + ")";
}

void ItemPlaceholder::init(const Value& _data) {
    // While the stage width is still 0, 640 stands in, so the bar has a width.
    const double width = global::GlobalData::s_mStageWidth > 0 ? global::GlobalData::s_mStageWidth : 640;
    addChild(std::make_shared<engine::display::Quad>(width, HEIGHT - 4, 0x303030));
    mTxt_title = std::make_shared<engine::text::TextField>(static_cast<int>(width), static_cast<int>(HEIGHT - 4),
                                                           caption(_data), com::pelvan::global::GlobalConfig::FONT_0,
                                                           20, 0xFFFFFF);
    // Touches on the text pass to what lies below it.
    mTxt_title->setTouchable(false);
    addChild(mTxt_title);
    setSize(width, HEIGHT);
}

}  // namespace com::pelvan::game::ui::element
