/*
 * Shows a VIP level by comparing three numbers in setUI: the row's level L, the highest configured
 * level T and the player's level P. init prepares the background, grey or coloured, and then calls
 * setUI, which adds the badge, the button and one of three texts. A tap on the button hands the
 * level to the pop-up through the static PanelInfoVIP::s_data. On removal the listener and the
 * colour filter are released before the objects that carry them.
 */
#include "com/pelvan/game/ui/element/ItemVIP.h"

#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::GlobalTextStyle;
using platform::Value;

namespace {

using utils::intOf;

// The top level: "vip_config"[2]; a missing table leaves every level above it.
int topLevel() {
    const Value& cfg = GlobalData::s_mConfig_simple["vip_config"];
    return cfg.isArray() ? intOf(cfg[std::size_t{2}]) : -1;
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemVIP::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemVIP>(); });
}

ItemVIP::ItemVIP() = default;
ItemVIP::~ItemVIP() = default;

void ItemVIP::init(const Value& _data) {
    if (!_data.isObject()) return;
    mBg = GlobalFunction::createImage(BG);
    // Without the background picture nothing else is built, and layoutWH then leaves the row's
    // size alone.
    if (!mBg) return;
    mBg->setTouchable(false);
    if (GlobalFunction::getVipLv() < 1) {
        // The red, green and blue rows are the same and their weights add up to 1, so the three
        // channels get one brightness: pure red 255 becomes about 79 in each. The last row passes
        // alpha through unchanged.
        const std::vector<double> luminance{0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0,
                                            0.3086, 0.6094, 0.082, 0, 0, 0,      0,      0,     1, 0};
        mBg->setFilter(engine::filters::ColorMatrixFilter::create(&luminance));
    }
    addChild(mBg);
    setUI();
}

// Reads the item through data(), not from init's argument, so the item must already be stored in
// the row when init runs.
void ItemVIP::setUI() {
    const Value item = data();
    const int L = intOf(item["id"]);
    const int T = topLevel();
    const int P = GlobalFunction::getVipLv();
    mTag_vip = GlobalFunction::getVipImg(L, "1");
    if (mTag_vip) {
        mTag_vip->setTouchable(false);
        mTag_vip->setScaleX(1);
        mTag_vip->setScaleY(1);
        mTag_vip->setX(80);
        mTag_vip->setY(53);
        addChild(mTag_vip);
    }
    const double bgW = mBg ? mBg->width() : 0;
    const int textW = platform::ToInt32(bgW);
    // This stands before the own-level branch, which returns early, so the player's own level gets
    // the button too. With T = 15, level 15 has one and level 16 has none; with T = -1 no level
    // from 0 up has one.
    if (L <= T) {
        mBtn_info = std::make_shared<ZAV_Scale9Button>(GlobalLanguageStr::getLanguageStr(Value(20192)), 126, 48,
                                                       "UI_btn_enterGame_0_0000", true, true);
        mBtn_info->setX(bgW - mBtn_info->width() - 32);
        mBtn_info->setY(32);
        mBtn_info->addEventListener(Event::TRIGGERED, listen(this, &ItemVIP::onTRIGGERED_btn));
        addChild(mBtn_info);
    }
    // The fallbacks repeat the badge's fixed position with no width, so the texts still land in
    // the row when there is no badge image: the level text then starts at x 68, y 38.
    const double tagW = mTag_vip ? mTag_vip->width() : 0;
    const double tagX = mTag_vip ? mTag_vip->x() : 80;
    const double tagY = mTag_vip ? mTag_vip->y() : 53;
    // Tested before L > T, so the player's own level shows the point total even if it lies above
    // the configured top. mTxt_vip stays null on this path.
    if (L == P) {
        mBg_txt = GlobalTextStyle::getTextField(GlobalLanguageStr::getLanguageStr(Value(90420)), 20, 0x003300, "left",
                                                textW, 29);
        mBg_txt->setTouchable(false);
        mBg_txt->setX(tagW + 65);
        mBg_txt->setY(28);
        addChild(mBg_txt);
        myshelfTxt_vip = GlobalTextStyle::getTextField(
            GlobalLanguageStr::getLanguageStr(Value(90458), GlobalFunction::getAllVipExp()), 20, 0x990000, "left", textW, 29);
        myshelfTxt_vip->setTouchable(false);
        myshelfTxt_vip->setX(mBg_txt->x());
        myshelfTxt_vip->setY(mBg_txt->y() + 20);
        addChild(myshelfTxt_vip);
        return;
    }
    // The top-level text is chosen first, so getVipEXP is asked here just for levels within the
    // table. With T = 15, level 16 takes the first text and level 10 shows the points for 10.
    if (L > T)
        mTxt_vip = GlobalTextStyle::getTextField(GlobalLanguageStr::getLanguageStr(Value(90046)), 20, 0x111111, "left",
                                                 textW, 29);
    else
        mTxt_vip = GlobalTextStyle::getTextField(GlobalLanguageStr::getLanguageStr(Value(20506), GlobalFunction::getVipEXP(L)),
                                                 20, 0x990000, "left", textW, 29);
    mTxt_vip->setTouchable(false);
    mTxt_vip->setX(tagX + tagW - 12);
    mTxt_vip->setY(tagY - 15);
    addChild(mTxt_vip);
}

// The width follows the picture but the height is the fixed HEIGHT, so a different background
// picture does not change the row's height.
void ItemVIP::layoutWH() {
    if (mBg) {
        setWidth(mBg->width());
        setHeight(HEIGHT);
    }
    tweenX(false, false);
}

void ItemVIP::onTRIGGERED_btn(Event*) {
    const Value& id = data()["id"];
    // A missing id clears the static value, otherwise the level of an earlier tap would remain in
    // it. It is written before showPanel, so it is in place while the panel is being opened.
    if (id.isNullish())
        panel::PanelInfoVIP::s_data.reset();
    else
        panel::PanelInfoVIP::s_data = platform::ToString(id);
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter)
        game->mLayoutUICenter->showPanel("center_shop_vip_info", false, true, Value::null(), false);
}

void ItemVIP::onREMOVED_FROM_STAGE(Event*) {
    // The same object and method pair as in setUI has to be given here for the listener to match.
    // It must run while mBtn_info is still held, hence before the disposal below.
    if (mBtn_info) mBtn_info->removeEventListener(Event::TRIGGERED, listen(this, &ItemVIP::onTRIGGERED_btn));
    screen::removeAndDispose(mTxt_vip, mBtn_info);
    // The filter exists just on grey rows. It is disposed and detached while mBg is still held,
    // because the row created it for this image.
    if (mBg && mBg->filter()) {
        mBg->filter()->clearCache();
        mBg->filter()->dispose();
        mBg->setFilter(nullptr);
    }
    screen::removeAndDispose(mBg);
    clear();
    screen::forget(mTag_vip, mBg_txt, myshelfTxt_vip);
}

}  // namespace com::pelvan::game::ui::element
