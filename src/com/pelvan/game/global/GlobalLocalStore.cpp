/*
 * Reads and writes the game's named entries in the device store and builds the login identity from
 * them. Most accessors pass straight through to LocalStore, as a string or as an object, so the
 * reader and writer of a key must stay on the same form. The device id, the bundling id and the
 * loading index add a rule of their own. bingding writes the channel code, channel id and channel
 * session id, and a later getSendObj answers from those same three entries. The channel session
 * values are separate: they live in memory, and the code here only defines the token time and
 * resets them.
 */
#include "com/pelvan/game/global/GlobalLocalStore.h"

#include "com/pelvan/utils/LocalStore.h"

#include <cmath>

using com::pelvan::utils::LocalStore;
using platform::Value;

namespace com::pelvan::game::global {

// NaN stands for "no token time yet". It compares unequal to everything, itself included, so a
// test for it needs std::isnan and not ==.
double GlobalLocalStore::s_pf_token_timer_curr = NAN;

namespace {

// Length in the runtime's string units (UTF-16 code units) of a UTF-8 text.
std::size_t textLength(const std::string& s) {
    // Works on the bit patterns without decoding: continuation bytes (10xxxxxx) add nothing, so a
    // two-byte or three-byte character counts 1. A four-byte lead such as 0xF0 passes both tests
    // below and counts 2. Malformed text is not rejected, just counted by the same tests.
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;      // a lead byte or ASCII starts a character
        if ((c & 0xF8) == 0xF0) ++n;      // four-byte sequences are surrogate pairs
    }
    return n;
}

// Guest and channel logins share this shape. A part that does not apply is passed as "" and not
// left out, so the four fields are present in both.
Value loginIdentity(const std::string& localSessionKey, const std::string& sessionKey, const std::string& pf,
                    const std::string& sessionid) {
    return Value::newObject({{"local_session_key", localSessionKey},
                             {"session_key", sessionKey},
                             {"pf", pf},
                             {"sessionid", sessionid}});
}

}  // namespace

