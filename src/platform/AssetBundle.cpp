/*
 * Keeps bundles in one process-wide map by qualified name, which shares ownership of them until
 * they are replaced or the map is cleared.
 */
#include "platform/AssetBundle.h"

#include <map>

namespace platform {

namespace {
// Built on first use, so a bundle can be registered during static initialisation.
std::map<std::string, std::shared_ptr<AssetBundle>>& bundles() {
    static std::map<std::string, std::shared_ptr<AssetBundle>> map;
    return map;
}
}  // namespace

AssetBundle::AssetBundle(std::string name, std::vector<Member> members)
    : mName(std::move(name)), mMembers(std::move(members)) {}

AssetBundle::~AssetBundle() = default;

// Two passes keep the declaration order within each group; the result is a copy.
std::vector<AssetBundle::Member> AssetBundle::classMembers() const {
    std::vector<Member> out;
    for (const auto& m : mMembers)
        if (m.constant) out.push_back(m);
    for (const auto& m : mMembers)
        if (!m.constant) out.push_back(m);
    return out;
}

// Null is ignored, and a second bundle of the same name replaces the first.
void AssetBundle::registerBundle(std::shared_ptr<AssetBundle> bundle) {
    if (bundle) bundles()[bundle->name()] = std::move(bundle);
}

std::shared_ptr<AssetBundle> AssetBundle::getBundle(const std::string& name) {
    auto it = bundles().find(name);
    return it == bundles().end() ? nullptr : it->second;
}

void AssetBundle::resetForTests() { bundles().clear(); }

}  // namespace platform
