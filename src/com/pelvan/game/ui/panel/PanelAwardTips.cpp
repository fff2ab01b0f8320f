/*
 * Builds the award dialog in one pass: init stacks the portrait, frame, glows, picture and text in
 * a box, with placeOf supplying the offsets that differ by award kind. The constructor creates no
 * pictures; it stores its input and settles which hero to show. Two things then run on the clock:
 * a delayed startSlide and a frame handler that turns the glows. Leaving the stage drops the
 * references, so the clock callbacks check what they need before using it.
 */
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"

#include <cmath>
#include <utility>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::GlobalTextStyle;
using utils::Tools;

namespace {

constexpr double kStepA = 0.0872664626;   // 5 degrees
constexpr double kStepB = 0.0523598776;   // 3 degrees

// How each kind places its picture: the award view's scale (-1 unscaled), the picture's x, its y
// below the icon's base line (or centred on the frame), the glows' offset and scale.
struct KindPlace {
    double viewScale;
    double uiX;
    double uiDy;
    bool centred;
    int offsetX;
    double glowScale;
};

// init turns uiDy into a position: with a frame 200 high the base line is trunc((200 - 90) / 2) -
// 5 = 50, so "equip" lands at y 60 and "avatar" at 52. The VIP picture ignores that line and is
// centred by its own height, then lowered by 15.
KindPlace placeOf(const std::string& kind) {
    if (kind == "_$vip$_") return {-1, 85, 15, true, 0, 0.7};
    if (kind == "equip" || kind == "equip_soul") return {0.8, 66, 10, false, 25, 0.8};
    if (kind == "avatar" || kind == "avatar_soul") return {0.8, 60, 2, false, 20, 0.8};
    if (kind == "key" || kind == "box") return {-1, 45, 10, false, 0, 0.7};
    if (kind == "fragment") return {0.8, 65, 10, false, 23, 0.7};
    return {-1, 65, 9, false, 20, 0.7};   // "dust" and every other kind
}

}  // namespace

PanelAwardTips::PanelAwardTips(std::string _awardType, std::string _msg, platform::Value _awardItem, bool _addMsg,
                               const std::string& _avatarId)
    : mType(std::move(_awardType)), mMsg(std::move(_msg)), mAddMsg(_addMsg), mAwardItem(std::move(_awardItem)) {
    // The string and item parameters were moved from above, so the body has to read mType and
    // mAwardItem instead.
    setTouchable(false);
    if (!_avatarId.empty()) {
        mAvatarId = _avatarId;
    } else if (mType == "avatar" && mAwardItem.isObject()) {
        // [key, value] of the item's last key.
        const platform::Value last = Tools::getObjectKeyValue(mAwardItem);
        // An item without a usable key leaves mAvatarId empty, and init then skips the portrait.
        if (!last[std::size_t{0}].isNullish()) mAvatarId = last[std::size_t{0}].toString();
    }
}

PanelAwardTips::~PanelAwardTips() = default;

void PanelAwardTips::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    init();
}

