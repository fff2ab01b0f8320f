/*
 * Answers questions about the running game by reading its live objects: which screen and pop-ups
 * are up, how the battle stands, what is still awaited and which texts can be read. Most answers
 * start at the root object and treat a missing root or layer as nothing shown. Panels are
 * recognised by comparing their pointers with the router's, so screen ids and pop-up ids come from
 * the same lookup. Text has two paths: one gathers the words of the whole stage and the native
 * layer, the other measures a single object.
 */
#include "com/pelvan/game/GamePlayProbe.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "lattice/controls/text/TextFieldTextRenderer.h"
#include "lattice/core/ITextRenderer.h"
#include "platform/text/TextFormat.h"
#include "native/text/NativeText.h"
#include "platform/text/StageText.h"
#include "platform/text/TextField.h"
#include "platform/Host.h"
#include "platform/display/DisplayObject.h"
#include "platform/QualifiedClassName.h"

namespace com::pelvan::game {

namespace {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using global::GlobalData;
using ui::stage::PanelRoute;
using ui::stage::ScreenRouter;

// Borrowed pointer, null while no game object is held, so callers test it first.
Game* root() { return GlobalData::s_mGameClassObject.get(); }

// Climbs from the object itself to its last parent. A panel can still be held by a member after it
// was taken off the stage, so a set pointer alone does not show that it is up. Null gives false.
bool onStage(const DisplayObject* object) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (dynamic_cast<const engine::display::Stage*>(o)) return true;
    return false;
}

// The router's id of a panel it made, "" for anything else.
std::string routerIdOf(const DisplayObject* object) {
    const ScreenRouter* router = ScreenRouter::current();
    if (!router || !object) return {};
    // Home has a member of its own, so it is compared before the slots are searched.
    if (router->mPanelCenterMain.get() == object) return PanelRoute::HOME_ID;
    for (const PanelRoute& route : PanelRoute::table()) {
        if (!route.hasBranch() || route.slot.empty()) continue;
        if (router->slot(route.slot).get() == object) {
            const std::string id = router->slotId(route.slot);
            // The id recorded for the slot wins over the id of the matching row: where rows share
            // a slot, the first match need not be the route it now holds.
            return id.empty() ? route.id : id;
        }
    }
    return {};
}

// The class's own name, without its namespaces.
std::string classNameOf(const DisplayObject& object) { return platform::cppShortClassName(typeid(object)); }

void add(std::vector<std::string>& ids, const std::string& id) {
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// The router's panels shown inside a pop-up.
void innerPanels(const DisplayObject& object, std::vector<std::string>& ids, int depth) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    // The pop-up itself is depth 0, so containers down to depth 8 have their children looked at,
    // which bounds the walk.
    if (!container || depth > 8) return;
    for (const auto& child : container->children()) {
        if (!child) continue;
        if (dynamic_cast<const ui::screen::PanelBase*>(child.get())) add(ids, routerIdOf(child.get()));
        innerPanels(*child, ids, depth + 1);
    }
}

// One pop-up can give several ids (router id, object name, class name, panels inside it), so the
// length of the list is not the number of pop-ups.
void popupIds(const DisplayObject& pop, std::vector<std::string>& ids) {
    add(ids, routerIdOf(&pop));
    add(ids, pop.name());
    add(ids, classNameOf(pop));
    innerPanels(pop, ids, 0);
}

// Looks at this object only; hidden parents count because engineTexts stops its descent at them.
bool visibleHere(const DisplayObject& object) { return object.visible() && object.alpha() > 0; }

// Copies only the characters outside angle brackets; entities are not decoded and nothing is put
// in a tag's place.
std::string withoutMarkup(const std::string& html) {
    std::string out;
    bool tag = false;
    for (char c : html) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c;
    }
    return out;
}

