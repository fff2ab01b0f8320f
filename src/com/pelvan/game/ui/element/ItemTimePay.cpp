/*
 * Builds a reward row in one pass of init: background, label, reward view and claimed stamp, with
 * later pieces placed from the measured sizes of earlier ones. The reward's type picks a
 * Placement, which sets its scale and its distance from the right edge. layoutWH sizes the row
 * separately, from the same stage width minus 80 and the same height of 105 that init gives the
 * background, so the two must change together. Leaving the stage empties the row and drops its
 * references.
 */
#include "com/pelvan/game/ui/element/ItemTimePay.h"

#include <string>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// dx is the gap kept to the background's right edge and dy the shift from its vertical centre.
// widthAtFullScale makes the x position use the width measured before scaling.
struct Placement {
    double scale, dx, dy;
    bool widthAtFullScale = false;
};

Placement placementOf(const std::string& type) {
    if (type == "avatar") return {0.8, 24, 5};
    if (type == "avatar_soul") return {0.8, 23, 2};
    if (type == "equip_soul") return {0.8, 28, 2};
    if (type == "equip") return {0.8, 32, 2};
    if (type == "culture_book") return {1, 32, 6};
    if (type == "gold") return {1, 30, 0};
    // Types not named above reserve their full width: a view 100 wide is drawn at 0.8, yet x
    // becomes bgW - 100 - 30, not bgW - 80 - 30.
    return {0.8, 30, 2, true};
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemTimePay::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemTimePay>(); });
}

void ItemTimePay::layoutWH() {
    setWidth(GlobalData::s_mStageWidth - 80);
    setHeight(105);
    tweenX(true, false);
}

void ItemTimePay::init(const Value& _data) {
    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(GlobalData::s_mStageWidth - 80), 105,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    addChild(_bg);
    const double bgW = _bg->width(), bgH = _bg->height();
    // The number is cut to an integer before the multiplication, so an info of "6" shows 60 and
    // "6.5" also shows 60.
    _txt = std::make_shared<ZAV_TextField>(
        global::text(30105, platform::ToInt32(platform::ToNumber(_data["info"])) * 10), 400, 50, true);
    _txt->setFontColor(0x4B2C1B);
    _txt->setX(50);
    _txt->setY((bgH - 30) / 2);
    addChild(_txt);

    std::string type;
    Value item = Value::undefined();
    const Value& gift = _data["gift"];
    if (gift.isObject())
        for (const auto& [key, value] : gift.object()->members()) {
            // With several members in the gift the last one wins, since the row has room for one
            // reward. An absent or empty gift leaves type empty and the reward is skipped.
            type = key.str();
            item = value;
        }
    if (!type.empty()) {
        global::AwardView view = GlobalFunction::getAwardByType(type, item, false, Value::null(), "", true, -1);
        if (view.ui) {
            const Placement p = placementOf(type);
            // Read before the scale is set, because width() is asked again afterwards for the
            // types that use their scaled width.
            const double w1 = view.ui->width();
            view.ui->setScaleX(p.scale);
            view.ui->setScaleY(p.scale);
            const double w = p.widthAtFullScale ? w1 : view.ui->width();
            view.ui->setX(bgW - w - p.dx);
            view.ui->setY((bgH - view.ui->height()) / 2 + p.dy);
            addChild(view.ui);
            _award = view.ui;
        }
    }
    if (_data["data"]["geted"].toBoolean()) {
        _stamp = geted();
        // The stamp lines up with the reward's left edge. Without a reward it goes to bgW - 105,
        // which leaves 30 free to the right of its 75 width. It is added last and so lies on top.
        _stamp->setX(_award ? _award->x() : bgW - 105);
        _stamp->setY(55);
        addChild(_stamp);
    }
}

std::shared_ptr<engine::display::Sprite> ItemTimePay::geted() {
    auto stamp = std::make_shared<engine::display::Sprite>();
    auto quad = std::make_shared<engine::display::Quad>(75, 20, 0x000000);
    quad->setAlpha(0.8);
    stamp->addChild(quad);
    auto words = std::make_shared<ZAV_TextField>(global::text(20377), 75, 20, true);
    words->setFontColor(0xFF0000);
    words->setHAlign("center");
    words->setY(-1);
    stamp->addChild(words);
    stamp->setTouchable(false);
    return stamp;
}

void ItemTimePay::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    _bg.reset();
    _txt.reset();
    _award.reset();
    _stamp.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
