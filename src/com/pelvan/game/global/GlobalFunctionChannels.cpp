// Which account system, gift-code entry and server-id form the running channel uses, the server
// area icons and the underlined help link.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Rectangle.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// Channels with the game's own accounts on every platform.
constexpr std::array<std::string_view, 8> OWN_ACCOUNTS = {"local", "tvjsad", "tvad", "bralad",
                                                          "dwno1", "tvafw", "kftx", "tvdx"};
// Channels with the game's own accounts on iOS only.
constexpr std::array<std::string_view, 8> OWN_ACCOUNTS_IOS = {"wexun", "tvjsun", "tvios", "tvjs",
                                                              "tvun", "wexios", "ios1006", "tvndw"};
// Channels that always sign in with their own accounts.
constexpr std::array<std::string_view, 30> CHANNEL_ACCOUNTS = {
    "qihoo",   "tvky",   "tv91",    "tv91ios", "tvuc",     "tvwdj",   "tvxm",     "tvaz",
    "tv37w",   "tvbd",   "pzios",   "hobios",  "hobad",    "tvjf",    "qvkt",     "qvtstore",
    "qvnaver", "qvgoogle", "tvppw", "vqmios",  "vqmad",    "7k7k",    "bfyy",     "anfeng",
    "gameBaby", "kugou", "sougou1", "sougou2", "sougou3",  "tvdk"};
// Channels that sign in with their own accounts on iOS only.
constexpr std::array<std::string_view, 1> CHANNEL_ACCOUNTS_IOS = {"tvpp"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& channels, std::string_view channel) {
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

// The channels whose server comes from the channel's sign-in.
bool serverFromChannel() {
    const std::string& channel = GlobalLocalStore::s_pf_type_curr;
    return channel == "hobios" || channel == "hobad";
}

bool switchOn(const Value& value) { return !value.isNullish() && !platform::LooseEquals(value, Value(0)); }

}  // namespace

bool GlobalFunction::check_pf_usePelvanService() { return !serverFromChannel(); }

Value GlobalFunction::get_pf_selfServierID(const std::string& _pfSID) {
    if (_pfSID.empty()) return Value("");
    if (!serverFromChannel()) return Value(_pfSID);
    static constexpr std::string_view SEPARATOR = "zav";
    const std::size_t first = _pfSID.find(SEPARATOR);
    if (first == std::string::npos) return Value::null();
    const std::size_t start = first + SEPARATOR.size();
    const std::size_t next = _pfSID.find(SEPARATOR, start);
    return Value(_pfSID.substr(start, next == std::string::npos ? std::string::npos : next - start));
}

bool GlobalFunction::check_usePelvanID() {
    const std::string& channel = GlobalLocalStore::s_pf_type_curr;
    const bool ios = com::pelvan::global::GlobalStaticConst::s_isIOS;
    const bool own = switchOn(GlobalData::s_mConfig_client["self_login"]) || listed(OWN_ACCOUNTS, channel) ||
                     (ios && listed(OWN_ACCOUNTS_IOS, channel));
    const bool other = listed(CHANNEL_ACCOUNTS, channel) || (ios && listed(CHANNEL_ACCOUNTS_IOS, channel));
    return own && !other;
}

bool GlobalFunction::check_awardCode() { return switchOn(GlobalData::s_mConfig_client["award_code"]); }

bool GlobalFunction::check_loginUidIsStatic() {
    return utils::Utf16View(GlobalLocalStore::s_pf_token_curr).length() >= 32;
}

std::string GlobalFunction::getServiceIconUIname(int _bigArea) {
    if (_bigArea == 999) return "UI_service_icon_0003";
    return "UI_service_icon_000" + std::to_string(static_cast<long long>(_bigArea) - 1);
}

GlobalFunction::HelpLink GlobalFunction::get_HelpLink(const std::string& value) {
    auto link = std::make_shared<engine::display::Sprite>();
    auto label = std::make_shared<ui::element::ZAV_TextField>(value, 140, 30, true);
    label->setFontColor(0xFFFFFF);
    label->setFontSize(18);
    label->setTouchable(true);
    const double measured = label->textBounds().width;
    int underline = static_cast<int>(measured);
    if (underline == 0) underline = 1;
    auto line = std::make_shared<engine::display::Quad>(underline, 2, 0xFFFFFF, true);
    line->setX(3);
    line->setY(label->height() - 5);
    link->addChild(line);
    link->addChild(label);
    return {link, measured};
}

}  // namespace com::pelvan::game::global
