#pragma once
// Everything the game keeps on the device: the named keys of the device store with their typed
// readers and writers, the login identity built from the stored channel, the channel codes, and the
// in-memory channel session values that the start-up, the channel bridge, payment and the login
// screens share. Static only.
//
// Readers of string keys return "" when nothing is stored, readers of object keys return null.
// The own account's key and credential, session ids and the device id are secrets: they are sealed
// like every stored value and must never be logged or shown.

#include <string>

#include "com/pelvan/global/ChannelTable.h"
#include "platform/Value.h"

namespace com::pelvan::game::global {

class GlobalLocalStore {
public:
    // ---- Keys of the device store (kind in brackets) ----
    static constexpr const char* LOCAL_KEY_DATA = "$_key_pelvan_qzav_$_user_data_$";             // object, + uid "_" server
    static constexpr const char* LOCAL_KEY_MUSIC = "$_key_pelvan_qzav_$_music_$";                // object
    static constexpr const char* LOCAL_KEY_ICON_STYLE = "$_key_pelvan_qzav_$_Icon_style_$";      // object
    static constexpr const char* LOCAL_KEY_HELP_TIPS = "$_key_pelvan_qzav_$_help_tips_$";        // object
    static constexpr const char* LOCAL_KEY_RADIO = "$_key_pelvan_qzav_$_radio_$";                // object
    static constexpr const char* LOCAL_KEY_SERVICE = "$_key_pelvan_qzav_$_serviceId_$";          // string
    static constexpr const char* LOCAL_KEY_SERVICE_OBJ = "$_key_pelvan_qzav_$_serviceId_obj_$";  // object
    static constexpr const char* LOCAL_KEY_GUIDE_NEW = "$_key_pelvan_qzav_$_guide_new_$";        // object, + suffix
    static constexpr const char* ID_MAC = "$_key_pelvan_qzav_$_macId";                           // string
    static constexpr const char* ID_PF = "$_key_pelvan_qzav_$_PF";                               // string
    static constexpr const char* ID_BUNDLING = "$_key_pelvan_qzav_$_bundlingId";                 // string
    static constexpr const char* ID_LAST_USER_GAME_ID = "$_key_pelvan_qzav_$_last_user_gameId";  // string
    static constexpr const char* ID_PF_ID = "$_key_pelvan_qzav_$_pfId";                          // string
    static constexpr const char* ID_PF_SESSIONID = "$_key_pelvan_qzav_$_pfSessionid";            // string
    static constexpr const char* ID_VERSION_CFG = "$_key_pelvan_qzav_$_version_cfg";             // string
    static constexpr const char* ID_VERSION_APP = "$_key_pelvan_qzav_$_version_app";             // string
    static constexpr const char* ID_VERSION_CONFIG_OBJ = "$_key_pelvan_qzav_$_version_config_obj";  // object
    static constexpr const char* LOCAL_KEY_PELVAN_UID = "$_key_pelvan_qzav_$_pelvan_uid";        // string
    static constexpr const char* LOCAL_KEY_PELVAN_PW = "$_key_pelvan_qzav_$_pelvan_pw";          // string
    static constexpr const char* LOCAL_KEY_LANGUAGE = "$_key_pelvan_qzav_Language";              // string
    static constexpr const char* LOCAL_KEY_IOS_COMMENT = "$_key_pelvan_qzav_IOSComment";         // string
    static constexpr const char* LOCAL_LOADING_INFO = "$_key_pelvan_qzav_loading_info";          // string
    static constexpr const char* LOCAL_SESSIONID = "$_key_pelvan_qzav_sessionid";                // string
    static constexpr const char* LOCAL_5Star_Avatar_First = "local_5star_avatar_first";          // string
    static constexpr const char* LOCAL_6Star_Avatar_First = "local_6star_avatar_first";          // string

