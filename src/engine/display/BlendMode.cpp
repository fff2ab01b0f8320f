/*
 * Answers blend factor lookups from two process-wide tables, one for straight and one for
 * premultiplied alpha, and lets callers add or replace modes. Lookup, registration and reset all
 * reach the tables through one accessor, so a registration shows in the next lookup. Nothing here
 * locks the tables.
 */
#include "engine/display/BlendMode.h"

#include <map>

#include "platform/errors/ArgumentError.h"

namespace engine::display {

namespace {

using Table = std::map<std::string, BlendMode::Factors, std::less<>>;

// Index 0: straight alpha; index 1: premultiplied alpha.
std::array<Table, 2> builtInTables() {
    return {Table{
                {"none", {"one", "zero"}},
                {"normal", {"sourceAlpha", "oneMinusSourceAlpha"}},
                {"add", {"sourceAlpha", "destinationAlpha"}},
                {"multiply", {"destinationColor", "oneMinusSourceAlpha"}},
                {"screen", {"sourceAlpha", "one"}},
                {"erase", {"zero", "oneMinusSourceAlpha"}},
                {"below", {"oneMinusDestinationAlpha", "destinationAlpha"}},
            },
            Table{
                {"none", {"one", "zero"}},
                {"normal", {"one", "oneMinusSourceAlpha"}},
                {"add", {"one", "one"}},
                {"multiply", {"destinationColor", "oneMinusSourceAlpha"}},
                {"screen", {"one", "oneMinusSourceColor"}},
                {"erase", {"zero", "oneMinusSourceAlpha"}},
                {"below", {"oneMinusDestinationAlpha", "destinationAlpha"}},
            }};
}

// Built on the first call, so the tables are ready whichever caller comes first.
std::array<Table, 2>& sBlendFactors() {
    static std::array<Table, 2> tables = builtInTables();
    return tables;
}

}  // namespace

const BlendMode::Factors& BlendMode::getBlendFactors(std::string_view mode, bool premultipliedAlpha) {
    const Table& table = sBlendFactors()[premultipliedAlpha ? 1 : 0];
    // The table's transparent comparison lets find take the string_view without building a string.
    auto it = table.find(mode);
    if (it == table.end()) throw platform::errors::ArgumentError("Invalid blend mode");
    return it->second;
}

void BlendMode::register_(std::string_view name, std::string_view sourceFactor, std::string_view destFactor,
                          bool premultipliedAlpha) {
    // On fresh tables, registering "glow" as premultiplied fills both tables. Registering it again
    // as straight then replaces only the straight pair.
    auto& tables = sBlendFactors();
    Factors factors{std::string(sourceFactor), std::string(destFactor)};
    Table& own = tables[premultipliedAlpha ? 1 : 0];
    auto it = own.find(name);
    if (it != own.end()) it->second = factors;
    else own.emplace(std::string(name), factors);
    Table& other = tables[premultipliedAlpha ? 0 : 1];
    // The factors can be moved here because the first table already has its own copy.
    if (other.find(name) == other.end()) other.emplace(std::string(name), std::move(factors));
}

// Replaces whole maps, so references obtained earlier from getBlendFactors no longer hold.
void BlendMode::resetForTests() { sBlendFactors() = builtInTables(); }

}  // namespace engine::display
