/*
 * Opens centre panels on the layer ScreenRouter reports as current, and remembers the last two
 * panel ids so that callers can compare them with an expected sequence. The mail panel goes
 * through the same call, but also has a holder on the router, which is made before it opens and
 * emptied when it closes.
 */
#include <cstddef>
#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::global {

using ui::stage::ScreenRouter;

// Without a current layer the request is dropped silently.
void GlobalFunction::showPanel_Center(const std::string& _id, bool _isF, bool _noSave, const platform::Value& _data,
                                      bool closePopAll) {
    if (auto* layer = ScreenRouter::currentLayer()) layer->showPanel(_id, _isF, _noSave, _data, closePopAll);
}

void GlobalFunction::set_panelIDsort(const std::string& _id) {
    auto& history = GlobalData::s_panelSortArr;
    // Keeps two ids at most: a, b followed by c leaves b, c.
    if (history.size() > 1) history.erase(history.begin());
    history.push_back(_id);
}

// Compares from the oldest id on: with a, b stored, [a] matches and [b] does not. An empty list or
// a non-array matches too.
bool GlobalFunction::check_panelIDsort(const platform::Value& _arr) {
    const auto& history = GlobalData::s_panelSortArr;
    const std::size_t count = _arr.isArray() ? _arr.length() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= history.size() || !platform::LooseEquals(platform::Value(history[i]), _arr.at(i))) return false;
    }
    return true;
}

// Type and configuration are set before the panel is shown, because showPanel receives null data.
void GlobalFunction::setMail(const std::string& _type, const platform::Value& _cfg) {
    delMail();
    auto* layer = ScreenRouter::currentLayer();
    if (auto* router = ScreenRouter::of(layer)) router->mPanelMail = std::make_shared<engine::display::Sprite>();
    ui::panel::PanelMail::mType = _type;
    ui::panel::PanelMail::mCfg = _cfg;
    if (layer) layer->showPanel("center_send_mail", false, true, platform::Value::null());
}

void GlobalFunction::delMail() {
    auto* router = ScreenRouter::current();
    if (!router) return;
    if (auto holder = router->mPanelMail) {
        utils::EngineTools::removeChildrenClear(holder.get(), true, true);
        holder->removeFromParent(true);
    }
    router->mPanelMail = nullptr;
}

}  // namespace com::pelvan::game::global
