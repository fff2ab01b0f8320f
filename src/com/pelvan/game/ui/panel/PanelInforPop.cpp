/*
 * Builds the dialog from the title, text and size that the constructor stored. Reaching the stage
 * runs the base handler and then setMsgPopPanelBg, which adds the children from back to front and
 * finishes with layoutMsgPopPanelBaseUI. The layout step derives every position from current
 * sizes, so it can run again at any time. Closing is left to the game object, and removal clears
 * the shared frame members before the base sees the event.
 */
#include "com/pelvan/game/ui/panel/PanelInforPop.h"

#include <cmath>
#include <utility>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;

PanelInforPop::PanelInforPop(std::string _title, std::string _info, double _bgW, double _bgH)
    : mStr_title(std::move(_title)), mStr_info(std::move(_info)), mBgW(_bgW), mBgH(_bgH) {}

PanelInforPop::~PanelInforPop() = default;

void PanelInforPop::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setMsgPopPanelBg();
}

void PanelInforPop::setMsgPopPanelBg() {
    mImg9_baseBg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(mBgW),
                                                     static_cast<int>(mBgH), platform::geom::Rectangle(110, 55, 70, 20));
    // The image is created with whole-number sizes; setting width and height again restores any
    // fraction, so a 600.5 frame is not left at 600.
    mImg9_baseBg->setWidth(mBgW);
    mImg9_baseBg->setHeight(mBgH);
    addChild(mImg9_baseBg);

    mBg_style_1 = GlobalFunction::createImage("UI_help_style_0_0000", true);
    mBg_style_1->setTouchable(false);
    // Scaled before its size is read, so the centring and the bottom margin below use the enlarged
    // picture. At 200 high in a 490 frame it stands at y 270 and ends 20 above the frame's bottom.
    mBg_style_1->setScaleX(1.25);
    mBg_style_1->setScaleY(1.2);
    mBg_style_1->setX(std::trunc((GlobalData::s_mEngineStageWidth - mBg_style_1->width()) / 2));
    mBg_style_1->setY(std::trunc(mImg9_baseBg->height() - mBg_style_1->height()) - 20);
    addChild(mBg_style_1);

    mTxt_titile = std::make_shared<element::ZAV_TextField>(mStr_title, 240, 46, true);
    mTxt_titile->setFontSize(30);
    mTxt_titile->setFontColor(0x111111);
    mTxt_titile->setHAlign("center");
    mTxt_titile->setTouchable(false);
    addChild(mTxt_titile);

    mImg_titleGrainL = GlobalFunction::createImage("UI_help_style_1_0000");
    mImg_titleGrainR = GlobalFunction::createImage("UI_help_style_1_0000");
    mImg_titleGrainR->setScaleX(-1);
    addChild(mImg_titleGrainL);
    addChild(mImg_titleGrainR);

    mBtn_close = GlobalFunction::createButtonEngine("UI_regist_btn_3_0000");
    mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelInforPop::closePanel));
    addChild(mBtn_close);

    // The default 600 by 490 frame gives a 500 by 450 text box. Its position is taken before the
    // layout step centres the frame, so it counts from the frame's starting x; moving the layout
    // call above this would shift the text.
    mInfo = std::make_shared<com::pelvan::display::ScrollScreenForTxt>(mStr_info, mImg9_baseBg->width() - 100,
                                                                       mImg9_baseBg->height() - 40, true);
    mInfo->setX(mImg9_baseBg->x() + 70);
    mInfo->setY(mImg9_baseBg->y() + 60);
    addChild(mInfo);

    if (mStatus) {
        mStatusBg = GlobalFunction::createImage("UI_sale_bg_2_0001");
        addChild(mStatusBg);
        mStatusBg->setY(-30);
    }
    layoutMsgPopPanelBaseUI();
}

// With a stage 640 wide and a frame of 600, the frame goes to x 20, a title 240 wide to 200 and
// the ornaments to 80 and 560. Each part is checked on its own, so the method also copes with a
// partly built dialog.
void PanelInforPop::layoutMsgPopPanelBaseUI() {
    if (!mImg9_baseBg) return;
    const double frameX = (GlobalData::s_mStageWidth - mImg9_baseBg->width()) / 2;
    const double frameY = mImg9_baseBg->y();
    const double frameW = mImg9_baseBg->width();
    mImg9_baseBg->setX(frameX);
    if (mTxt_titile) {
        mTxt_titile->setX(frameX + (frameW - mTxt_titile->width()) / 2);
        mTxt_titile->setY(frameY + 20);
    }
    if (mImg_titleGrainL) {
        mImg_titleGrainL->setX(frameX + 60);
        mImg_titleGrainL->setY(frameY + 25);
    }
    if (mImg_titleGrainR) {
        // The right ornament is mirrored with scale -1 and so extends to the left of its x, which
        // is why its width is not subtracted here.
        mImg_titleGrainR->setX(frameX + frameW - 60);
        mImg_titleGrainR->setY(mImg_titleGrainL ? mImg_titleGrainL->y() : frameY + 25);
    }
    if (mBtn_close) {
        mBtn_close->setX(frameX + frameW - mBtn_close->width() - 20);
        mBtn_close->setY(frameY + 20);
    }
}

void PanelInforPop::closePanel(Event*) {
    // Without a game object the tap does nothing.
    if (auto game = GlobalData::s_mGameClassObject) game->closePopUp();
}

void PanelInforPop::onREMOVED_FROM_STAGE(Event* _event) {
    // The array holds its own references, so no part can be destroyed while the loop is still
    // using it.
    const std::shared_ptr<engine::display::DisplayObject> parts[] = {mImg9_baseBg, mTxt_titile, mImg_titleGrainL,
                                                                     mImg_titleGrainR};
    for (const auto& part : parts) {
        if (!part) continue;
        part->dispose();
        part->removeFromParent(true);
    }
    if (mBtn_close) mBtn_close->removeFromParent(true);
    mImg_titleGrainL = nullptr;
    mBtn_close = nullptr;
    mImg_titleGrainR = nullptr;
    mTxt_titile = nullptr;
    // With the frame forgotten, a late layout call returns at its first check.
    mImg9_baseBg = nullptr;
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