void PanelAwardTips::init() {
    _box = std::make_shared<engine::display::Sprite>();
    _bg = GlobalFunction::createImage("UI_bg_shop_4_0000");
    mClip_a = map::EffectLayer::newImg("combatGlow1");
    mClip_b = map::EffectLayer::newImg("combatGlow2");
    const double bgW = _bg->width();
    const double bgH = _bg->height();

    // Practically invisible at this alpha, but as a direct child it stretches the dialog's bounds
    // to at least 500 by 950.
    auto quad = std::make_shared<engine::display::Quad>(500, 950, 0xFF0000);
    quad->setAlpha(0.0001);
    addChild(quad);

    if (!mAvatarId.empty()) {
        // The pivot puts two thirds of the portrait above y -30: a picture 300 high reaches from
        // -230 to 70. It is added before the frame, which therefore covers its lower part.
        _avatarImg = map::EffectLayer::newAvatarImgById(mAvatarId);
        _avatarImg->setX(bgW / 2);
        _avatarImg->setY(-30);
        _avatarImg->setPivotY(_avatarImg->height() * 2 / 3);
        _box->addChild(_avatarImg);
    }
    _box->addChild(_bg);
    _box->addChild(mClip_a);
    _box->addChild(mClip_b);
    addChild(_box);
    const int baseY = static_cast<int>(std::trunc((bgH - 90) / 2)) - 5;

    const KindPlace place = placeOf(mType);
    global::AwardView view =
        GlobalFunction::getAwardByType(mType, mAwardItem, false, platform::Value::null(), " ", true, place.viewScale);
    _ui = view.ui;
    // Dust takes its message from the award view, so this must come before mMsg is read for the
    // text below.
    if (mType == "dust") mMsg = view.msg;
    if (_ui) {
        _ui->setX(place.uiX);
        _ui->setY(place.centred ? std::trunc((bgH - _ui->height()) / 2) + place.uiDy : baseY + place.uiDy);
        _box->addChild(_ui);
    }
    // Both glows share one centre, so they turn against each other on the spot: x is 100 for
    // "equip", 95 for "avatar" and 75 for a VIP gift.
    for (const auto& glow : {mClip_a, mClip_b}) {
        glow->setScaleX(place.glowScale);
        glow->setScaleY(place.glowScale);
        glow->setY(baseY + 50);
        glow->setX(place.offsetX + 75);
    }

    _info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    std::string source;
    int lineMax = 15;
    if (!mAddMsg) {
        source = mMsg;
    } else if (mType == "_$vip$_") {
        source = GlobalLanguageStr::getLanguageStr(platform::Value(90058), mMsg);
        lineMax = 12;
    } else {
        source = GlobalLanguageStr::getLanguageStr(platform::Value(90033), mMsg);
        lineMax = 17;
    }
    // The layout function is stored in the text object itself, so a shared pointer here would keep
    // that object alive for good. It is set before setText because the vertical centring needs the
    // height of the laid-out text.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> weakInfo = _info;
    _info->mLayoutFun = [weakInfo, bgH](const std::vector<platform::Value>&) {
        auto info = weakInfo.lock();
        if (!info) return;
        const auto rec = info->getTextSnapshotFrame();
        info->setX(RULER_LEFT);
        info->setY(std::trunc((bgH - rec.height) / 2) - 5);
    };
    _info->setText(Tools::formatLineX(source, GlobalTextStyle::COLOR_B_9R_9R_9R, lineMax, 25, false, "left"));
    _box->addChild(_info);

    // The slide-in starts on the next step of the clock: the pop-up layer places a dialog after
    // adding it and keeps its pivot where it finds it, so a pivot already moved a screen to the
    // side would leave the dialog a screen away once the slide ended.
    if (auto* juggler = engine::core::Engine::juggler()) {
        // Held weakly, since the dialog may be gone before the clock's next step.
        std::weak_ptr<PanelAwardTips> weak = std::static_pointer_cast<PanelAwardTips>(shared_from_this());
        juggler->delayCall([weak] { if (auto self = weak.lock()) self->startSlide(); }, 0);
    }

    _box->setX(std::trunc((GlobalData::s_mStageWidth - bgW) / 2));
    // On a stage 1136 high a frame of 200 gets y 468 - 100 = 368; at exactly 960 it stays centred
    // at 380.
    double boxY = (GlobalData::s_mStageHeight - bgH) / 2;
    if (GlobalData::s_mStageHeight > 960) boxY -= 100;
    _box->setY(boxY);

    addEventListener(Event::ENTER_FRAME, listen(this, &PanelAwardTips::onENTER_FRAME_light));
}

// Both checks come before the pivot moves, so a slide that cannot start leaves the dialog where it
// was placed. Animating pivotX instead of x keeps the position set by the pop-up layer; the easing
// overshoots a little before it settles at 0.
void PanelAwardTips::startSlide() {
    auto* juggler = engine::core::Engine::juggler();
    if (!juggler || !stage()) return;
    setPivotX(module::map::Position::SCREEN_WIDTH);
    auto slide = std::make_shared<engine::animation::Tween>(platform::Value(shared_from_this()), 0.5,
                                                            engine::animation::Transitions::EASE_OUT_BACK);
    slide->animate("pivotX", 0);
    juggler->add(slide);
}

void PanelAwardTips::onENTER_FRAME_light(Event*) {
    if (mClip_a) mClip_a->setRotation(mClip_a->rotation() + kStepA);
    if (mClip_b) mClip_b->setRotation(mClip_b->rotation() - kStepB);
}

void PanelAwardTips::onREMOVED_FROM_STAGE(Event*) {
    // The tree is emptied while the members still hold their objects; the references are dropped
    // last, and the accessors return null from then on.
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
    dispose();
    mClip_a = nullptr;
    mClip_b = nullptr;
    _box = nullptr;
    _bg = nullptr;
    _avatarImg = nullptr;
    _ui = nullptr;
    _info = nullptr;
}

}  // namespace com::pelvan::game::ui::panel
