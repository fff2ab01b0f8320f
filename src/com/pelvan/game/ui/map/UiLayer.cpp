// UiLayer: the display itself (strips, round, title, win-condition line, lane markers, bag,
// end-of-battle overlay and help tips). The controls are in UiLayer.controls.cpp.

#include "com/pelvan/game/ui/map/UiLayer.h"

#include <algorithm>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "engine/assets/AssetManager.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using engine::text::TextField;
using global::GlobalData;
using global::GlobalLanguageStr;
using module::map::GameMap;
using module::map::Position;
using com::pelvan::global::GlobalConfig;

namespace {

GameMapLayer& scene() { return *GameMapLayer::getOnlyExample(); }

// A plain image of the asset manager's picture (none when the picture is missing).
std::shared_ptr<Image> plainImage(const std::string& _name) {
    // A missing asset manager gives a null texture as well, so both cases end in the same trace
    // line and a null result.
    const auto& assets = GlobalData::s_assetManager;
    auto texture = assets ? assets->getTexture(_name) : nullptr;
    if (!texture) {
        platform::utils::trace("battle display: no picture \"" + _name + "\"");
        return nullptr;
    }
    return std::make_shared<Image>(std::move(texture));
}

// Widening to DisplayObject lets sprites, quads and text fields be wrapped as a tween's target in
// the same way.
platform::Value target(const std::shared_ptr<DisplayObject>& _do) { return platform::Value(_do); }

}  // namespace

std::shared_ptr<module::map::GameMap> UiLayer::s_testMap;

UiLayer::UiLayer() = default;

UiLayer::~UiLayer() {
    // The listener is bound to this layer, and another owner could keep the overlay sprite alive
    // longer. The object and method named here must match those addWinSign registered.
    if (m_black) m_black->removeEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &UiLayer::onBlackTouch));
}

// These statics are shared by every UiLayer and outlive a battle; of them, clear resets only the
// two speed buttons.
void UiLayer::resetForTests() {
    tipsIndex = HELP_TIPS_MIN;
    btnRateReduce.reset();
    btnRateIncrease.reset();
    btnToAuto.reset();
    s_testMap.reset();
}

// ---- Building -----------------------------------------------------------------------------------

void UiLayer::init(const platform::Value&) {
    // The foreground comes first because the builders below add to it, and addRound uses it
    // without a check. The strips follow at once so that later children are drawn over them.
    m_sprFg = std::make_shared<Sprite>();
    addChild(m_sprFg);
    const GameMap* map = GameMap::currentMap;
    const auto stage = map ? map->gameMapData() : nullptr;
    setTouchable(true);
    addBg();
    addRound();
    // A winning side of 0 builds the line and leaves the end-of-battle overlay closed. Without a
    // stage the line has only its fixed label.
    addWinSign(stage ? module::map::GameMapTools::getWinStr(stage.get(), false) : std::string(), 0);
    addButton();
    addBag();
    if (stage) addSignBar(stage->line);
}

void UiLayer::clear() {
    // Children are detached, not disposed, because the overlay and the speed display below the
    // foreground are used again in the next battle.
    removeChildren(0, -1, false);
    m_sprFg.reset();
    m_roundTF.reset();
    m_roundTF2.reset();
    m_winBg.reset();
    m_bag.reset();
    if (m_tips) m_tips->removeChildren(0, -1, true);
    if (m9x9_bg) {
        m9x9_bg->removeFromParent(false);
        m9x9_bg->dispose();
    }
    m_tips.reset();
    m9x9_bg.reset();
    m_tipsTf.reset();
    m_mapName.reset();
    m_mapName2.reset();
    btnRateReduce.reset();
    btnRateIncrease.reset();
    // Back to absent, not merely empty: addSignBar builds markers only while the list is absent.
    // Resetting the win line and the bag above reopens their make-once checks in the same way.
    lineSignList.reset();
    mTestButtons.clear();
}

