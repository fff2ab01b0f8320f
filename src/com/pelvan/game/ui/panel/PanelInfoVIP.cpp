/*
 * Draws two halves of VIP text from a layout that is worked out separately. half() turns the
 * levels, the cap and the frame width into a Half without touching any display object, and
 * setVIPInfoBox builds the sprites from it. onSetVIPInfo reads the chosen level once and passes it
 * to both sides, so they plan from the same number.
 */
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"

#include <cmath>
#include <cstdlib>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/shape/VipLevelBox.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalFunction;

// Both sides must reach the same decision: side 0 tests the levels itself, while side 1 asks
// VipLevelBox::paired. If they disagreed, the lone half, also at x 35 but 570 wide, would cover
// the left one.
PanelInfoVIP::Half PanelInfoVIP::half(int side, int lv, int vipId, int cap, double frameWidth) {
    Half h;
    if (side == 0) {
        if (lv == vipId || lv < 1 || lv == cap) {
            h.empty = true;
            return h;
        }
        h.level = lv;
        h.x = 35;
        h.title = true;
        return h;
    }
    h.level = vipId;
    if (shape::VipLevelBox::paired(lv, vipId, cap)) {
        // On a 660 frame this is 345; the left half ends at 35 + 280 = 315, which leaves a gap of
        // 30.
        h.x = frameWidth - 280 - 35;
        h.color2 = 0x62CD62;
        return h;
    }
    h.alone = true;
    h.x = 35;
    h.width = 570;
    h.textWidth = 550;
    h.title = lv > 0;
    return h;
}

int PanelInfoVIP::chosenLevel() {
    // Only an unset s_data falls back to the cap. Text is read up to its first non-digit, so "7x"
    // gives 7, and text without leading digits gives 0.
    if (s_data) return static_cast<int>(std::strtol(s_data->c_str(), nullptr, 10));
    return shape::VipLevelBox::displayCap();
}

PanelInfoVIP::PanelInfoVIP() { setName(PANEL_ID); }
PanelInfoVIP::~PanelInfoVIP() = default;

void PanelInfoVIP::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(90419), 660, 640, true);
    onSetVIPInfo();
}

void PanelInfoVIP::checkVIPUI(bool) {}

void PanelInfoVIP::onSetVIPInfo() {
    const int level = chosenLevel();
    // mVIP_box doubles as the built flag: a second call changes nothing, even if s_data has
    // changed since.
    if (mVIP_box) return;
    checkVIPUI(false);
    mVIP_box = std::make_shared<engine::display::Sprite>();
    mVIP_l = std::make_shared<engine::display::Sprite>();
    mVIP_r = std::make_shared<engine::display::Sprite>();
    mVIP_box->addChild(mVIP_l);
    mVIP_box->addChild(mVIP_r);
    setVIPInfoBox(*mVIP_l, 0, level);
    setVIPInfoBox(*mVIP_r, 1, level);
    addChild(mVIP_box);
}

void PanelInfoVIP::setVIPInfoBox(engine::display::Sprite& _box, int _or, int _vipID) {
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    const Half plan = half(_or, GlobalFunction::getVipLv(), _vipID, shape::VipLevelBox::displayCap(), frameW);
    // An empty half leaves its sprite in place without children.
    if (plan.empty) return;
    auto badge = GlobalFunction::getVipImg(plan.level, "");
    auto title = global::GlobalTextStyle::getTextField(global::text(90420), 20, 0xFFCC66, "left", 200, 35);
    auto view = std::make_shared<com::pelvan::display::ScrollScreenForTxt>("", 0, 0, true);
    _box.addChild(view);
    _box.setY(90);
    view->setX(20);
    _box.setX(plan.x);
    const std::string text = GlobalFunction::getVIPgiftInfo(plan.level, plan.color1, plan.color2, 18);
    double badgeH = 0;
    if (badge) {
        badge->setTouchable(false);
        badge->setX(70);
        // With a badge 60 high the title stands at y 60, the badge is later moved to y 50 and ends
        // at 110, and the text starts at 50 + 60 - 5 = 105. Without a badge the text starts at 45.
        badgeH = badge->height();
    }
    if (plan.title) {
        title->setX((badge ? badge->x() + badge->width() : 70));
        title->setY(badgeH);
        _box.addChild(title);
    }
    auto bg = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", static_cast<int>(plan.width), 535,
                                                platform::geom::Rectangle(30, 25, 15, 15));
    // Inserted at index 0 because the text view and title are already children and have to stay in
    // front of it.
    _box.addChildAt(bg, 0);
    if (badge) {
        badge->setY(50);
        _box.addChild(badge);
    }
    view->reInit(text, plan.textWidth, 445);
    view->setY((badge ? badge->y() + badgeH : 50) - 5);
}

}  // namespace com::pelvan::game::ui::panel
