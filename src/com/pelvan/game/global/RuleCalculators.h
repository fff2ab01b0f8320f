#pragma once
// The hero and item calculators the game rules build: a hero (cost, power, stats, star, type,
// trained points, skill chances, morph) or an item (stats and its extra attributes) made from an
// id and a record, asked, and released. The rules reach them only through this class, so tests
// install a factory of fakes whose values they set; by default the hero model's Avatar and Equip
// answer.
//
// A rule releases each hero it built with clear() at the point where it is done with it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class RuleCalculators {
public:
    RuleCalculators() = delete;

    class Hero {
    public:
        virtual ~Hero() = default;
        virtual std::int32_t getHpMax(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const = 0;
        virtual std::int32_t getDamage(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const = 0;
        virtual std::int32_t getDePh(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const = 0;
        virtual std::int32_t getDeMa(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const = 0;
        virtual std::int32_t getRange(bool _hasEquip) const = 0;
        virtual std::int32_t getSpeed(bool _hasEquip) const = 0;
        virtual std::int32_t getLeadership(bool _isData) const = 0;
        virtual std::int32_t getPower(bool _isLeader, std::int32_t _lv, bool _hasEquip) const = 0;
        virtual void setEquips(const platform::Value& _list, bool _isMy, const platform::Value& _src) = 0;
        // Destiny and DN bonuses from the player's own data.
        virtual void setDestinyAndDN() = 0;
        virtual void initFightAttr() = 0;
        virtual std::int32_t getStar() const = 0;
        virtual std::int32_t getType() const = 0;
        virtual std::int32_t getPithNum() const = 0;
        virtual double getSkillProMother() const = 0;
        virtual double getSkillPro() const = 0;
        // The template's skill points ("skillup"; 0 when absent).
        virtual double skillExp() const = 0;
        // The id of the first skill; empty when the hero has none.
        virtual std::string skill0Id() const = 0;
        virtual std::int32_t morph() const = 0;
        virtual std::string resId() const = 0;
        // The template's name.
        virtual std::string name() const = 0;
        // Releases the hero's display and data.
        virtual void clear() = 0;
    };

    class Item {
    public:
        virtual ~Item() = default;
        virtual std::int32_t getHpMax(std::int32_t _lv, bool _hasMagic) const = 0;
        virtual std::int32_t getDamage(std::int32_t _lv, bool _hasMagic) const = 0;
        virtual std::int32_t getDePh(std::int32_t _lv) const = 0;
        virtual std::int32_t getDeMa(std::int32_t _lv) const = 0;
        virtual std::int32_t getRange() const = 0;
        virtual std::int32_t getSpeed() const = 0;
        virtual std::int32_t getHit(std::int32_t _lv, bool _hasCheck) const = 0;
        virtual std::int32_t getCrit(std::int32_t _lv, bool _hasCheck) const = 0;
        virtual std::int32_t getTough(std::int32_t _lv, bool _hasCheck) const = 0;
        virtual std::int32_t getFlee(std::int32_t _lv, bool _hasCheck) const = 0;
        virtual bool hasHit() const = 0;
        virtual bool hasCrit() const = 0;
        virtual bool hasTough() const = 0;
        virtual bool hasFlee() const = 0;
        // The item's skill level.
        virtual std::int32_t slv() const = 0;
    };

    class Factory {
    public:
        virtual ~Factory() = default;
        virtual std::unique_ptr<Hero> makeHero(const std::string& _id, const platform::Value& _data, bool _upstart) = 0;
        virtual std::unique_ptr<Item> makeItem(const std::string& _id, const platform::Value& _data) = 0;
    };

    // A hero for the id with the record (null: the player's own record of that id).
    static std::unique_ptr<Hero> hero(const std::string& _id, const platform::Value& _data = platform::Value::null(),
                                      bool _upstart = false);
    // An item for the id with the record (null: the player's own record of that id).
    static std::unique_ptr<Item> item(const std::string& _id, const platform::Value& _data = platform::Value::null());

    // Null restores the hero model's own calculators.
    static void setFactory(std::shared_ptr<Factory> factory);
    static void resetForTests() { setFactory(nullptr); }

private:
    // The hero model's Avatar and Equip, defined with the model (module/avatar/RuleCalculators.model.cpp).
    static std::unique_ptr<Hero> modelHero(const std::string& _id, const platform::Value& _data, bool _upstart);
    static std::unique_ptr<Item> modelItem(const std::string& _id, const platform::Value& _data);
};

}  // namespace com::pelvan::game::global
