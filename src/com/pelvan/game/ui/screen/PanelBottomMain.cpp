/*
 * Builds the row of buttons, turns each press into a screen change and shows or drops the
 * zone-boss prompt. A press reaches one shared handler, which maps the button's name to an index
 * for callButton and then, except for the adventure button, offers the prompt again through
 * openPrompt. The static _guide flag links these steps: openPrompt raises it once it has looked,
 * and removeGuide and clear lower it. The prompt's tweens run on the game's juggler, so they are
 * stopped before its images are dropped.
 */
#include "com/pelvan/game/ui/screen/PanelBottomMain.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "com/pelvan/game/ui/shape/PointingHand.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::screen {

using engine::animation::Tween;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

// The router's id of the screen shown, "" without a root or router.
std::string shownScreen() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game && game->mLayoutUICenter ? game->mLayoutUICenter->mCurrPanel : std::string();
}

void show(const std::string& id) { GlobalFunction::showPanel_Center(id, false, false, Value::null(), false); }

}  // namespace

PanelBottomMain::PanelBottomMain() = default;

PanelBottomMain::~PanelBottomMain() { stopPromptTweens(); }

void PanelBottomMain::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setBg("UI_bg_bottom_0_0000", false);
    double w = 0;
    if (const auto first = GlobalFunction::getTexture(GlobalData::getUI_ICON_BOTTOM_Name("0"))) {
        // A texture with a frame counts by the frame's width, otherwise by its own. Only the first
        // icon is measured, so the spacing relies on icons of equal width.
        const platform::geom::Rectangle* frame = first->frame();
        w = frame ? frame->width : first->width();
    }
    for (int i = 0; i < 6; ++i) {
        auto button = std::make_shared<element::ZAV_Button>("", GlobalData::getUI_ICON_BOTTOM_Name(std::to_string(i)),
                                                            false, false);
        button->setName(BUTTON_NAMES[i]);
        // With w = 100 the buttons stand at x 7, 112, 217 and so on, 5 apart.
        button->setX(i * (w + 5) + 7);
        button->setY(12);
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelBottomMain::button_triggeredHandler));
        addChild(button);
    }
    // Comes after the buttons are added, so the prompt's images are drawn over them.
    openPrompt("status_boss", 370, 65);
}

void PanelBottomMain::button_triggeredHandler(Event* _event) {
    auto* button = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    const std::string name = button->name();
    if (name == "bottom_btn_home") {
        callButton(1);
        if (s_awardIcon) s_awardIcon();
    } else if (name == "bottom_btn_pve") {
        callButton(2);
    } else if (name == "bottom_btn_pvp") {
        callButton(3);
    } else if (name == "bottom_btn_maze") {
        callButton(4);
        // Lowers _guide, so the return below matters: going on to openPrompt would decide the
        // prompt again at once and could put it back within the same press.
        removeGuide();
        return;
    } else if (name == "bottom_btn_shop") {
        callButton(5);
    } else if (name == "bottom_btn_help") {
        callButton(6);
    } else {
        return;
    }
    openPrompt("status_boss", 370, 65);
}

void PanelBottomMain::callButton(int _index) {
    switch (_index) {
        case 1:
            GlobalData::s_setPVE();
            show("center_main");
            break;
        case 2:
            if (shownScreen() == "center_pve") return;
            show("center_pve");
            break;
        case 3: {
            const int f = GlobalFunction::checkGameFunIsOpenByType("center_pvp_fragment");
            const int p = GlobalFunction::checkGameFunIsOpenByType("center_pvp");
            const int e = GlobalFunction::checkGameFunIsOpenByType("center_pvp_embattle");
            const int s = GlobalData::s_mConfig_simple["extreme"]["open_status"].toInt32();
            // A negative result means open, so the minimum is negative as soon as one feature is:
            // p = 20 and f = -1 give -1. With none open it is the smallest result, 15 for p = 20
            // and f = 15, and that number goes into the message.
            const int b = s < 1 ? std::min(p, f) : std::min({p, f, e});
            if (b < 0) {
                if (stage::GuideTools::getTeamNowNum() > 2) show("center_pvp");
                else GlobalFunction::popError(text(20310));
            } else {
                GlobalFunction::popError(text(90129, b), false, "A_1056_5");
            }
            break;
        }
        case 4: show("panel_maze"); break;
        case 5:
            panel::PanelCenterShopVIP::s_selectType = 1;
            show("center_shopAndVIP");
            break;
        case 6: show("center_help"); break;
        default: break;
    }
}

