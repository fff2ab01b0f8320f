/*
 * Lets a test decide what the rules compute with, by answering their calculator calls from plain
 * values looked up by id. When the rules ask the installed factory for a hero or an item, it logs
 * the request and copies the values stored under that id into a new object, so values must be set
 * before the rules build it. Heroes keep a reference to the factory and append to its one log,
 * which therefore shows building, equipping, power queries and clearing in the order they
 * happened. The fixture installs a fresh factory before each test.
 */
#pragma once
// Hero and item calculators whose values a test sets per id, with a log of every hero built,
// released and asked for its power, so tests see the order the rules use them in; a fixture that
// installs them for each test, and the ids of a list as texts.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace testing_rules {

using com::pelvan::game::global::RuleCalculators;
using platform::Value;

// Everything defaults to zero or empty text, so a test sets just the fields its rule reads.
struct HeroValues {
    int hp = 0, ap = 0, deph = 0, dema = 0, range = 0, speed = 0;
    int leadership = 0;
    // The two powers are independent and nothing derives one from the other: with power 100 and
    // leaderPower left at 0, getPower(true, ...) returns 0.
    int power = 0;           // without the leader factor
    int leaderPower = 0;     // with it
    int star = 0, type = 0, pith = 0, morph = 0;
    double mother = 0, pro = 0, skillExp = 0;
    std::string skill0 = "", resId = "", name = "";
};

struct ItemValues {
    int hp = 0, ap = 0, deph = 0, dema = 0, range = 0, speed = 0;
    int hit = 0, crit = 0, tough = 0, flee = 0;
    // These flags are not tied to the numbers above: hit 5 with hasHit false reports exactly that.
    bool hasHit = false, hasCrit = false, hasTough = false, hasFlee = false;
    // With hp 10 and magicHp 5, getHpMax gives 15 with magic and 10 without.
    int magicHp = 0;   // added to hp only when magic is asked for
    int slv = 1;
};

class FakeCalculators : public RuleCalculators::Factory {
public:
    std::map<std::string, HeroValues> heroes;
    std::map<std::string, ItemValues> items;
    std::vector<std::string> log;
    // Raised by the hero's constructor and lowered by its destructor, so 0 after a rule has run
    // means it kept no hero; clear() does not change it.
    int liveHeroes = 0;

    class Hero : public RuleCalculators::Hero {
    public:
        // Inside the initializers the names in parentheses are the parameters, which are moved
        // into the members of the same name. The owner is held by reference and must outlive the
        // hero, whose destructor still writes to it.
        Hero(FakeCalculators& owner, std::string id, HeroValues v) : o(owner), id(std::move(id)), v(std::move(v)) {
            ++o.liveHeroes;
        }
        ~Hero() override { --o.liveHeroes; }
        // The stat getters ignore their arguments, so level or flag differences passed by the
        // rules do not show in the results.
        std::int32_t getHpMax(std::int32_t, std::int32_t, bool) const override { return v.hp; }
        std::int32_t getDamage(std::int32_t, std::int32_t, bool) const override { return v.ap; }
        std::int32_t getDePh(std::int32_t, std::int32_t, bool) const override { return v.deph; }
        std::int32_t getDeMa(std::int32_t, std::int32_t, bool) const override { return v.dema; }
        std::int32_t getRange(bool) const override { return v.range; }
        std::int32_t getSpeed(bool) const override { return v.speed; }
        std::int32_t getLeadership(bool) const override { return v.leadership; }
        // Being const does not prevent logging, since the log belongs to the owner. For id "A"
        // with both flags set the entry is "power A leader equip"; the number passed is not
        // recorded.
        std::int32_t getPower(bool leader, std::int32_t, bool withEquip) const override {
            o.log.push_back("power " + id + (leader ? " leader" : "") + (withEquip ? " equip" : ""));
            return leader ? v.leaderPower : v.power;
        }
        // Just the first entry of an array is logged, so a difference in later entries goes
        // unnoticed; a value that is no array is logged whole.
        void setEquips(const Value& list, bool, const Value&) override {
            o.log.push_back("equips " + id + " " + (list.isArray() ? list[0].toString() : list.toString()));
        }
        void setDestinyAndDN() override { o.log.push_back("dn " + id); }
        void initFightAttr() override { o.log.push_back("fight " + id); }
        std::int32_t getStar() const override { return v.star; }
        std::int32_t getType() const override { return v.type; }
        std::int32_t getPithNum() const override { return v.pith; }
        double getSkillProMother() const override { return v.mother; }
        double getSkillPro() const override { return v.pro; }
        double skillExp() const override { return v.skillExp; }
        std::string skill0Id() const override { return v.skill0; }
        std::int32_t morph() const override { return v.morph; }
        std::string resId() const override { return v.resId; }
        std::string name() const override { return v.name; }
        void clear() override { o.log.push_back("clear " + id); }

