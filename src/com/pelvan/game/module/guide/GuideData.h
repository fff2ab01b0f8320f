#pragma once
// The tutorial's canned records. Static only.
//
// They come from the "battle_guide" entry of the server's "guide" table
// (GlobalData::s_mConfig_guide_new), each read through Tools::formateGuideObj (texts by id, dates
// by the date maker) into a cache on first use; clear (at logout) empties the caches. While the
// forced tutorial runs, the request dispatcher answers a command on the device with answerOnDevice
// when it gives a value (GuideMaster::install puts it in front of the server).

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::guide {

class GuideData {
public:
    GuideData() = delete;

    // Hero definition ids of the tutorial opponent for a physical and for a magic first hero (set
    // by ConfigManager::init from the embedded start-up document).
    static inline std::string MONSTER_PHYSICAL;
    static inline std::string MONSTER_MAGIC;

    // A fresh copy of the canned reply data for the command, or no value (undefined) when the
    // tutorial has none for it (the command then goes to the server). While "A" runs, the record
    // changes the client sends optimistically ("user.fix_team", "user.equip_dress") are answered
    // with empty data: they carry the tutorial record's keys, which the server does not hold.
    static platform::Value getReData(const std::string& _method);
    // The canned data of the command while the forced tutorial runs (its own commands,
    // "sys.get_config" and "user.do_guide", always go to the server), else no value.
    static platform::Value answerOnDevice(const std::string& _method);

    // The tutorial opponent: MONSTER_PHYSICAL when the player's first hero (or "avatar001") has
    // damage type 1, else MONSTER_MAGIC; "" when there is no first hero at all.
    static std::string monsterId();

    static platform::Value battle001();
    static platform::Value combat001();
    static platform::Value avatar001();
    static platform::Value avatar002();
    static platform::Value user001();
    static platform::Value re0004();
    static platform::Value re0008();
    static platform::Value re0013();
    static platform::Value re0015();
    static platform::Value re0016();
    static platform::Value re0018();
    static platform::Value re0027();
    static platform::Value re0064();

    // Empties every cache.
    static void clear();
    static void resetForTests();
};

}  // namespace com::pelvan::game::module::guide