void PanelBottomMain::openPrompt(const std::string& _id, int _x, int _y) {
    if (_id != "status_boss" || _guide) return;
    // The config switch is tested first, and a 0 there skips the other checks. As in callButton, a
    // negative result means open.
    const bool open = GlobalData::s_mConfig_simple["zone_boss"]["open_status"].toInt32() != 0 &&
                      GlobalFunction::checkGameFunIsOpenByType("center_boss") < 0 &&
                      GlobalFunction::checkBossIsOpen() && GlobalFunction::checkBossInGuideTime();
    if (open && !m_clickImg) {
        // Pieces the bar can do without: art that lacks them shows no prompt.
        m_clickImg = map::EffectLayer::newImgIfAny("guideClick");
        m_arrowheadImg = map::EffectLayer::newImgIfAny("guideMouse");
        if (m_clickImg) {
            m_clickImg->setAlpha(0.6);
            m_clickImg->setScaleX(1.3);
            m_clickImg->setScaleY(1.3);
            m_clickImg->setX(_x);
            m_clickImg->setY(_y);
            addChild(m_clickImg);
            _tween = shape::pulseRing(m_clickImg, 1.6);
        }
        if (m_arrowheadImg) {
            // The pivot is the middle of the right edge, (40, 10) for a 40 by 20 image, so that
            // point lands on (_x, _y) and the rotation turns about it.
            m_arrowheadImg->setPivotX(m_arrowheadImg->width());
            m_arrowheadImg->setPivotY(m_arrowheadImg->height() / 2);
            m_arrowheadImg->setRotation(-2);
            m_arrowheadImg->setX(_x);
            m_arrowheadImg->setY(_y);
            addChild(m_arrowheadImg);
            _tween1 = shape::nudgePointer(m_arrowheadImg);
        }
    }
    // Raised even when nothing was shown, so a boss that opens later brings no prompt until
    // removeGuide or clear lowers the flag.
    _guide = true;
}

void PanelBottomMain::stopPromptTweens() {
    engine::animation::Juggler* juggler = global::gameJuggler();
    // Here tween points at the shared_ptr field, so reset empties the field and does not rewind
    // the Tween. A repeated call finds both fields empty and does nothing, which lets removeGuide,
    // clear and the destructor each call this.
    for (auto* tween : {&_tween, &_tween1}) {
        if (*tween && juggler) juggler->remove(tween->get());
        tween->reset();
    }
}

void PanelBottomMain::removeGuide() {
    _guide = false;
    stopPromptTweens();
    if (m_clickImg) m_clickImg->removeFromParent(true);
    if (m_arrowheadImg) m_arrowheadImg->removeFromParent(true);
    // openPrompt makes new images only while m_clickImg is null, so the fields must be emptied
    // too.
    m_clickImg.reset();
    m_arrowheadImg.reset();
}

void PanelBottomMain::setvisible(bool _b) {
    _v = _b;
    if (m_clickImg) m_clickImg->setVisible(_b);
    if (m_arrowheadImg) m_arrowheadImg->setVisible(_b);
}

void PanelBottomMain::clear() {
    // The tweens go first, since the next call disposes the images they animate.
    stopPromptTweens();
    utils::EngineTools::removeChildrenClear(this, true, true);
    m_clickImg.reset();
    m_arrowheadImg.reset();
    _guide = false;
    PanelBase::clear();
}

}  // namespace com::pelvan::game::ui::screen
