#pragma once
// A hero's keyed record read in one pass over its members rather than one keyed look-up a member:
// the battle snapshot (the members toDataObj writes, in its order) and the player form's members.

#include <cstddef>

#include "platform/Value.h"

namespace com::pelvan::game::module::avatar {

// Points `out[k]` at the member of `record` named `names[k]`, or at an undefined value when there is
// none: the member a keyed read (`record[names[k]]`) gives, the names of a record being distinct.
// Each member is compared first with the name after the last one found (held the same way), so a
// record that lists its members in the names' order is read with one comparison a member. Anything
// but an object is read name by name (an array's named part included). `out` holds `names.size()`
// pointers.
inline void readMembers(const platform::Value& record, const platform::MemberNames& names,
                        const platform::Value** out) {
    static const platform::Value none;
    const std::size_t n = names.size();
    if (!record.isObject()) {
        for (std::size_t k = 0; k < n; ++k) out[k] = &record[names[k].view()];
        return;
    }
    for (std::size_t k = 0; k < n; ++k) out[k] = &none;
    std::size_t next = 0;   // the name after the last one found
    for (const platform::Member& member : record.object()->members()) {
        if (next < n && member.first.sameAs(names[next])) {
            out[next++] = &member.second;
            continue;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (member.first == names[k]) {
                out[k] = &member.second;
                next = k + 1;
                break;
            }
        }
    }
}

// The members of `names` (N of them) of one record, read by readMembers.
template <std::size_t N>
class RecordMembers {
public:
    RecordMembers(const platform::Value& record, const platform::MemberNames& names) {
        readMembers(record, names, m);
    }
    const platform::Value& operator[](std::size_t k) const noexcept { return *m[k]; }

private:
    const platform::Value* m[N];
};

// The members of a hero's record as the fight and its set-up read them.
struct HeroRecord {
    // The snapshot's members in toDataObj's order, then the other members a record may have.
    enum Member : std::size_t {
        Aid, Ap, Morph, Buffs, DeMa, DePh, Hp, HpMax, Isme, Leader, Line, Lv, New4Attrs, Pos, Slv, Tpl,
        Skill, LeaderSkill, BookSkill,
        SnapshotCount,
        CurrentHp = SnapshotCount, Exp, LoveExp, Phase, Id,
        Count
    };
    // The snapshot's own members (toDataObj writes these, in this order).
    static const platform::MemberNames& snapshotNames() {
        static const platform::MemberNames list{"aid", "ap", "morph", "buffs", "de_ma", "de_ph", "hp", "hp_max",
                                                "isme", "leader", "line", "lv", "new_4attrs", "pos", "slv", "tpl",
                                                "skill", "leader_skill", "book_skill"};
        return list;
    }
    // The same names, then the others.
    static const platform::MemberNames& names() {
        static const platform::MemberNames list{"aid", "ap", "morph", "buffs", "de_ma", "de_ph", "hp", "hp_max",
                                                "isme", "leader", "line", "lv", "new_4attrs", "pos", "slv", "tpl",
                                                "skill", "leader_skill", "book_skill", "current_hp", "exp",
                                                "love_exp", "phase", "id"};
        return list;
    }

    explicit HeroRecord(const platform::Value& record) : m(record, names()) {}
    const platform::Value& operator[](Member k) const noexcept { return m[k]; }

private:
    RecordMembers<Count> m;
};

}  // namespace com::pelvan::game::module::avatar