// The frame strips lie at the bottom of the foreground: everything else is drawn over them, and
// they hide with it during the formation.
void UiLayer::addBg() {
    if (!m_sprFg) return;
    const double w = Position::FIGHT_WIDTH;
    if (auto top = plainImage("combatTop0000")) {
        top->setTouchable(false);
        top->setWidth(w);
        top->setX(0);
        top->setScaleY(2);
        top->setY(0);
        m_sprFg->addChild(top);
    }
    // The same picture closes the top bar and the fight area. With the pivot at the picture's
    // height, its lower edge lies on the given y: a strip 30 high at y 45 covers 15 to 45.
    for (const double y : {45.0, Position::FIGHT_HEIGHT}) {
        auto bottom = plainImage("combatBottom0000");
        if (!bottom) continue;
        bottom->setTouchable(false);
        bottom->setWidth(w);
        bottom->setX(0);
        bottom->setPivotY(bottom->height());
        bottom->setY(y);
        m_sprFg->addChild(bottom);
    }
}

void UiLayer::addRound() {
    // This label carries only the maximum. The current round is a separate pair of fields that
    // refreashRound lays over it.
    const std::string text = GlobalLanguageStr::getLanguageStr(30044, GameMap::ROUND_MAX);
    // The shadow is added first, so the main copy is drawn over it; 63 against 60 is the SHADOW_Y
    // offset.
    for (const bool shadow : {true, false}) {
        auto tf = std::make_shared<TextField>(170, 30, text, GlobalConfig::FONT_0, 20, shadow ? SHADOW_COLOR : 0xFFFFFF, true);
        tf->setTouchable(false);
        tf->setX(0);
        tf->setPivotY(tf->height() / 2);
        tf->setY(shadow ? 63 : 60);
        if (shadow) tf->setAlpha(SHADOW_ALPHA);
        m_sprFg->addChild(tf);
    }
}

void UiLayer::refreashRound(std::int32_t _round) {
    if (!m_sprFg) return;
    const std::int32_t max = GameMap::ROUND_MAX;
    // With a ROUND_MAX of 30, round 25 is still white because the difference is exactly 5, rounds
    // 26 to 29 are yellow, and 30 and above are red.
    const std::uint32_t color = _round < max ? (max - _round < 5 ? 0xFFFF00 : 0xFFFFFF) : 0xFF0000;
    const std::string text = std::to_string(_round);
    // Both fields are made on the battle's first round and reused until clear drops them. Pivots
    // in their centres make the pop grow evenly around the number.
    if (!m_roundTF) {
        m_roundTF = std::make_shared<TextField>(100, 30, text, GlobalConfig::FONT_0, 25, color, true);
        m_roundTF->setTouchable(false);
        m_roundTF->setX(95);
        m_roundTF->setY(60);
        m_roundTF->setPivotX(m_roundTF->width() / 2);
        m_roundTF->setPivotY(m_roundTF->height() / 2);
        m_roundTF2 = std::make_shared<TextField>(100, 30, text, GlobalConfig::FONT_0, 25, SHADOW_COLOR, true);
        m_roundTF2->setTouchable(false);
        m_roundTF2->setAlpha(SHADOW_ALPHA);
        m_roundTF2->setX(m_roundTF->x());
        m_roundTF2->setY(m_roundTF->y() + SHADOW_Y);
        m_roundTF2->setPivotX(m_roundTF2->width() / 2);
        m_roundTF2->setPivotY(m_roundTF2->height() / 2);
    }
    for (const auto& tf : {m_roundTF2, m_roundTF}) {
        // A pop still running from the previous round is removed first, or two tweens would drive
        // the same scale.
        scene().juggler()->removeTweensOf(tf.get());
        m_sprFg->addChild(tf);
        tf->setText(text);
        // Only the main copy follows the round's colour; the shadow keeps the one it was made
        // with.
        if (tf == m_roundTF) tf->setColor(color);
        tf->setScaleX(2);
        tf->setScaleY(2);
        scene().juggler()->pooledTween(target(tf), 0.5, "easeInOut")->scaleTo(1);
    }
}