void engineTexts(const DisplayObject& object, std::vector<std::string>& out) {
    if (!visibleHere(object)) return;
    std::string text;
    bool leaf = true;
    if (const auto* field = dynamic_cast<const engine::text::TextField*>(&object)) text = field->text();
    else if (const auto* html = dynamic_cast<const ui::element::HtmlTextField*>(&object))
        text = html->html() ? withoutMarkup(html->text()) : html->text();
    else if (const auto* renderer = dynamic_cast<const lattice::core::ITextRenderer*>(&object)) text = renderer->text();
    else leaf = false;
    if (!text.empty()) out.push_back(text);
    // A text object ends the descent even when its text is empty, so parts it is built from cannot
    // list the same words again.
    if (leaf) return;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (child) engineTexts(*child, out);
}

// A native text input shows its stage text's text (its border and frozen picture hold none).
bool nativeInputText(const platform::display::DisplayObject& object, std::string& text) {
    const auto* input = dynamic_cast<const native::text::NativeText*>(&object);
    if (!input) return false;
    text = input->text();
    // A password field shows a mark per character, not what was typed.
    if (input->stageText().displayAsPassword()) text = engine::play::PlayProbe::passwordMarks(text);
    // True for an empty input too: the result says that the object was recognised, not that it
    // holds words.
    return true;
}

}  // namespace

// The order decides when several are on the stage at once: sign-in first, then the battle, then
// the centre layer. A battle standing over the home screen is thus reported as stage_game.
std::string GamePlayProbe::shownScreen(engine::core::Engine&) const {
    Game* game = root();
    if (!game) return {};
    if (const auto& service = game->mLayoutUIService; service && onStage(service.get())) {
        if (service->mPanelServiceMain && service->mPanelServiceMain->parent() == service.get()) return "service_main";
        if (service->mPanelServiceMasterName && service->mPanelServiceMasterName->parent() == service.get())
            return "service_masterName";
    }
    // The battle scene on the root itself (the formation screen shows it inside its own panel).
    if (auto* scene = ui::map::GameMapLayer::getOnlyExample();
        scene && scene->mapStage && scene->mapStage->parent() == game && onStage(game))
        return "stage_game";
    if (const auto& centre = game->mLayoutUICenter; centre && onStage(centre.get())) {
        // Children the router did not make give an empty id and are passed over; the first one
        // with an id names the screen.
        for (const auto& child : centre->children())
            if (const std::string id = routerIdOf(child.get()); !id.empty()) return id;
    }
    return {};
}

bool GamePlayProbe::lastScreenRequest(engine::core::Engine&, std::string& id,
                                      std::chrono::steady_clock::time_point& at) const {
    const auto& last = ui::stage::ScreenRouter::lastRequest();
    // With no request recorded, both output arguments stay untouched.
    if (last.id.empty()) return false;
    id = last.id;
    at = last.at;
    return true;
}

std::vector<std::string> GamePlayProbe::openPopups(engine::core::Engine&) const {
    std::vector<std::string> ids;
    Game* game = root();
    if (!game) return ids;
    if (const auto& layer = game->mLayoutUIPop; layer && onStage(layer.get()))
        for (const auto& pop : layer->mArr)
            if (pop) popupIds(*pop, ids);
    if (game->mPopUpContentManager)
        if (const auto dialog = game->mPopUpContentManager->getContent()) popupIds(*dialog, ids);
    return ids;
}

std::string GamePlayProbe::battleState(engine::core::Engine&) const {
    const module::map::GameMap* map = module::map::GameMap::currentMap;
    if (!map) return "none";
    // Both conditions are needed: with a winner set but isFight still true, the battle counts as
    // running.
    return map->winner != 0 && !map->isFight ? "ended" : "running";
}

int GamePlayProbe::pendingRequests(engine::core::Engine&) const {
    // A request whose fault was told (its retry dialog is up) waits for the player, not for the
    // server: it is no answer the client still owes.
    int waiting = 0;
    for (const auto& entry : net::SendAndSelect::s_serviceData) waiting += !entry.second.failed;
    return waiting;
}

