/*
 * Looks a document up by name among the bundle's class members and copies its bytes out, so the
 * caller's string does not depend on the created object.
 */
#include "com/pelvan/game/manager/EmbeddedDocuments.h"

#include "platform/AssetBundle.h"
#include "platform/AssetClass.h"
#include "platform/Value.h"
#include "platform/utils/ByteArray.h"

namespace com::pelvan::game::manager {

bool EmbeddedDocuments::find(const std::string& name, std::string& bytes) {
    for (const auto& member : bundle()->classMembers()) {
        if (member.name != name || !member.value) continue;
        const platform::Value document = member.value->newInstance();
        // A matching member without bytes ends the search as not found, leaving the output
        // untouched.
        if (!document.isBytes() || !document.bytes()) return false;
        const auto& data = *document.bytes();
        bytes.assign(reinterpret_cast<const char*>(data.data()), data.length());
        return true;
    }
    return false;
}

}  // namespace com::pelvan::game::manager