// The suffix is appended as given, so reader and writer must be handed the same one; a different
// suffix addresses a different entry.
Value GlobalLocalStore::getCurrUserData(const std::string& _uid) { return LocalStore::getItemObj(LOCAL_KEY_DATA + _uid); }
void GlobalLocalStore::setCurrUserData(const std::string& _uid, const Value& _data) {
    LocalStore::setItemObj(LOCAL_KEY_DATA + _uid, _data);
}
Value GlobalLocalStore::getCurrMusic() { return LocalStore::getItemObj(LOCAL_KEY_MUSIC); }
void GlobalLocalStore::setCurrMusic(const Value& _data) { LocalStore::setItemObj(LOCAL_KEY_MUSIC, _data); }
Value GlobalLocalStore::getIconStyle() { return LocalStore::getItemObj(LOCAL_KEY_ICON_STYLE); }
void GlobalLocalStore::setIconStyle(const Value& _data) { LocalStore::setItemObj(LOCAL_KEY_ICON_STYLE, _data); }
Value GlobalLocalStore::getHelpTips() { return LocalStore::getItemObj(LOCAL_KEY_HELP_TIPS); }
void GlobalLocalStore::setHelpTips(const Value& _data) { LocalStore::setItemObj(LOCAL_KEY_HELP_TIPS, _data); }
Value GlobalLocalStore::getRadio() { return LocalStore::getItemObj(LOCAL_KEY_RADIO); }
void GlobalLocalStore::setRadio(const Value& _data) { LocalStore::setItemObj(LOCAL_KEY_RADIO, _data); }
std::string GlobalLocalStore::getServiceId() { return LocalStore::getItemStr(LOCAL_KEY_SERVICE); }
void GlobalLocalStore::setServiceId(const std::string& _id) { LocalStore::setItemStr(LOCAL_KEY_SERVICE, _id); }
Value GlobalLocalStore::getServiceIdObj() { return LocalStore::getItemObj(LOCAL_KEY_SERVICE_OBJ); }
void GlobalLocalStore::setServiceIdObj(const Value& _data) { LocalStore::setItemObj(LOCAL_KEY_SERVICE_OBJ, _data); }
Value GlobalLocalStore::getCurrUserGuide(const std::string& _uid) {
    return LocalStore::getItemObj(LOCAL_KEY_GUIDE_NEW + _uid);
}
void GlobalLocalStore::setCurrUserGuide(const std::string& _uid, const Value& _data) {
    LocalStore::setItemObj(LOCAL_KEY_GUIDE_NEW + _uid, _data);
}
std::string GlobalLocalStore::getPF() { return LocalStore::getItemStr(ID_PF); }
void GlobalLocalStore::setPF(const std::string& _pf) { LocalStore::setItemStr(ID_PF, _pf); }
std::string GlobalLocalStore::getBUNDLING() { return LocalStore::getItemStr(ID_BUNDLING); }
std::string GlobalLocalStore::getLastUserGameId() { return LocalStore::getItemStr(ID_LAST_USER_GAME_ID); }
void GlobalLocalStore::setLastUserGameId(const std::string& _id) { LocalStore::setItemStr(ID_LAST_USER_GAME_ID, _id); }
std::string GlobalLocalStore::getPFID() { return LocalStore::getItemStr(ID_PF_ID); }
void GlobalLocalStore::setPFID(const std::string& _pfId) { LocalStore::setItemStr(ID_PF_ID, _pfId); }
std::string GlobalLocalStore::getPFSESSIONID() { return LocalStore::getItemStr(ID_PF_SESSIONID); }
void GlobalLocalStore::setPFSESSIONID(const std::string& _pfSessionid) {
    LocalStore::setItemStr(ID_PF_SESSIONID, _pfSessionid);
}
std::string GlobalLocalStore::getVersion_cfg() { return LocalStore::getItemStr(ID_VERSION_CFG); }
void GlobalLocalStore::setVersion_cfg(const std::string& _cfg) { LocalStore::setItemStr(ID_VERSION_CFG, _cfg); }
std::string GlobalLocalStore::getVersion() { return LocalStore::getItemStr(ID_VERSION_APP); }
void GlobalLocalStore::setVersion(const std::string& _version) { LocalStore::setItemStr(ID_VERSION_APP, _version); }
Value GlobalLocalStore::getConfig_obj() { return LocalStore::getItemObj(ID_VERSION_CONFIG_OBJ); }
void GlobalLocalStore::setConfig_obj(const Value& _data) { LocalStore::setItemObj(ID_VERSION_CONFIG_OBJ, _data); }
std::string GlobalLocalStore::getPelvanUID() { return LocalStore::getItemStr(LOCAL_KEY_PELVAN_UID); }
void GlobalLocalStore::setPelvanUID(const std::string& _str) { LocalStore::setItemStr(LOCAL_KEY_PELVAN_UID, _str); }
std::string GlobalLocalStore::getPelvanPW() { return LocalStore::getItemStr(LOCAL_KEY_PELVAN_PW); }
void GlobalLocalStore::setPelvanPW(const std::string& _str) { LocalStore::setItemStr(LOCAL_KEY_PELVAN_PW, _str); }
std::string GlobalLocalStore::getGameLanguage() { return LocalStore::getItemStr(LOCAL_KEY_LANGUAGE); }
void GlobalLocalStore::setGameLanguage(const std::string& _str) { LocalStore::setItemStr(LOCAL_KEY_LANGUAGE, _str); }
std::string GlobalLocalStore::getIOSComment() { return LocalStore::getItemStr(LOCAL_KEY_IOS_COMMENT); }
void GlobalLocalStore::setIOSComment(const std::string& _str) { LocalStore::setItemStr(LOCAL_KEY_IOS_COMMENT, _str); }
std::string GlobalLocalStore::getSessionId() { return LocalStore::getItemStr(LOCAL_SESSIONID); }
void GlobalLocalStore::setSessionId(const std::string& id) { LocalStore::setItemStr(LOCAL_SESSIONID, id); }
std::string GlobalLocalStore::get5StarAvatarFirst() { return LocalStore::getItemStr(LOCAL_5Star_Avatar_First); }
void GlobalLocalStore::set5StarAvatarFirst(const std::string& str) { LocalStore::setItemStr(LOCAL_5Star_Avatar_First, str); }
std::string GlobalLocalStore::get6StarAvatarFirst() { return LocalStore::getItemStr(LOCAL_6Star_Avatar_First); }
void GlobalLocalStore::set6StarAvatarFirst(const std::string& str) { LocalStore::setItemStr(LOCAL_6Star_Avatar_First, str); }