// Only tweens on the pop-up layer's direct children count. The background quad is left out, so its
// fade alone does not report a pop-up in motion.
bool GamePlayProbe::popupAnimating(engine::core::Engine& engine) const {
    Game* game = root();
    engine::animation::Juggler* juggler = engine.instanceJuggler();
    if (!game || !juggler) return false;
    if (const auto& layer = game->mLayoutUIPop)
        for (const auto& child : layer->children())
            if (child && child.get() != static_cast<const DisplayObject*>(layer->mBg_quad.get()) && juggler->containsTweens(platform::Value(child))) return true;
    return false;
}

bool GamePlayProbe::loadingShown(engine::core::Engine&) const {
    Game* game = root();
    if (!game) return false;
    if (game->mLayoutLoading && onStage(game->mLayoutLoading.get())) return true;
    return game->loadingScreen() && onStage(game->loadingScreen());
}

// The engine's stage and the host's native stage are walked separately, engine texts first, so the
// list is not in drawing order across the two.
std::vector<std::string> GamePlayProbe::visibleTexts(engine::core::Engine& engine, platform::Host& host) const {
    std::vector<std::string> out;
    if (engine.stage()) engineTexts(*engine.stage(), out);
    appendNativeTexts(host.stageRoot(), out, nativeInputText);
    return out;
}

// The base class tries first, and only objects it declines are handled here. The result says
// whether the object bears text; when that text is empty, the code below leaves the box as it was.
bool GamePlayProbe::layoutText(DisplayObject& object, std::string& text, platform::geom::Rectangle& box) const {
    if (PlayProbe::layoutText(object, text, box)) return true;
    if (auto* html = dynamic_cast<ui::element::HtmlTextField*>(&object)) {
        text = html->html() ? withoutMarkup(html->text()) : html->text();
        if (!text.empty()) box = html->textBounds();
        return true;
    }
    auto* renderer = dynamic_cast<lattice::core::ITextRenderer*>(&object);
    if (!renderer) return false;
    text = renderer->text();
    if (text.empty()) return true;
    // The renderer's text stands at its top, from its left, its centre or its right by its format.
    platform::geom::Point size = renderer->measureText();
    // Stays left for a renderer of another kind or one without a format.
    std::string align = "left";
    if (auto* field = dynamic_cast<lattice::controls::text::TextFieldTextRenderer*>(&object)) {
        if (field->textFormat()) align = field->textFormat()->align;
        if (field->isHTML()) text = withoutMarkup(text);
        // A renderer given its size measures as that size: its glyphs take only the laid-out
        // text's width and height inside it (plus the native field's gutters, below).
        // (A renderer not yet laid out keeps its box.)
        if (auto* native = field->textField(); native && native->textWidth() > 0) {
            // The added 4 is the gutter on both sides: a renderer measured at 200 whose text is 96
            // wide counts as 100.
            size.x = std::min(size.x, native->textWidth() + 4);
            size.y = std::min(size.y, native->textHeight() + 4);
        }
    }
    // Spare width beside the text. An object 200 wide with text of 100 leaves 100, so the box
    // starts at 2 for left, 52 for centre and 102 for right. The clamp keeps text wider than its
    // object from starting left of it.
    const double room = std::max(0.0, object.width() - size.x);
    // Within the renderer's own size (its picture of the text is no larger), less the native field's
    // gutter of two points a side, which holds no glyph.
    constexpr double kGutter = 2;
    const double w = std::min(size.x, object.width()), h = std::min(size.y, object.height());
    // Both gutters come off each dimension, so 100 by 24 gives a box of 96 by 20; anything under 4
    // becomes zero, not negative.
    box = platform::geom::Rectangle((align == "center" ? room / 2 : align == "right" ? room : 0) + kGutter, kGutter,
                                    std::max(0.0, w - 2 * kGutter), std::max(0.0, h - 2 * kGutter));
    return true;
}

}  // namespace com::pelvan::game
