/*
 * Forwards the layer's calls to a router made by a replaceable factory, and tears the router down
 * before the layer's own children.
 */
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"

#include <utility>

#include "com/pelvan/utils/EngineTools.h"

namespace com::pelvan::game::ui::stage {

LayoutUICenter::RouterFactory& LayoutUICenter::routerFactory() {
    // A local static exists from its first use, so the factory can be set during static
    // initialisation.
    static RouterFactory factory;
    return factory;
}

void LayoutUICenter::setRouterFactory(RouterFactory factory) { routerFactory() = std::move(factory); }

void LayoutUICenter::resetForTests() { routerFactory() = nullptr; }

LayoutUICenter::LayoutUICenter() {
    // The factory is read just once per layer; setting another later leaves existing layers as
    // they are.
    if (routerFactory()) mRouter = routerFactory()();
}

LayoutUICenter::~LayoutUICenter() = default;

void LayoutUICenter::init() {
    layoutSelf(platform::Value::newObject({{"x", 0}, {"y", TOP}}));
    if (mRouter) mRouter->init(*this);
}

void LayoutUICenter::showPanel(const std::string& _id, bool _isF, bool _noSave, const platform::Value& _data,
                               bool closePopAll) {
    if (mRouter) mRouter->showPanel(*this, _id, _isF, _noSave, _data, closePopAll);
}

void LayoutUICenter::clearListener() {
    if (mRouter) mRouter->clearListener(*this);
    utils::EngineTools::removeChildrenClear(this, true, true);
    dispose();
}

}  // namespace com::pelvan::game::ui::stage