void UiLayer::addName() {
    if (!m_sprFg) return;
    const GameMap* map = GameMap::currentMap;
    const std::string name = map ? map->getName() : std::string();
    using global::GlobalTextStyle;
    // The name is formatted twice, once with the title's colours and once with the shadow's,
    // because the colours are part of the markup.
    const std::string main = com::pelvan::utils::HtmlTextFormat::multiColorText(name, GlobalTextStyle::COLOR_W_Y_Y_G, 25, -1, "");
    const std::string shadow = com::pelvan::utils::HtmlTextFormat::multiColorText(name, GlobalTextStyle::COLOR_B_B_B_B, 25, -1, "");
    // The two title fields are made together and dropped together, so testing one covers both.
    if (m_mapName) {
        m_mapName->setText(main);
        m_mapName2->setText(shadow);
    } else {
        const auto make = [](const std::string& html, double y) {
            auto tf = std::make_shared<element::HtmlTextField>(Position::SCREEN_WIDTH, 30, html, true, GlobalConfig::FONT_0, 12, 0, false);
            tf->setTouchable(false);
            tf->setPivotX(tf->width() / 2);
            tf->setPivotY(tf->height() / 2);
            tf->setX(Position::FIGHT_WIDTH / 2);
            tf->setY(y);
            return tf;
        };
        m_mapName = make(main, 20);
        m_mapName2 = make(shadow, 20 + SHADOW_Y);
        m_mapName2->setAlpha(SHADOW_ALPHA);
    }
    m_sprFg->addChild(m_mapName2);
    m_sprFg->addChild(m_mapName);
}

void UiLayer::addWinSign(const std::string& _str, std::int32_t _win) {
    if (!m_sprFg) return;
    const std::int32_t x0 = platform::ToInt32(Position::FIGHT_WIDTH - 230);
    // The text is fixed when the line is made. A later call before clear, such as the one that
    // reports the winner, does not change it, whatever `_str` says.
    if (!m_winBg) {
        m_winBg = std::make_shared<Sprite>();
        m_winBg->setTouchable(false);
        const std::string text = GlobalLanguageStr::getLanguageStr(30041) + _str;
        for (const bool shadow : {true, false}) {
            auto tf = std::make_shared<TextField>(240, 30, text, GlobalConfig::FONT_0, 20, shadow ? SHADOW_COLOR : 0xFFFFFF, true);
            tf->setHAlign("left");
            tf->setX(x0);
            tf->setPivotY(tf->height() / 2);
            tf->setY(shadow ? 63 : 60);
            if (shadow) tf->setAlpha(SHADOW_ALPHA);
            m_winBg->addChild(tf);
        }
    }
    m_sprFg->addChild(m_winBg);
    // Made once and kept across battles, so its touch listener is registered only once. It is not
    // on the display until a winner is known.
    if (!m_black) {
        m_black = std::make_shared<Sprite>();
        m_black->addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &UiLayer::onBlackTouch));
    }
    if (_win == 0) return;

    // The end of the battle: the overlay opens, the tips follow, and the battle is left by a touch
    // (or by itself after a won fight in auto mode).
    m_black->removeChildren(0, -1, true);
    // Index 0 puts the overlay behind the strips, texts and buttons, which stay visible over the
    // dark area.
    m_sprFg->addChildAt(m_black, 0);
    auto quad = std::make_shared<engine::display::Quad>(Position::FIGHT_WIDTH, Position::FIGHT_HEIGHT, 0x111111, true);
    // The overlay unrolls from a line a quarter of the way down. For a height of 400 the pivot and
    // y are 100: at scale 0.5 it covers 50 to 250, at scale 1 it covers 0 to 400. The height must
    // be read before the scale is set to 0.
    quad->setPivotY(quad->height() / 4);
    quad->setY(quad->pivotY());
    quad->setAlpha(0.8);
    quad->setScaleY(0);
    m_black->addChild(quad);
    // Touches are ignored at first. The overlay is open after 0.5 s, the tips come at 2 s, touches
    // count from 2.5 s and the hint appears at 3 s.
    canReturn = false;
    scene().delayCall(engine::utils::Callback([this] { setCanReturn(); }), 2.5);
    auto open = std::make_shared<Tween>(target(quad), 0.5, "easeInOut");
    open->animate("scaleY", 1);
    scene().juggler()->add(std::move(open));
    scene().delayCall(engine::utils::Callback([this] { addInfo(); }), 2.0);
    // The mode can't be switched any more once the battle has ended. The null pointer also turns
    // refreshAuto and toAuto into no-ops.
    if (btnToAuto) {
        btnToAuto->removeFromParent(true);
        btnToAuto.reset();
    }
    // Must come before the next test: any winner other than side 1 ends auto mode, so that battle
    // waits for a touch.
    if (_win != 1) GameMapLayer::setAuto(false);
    if (GameMapLayer::isAuto_) {
        // Calls returnPanel directly, so it doesn't wait for canReturn, which is set only at 2.5
        // s.
        scene().delayCall(engine::utils::Callback([this] { returnPanel(); }), 2.0);
    } else {
        auto hint = global::GlobalFunction::getNextTextField();
        hint->setX(platform::ToInt32(Position::SCREEN_WIDTH / 2.0));
        hint->setY(platform::ToInt32(Position::SCREEN_HEIGHT / 2.0) + 50);
        // The battle may be cleared during the 3 s wait. The weak handle doesn't keep the old
        // foreground alive, and once that is gone the hint is dropped.
        std::weak_ptr<Sprite> fg = m_sprFg;
        scene().delayCall(engine::utils::Callback([fg, hint] {
                              if (auto holder = fg.lock()) holder->addChild(hint);
                          }),
                          3.0);
    }
}

