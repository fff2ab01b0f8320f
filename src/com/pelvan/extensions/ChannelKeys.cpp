/*
 * Loads the channel's settings on first use and keeps them for the process. current fills one
 * shared slot through readFile, unless configure has filled it before; a failed read fills it with
 * the defaults, so the file is not tried again until resetForTests empties the slot.
 */
#include "com/pelvan/extensions/ChannelKeys.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Json.h"

namespace com::pelvan::extensions {

namespace {

// An empty optional means "not read yet", which differs from settings that were read and hold no
// keys.
std::optional<ChannelKeys>& configured() {
    static std::optional<ChannelKeys> keys;
    return keys;
}

// Missing, zero, negative, NaN and infinite values give the fallback: -5 keeps 30000 for
// startTimeoutMs, while 45000 replaces it.
double positiveOr(const platform::Value& value, double fallback) {
    if (value.isNullish()) return fallback;
    const double ms = value.toNumber();
    return std::isfinite(ms) && ms > 0 ? ms : fallback;
}

}  // namespace

std::string ChannelKeys::key(const std::string& name) const {
    const auto it = keys.find(name);
    return it == keys.end() ? std::string() : it->second;
}

bool ChannelKeys::readFile(const std::string& path, ChannelKeys& out) {
    std::ifstream in(path, std::ios::binary);
    // A missing file returns without a message, since the caller knows whether the file was
    // required.
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    platform::Value root;
    try {
        root = platform::Json::parse(bytes.str());
    } catch (const std::exception&) {
        // The parser's message may quote the file: only the file is named.
        std::fprintf(stderr, "zav: channel settings %s are not JSON; ignored\n", path.c_str());
        return false;
    }
    if (!root.isObject()) {
        std::fprintf(stderr, "zav: channel settings %s are not an object; ignored\n", path.c_str());
        return false;
    }
    ChannelKeys keys;
    const platform::Value& values = root["keys"];
    if (values.isObject()) {
        // A null member is skipped, so key() answers "" for it and not the word "null".
        for (const auto& [name, value] : values.object()->members())
            if (!value.isNullish()) keys.keys[name.str()] = platform::ToString(value);
    }
    keys.startTimeoutMs = positiveOr(root["startTimeoutMs"], keys.startTimeoutMs);
    keys.downloadStallMs = positiveOr(root["downloadStallMs"], keys.downloadStallMs);
    const platform::Value& codes = root["downloadFailureCodes"];
    for (std::size_t i = 0; i < codes.length() && codes.isArray(); ++i) keys.downloadFailureCodes.push_back(codes[i].toInt32());
    // The result is assigned after everything has been read, which is what leaves `out` untouched
    // on the earlier returns.
    out = std::move(keys);
    return true;
}

const ChannelKeys& ChannelKeys::current() {
    auto& keys = configured();
    if (keys) return *keys;
    ChannelKeys read;
    // A non-empty variable decides alone: if its file fails, the channel's own file is not tried.
    if (const char* file = std::getenv("ZAV_CHANNEL_KEYS"); file && *file) {
        if (!readFile(file, read)) std::fprintf(stderr, "zav: channel settings %s cannot be read; none used\n", file);
    } else {
        // The result is ignored because this file is optional; `read` then keeps its defaults.
        readFile(global::MainConfig::applicationDir() + "/channel/" + global::ChannelTable::s_currentCode + ".json",
                 read);
    }
    keys = std::move(read);
    return *keys;
}

void ChannelKeys::configure(ChannelKeys keys) { configured() = std::move(keys); }

void ChannelKeys::resetForTests() { configured().reset(); }

}  // namespace com::pelvan::extensions
