// The hero model's own calculators, which the rules' RuleCalculators answer with when no factory
// is installed: a hero is the model's Avatar, an item its Equip. They live with the model, which
// the rules below it do not include.
#include "com/pelvan/game/global/RuleCalculators.h"

#include "com/pelvan/game/command/BaseData.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

using module::avatar::Avatar;
using module::equip::Equip;

// Forwards to one Avatar that lives as long as this object. What setEquips, setDestinyAndDN and
// initFightAttr do to it stays in place for the calls that follow, so make those calls before
// reading a stat that should include them. Parts a hero may lack (its record, its first skill)
// become plain defaults here, and no model pointer is handed out.
class ModelHero : public RuleCalculators::Hero {
public:
    ModelHero(const std::string& id, const Value& data, bool upstart) : mAvatar(std::make_shared<Avatar>(id, data, upstart)) {}
    std::int32_t getHpMax(std::int32_t lv, std::int32_t pith, bool eq) const override { return mAvatar->getHpMax(lv, pith, eq); }
    std::int32_t getDamage(std::int32_t lv, std::int32_t pith, bool eq) const override { return mAvatar->getDamage(lv, pith, eq); }
    std::int32_t getDePh(std::int32_t lv, std::int32_t pith, bool eq) const override { return mAvatar->getDePh(lv, pith, eq); }
    std::int32_t getDeMa(std::int32_t lv, std::int32_t pith, bool eq) const override { return mAvatar->getDeMa(lv, pith, eq); }
    std::int32_t getRange(bool eq) const override { return mAvatar->getRange(eq); }
    std::int32_t getSpeed(bool eq) const override { return mAvatar->getSpeed(eq); }
    std::int32_t getLeadership(bool isData) const override { return mAvatar->getLeadership(isData); }
    std::int32_t getPower(bool leader, std::int32_t lv, bool eq) const override { return mAvatar->getPower(leader, lv, eq); }
    void setEquips(const Value& list, bool isMy, const Value& src) override { mAvatar->setEquips(list, isMy, src); }
    // The arguments are fixed: an empty id, four nulls and false. A caller behind this interface
    // cannot name another team, worn list or DN data. In the destiny rules a null argument stands
    // for the logged-in player's own.
    void setDestinyAndDN() override { mAvatar->setDestinyAndDN("", Value::null(), Value::null(), Value::null(), Value::null(), false); }
    void initFightAttr() override { mAvatar->initFightAttr(); }
    std::int32_t getStar() const override { return mAvatar->getStar(); }
    std::int32_t getType() const override { return mAvatar->getType(); }
    std::int32_t getPithNum() const override { return mAvatar->getPithNum(); }
    double getSkillProMother() const override { return mAvatar->getSkillProMother(); }
    double getSkillPro() const override { return mAvatar->getSkillPro(); }
    // Takes the record once and tests that same pointer before reading it; a hero without a record
    // counts as having 0 skill experience.
    double skillExp() const override {
        auto data = mAvatar->avatarData();
        return data ? data->skillExp : 0;
    }
    // Two things can be absent, the first skill and the data of its set. Either way the answer is
    // the empty text, so a caller must read "" as no skill.
    std::string skill0Id() const override {
        if (!mAvatar->skill0) return {};
        auto data = mAvatar->skill0->skillSetData();
        return data ? data->id : std::string();
    }
    std::int32_t morph() const override { return mAvatar->morph; }
    std::string resId() const override { return mAvatar->resId(); }
    std::string name() const override {
        auto data = mAvatar->avatarData();
        return data ? data->name : std::string();
    }
    // Clears the Avatar's data but keeps the pointer, so the forwards above still have an object
    // to call afterwards.
    void clear() override { mAvatar->clearData(); }

private:
    // Set in the constructor and not replaced, which is why the methods do not test it for null.
    std::shared_ptr<Avatar> mAvatar;
};

// The item side of the same arrangement, without setters: the Equip reads its record while it is
// constructed, so a level changed in that record later needs a new ModelItem.
class ModelItem : public RuleCalculators::Item {
public:
    // An id without "_" is an item instance, looked up among the player's items when the data is
    // null. An id with "_" is a template id, and with null data it gives a level 1 item.
    ModelItem(const std::string& id, const Value& data) : mEquip(std::make_shared<Equip>(id, data)) {}
    std::int32_t getHpMax(std::int32_t lv, bool magic) const override { return mEquip->getHpMax(lv, magic); }
    std::int32_t getDamage(std::int32_t lv, bool magic) const override { return mEquip->getDamage(lv, magic); }
    std::int32_t getDePh(std::int32_t lv) const override { return mEquip->getDePh(lv); }
    std::int32_t getDeMa(std::int32_t lv) const override { return mEquip->getDeMa(lv); }
    std::int32_t getRange() const override { return mEquip->getRange(); }
    std::int32_t getSpeed() const override { return mEquip->getSpeed(); }
    std::int32_t getHit(std::int32_t lv, bool check) const override { return mEquip->getHit(lv, check); }
    std::int32_t getCrit(std::int32_t lv, bool check) const override { return mEquip->getCrit(lv, check); }
    std::int32_t getTough(std::int32_t lv, bool check) const override { return mEquip->getTough(lv, check); }
    std::int32_t getFlee(std::int32_t lv, bool check) const override { return mEquip->getFlee(lv, check); }
    bool hasHit() const override { return mEquip->hasHit(); }
    bool hasCrit() const override { return mEquip->hasCrit(); }
    bool hasTough() const override { return mEquip->hasTough(); }
    bool hasFlee() const override { return mEquip->hasFlee(); }
    std::int32_t slv() const override { return mEquip->slv; }

private:
    std::shared_ptr<Equip> mEquip;
};

}  // namespace

// Declared with the rules but defined beside the model, so the rules can make a hero without
// including Avatar. The caller owns the result.
std::unique_ptr<RuleCalculators::Hero> RuleCalculators::modelHero(const std::string& _id, const Value& _data, bool _upstart) {
    return std::make_unique<ModelHero>(_id, _data, _upstart);
}

std::unique_ptr<RuleCalculators::Item> RuleCalculators::modelItem(const std::string& _id, const Value& _data) {
    return std::make_unique<ModelItem>(_id, _data);
}

}  // namespace com::pelvan::game::global
