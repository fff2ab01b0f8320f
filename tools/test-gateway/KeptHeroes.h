#pragma once
// The heroes' own changes and the souls as the test gateway keeps them for a player: heroes sold,
// a hero enhanced with others fed to him, heroes drawn, a star or a phase raised, a fostering paid,
// saved or dropped, a morph, a skill book fed, a hero or an item bought with souls. Each is checked and worked out as the client's own rules (the game's core,
// under the scenario's configuration) check and work it out, charged what those rules charge, and
// written to the player's kept record; the answer is the kept hero (or collection). A change the
// client would refuse (a hero he does not hold, at the top, materials or souls short) is refused
// and changes nothing.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace zav::tools {

class KeptHeroes {
public:
    using ScenarioLookup = std::function<platform::Value(const std::string& method)>;
    using Report = std::function<void(const std::string&)>;

    // The return code of an exchange whose souls fall short (its words in the configuration's
    // message table, as every refusal's).
    static constexpr int kSoulsShort = 255;
    // The return code of a refusal for no reason of the player's (a request the client does not
    // send); the others carry their reason's code (Refusals.h).
    static constexpr int kRefused = 5;

    KeptHeroes(ScenarioLookup scenario, Report report);

    // The commands these are.
    static bool handles(std::string_view method) {
        for (const char* m : {"user.star_up", "user.phase_up", "user.avatar_culture", "user.avatar_culture_save",
                              "user.avatar_culture_cancel", "user.morph", "user.swallow_skillbook",
                              "user.soul_exchange_avatar", "user.soul_exchange_equip", "user.sell_avatars",
                              "user.swallow_avatar", "user.wager_avatar"})
            if (method == m) return true;
        return false;
    }

    // Does `method` with the request's `params` for the player whose login record is now `mine`:
    // writes what changes into `own` (the kept part of his record, its heroes there already) and
    // the answer into `data` (the scenario's answer on the way in). `luck` is the player's kept
    // random source (an object of his state, empty at first), `nowMs` the
    // server's time. 0 when done, else the refusal's return code (Refusals.h), with nothing
    // written. Not thread-safe: the game's tables are the core's, one set at a time (the player
    // states' lock is held).
    int change(const std::string& method, const platform::Value& params, const platform::Value& mine,
               platform::Value own, platform::Value& data, platform::Value luck, double nowMs);

private:
    bool loadTables();
    // A sale, an enhancement and a draw.
    int sell(const platform::Value& params, const platform::Value& mine, platform::Value own, platform::Value& data);
    int enhance(const platform::Value& params, const platform::Value& mine, platform::Value own, platform::Value& data,
                platform::Value luck);
    int draw(const platform::Value& params, const platform::Value& mine, platform::Value own, platform::Value& data,
             platform::Value luck, double nowMs);

    ScenarioLookup scenario_;
    Report report_;
    bool loaded_ = false;
};

}  // namespace zav::tools
