/*
 * Builds a row in two stages, because its height depends on text that has yet to be measured. init
 * places the card, the frame and the text box at a provisional height and then fills in the text.
 * The text box reports its measured rectangle through EVENT_REC, and fitToText resizes the box,
 * the row and the frame to match.
 */
#include "com/pelvan/game/ui/element/ItemDestinyTeam.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "platform/Boxed.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using platform::Value;

lattice::controls::renderers::ItemRendererType ItemDestinyTeam::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemDestinyTeam>(); });
}

ItemDestinyTeam::ItemDestinyTeam() = default;

ItemDestinyTeam::~ItemDestinyTeam() = default;

// The height of 240 is provisional and equals the frame's first height; fitToText replaces both.
void ItemDestinyTeam::layoutWH() {
    setWidth(560);
    setHeight(240);
}

// The minimum applies up to a text height of 85: a text of 60 gives 115, a text of 100 gives 130.
double ItemDestinyTeam::rowHeightFor(double textHeight) { return std::max(textHeight + 30, 115.0); }

void ItemDestinyTeam::init(const Value& value) {
    if (!value.isObject() || value["id"].isNullish()) return;
    setAvatar(value["id"].toString(), 0, Value::null(), false, false, false);
    if (mAvatar) {
        mAvatar->setY(5);
        addChild(mAvatar);
    }
    // Without a card the frame still starts at x 105 and y 5, so the text stays in line with the
    // other rows.
    const double cardX = mAvatar ? mAvatar->x() : 0;
    const double cardY = mAvatar ? mAvatar->y() : 5;
    mScale9Image = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 458, 240, platform::geom::Rectangle(25, 25, 10, 10));
    mScale9Image->setX(cardX + 105);
    mScale9Image->setY(cardY);
    addChild(mScale9Image);
    mTxt_destiny = std::make_shared<com::pelvan::display::ScrollScreenForTxt>("", mScale9Image->width() - 35,
                                                                              mScale9Image->height() - 30, false);
    mTxt_destiny->setX(mScale9Image->x() + 20);
    mTxt_destiny->setY(mScale9Image->y() + 10);
    // Attached before reInit and setUI are called, so a measurement raised during either one still
    // reaches fitToText.
    mTxt_destiny->addEventListener(std::string(com::pelvan::display::ScrollScreenForTxt::EVENT_REC),
                                   engine::events::listen([this](engine::events::Event* e) {
                                       const Value data = e ? e->data() : Value::null();
                                       // An event whose "rec" is not a boxed Rectangle leaves the
                                       // height as it is.
                                       if (auto rec = data["rec"].refAs<platform::Boxed<platform::geom::Rectangle>>())
                                           fitToText(rec->value.height);
                                   }));
    addChild(mTxt_destiny);
    // A missing position could also convert to 0, so the second test keeps such a row from getting
    // the leader mark.
    if (value["indexID_s"].toNumber() == 0 && !value["indexID_s"].isNullish()) {
        _teamLeader = GlobalFunction::createImage("UI_tag_leader_0_0000");
        addChild(_teamLeader);
    }
    if (mAvatarData) {
        mAvatarData->setDestinyAndDN("", Value::null(), Value::null(), Value::null(), Value::null(), false);
        const Value lines = screen::PanelCenterDNTeam::destinyLinesOf(mAvatarData->mDestiny)["htmlArr"];
        // When there is no array of lines, the box is given an empty text rather than keeping an
        // earlier one.
        mTxt_destiny->reInit(lines.isArray() ? utils::Tools::formatHtmlTextBr(lines, "left") : std::string());
    }
    mTxt_destiny->setUI();
}

// A measured height of 100 makes the text box 100 high and the row and frame 130. NaN and infinity
// are dropped here, before they can reach the layout.
void ItemDestinyTeam::fitToText(double h) {
    if (!std::isfinite(h)) return;
    if (mTxt_destiny) mTxt_destiny->setRecWH(-1, h);
    const double H = rowHeightFor(h);
    setHeight(H);
    if (mScale9Image) mScale9Image->setHeight(H);
}

void ItemDestinyTeam::onREMOVED_FROM_STAGE(engine::events::Event*) {
    screen::removeAndDispose(mTxt_destiny, mScale9Image);
    screen::forget(_teamLeader);
    clear();
}

}  // namespace com::pelvan::game::ui::element
