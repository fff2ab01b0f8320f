#include "com/pelvan/game/global/SessionRecords.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::global::SessionRecords {

using platform::Value;

bool login(const Value& data) {
    // A record whose totals no player holds is not taken at all.
    if (!ReplyRecords::totalsFit(data, "user.login") || !ReplyRecords::partsFit(data, "user.login")) return false;
    const utils::ReplyFields fields(data, "user.login");
    Value record = data;
    // The heroes and teams the record takes pass the guard (a null hero stopped the client).
    ReplyRecords::admitRecord(record, "user.login");
    if (const Value* attrs = fields.object("attrs"); attrs && (*attrs)["pvp_rank"].isNullish()) {
        Value shared = *attrs;
        shared.set("pvp_rank", 99999);
    }
    if (const Value* records = fields.object("records"); records && (*records)["current_rank"].isNullish()) {
        Value shared = *records;
        shared.set("current_rank", 99999);
    }
    GlobalData::s_userData(record);
    return true;
}

void initUser(const Value& data, const std::string& name) {
    const utils::ReplyFields fields(data, "user.init_user");
    Value record = GlobalData::s_userData();
    if (!record.isObject()) {
        record = Value::newObject();
        GlobalData::s_userData(record);
    }
    record.set("name", name);
    // The heroes and teams pass the guard, which answers copies: the record holds no reply.
    if (const Value* avatars = fields.object("avatars"))
        if (auto heroes = ReplyRecords::admit({"avatars"}, *avatars, "user.init_user")) record.set("avatars", *heroes);
    if (const Value* team = fields.list("team"))
        if (auto teams = ReplyRecords::admit({"team"}, *team, "user.init_user")) record.set("team", *teams);
    GlobalData::s_recountAvatars();
}

}  // namespace com::pelvan::game::global::SessionRecords
