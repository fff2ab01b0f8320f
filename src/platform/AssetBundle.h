#pragma once
// A class with static members that are classes of embedded assets: what the loading queue walks when
// it is handed such a class. Its members are listed as the type description lists them: the
// constants first, then the variables, each group in declaration order. Bundles travel in Values as
// Refs and can be registered by their qualified name, so code can look one up by name.

#include <memory>
#include <string>
#include <vector>

#include "platform/AssetClass.h"
#include "platform/Value.h"

namespace platform {

class AssetBundle : public Object {
public:
    struct Member {
        std::string name;
        std::shared_ptr<AssetClass> value;
        bool constant = true;
    };

    AssetBundle(std::string name, std::vector<Member> members);
    ~AssetBundle() override;

    // The qualified name, such as "assets::EmbeddedAssets".
    const std::string& name() const noexcept { return mName; }
    std::string qualifiedTypeName() const override { return mName; }
    // Constants first, then variables, each in declaration order.
    std::vector<Member> classMembers() const;

    // ---- the registry of bundles by qualified name ----
    static void registerBundle(std::shared_ptr<AssetBundle> bundle);
    static std::shared_ptr<AssetBundle> getBundle(const std::string& name);
    static void resetForTests();

private:
    std::string mName;
    std::vector<Member> mMembers;
};

}  // namespace platform
