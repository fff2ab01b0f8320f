#include "com/pelvan/game/ui/panel/SignInRules.h"

#include <optional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::signin {

using global::GlobalData;
using global::GlobalFunction;
using global::PlayerRecordPatch;
using platform::Value;

namespace {

double msOf(const Value& v) {
    if (v.isDate()) return v.dateMs();
    if (v.isNumber()) return v.toNumber();
    return 0;
}

// The cycle of a player record that has none yet (a player who never signed in): the table's first,
// the one of the lowest number.
std::int32_t firstCycle(const Value& table) {
    std::optional<std::int32_t> first;
    if (table.isObject())
        for (const auto& [key, cycle] : table.object()->members()) {
            const double n = platform::StringToNumber(key);
            if (cycle.isObject() && n == n && (!first || n < *first)) first = platform::ToInt32(n);
        }
    return first.value_or(0);
}

}  // namespace

SignInState checkSignResult(const Value& table, const Value& user) {
    const Value& sign = user["attrs"]["sign_in"];
    const std::int32_t k = sign["k"].isNullish() ? firstCycle(table) : platform::ToInt32(platform::ToNumber(sign["k"]));
    std::int32_t n = platform::ToInt32(platform::ToNumber(sign["n"]));
    const Value& cycle = table.isObject() ? table[std::to_string(k)] : Value::undefined();
    const double num = cycle.isObject() ? platform::ToNumber(cycle["num"]) : 0;
    bool same = false;
    if (n < num) {
        const double last = msOf(sign["t"]);
        const double login = msOf(user["login_time"]);
        same = utils::Tools::checkIsSameDay(last, login);
        const bool previous = utils::Tools::checkIsPrevDay(login, last);
        if (!same && !previous) n = 0;
    }
    SignInState state;
    state.max = num == num ? num : 0;
    state.curr = n;
    state.can = !same;
    const Value& prefix = cycle.isObject() ? cycle["mcid"] : Value::undefined();
    state.mcID = (prefix.isNullish() ? std::string() : platform::ToString(prefix)) + std::to_string(n + 1);
    return state;
}

void applySignReply(const Value& data, bool reward) {
    if (!data.isObject()) return;
    using Step = PlayerRecordPatch::Step;
    using Mode = PlayerRecordPatch::Mode;
    using Expect = PlayerRecordPatch::Expect;
    using Figure = PlayerRecordPatch::Figure;
    auto steps = [](bool withDust) {
        std::vector<Step> out{
            Step{"avatars", {"avatars"}, Mode::Replace, Figure::None, Expect::Object},
            Step{"my_equips", {"my_equips"}, Mode::Replace, Figure::None, Expect::Object},
            Step{"gold", {"gold"}, Mode::Replace, Figure::None, Expect::Number},
            Step{"score", {"score"}, Mode::Replace, Figure::None, Expect::Number},
            Step{"medal", {"medal"}, Mode::Replace, Figure::None, Expect::Number},
            Step{"mark", {"mark"}, Mode::Replace, Figure::None, Expect::Number},
            Step{"coin", {"coin"}, Mode::Replace, Figure::None, Expect::Number},
        };
        // The claim's dust is the player's new list of counts by kind, kept where every screen
        // reads the player's dust.
        if (withDust) out.push_back(Step{"dust", {"attrs", "dust"}, Mode::Replace, Figure::None, Expect::Counts});
        out.push_back(Step{"attr_energy_extra", {"attrs", "energy_extra"}, Mode::Replace, Figure::None, Expect::Number});
        out.push_back(Step{"dn_stone", {"attrs", "dn_stone"}, Mode::Replace, Figure::None, Expect::Number});
        out.push_back(Step{"sign_in", {"attrs", "sign_in"}, Mode::Replace, Figure::None, Expect::Object});
        return out;
    };
    static const PlayerRecordPatch signIn(steps(false));
    static const PlayerRecordPatch signReward(steps(true));
    (reward ? signReward : signIn).apply(data);
    // The energy's refill start is not stored: a date in the reply only recomputes the bar.
    if (auto* bar = IPanelTopMain::current()) {
        const Value& energy = data["energy"];
        bar->updateEn(energy.isDate() ? energy : Value::null());
        bar->updateCoin(0);
        bar->updateGold(0);
    }
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
}

void playReplySound(bool reward) { sound::SoundManager::getOnlyExample().playSound(reward ? "drop" : "E_9022"); }

void showSignReward(const Value& data, bool reward) {
    auto& sound = sound::SoundManager::getOnlyExample();
    if (!data.isObject()) return;
    const Value& gift = data["gift_dict"];
    if (gift.isNullish()) return;
    const bool empty = utils::Tools::getElementNum(gift) == 0;
    if (!reward) {
        if (empty) sound.playSound("cure");
        return;
    }
    if (empty) {
        sound.playSound("cure");
        GlobalFunction::popError(global::text(90141), false, "A_1078_5");
    } else {
        GlobalFunction::showReward2(Value::newObject({{"info", global::text(90131)}}), gift);
    }
}

}  // namespace com::pelvan::game::ui::panel::signin
