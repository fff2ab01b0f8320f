// Which account system, gift-code entry and server-id form the running channel uses, the server
// area icons and the underlined help link.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Rectangle.h"

#include <string>

namespace com::pelvan::game::global {

using platform::Value;

namespace {

using com::pelvan::global::AccountKind;
using com::pelvan::global::ChannelTable;

// The channels whose server comes from the channel's sign-in.
bool serverFromChannel() {
    // A channel without a row in the table counts as false, so callers treat it as using the
    // game's own servers.
    const auto* row = ChannelTable::current();
    return row && row->publisherServers;
}

// A missing setting is off, and so is whatever compares loosely equal to 0, not just the number
// itself.
bool switchOn(const Value& value) { return !value.isNullish() && !platform::LooseEquals(value, Value(0)); }

}  // namespace

bool GlobalFunction::check_pf_usePelvanService() { return !serverFromChannel(); }

// The id is the part between the first and second "zav". For "1zav23zav4" first is 1, start is 4
// and next is 6, so two characters are taken: "23". Without a second separator the rest of the
// string is used. Callers must tell two results apart: an empty input gives an empty string, an
// input without a separator gives null. Channels that use the game's own servers get the input
// back unchanged.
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
    const auto* row = ChannelTable::current();
    const AccountKind kind = row ? row->account : AccountKind::Config;
    // The iOS-only groups take their iOS branch on iOS and, for "tvun", in the Linux build.
    const bool iosBranch = ChannelTable::iosBranch(channel);
    // The SDK kinds are refused before the configuration is looked at, so "self_login" cannot turn
    // the own account on for them. Kinds that no branch settles, such as OwnOnIOS outside the iOS
    // branch or a channel without a row, depend on that switch alone.
    if (kind == AccountKind::Sdk || (kind == AccountKind::SdkOnIOS && iosBranch)) return false;
    return kind == AccountKind::Own || (kind == AccountKind::OwnOnIOS && iosBranch) ||
           switchOn(GlobalData::s_mConfig_client["self_login"]);
}

bool GlobalFunction::check_isApplePay() {
    const auto* row = ChannelTable::current();
    return row && row->applePay;
}

bool GlobalFunction::check_isHadTOKEN() {
    const auto* row = ChannelTable::current();
    return row && row->pushToken;
}

bool GlobalFunction::check_awardCode() { return switchOn(GlobalData::s_mConfig_client["award_code"]); }

bool GlobalFunction::check_loginUidIsStatic() {
    // The length is counted in UTF-16 units, not bytes: 31 units give false, 32 give true.
    return utils::Utf16View(GlobalLocalStore::s_pf_token_curr).length() >= 32;
}

// Icons are numbered from zero, so area 1 gives "UI_service_icon_0000". Area 999 is a special case
// that shares the icon of area 4. The zeros are a fixed prefix, not padding: area 11 gives
// "UI_service_icon_00010".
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
    // The width is measured after the font size is set, since the size changes the result. The
    // caller gets this unrounded value along with the sprite, while the line is cut to whole
    // units: 57.8 draws 57.
    const double measured = label->textBounds().width;
    int underline = static_cast<int>(measured);
    // Empty or very narrow text truncates to 0, and the line is then given a width of 1 so the
    // quad is not built with no width.
    if (underline == 0) underline = 1;
    auto line = std::make_shared<engine::display::Quad>(underline, 2, 0xFFFFFF, true);
    line->setX(3);
    line->setY(label->height() - 5);
    link->addChild(line);
    link->addChild(label);
    return {link, measured};
}

}  // namespace com::pelvan::game::global