    // ---- Channel codes ----
    static constexpr const char* PF_TYPE_LOCAL = "local";
    static constexpr const char* PF_TYPE_tvIOS = "tvios";
    static constexpr const char* PF_TYPE_91 = "tv91";
    static constexpr const char* PF_TYPE_91ios = "tv91ios";
    static constexpr const char* PF_TYPE_UC = "tvuc";
    static constexpr const char* PF_TYPE_WDJ = "tvwdj";
    static constexpr const char* PF_TYPE_DK = "tvdk";
    static constexpr const char* PF_TYPE_KY = "tvky";
    static constexpr const char* PF_TYPE_qihoo360 = "qihoo";
    static constexpr const char* PF_TYPE_wexad = "wexad";
    static constexpr const char* PF_TYPE_wexunlock = "wexun";
    static constexpr const char* PF_TYPE_wexios = "wexios";
    static constexpr const char* PF_TYPE_qq = "qq";
    static constexpr const char* PF_TYPE_sina = "sina";
    static constexpr const char* PF_TYPE_XM = "tvxm";
    static constexpr const char* PF_TYPE_ANZHI = "tvaz";
    static constexpr const char* PF_TYPE_BFB = "tvbd";
    static constexpr const char* PF_TYPE_PPIOS = "tvpp";
    static constexpr const char* PF_TYPE_TVJSAD = "tvjsad";
    static constexpr const char* PF_TYPE_jsios = "tvjsun";
    static constexpr const char* PF_TYPE_review_tvjs = "tvjs";
    static constexpr const char* PF_TYPE_tvun = "tvun";
    static constexpr const char* PF_TYPE_tvad = "tvad";
    static constexpr const char* PF_TYPE_bralad = "bralad";
    static constexpr const char* PF_TYPE_pzios = "pzios";
    static constexpr const char* PF_TYPE_tvafw = "tvafw";
    static constexpr const char* PF_TYPE_dianxin = "tvdx";
    static constexpr const char* PF_TYPE_tv37w = "tv37w";
    static constexpr const char* PF_TYPE_tvndw = "tvndw";
    static constexpr const char* PF_TYPE_tvppw = "tvppw";
    static constexpr const char* PF_TYPE_JF = "tvjf";
    static constexpr const char* PF_TYPE_QV_KT = "qvkt";
    static constexpr const char* PF_TYPE_QV_TSTORE = "qvtstore";
    static constexpr const char* PF_TYPE_QV_NAVER = "qvnaver";
    static constexpr const char* PF_TYPE_QV_GOOGLE = "qvgoogle";
    static constexpr const char* PF_TYPE_VQM_IOS = "vqmios";
    static constexpr const char* PF_TYPE_VQM_ANDROID = "vqmad";
    static constexpr const char* PF_TYPE_tv7k7k = "7k7k";
    static constexpr const char* PF_TYPE_tvbfyy = "bfyy";
    static constexpr const char* PF_TYPE_tvAnfeng = "anfeng";
    static constexpr const char* PF_TYPE_tvGameBaby = "gameBaby";
    static constexpr const char* PF_TYPE_tvKuGou = "kugou";
    static constexpr const char* PF_TYPE_tvSouGou1 = "sougou1";
    static constexpr const char* PF_TYPE_tvSouGou2 = "sougou2";
    static constexpr const char* PF_TYPE_tvSouGou3 = "sougou3";
    static constexpr const char* PF_TYPE_ios1006 = "ios1006";
    static constexpr const char* PF_TYPE_twios = "hobios";
    static constexpr const char* PF_TYPE_twad = "hobad";
    static constexpr const char* PF_TYPE_kftx = "kftx";
    static constexpr const char* PF_TYPE_dwno1 = "dwno1";

    // Separator of the channel and payment SDK answers.
    static constexpr const char* PF_SDK_RETURN_TAG = "::";

