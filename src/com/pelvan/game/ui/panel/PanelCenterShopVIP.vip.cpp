// The VIP tabs of the shop-and-VIP screen: the information box and the level rows' order.
#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using com::pelvan::display::TextFieldHtmlRenderer;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// A line of the box: the colour markup broken at `lineMax` units, centred.
std::string boxLine(const std::string& text, const std::vector<std::uint32_t>& colors, int lineMax) {
    // The text goes in as a one-element array because formatHtmlTextBr is given a list of lines.
    return Tools::formatHtmlTextBr(Value::newArray({Tools::formatLineX(text, colors, lineMax, 20, false, "left")}),
                                   "center");
}

// The box's grid, narrowed where the picture is too small for it, so every slice keeps at least one
// point (a picture smaller than the grid would otherwise leave an empty slice, which cannot be drawn).
platform::geom::Rectangle fittedGrid(const std::string& picture, platform::geom::Rectangle grid) {
    // Without a texture there is nothing to measure against, so the caller's grid comes back
    // unchanged.
    const auto texture = GlobalFunction::getTexture(picture);
    if (!texture) return grid;
    const double w = texture->width(), h = texture->height();
    // The 1 subtracted keeps a point for the slice beyond the grid. With the grid 30, 30, 50, 50,
    // a picture 60 wide gives 60 - 30 - 1 = 29, so the slices are 30, 29 and 1 wide; from 81
    // points on the full 50 fits.
    const double gw = std::min(grid.width, w - grid.x - 1), gh = std::min(grid.height, h - grid.y - 1);
    if (gw == grid.width && gh == grid.height) return grid;
    // The flag is shared by all calls, so the trace appears once per run, for the first picture
    // that is too small.
    static bool logged = false;
    if (!logged) platform::utils::trace("VIP box: the picture " + picture + " is smaller than its grid; the grid is narrowed");
    logged = true;
    if (gw > 0) grid.width = gw;
    if (gh > 0) grid.height = gh;
    return grid;
}

// Takes the box and both text lines down and leaves all three fields null. Null fields are
// skipped, so it may run before a box was ever built, as on the first setVIPUI.
void removeBox(PanelCenterShopVIP& screen) {
    if (screen.mBox_info) {
        utils::EngineTools::removeChildrenClear(screen.mBox_info.get(), true, true);
        screen::removeAndDispose(screen.mBox_info);
    }
    // The screen holds the lines in fields of its own besides the box, so they must be reset here;
    // otherwise the layout callbacks would still find lines of a box that is gone.
    for (auto* line : {&screen.mTxt_VIPtime, &screen.mTxt_VIPExp}) {
        if (!*line) continue;
        (*line)->dispose();
        line->reset();
    }
}

}  // namespace

// The argument governs the list alone: the information box is made visible whichever value comes
// in.
void PanelCenterShopVIP::checkVIPUI(bool _vis) {
    if (mBox_info) mBox_info->setVisible(true);
    if (mList) mList->setVisible(_vis);
}

// The list is made visible again before the box goes, so leaving the VIP view does not leave it
// hidden.
void PanelCenterShopVIP::delVIPInfoBox() {
    checkVIPUI(true);
    removeBox(*this);
}

// Rebuilds the box from nothing on each call. The casino parts and the earlier box go first, so
// repeated calls do not stack boxes. The texts depend on the VIP level, the time left, the shown
// tab and the item list, all read at this moment; a change in them shows only after another call.
void PanelCenterShopVIP::setVIPUI() {
    delCasinoUI();
    removeBox(*this);
    const double W = GlobalData::s_mStageWidth;
    mBox_info = std::make_shared<engine::display::Sprite>();
    auto bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 105,
                                                fittedGrid("UI_bg_9slice_5_0000", platform::geom::Rectangle(30, 30, 50, 50)));
    // Centres the 616-wide picture on whole units: a stage 640 wide gives (640 - 616) / 2 = 12.
    bg->setX(static_cast<int>((W - 616) / 2));
    bg->setY(10);
    mBox_info->addChild(bg);
    // NaN in mListY means that no list position is known, and the box then sits at 0.
    mBox_info->setY(std::isnan(mListY) ? 0 : mListY);
    addChild(mBox_info);
    mBox_info->setVisible(GlobalFunction::checkIOSvip());

    const double T = GlobalFunction::getVIPTimeS();
    const int lv = GlobalFunction::getVipLv();
    const int tab = shownTab();
    std::string first, second;
    double y = 40;
    bool hasSecond = false, secondHidden = false;
    // The order of the cases matters. A level below 1 wins over everything else, and a time that
    // has run out wins over the tab: level 3 with 0 seconds left shows the time text even on tab
    // 2.
    if (lv < 1) {
        first = global::text(20200);
    } else if (T <= 0) {
        first = global::text(20190, GlobalFunction::getVIPTimeTxt());
        // The second line is still created here, empty and hidden, so mTxt_VIPExp is null only for
        // a player without a VIP level.
        hasSecond = secondHidden = true;
    } else if (tab == 2) {
        first = global::text(20190, GlobalFunction::getVIPTimeTxt());
        second = global::text(20201, GlobalFunction::getVipRate());
        // Two lines start higher to fit the background, which spans 10 to 115: they sit at 25 and
        // 60, while the first line otherwise starts at 40.
        y = 25;
        hasSecond = true;
    } else if (_itemArr.length() > 0) {
        first = global::text(20318);
        second = global::text(20319);
        y = 25;
        hasSecond = true;
    } else {
        first = global::text(20491);
        hasSecond = true;
    }

    // Makes a line's layout callback. It holds a pointer to the field and not the line itself, so
    // it reads the field anew on each run and does nothing once removeBox has reset it. The width
    // is measured at that moment: a text 200 wide on a 640 stage goes to x 220.
    auto centred = [this, W](std::shared_ptr<TextFieldHtmlRenderer> PanelCenterShopVIP::*field) {
        return subscriptions().guard([this, W, field](const std::vector<Value>&) {
            if (const auto& line = this->*field)
                line->setX(static_cast<int>((W - line->getTextSnapshotFrame().width) * 0.5));
        });
    };
    mTxt_VIPtime = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_VIPtime->setText(boxLine(first, GlobalTextStyle::COLOR_W_R_R_Y, 20));
    mTxt_VIPtime->setY(y);
    mTxt_VIPtime->mLayoutFun = centred(&PanelCenterShopVIP::mTxt_VIPtime);
    mBox_info->addChild(mTxt_VIPtime);
    if (hasSecond) {
        mTxt_VIPExp = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        // An empty second text skips boxLine, so no markup is built around nothing.
        mTxt_VIPExp->setText(second.empty() ? std::string() : boxLine(second, GlobalTextStyle::COLOR_W_W_R_Y, 22));
        mTxt_VIPExp->setY(mTxt_VIPtime->y() + 35);
        mTxt_VIPExp->setVisible(!secondHidden);
        mTxt_VIPExp->mLayoutFun = centred(&PanelCenterShopVIP::mTxt_VIPExp);
        mBox_info->addChild(mTxt_VIPExp);
    }
}

void PanelCenterShopVIP::onSCROLL(engine::events::Event*) {
    if (mList) shape::vip::reorderRows(*mList);
}

// A smaller y for the first object gives 0, a larger or equal one gives 1: y 10 against 20 answers
// 0, and 20 against 10 answers 1.
int PanelCenterShopVIP::sortVIPListFun(engine::display::DisplayObject* _a, engine::display::DisplayObject* _b) {
    return _a->y() < _b->y() ? 0 : 1;
}

}  // namespace com::pelvan::game::ui::panel
