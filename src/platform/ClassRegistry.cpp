/*
 * Keeps one process-wide map from class name to factory, which registration, look-up and reset all
 * reach through table().
 */
#include "platform/ClassRegistry.h"

#include <map>

#include "platform/text/StageText.h"

namespace platform {

namespace {

std::map<std::string, ClassRegistry::Factory>& table() {
    static std::map<std::string, ClassRegistry::Factory> classes;
    static bool filled = false;
    // The flag decides the seeding, not an empty map, so a StageText that was removed stays
    // removed.
    if (!filled) {
        filled = true;
        classes[text::StageText::CLASS_NAME] = [](const Value& options) -> std::shared_ptr<Object> {
            return std::make_shared<text::StageText>(options);
        };
    }
    return classes;
}

}  // namespace

void ClassRegistry::registerClass(const std::string& name, Factory factory) {
    if (factory) table()[name] = std::move(factory);
    else table().erase(name);
}

ClassRegistry::Factory ClassRegistry::find(const std::string& name) {
    const auto& classes = table();
    const auto it = classes.find(name);
    return it == classes.end() ? Factory() : it->second;
}

// table() seeds only once, so after clear() StageText has to be put back here.
void ClassRegistry::resetForTests() {
    table().clear();
    table()[text::StageText::CLASS_NAME] = [](const Value& options) -> std::shared_ptr<Object> {
        return std::make_shared<text::StageText>(options);
    };
}

}  // namespace platform
