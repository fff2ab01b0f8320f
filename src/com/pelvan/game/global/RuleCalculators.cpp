/*
 * Chooses, at each request for a hero or an item, between the installed factory and the hero
 * model's calculators, so changing the factory affects later requests and not objects already
 * handed out.
 */
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// A function-local static, so it is ready for its first caller whatever the start-up order.
std::shared_ptr<RuleCalculators::Factory>& installed() {
    static std::shared_ptr<RuleCalculators::Factory> factory;
    return factory;
}

}  // namespace

std::unique_ptr<RuleCalculators::Hero> RuleCalculators::hero(const std::string& _id, const Value& _data, bool _upstart) {
    if (auto& f = installed()) return f->makeHero(_id, _data, _upstart);
    return modelHero(_id, _data, _upstart);
}

std::unique_ptr<RuleCalculators::Item> RuleCalculators::item(const std::string& _id, const Value& _data) {
    if (auto& f = installed()) return f->makeItem(_id, _data);
    return modelItem(_id, _data);
}

void RuleCalculators::setFactory(std::shared_ptr<Factory> factory) { installed() = std::move(factory); }

}  // namespace com::pelvan::game::global