void UiLayer::addSignBar(std::int32_t _line) {
    if (lineSignList || !m_sprFg) return;
    lineSignList.emplace();
    const std::int32_t cx = platform::ToInt32(Position::FIGHT_WIDTH / 2);
    for (std::int32_t i = 0; i < _line; ++i) {
        auto sign = EffectLayer::newImgIfAny("lineSign0");
        // All markers use the same picture. A skipped one shortens the list, and changeSignBar
        // takes the lane number as an index into it.
        if (!sign) continue;
        // The row is centred on cx: three lanes give cx - 40, cx and cx + 40, two give cx - 20 and
        // cx + 20. Dividing by 2.0 keeps the half step that even counts need.
        sign->setX(cx + (i - (_line - 1) / 2.0) * 40);
        sign->setY(65);
        m_sprFg->addChild(sign);
        lineSignList->push_back(std::move(sign));
    }
}

void UiLayer::changeSignBar(std::int32_t _line, std::int32_t _sign) {
    if (!lineSignList || _sign == 0 || !m_sprFg) return;
    // Lanes outside the list are ignored, which covers a negative lane and markers that could not
    // be made.
    if (_line < 0 || static_cast<std::size_t>(_line) >= lineSignList->size()) return;
    const auto& marker = (*lineSignList)[static_cast<std::size_t>(_line)];
    const std::int32_t x = platform::ToInt32(marker->x());
    const std::int32_t y = platform::ToInt32(marker->y() - 3);
    // The clip names are built from the side: side 2 uses "lineSign20" for the still picture and
    // "lineSign21" for the animation. The lane's marker stays in place beneath them.
    const std::string family = "lineSign" + std::to_string(_sign);
    if (auto still = EffectLayer::newMc(family + "0", x - 1, y, 30, false)) {
        // This clip is held on its first frame and, unlike the next one, isn't added to the
        // battle's juggler.
        still->pause();
        still->setCurrentFrame(0);
        m_sprFg->addChild(still);
    }
    if (auto once = EffectLayer::newMc(family + "1", x - 2, y - 1, 15, true)) {
        m_sprFg->addChild(once);
        scene().juggler()->add(once);
    }
}

void UiLayer::addBag() {
    if (m_bag || !m_sprFg) return;
    // When the picture is missing the pointer stays null, so a later call tries again and bagPoint
    // answers (0, 0).
    m_bag = plainImage("combatBag0000");
    if (!m_bag) return;
    m_bag->setTouchable(false);
    // The pivot in the middle makes the emblem's position its centre, which bagPoint returns as it
    // is. The emblem itself sits in the bottom left corner.
    m_bag->setPivotX(m_bag->width() / 2);
    m_bag->setPivotY(m_bag->height() / 2);
    m_bag->setX(m_bag->width() / 2);
    m_bag->setY(Position::FIGHT_HEIGHT - m_bag->height() / 2);
    m_sprFg->addChild(m_bag);
}

void UiLayer::bagPoint(double& _x, double& _y) const {
    _x = m_bag ? m_bag->x() : 0;
    _y = m_bag ? m_bag->y() : 0;
}

