/*
 * Draws an award tile along one of two paths chosen by the record's id: a stone picture with an
 * amount, or a hero card. The tap handler reads the id again from the row's data, and leaving the
 * stage drops what either path created.
 */
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

namespace {

// A null or absent id becomes an empty string, so callers need a single test for "no award".
std::string idOf(const platform::Value& data) {
    const platform::Value& id = data["id"];
    return id.isNullish() ? std::string() : id.toString();
}

}  // namespace

ItemAvatarAward::ItemAvatarAward() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemAvatarAward::~ItemAvatarAward() = default;

lattice::controls::renderers::ItemRendererType ItemAvatarAward::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemAvatarAward>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemAvatarAward::init(const Value& _data) {
    const std::string id = idOf(_data);
    if (id.empty()) return;
    if (id == DN_STONE) {
        mImg = GlobalFunction::createImage("UI_award_ui_type_0008");
        addChild(mImg);
        mImg_text = global::GlobalTextStyle::getBitmapText(static_cast<int>(mImg->width()), 24,
                                                           _data["num"].isNullish() ? std::string("0")
                                                                                    : _data["num"].toString(),
                                                           50, 0xFFFFFF, "center", "Font_numAndtag_2");
        mImg_text->setTouchable(false);
        mImg_text->setX(mImg->x());
        // The amount starts 5 above the picture's lower edge: a picture 104 high at y 0 puts it at
        // 99.
        mImg_text->setY(mImg->y() + mImg->height() - 5);
        addChild(mImg_text);
        return;
    }
    // mFunIndex is read here, so a different label mode has to be set before init runs.
    setAvatar(id, mFunIndex);
    if (mAvatar) addChild(mAvatar);
}

void ItemAvatarAward::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemAvatarAward::onTRIGGERED(engine::events::Event*) {
    // This comes before the id tests, so a tap on an empty or stone tile stops automatic play too.
    if (map::GameMapLayer::isAuto_) {
        map::GameMapLayer::setAuto(false);
        return;
    }
    const std::string id = idOf(data());
    if (id.empty() || id == DN_STONE) return;
    GlobalFunction::setDetaiAvatar(data(), false);
}

void ItemAvatarAward::onREMOVED_FROM_STAGE(engine::events::Event*) {
    // Both fields are filled only on the stone path, so either may be null here. They are reset
    // below so that no old picture stays referenced.
    if (mImg) mImg->removeFromParent(true);
    if (mImg_text) mImg_text->removeFromParent(true);
    clear();
    mImg = nullptr;
    mImg_text = nullptr;
}

}  // namespace com::pelvan::game::ui::element