std::string GlobalLocalStore::getMACID() {
    // The limit is counted in UTF-16 units, not bytes: "abcdef" (6) reads as "", "abcdefg" (7) is
    // returned. A short id stays in the store and is only hidden from callers.
    std::string id = LocalStore::getItemStr(ID_MAC);
    return textLength(id) < 7 ? std::string() : id;
}

void GlobalLocalStore::setMACID(const std::string& _macId) {
    // Tests the filtered reader, so a stored id of 1 to 6 units still counts as absent and can be
    // replaced. The new id is not measured: a short one is written, reads back as "" and leaves
    // the entry open for the next call.
    if (getMACID().empty()) LocalStore::setItemStr(ID_MAC, _macId);
}

void GlobalLocalStore::setBUNDLING(const std::string& _bundlingId) {
    // No minimum length here, unlike the device id: a single stored character already closes the
    // entry.
    if (getBUNDLING().empty()) LocalStore::setItemStr(ID_BUNDLING, _bundlingId);
}

int GlobalLocalStore::getLoadingInfo() {
    // The index is kept as text, so each read converts it: setLoadingInfo(12) stores "12", which
    // comes back as 12.
    return platform::ToInt32(platform::StringToNumber(LocalStore::getItemStr(LOCAL_LOADING_INFO)));
}

void GlobalLocalStore::setLoadingInfo(int _index) { LocalStore::setItemStr(LOCAL_LOADING_INFO, std::to_string(_index)); }

Value GlobalLocalStore::getSendObj(const std::string& _macId) {
    const std::string pf = getPF();
    if (pf.empty()) {
        // This getter writes: the first call without a channel stores "local", and later calls
        // take the branch below with the same result.
        setPF(PF_TYPE_LOCAL);
        return loginIdentity(_macId, "", PF_TYPE_LOCAL, "");
    }
    if (pf == PF_TYPE_LOCAL) return loginIdentity(_macId, "", PF_TYPE_LOCAL, "");
    // For a real channel _macId is not used; id and session come from the stored entries and are
    // "" if nobody has stored them.
    return loginIdentity("", getPFID(), pf, getPFSESSIONID());
}

Value GlobalLocalStore::bingding(const std::string& _pfID, const std::string& _pfSID, const std::string& _pf) {
    // Three separate writes, after which the result is built from the arguments and not read back.
    // It also carries the stored device id, which getSendObj leaves "" for the same channel.
    setPFID(_pfID);
    setPFSESSIONID(_pfSID);
    setPF(_pf);
    return loginIdentity(getMACID(), _pfID, _pf, _pfSID);
}

void GlobalLocalStore::resetForTests() {
    // s_pf_type_curr is a reference to the channel table's current code, so this assignment resets
    // the channel there too. The entries in the device store are not touched by this method.
    s_pf_type_curr = "local";
    s_pf_code_curr.clear();
    s_pf_token_curr.clear();
    s_pf_uid_curr.clear();
    s_pf_sign.clear();
    s_pf_timestamp.clear();
    s_pf_userid.clear();
    s_pf_userObj = nullptr;
    s_pf_serverObj = nullptr;
    s_pf_serverid.clear();
    s_pf_sessionId_pay.clear();
    s_pf_token_timer_curr = NAN;
    s_pf_refresh_token_curr.clear();
    s_login_SendData = nullptr;
    s_login_reCode.clear();
    s_login_reMessage.clear();
}

}  // namespace com::pelvan::game::global
