#pragma once
// One skill of one hero: its own skill, its super (leader) skill, or the skill of the book it
// wears. It joins the skill's definition with the owner's level for it, keeps the effect list with
// the level growth applied (a copy when it grows, the definition's own list otherwise), and counts
// the hero's actions until the skill may act again. Outside battles it answers the skill's share of
// combat power, the passive boosts it gives, and the texts of the hero and equipment screens.
//
// A skill whose id the tables lack has no definition: it answers as a passive skill without effect
// entries (no star, level growth, texts of its own or power beyond its level share).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/module/BaseModule.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::skill { class SkillSetData; }
namespace com::pelvan::game::command::skill { struct SkillEntry; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::module::skill {

class SkillSet : public BaseModule {
public:
    using Avatar = avatar::Avatar;
    using SkillSetData = command::skill::SkillSetData;

    static constexpr std::int32_t SKILL_LV_MAX = 10;

    // What a skill asks of the running battle. Tests and tools may install their own answers in
    // currentBattle; otherwise the running battle (GameMap::currentMap) answers through the heroes'
    // target search and useSkill. Without a battle no skill may act.
    class Battle {
    public:
        virtual ~Battle() = default;
        // The hero's HP over its maximum HP.
        virtual double hpRate(const Avatar& _avatar) const = 0;
        // True when the hero's target search over the living heroes of the other team, with this
        // range and stand rule and no sort, finds a target.
        virtual bool findsAim(const Avatar& _avatar, std::int32_t _range, bool _banStand) const = 0;
        // Carries out one use of the skill; answers useSkill's flag.
        virtual bool useSkill(SkillSet& _skill) = 0;
    };
    static inline Battle* currentBattle = nullptr;
    // currentBattle, or else the running battle's own answers while a battle is current (null without).
    static Battle* battle();

    // _lv below 1 gives level 1. _avatar is a back-link and is not owned.
    SkillSet(const std::string& _dataId, Avatar* _avatar, std::int32_t _lv = 1, bool _isSuper = false);
    ~SkillSet() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.module.skill::SkillSet"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.module::BaseModule"; }

    std::int32_t lv = 1;              // skill level, at least 1
    bool isSuper = false;             // the hero's second (super) skill
    std::int32_t m_cooldownNum = 0;   // hero actions still to wait; may act only below 0
    platform::Value skills;           // the effect entries with the level growth applied
    Avatar* avatar = nullptr;         // the owner, absent for a skill shown without a hero

    // The definition, or null.
    std::shared_ptr<SkillSetData> skillSetData() const;

    // Sets the counter to the warm-up and the effect list (called by the constructor).
    void init();
    // Drops the effect list and the owner.
    void clear();

    // Kinds.
    std::int32_t getStar() const;
    bool isActive() const;
    bool isBookSkill() const;
    bool isEquipUp() const;
    // Element 2 of an "equipup" first entry ("" for any other skill).
    std::string getEquipUpKind() const;
    // Element 0 of the first entry of a passive skill, as text; null when there is none.
    platform::Value getPassiveType() const;
    double getPassiveValue() const;
    // 1 + the boost when this is an "equipup" skill for _kind, else 1.
    double getEquipRate(const std::string& _kind) const;
    // The skill's share of the hero's combat power.
    double getPower() const;

    // Counting actions.
    void ready();
    void cooldown();
    bool canEvent() const;
    // One use of the skill in the running battle (SkillSet.use.cpp): the banner, then the entries in
    // order until the caster's lane is decided. Answers true when an entry dashed the caster back.
    // The battle's Battle::useSkill carries a use out through this.
    bool useSkill();
    // When canEvent holds: uses the skill and restarts the counter at the cool-down (whatever the
    // use answered); answers the use's answer. Otherwise false, changing nothing.
    bool checkUse();

    // Texts.
    std::string getInfo() const;
    std::string getInfoDetails() const;
    std::string getSkillActionInfo() const;
    std::string getInfoAll() const;
    std::string getInfoDesc() const;

private:
    const SkillSetData& def() const;   // the definition, or a blank one
    const platform::Value& firstEntry() const;

    // def()'s answer for the record it was worked out for, which it holds: while that record is
    // held, no other record can take its address, so the same address is the same record.
    mutable std::shared_ptr<command::BaseData> mDefFor;
    mutable const SkillSetData* mDef = nullptr;

    // `skills` read as entries (the definition's own entries while skills is the definition's list),
    // kept for the list they were read from, which they hold: a list replaced is read again.
    const std::shared_ptr<const std::vector<command::skill::SkillEntry>>& entries() const;
    mutable std::shared_ptr<const std::vector<command::skill::SkillEntry>> mEntries;
    mutable platform::Value mEntriesOf;
};

}  // namespace com::pelvan::game::module::skill
