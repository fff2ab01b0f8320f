/*
 * Builds the channel table once, on first use, and answers look-ups by channel code and platform.
 * Small helpers make the rows and their slots, and buildRows puts them in an order that matters,
 * because find returns the first match. ChannelSettings is kept apart from the table: it supplies
 * the server address for a row's letter and the class name for a slot whose name is only a key.
 * current() picks the running channel's row from s_currentCode and the platform flags.
 */
#include "com/pelvan/global/ChannelTable.h"

#include <cstdlib>
#include <optional>

#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/net/NetSettings.h"

namespace com::pelvan::global {

namespace {

using M = MainConfig;
using P = ChannelPlatform;
using A = AccountKind;
using F = SlotFill;
using D = ChannelRow::Documents;

// Class names that several rows share; a name needed by a single row is written in that row.
constexpr const char* PELVAN_EXTENSION = "com.pelvan.ext.pelvan.main::PelvanExtension";
constexpr const char* TSDK = "com.tasvi.ext.tsdk::ExtEventsDispatcher";
constexpr const char* TOVR_SDK = "com.tovrSDK.ios::TovrSDKExtension";

ChannelSlot main_(const char* name) { return {&M::classMainExtension, name}; }
ChannelSlot store() { return {&M::classStoreIOS, "StoreIOS"}; }
// The last member marks the name as a key, so ChannelSettings::className looks it up in classNames
// instead of returning it as it stands.
ChannelSlot setting(platform::Value* slot, const char* key, SlotFill fill = F::Class) {
    return {slot, key, fill, true};
}

// Fields not passed here keep ChannelRow's defaults: flags off and no documents step. The row
// stores code as a view, so the text must outlive the table, as the string literals below do.
ChannelRow row(std::string_view code, P platform, char address, A account, std::vector<ChannelSlot> slots = {}) {
    ChannelRow r;
    r.code = code;
    r.platform = platform;
    r.address = address;
    r.account = account;
    r.slots = std::move(slots);
    return r;
}

// These three change the row in place and return the same reference, so they can be wrapped round
// add() and round each other.
ChannelRow& special(ChannelRow& r) { r.gameSpecial = true; return r; }
ChannelRow& tw(ChannelRow& r) { r.tw = true; return r; }
ChannelRow& appStore(ChannelRow& r) { r.applePay = true; r.pushToken = true; return r; }

std::vector<ChannelRow> buildRows() {
    std::vector<ChannelRow> rows;
    // The returned reference points into the vector, and the next add may move the rows. Finish
    // changing a row before adding another, as the blocks with hob do.
    auto add = [&](ChannelRow r) -> ChannelRow& { rows.push_back(std::move(r)); return rows.back(); };

    // ---- iOS, in the order start-up tries them ----
    add(row("wexun", P::IOS, 'A', A::OwnOnIOS));
    appStore(add(row("wexios", P::IOS, 'B', A::OwnOnIOS, {store()})));
    appStore(add(row("tvios", P::IOS, 'C', A::OwnOnIOS,
                     {store(), setting(&M::classTalkClass, "talk"), setting(&M::classInmobileClass, "inmobile")})));
    appStore(special(add(row("tvjs", P::IOS, 'D', A::OwnOnIOS, {store()}))));
    add(row("tv91ios", P::IOS, 'E', A::Sdk, {main_("com.nd.complatform::NdComPlatform")}));
    add(row("tvky", P::IOS, 'E', A::Sdk));
    add(row("tvpp", P::IOS, 'E', A::SdkOnIOS, {main_("PPExt")}));
    special(add(row("tvjsun", P::IOS, 'D', A::OwnOnIOS)));
    special(add(row("tvun", P::IOS, 'C', A::OwnOnIOS)));
    add(row("pzios", P::IOS, 'F', A::Sdk, {main_(TOVR_SDK), setting(&M::classIOS_pz_event, "pzEvent")}));
    {
        // The main slot stands ahead of the ObjectOfMain slot because that object is made from the
        // main class already looked up. The tvdx row keeps the same order.
        ChannelRow& hob = tw(add(row("hobios", P::IOS, 'G', A::Sdk,
                                     {main_("TovrSDKKit::TovrExContext"), setting(&M::classIOS_tw_event, "twEvent"),
                                      setting(&M::classIOS_tw_ios_ad, "twIosAd"),
                                      {&M::classIOS_tw_obj, "", F::ObjectOfMain}})));
        hob.pushToken = true;
        hob.publisherServers = true;
    }
    add(row("vqmios", P::IOS, 'H', A::Sdk, {main_(TOVR_SDK), setting(&M::classIOS_vqm_evt, "vqmEvent")}));
    appStore(add(row("ios1006", P::IOS, 'I', A::OwnOnIOS, {store()})));

    // ---- Android, in the order start-up tries them ----
    add(row("qihoo", P::Android, 'J', A::Sdk, {main_("com.pelvan.ext.qh360.main::MainExtension")}));
    add(row("tvjf", P::Android, 'E', A::Sdk, {main_("com.tasvi.gfan.ext.android::GFanExtForAndroid")}));
    add(row("wexad", P::Android, 'A', A::Config, {main_(PELVAN_EXTENSION)}));
    add(row("bralad", P::Android, 'E', A::Own, {main_(PELVAN_EXTENSION)}));
    add(row("tvafw", P::Android, 'E', A::Own, {main_(PELVAN_EXTENSION)}));
    add(row("tvdx", P::Android, 'E', A::Own,
            {main_("com.tasvi.ext.egamepay::ExtEventsDispatcher"), {&M::class_dianxin_event, "", F::ObjectOfMain}}));
    add(row("dwno1", P::Android, 'E', A::Own, {main_(PELVAN_EXTENSION)}));
    add(row("kftx", P::Android, 'E', A::Own, {main_(PELVAN_EXTENSION)}));
    add(row("tv91", P::Android, 'K', A::Sdk, {main_("com.nd.ext::NdCommplatform")}));
    add(row("tvuc", P::Android, 'K', A::Sdk, {main_("com.pelvan.extensions::UCFun")}));
    add(row("tvwdj", P::Android, 'K', A::Sdk, {main_("com.tasvi.wdj.ext.lib::ExtEventsDispatcher")}));
    add(row("tvdk", P::Android, 'K', A::Sdk, {main_("com.dklib::ExtDispatcher")}));
    add(row("tvxm", P::Android, 'E', A::Sdk, {main_("com.xiaomi.ext::XiaomiExtension")}));
    add(row("tvaz", P::Android, 'E', A::Sdk, {main_("com.tasvi.az::ExtDispatcher")}));
    add(row("tv37w", P::Android, 'E', A::Sdk, {main_("com.uuzu.ext::AndroidFgwan")}));
    add(row("tvbd", P::Android, 'E', A::Sdk, {main_("com.tasvi.bfb::ExtDispatcher")}));
    special(add(row("tvjsad", P::Android, 'D', A::Own, {main_(PELVAN_EXTENSION)})));
    add(row("tvad", P::Android, 'C', A::Own, {main_(PELVAN_EXTENSION)}));
    add(row("tvndw", P::Android, 'E', A::OwnOnIOS, {main_(PELVAN_EXTENSION)}));
    for (const char* code : {"tvppw", "7k7k", "bfyy", "anfeng", "kugou"}) add(row(code, P::Android, 'E', A::Sdk, {main_(TSDK)}));
    {
        ChannelRow& hob = tw(add(row("hobad", P::Android, 'G', A::Sdk,
                                     {main_("com.tovrask.extlibzav::TovraskAsContext"),
                                      setting(&M::classIOS_tw_event, "twEvent")})));
        hob.documents = D::Before;
        hob.publisherServers = true;
    }
    // tw() returns the row itself, so documents is set on the stored row and not on a copy.
    tw(add(row("vqmad", P::Android, 'H', A::Sdk,
               {main_("com.tovr::TovrPlatform"), setting(&M::classGoogleObbEx, "googleObb"),
                setting(&M::classGoogleObbEvent, "googleObbEvent")})))
        .documents = D::After;
    // These two slots are shared by the three qv rows below that have slots. The main extension is
    // filled here with an object, where main_ fills it with the class.
    const ChannelSlot qvMain = setting(&M::classMainExtension, "qvPlatform", F::Object);
    const ChannelSlot adbrix = setting(&M::classADbrix, "adbrix", F::Object);
    tw(add(row("qvkt", P::Android, 'L', A::Sdk, {qvMain, setting(&M::classQV_kt, "qvKt", F::Object), adbrix})));
    tw(add(row("qvtstore", P::Android, 'L', A::Sdk,
               {qvMain, setting(&M::classQV_tstore, "qvTstore", F::ObjectDoInit), adbrix})));
    tw(add(row("qvnaver", P::Android, 'L', A::Sdk, {qvMain, setting(&M::classQV_naver, "qvNaver", F::Object), adbrix})));
    tw(add(row("qvgoogle", P::Android, 'L', A::Sdk)));

    // ---- Codes without a start-up entry ----
    add(row("local", P::None, 0, A::Own));
    add(row("qq", P::None, 0, A::Config));
    add(row("sina", P::None, 0, A::Config));
    for (const char* code : {"gameBaby", "sougou1", "sougou2", "sougou3"}) add(row(code, P::None, 0, A::Sdk));
    return rows;
}

// Empty until current() or configure() fills it. Being a function-local static, it is ready even
// if first used during the start of another source file.
std::optional<ChannelSettings>& configured() {
    static std::optional<ChannelSettings> settings;
    return settings;
}

}  // namespace

ChannelSettings ChannelSettings::defaults() {
    ChannelSettings settings;
    // Reads one variable for each letter from A to L. A variable that is set but empty is skipped,
    // just like one that is not set.
    for (char letter = 'A'; letter <= 'L'; ++letter) {
        const std::string key = std::string("ZAV_SERVER_ADDRESS_") + letter;
        if (const char* value = std::getenv(key.c_str()); value && *value) settings.addresses[std::string(1, letter)] = value;
    }
    return settings;
}

// The defaults are read on the first call only, so a later change to the environment has no effect
// until a reset. The reference points into the stored settings and must not be kept past
// resetForTests().
const ChannelSettings& ChannelSettings::current() {
    if (!configured()) configured() = defaults();
    return *configured();
}

// Replaces the settings as a whole and merges nothing: addresses read from the environment are
// lost unless the caller starts from defaults().
void ChannelSettings::configure(ChannelSettings settings) { configured() = std::move(settings); }

void ChannelSettings::resetForTests() { configured().reset(); }

std::string ChannelSettings::address(char letter) const {
    // An entry with empty text counts as unset, so for C it still falls through to the configured
    // server.
    if (auto it = addresses.find(std::string(1, letter)); it != addresses.end() && !it->second.empty()) return it->second;
    if (letter == 'C') return platform::net::NetSettings::current().serverAddress;
    return {};
}

std::string ChannelSettings::className(const ChannelSlot& slot) const {
    if (!slot.setting) return slot.name;
    auto it = classNames.find(slot.name);
    return it == classNames.end() ? std::string() : it->second;
}

// The table never changes once built, so row pointers from find() and current() stay valid while
// the program runs.
const std::vector<ChannelRow>& ChannelTable::rows() {
    static const std::vector<ChannelRow> table = buildRows();
    return table;
}

const ChannelRow* ChannelTable::find(std::string_view code, ChannelPlatform platform) {
    for (const ChannelRow& r : rows()) {
        // A platform of None matches any row, but a row marked None does not match a search for a
        // phone platform: find("local", IOS) gives null.
        if (r.code == code && (platform == P::None || r.platform == platform)) return &r;
    }
    return nullptr;
}

// With "local" on iOS the first search fails and the second, on any platform, finds the row. If
// both flags were set, iOS would win.
const ChannelRow* ChannelTable::current() {
    const std::string& code = s_currentCode;
    const P platform = GlobalStaticConst::s_isIOS ? P::IOS : GlobalStaticConst::s_isAndroid ? P::Android : P::None;
    if (platform != P::None) {
        if (const ChannelRow* own = find(code, platform)) return own;
    }
    return find(code, P::None);
}

bool ChannelTable::onLinux() { return !GlobalStaticConst::s_isIOS && !GlobalStaticConst::s_isAndroid; }

// On Android this is false even for "tvun"; the exception holds only when neither phone flag is
// set.
bool ChannelTable::iosBranch(std::string_view code) {
    return GlobalStaticConst::s_isIOS || (onLinux() && code == "tvun");
}

}  // namespace com::pelvan::global