void UiLayer::addInfo() {
    if (!m_sprFg) return;
    // The container is kept between tips; the previous panel and its text are disposed before the
    // next ones are added.
    if (m_tips) {
        m_tips->removeChildren(0, -1, true);
    } else {
        m_tips = std::make_shared<Sprite>();
        m_sprFg->addChild(m_tips);
    }
    // The next tip is scheduled before any of the exits below, so the rotation goes on even if
    // this tip can't be shown. A call that finds no foreground returns earlier and ends the chain.
    scene().delayCall(engine::utils::Callback([this] { addInfo(); }), 10.0);

    // One pass over the tip range at most: the rotation starts again at the first id without a
    // text, and a range without any text shows the panel empty and leaves the stored index alone.
    std::string text;
    const std::uint32_t stored = tipsIndex;
    // The range holds 100 ids, 46100 to 46199, and the loop makes at most 100 passes, so it ends
    // even if no id has a text.
    for (std::int32_t tries = 0; tries <= HELP_TIPS_MAX - HELP_TIPS_MIN && text.empty(); ++tries) {
        // The index may have been set from outside, so a value beyond the range is pulled to the
        // nearest end before it is used.
        tipsIndex = std::clamp<std::uint32_t>(tipsIndex, HELP_TIPS_MIN, HELP_TIPS_MAX);
        text = GlobalLanguageStr::getStr(static_cast<std::int32_t>(tipsIndex), "");
        ++tipsIndex;
        // After 46199 the index would be 46200, so it returns to 46100. An id without a text, say
        // 46150, also sends it back, and the next pass reads 46100.
        if (text.empty() || tipsIndex > static_cast<std::uint32_t>(HELP_TIPS_MAX)) tipsIndex = HELP_TIPS_MIN;
    }
    if (text.empty()) {
        tipsIndex = stored;
    } else {
        // The stored id is the one to show next, not the one on screen.
        global::GlobalLocalStore::setHelpTips(platform::Value(static_cast<double>(tipsIndex)));
    }
    const std::string html = text.empty() ? std::string()
                                          : com::pelvan::utils::HtmlTextFormat::multiColorText(text, global::GlobalTextStyle::COLOR_B_P_B_R,
                                                                                  20, -1, GlobalConfig::FONT_1);

    // Without the panel's picture (nor the default one) the tip is left out.
    if (!global::GlobalFunction::getTexture("UI_bg_9slice_5_0000")) {
        platform::utils::trace("battle display: no picture \"UI_bg_9slice_5_0000\"");
        return;
    }
    m9x9_bg = global::GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 500, 130, platform::geom::Rectangle(30, 20, 50, 30));
    if (!m9x9_bg) return;
    global::GlobalFunction::setPivot(*m9x9_bg, 0.5, 0.5);
    m9x9_bg->setTouchable(false);
    m9x9_bg->setX(Position::SCREEN_WIDTH / 2.0);
    m9x9_bg->setY(Position::SCREEN_HEIGHT * 0.6 + 200);
    m_tips->addChild(m9x9_bg);
    // The panel's full scale is remembered here, as the value the opening animation has to reach.
    const double sx = m9x9_bg->scaleX();
    const double sy = m9x9_bg->scaleY();

    // The text field is sized from the panel, so it must be made before the panel is shrunk below.
    // A panel measuring 500 by 130 gives a field of 425 by 104.
    m_tipsTf = std::make_shared<element::HtmlTextField>(platform::ToInt32(m9x9_bg->width() * 0.85),
                                                        platform::ToInt32(m9x9_bg->height() * 0.8), html, true,
                                                        GlobalConfig::FONT_0, 25, 0, false);
    m_tipsTf->setTouchable(false);
    m_tipsTf->setPivotX(m_tipsTf->width() / 2);
    m_tipsTf->setPivotY(m_tipsTf->height() / 2);
    m_tipsTf->setHAlign("left");
    m_tipsTf->setVAlign("center");
    m_tipsTf->setX(Position::SCREEN_WIDTH / 2.0);
    m_tipsTf->setY(m9x9_bg->y() - 4);
    m_tips->addChild(m_tipsTf);

    // Only the panel starts at half size and grows. The text is its sibling in m_tips, not its
    // child, and stands at full size from the start.
    m9x9_bg->setScaleX(sx / 2);
    m9x9_bg->setScaleY(sy / 2);
    auto grow = std::make_shared<Tween>(target(m9x9_bg), 0.3, "easeOutBack");
    grow->animate("scaleX", sx);
    grow->animate("scaleY", sy);
    scene().addTween(std::move(grow));
}

void UiLayer::setCanReturn() { canReturn = true; }

// canReturn alone is not enough: it stays true after one battle's end until the next end sets it
// to false. The parent checks tie the answer to the foreground now on this layer.
bool UiLayer::endLeadsOn() const {
    // The overlay of an earlier battle stays with that battle's foreground, which is gone.
    return canReturn && m_black && m_sprFg && m_black->parent() == m_sprFg.get() && m_sprFg->parent() == this;
}

}  // namespace com::pelvan::game::ui::map