    private:
        FakeCalculators& o;
        std::string id;
        HeroValues v;
    };

    // Has no link to the factory, so after the "item" entry made at building, its calls leave no
    // trace in the log.
    class Item : public RuleCalculators::Item {
    public:
        explicit Item(ItemValues v) : v(v) {}
        std::int32_t getHpMax(std::int32_t, bool magic) const override { return v.hp + (magic ? v.magicHp : 0); }
        std::int32_t getDamage(std::int32_t, bool) const override { return v.ap; }
        std::int32_t getDePh(std::int32_t) const override { return v.deph; }
        std::int32_t getDeMa(std::int32_t) const override { return v.dema; }
        std::int32_t getRange() const override { return v.range; }
        std::int32_t getSpeed() const override { return v.speed; }
        std::int32_t getHit(std::int32_t, bool) const override { return v.hit; }
        std::int32_t getCrit(std::int32_t, bool) const override { return v.crit; }
        std::int32_t getTough(std::int32_t, bool) const override { return v.tough; }
        std::int32_t getFlee(std::int32_t, bool) const override { return v.flee; }
        bool hasHit() const override { return v.hasHit; }
        bool hasCrit() const override { return v.hasCrit; }
        bool hasTough() const override { return v.hasTough; }
        bool hasFlee() const override { return v.hasFlee; }
        std::int32_t slv() const override { return v.slv; }

    private:
        ItemValues v;
    };

    // Looking up an unknown id adds an all-default entry to the map and builds a hero of zeros
    // instead of failing. The data's content is not used, merely whether it was given.
    std::unique_ptr<RuleCalculators::Hero> makeHero(const std::string& id, const Value& data, bool) override {
        log.push_back("build " + id + (data.isNullish() ? "" : " with data"));
        return std::make_unique<Hero>(*this, id, heroes[id]);
    }
    std::unique_ptr<RuleCalculators::Item> makeItem(const std::string& id, const Value& data) override {
        log.push_back("item " + id + (data.isNullish() ? "" : " with data"));
        return std::make_unique<Item>(items[id]);
    }

    // Installs a new fake for the test; RuleCalculators::resetForTests() removes it.
    static std::shared_ptr<FakeCalculators> install() {
        // The test and the calculators share this object, so the test can still set values and
        // read the log after installing it.
        auto fake = std::make_shared<FakeCalculators>();
        RuleCalculators::setFactory(fake);
        return fake;
    }
};

// Installs fresh fakes for each test; resets them and GlobalData after it.
class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override { fake = FakeCalculators::install(); }
    void TearDown() override {
        RuleCalculators::resetForTests();
        com::pelvan::game::global::GlobalData::resetForTests();
    }
    // Keeps the factory alive beyond the reset in TearDown, until the fixture itself is destroyed.
    std::shared_ptr<FakeCalculators> fake;
};

// The entries of a list as texts, "-" for null and undefined.
inline std::vector<std::string> texts(const Value& list) {
    // One text per entry keeps positions aligned: a list of "a", null, "b" gives "a", "-", "b". An
    // entry whose text really is "-" looks the same as null.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i].isNullish() ? "-" : list[i].toString());
    return out;
}

}  // namespace testing_rules