    // ---- Channel session values: memory only, never stored ----
    // The running channel's code, kept by the channel table (the channel predicates read it there).
    static inline std::string& s_pf_type_curr = ::com::pelvan::global::ChannelTable::s_currentCode;
    static inline std::string s_pf_code_curr;
    static inline std::string s_pf_token_curr;     // secret: channel token or the own account's key
    static inline std::string s_pf_uid_curr;       // secret for the own account: its credential
    static inline std::string s_pf_sign;
    static inline std::string s_pf_timestamp;
    static inline std::string s_pf_userid;
    static inline platform::Value s_pf_userObj = nullptr;
    static inline platform::Value s_pf_serverObj = nullptr;
    static inline std::string s_pf_serverid;
    static inline std::string s_pf_sessionId_pay;  // secret
    static double s_pf_token_timer_curr;           // not set: NaN
    static inline std::string s_pf_refresh_token_curr;
    static inline platform::Value s_login_SendData = nullptr;
    static inline std::string s_login_reCode;
    static inline std::string s_login_reMessage;

    // ---- Plain accessors ----
    static platform::Value getCurrUserData(const std::string& _uid);
    static void setCurrUserData(const std::string& _uid, const platform::Value& _data);
    static platform::Value getCurrMusic();
    static void setCurrMusic(const platform::Value& _data);
    static platform::Value getIconStyle();
    static void setIconStyle(const platform::Value& _data);
    static platform::Value getHelpTips();
    static void setHelpTips(const platform::Value& _data);
    static platform::Value getRadio();
    static void setRadio(const platform::Value& _data);
    static std::string getServiceId();
    static void setServiceId(const std::string& _id);
    static platform::Value getServiceIdObj();
    static void setServiceIdObj(const platform::Value& _data);
    static platform::Value getCurrUserGuide(const std::string& _uid);
    static void setCurrUserGuide(const std::string& _uid, const platform::Value& _data);
    static std::string getPF();
    static void setPF(const std::string& _pf);
    static std::string getBUNDLING();
    static std::string getLastUserGameId();
    static void setLastUserGameId(const std::string& _id);
    static std::string getPFID();
    static void setPFID(const std::string& _pfId);
    static std::string getPFSESSIONID();
    static void setPFSESSIONID(const std::string& _pfSessionid);
    static std::string getVersion_cfg();
    static void setVersion_cfg(const std::string& _cfg);
    static std::string getVersion();
    static void setVersion(const std::string& _version);
    static platform::Value getConfig_obj();
    static void setConfig_obj(const platform::Value& _data);
    static std::string getPelvanUID();
    static void setPelvanUID(const std::string& _str);
    static std::string getPelvanPW();
    static void setPelvanPW(const std::string& _str);
    static std::string getGameLanguage();
    static void setGameLanguage(const std::string& _str);
    static std::string getIOSComment();
    static void setIOSComment(const std::string& _str);
    static std::string getSessionId();
    static void setSessionId(const std::string& id);
    static std::string get5StarAvatarFirst();
    static void set5StarAvatarFirst(const std::string& str);
    static std::string get6StarAvatarFirst();
    static void set6StarAvatarFirst(const std::string& str);

    // ---- Accessors with rules ----
    // The stored device id, or "" when it is shorter than 7 characters.
    static std::string getMACID();
    // Writes only while getMACID() is "": a device id once stored is never replaced.
    static void setMACID(const std::string& _macId);
    // Write-once like setMACID, testing getBUNDLING().
    static void setBUNDLING(const std::string& _bundlingId);
    // The stored index of the next loading tip; "" or any text that is no number gives 0.
    static int getLoadingInfo();
    static void setLoadingInfo(int _index);

    // The login identity {local_session_key, session_key, pf, sessionid}. With no channel stored (or
    // "local") it is the guest identity: _macId as local_session_key and "local" stored as the
    // channel. The caller passes the install id (LocalStore::installId()), never a hardware id.
    static platform::Value getSendObj(const std::string& _macId);
    // Stores a channel identity and returns it as a login identity.
    static platform::Value bingding(const std::string& _pfID, const std::string& _pfSID, const std::string& _pf);

    // Puts the channel session values back to their initial values.
    static void resetForTests();
};

}  // namespace com::pelvan::game::global
