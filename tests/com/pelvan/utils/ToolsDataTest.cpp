/*
 * Checks the helpers that merge, copy, inspect, sort and randomly pick from platform Value records
 * and arrays. Tests build their input with Value::newObject and Value::newArray, call a static
 * Tools or GlobalFunction method, and compare either content or identity, since some helpers hand
 * back their argument and others a new value. Randomness and the clock are replaced by sources set
 * inside the tests, so expected results are exact. Those sources, the language texts and the merge
 * rate are global state that the base fixture clears after a test.
 */
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/errors/TypeError.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

// Adds a scripted random source to the shared fixture. The source keeps a pointer to this object,
// so it must be removed before the object dies; the inherited TearDown does that.
class DataTest : public ToolsFixture {
protected:
    // Random numbers given one after the other.
    void draws(std::deque<double> values) {
        // Replaces whatever is left of an earlier script. The queue must hold at least as many
        // values as the code under test draws, because front() on an empty deque is undefined
        // behaviour.
        queue_ = std::move(values);
        platform::utils::setRandomSourceForTests([this] {
            const double v = queue_.front();
            queue_.pop_front();
            return v;
        });
    }

private:
    std::deque<double> queue_;
};

// A class of ours that reports its qualified name.
class Hero : public platform::Object {
public:
    // The part after "::" is the short name the type checks compare with, so "Hero" matches here
    // and "Unit" matches the super type below.
    std::string qualifiedTypeName() const override { return "com.pelvan.game.unit::Hero"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.unit::Unit"; }
};

TEST_F(DataTest, CoverObjMergesAdjustmentsAtARate) {
    const Value defaults = Value::newObject({{"x", 100}, {"y", 200}, {"z", 5}});
    const Value adjust = Value::newObject({{"y", 50}, {"z", 0}});
    // In this mode the adjustment is scaled and added: y = 200 + 50 * 0.8 = 240. The 0 for z adds
    // nothing, and x, absent from the adjustments, keeps its default.
    Value merged = Tools::coverObj(defaults, adjust, false, 0.8);
    EXPECT_EQ(merged["x"].toNumber(), 100);
    EXPECT_EQ(merged["y"].toNumber(), 240);
    EXPECT_EQ(merged["z"].toNumber(), 5);
    // With the flag set the adjustment replaces the default, and the rate is not applied: y is 50,
    // not 40.
    merged = Tools::coverObj(defaults, adjust, true, 0.8);
    EXPECT_EQ(merged["y"].toNumber(), 50);
    // The remembered rate.
    EXPECT_EQ(Tools::coverObj(defaults, adjust)["y"].toNumber(), 240);
    EXPECT_EQ(Tools::rateY, 0.8);
    // No adjustments, or a zero rate: the very same record.
    EXPECT_TRUE(Tools::coverObj(defaults, Value::null()).identical(defaults));
    // The zero is stored as the new remembered rate even though the merge itself is skipped, which
    // the next line confirms.
    EXPECT_TRUE(Tools::coverObj(defaults, adjust, false, 0).identical(defaults));
    EXPECT_EQ(Tools::rateY, 0);
    // Texts merge into empty records; nested records and arrays merge by key; Booleans count 0 or 1.
    const Value nested = Value::newObject({{"tip", "a"}, {"pos", Value::newArray({10, 20})}, {"on", true}});
    const Value nestedAdjust =
        Value::newObject({{"tip", "b"}, {"pos", Value::newArray({0, 5})}, {"on", 2}, {"extra", 1}});
    // At rate 0.5, pos["1"] is 20 + 5 * 0.5 = 22.5 and on is 1 + 2 * 0.5 = 2. The key extra is
    // dropped because the keys of the result come from the defaults.
    const Value out = Tools::coverObj(nested, nestedAdjust, false, 0.5);
    EXPECT_TRUE(out["tip"].isObject());
    EXPECT_EQ(out["tip"].length(), 0u);
    EXPECT_TRUE(out["pos"].isObject());
    EXPECT_EQ(out["pos"]["0"].toNumber(), 10);
    EXPECT_EQ(out["pos"]["1"].toNumber(), 22.5);
    EXPECT_EQ(out["on"].toNumber(), 2);
    EXPECT_FALSE(out.has("extra"));
}

TEST_F(DataTest, CloneIsADeepCopy) {
    const Value original = Value::newObject({{"a", Value::newArray({1, "x"})}, {"d", Value::date(5)}});
    const Value copy = Tools::clone(original);
    // Identity is checked on the outer record and on the nested array, since a shallow copy would
    // pass the first check and fail the second. Equal content is then shown through the printed
    // text.
    EXPECT_FALSE(copy.identical(original));
    EXPECT_FALSE(copy["a"].identical(original["a"]));
    EXPECT_EQ(Tools::toString(copy), Tools::toString(original));
    EXPECT_TRUE(Tools::clone(Value::null()).isNull());
}

TEST_F(DataTest, FormateGuideObjResolvesOnlyTheTwoKnownCalls) {
    GlobalLanguageStr::setText("30001", "Welcome");
    // Fixes the current time at 42 ms, which is what a newDate call without an argument must
    // return further down.
    platform::utils::setDateSourceForTests([] { return 42.0; });
    const Value list = Value::newArray({"plain"});
    const Value data = Value::newObject({{"t", "GlobalLanguageStr.getLanguageStr|30001"}, {"n", 5}, {"list", list}});
    const Value out = Tools::formateGuideObj(data);
    EXPECT_EQ(out["t"].toString(), "Welcome");
    EXPECT_EQ(out["n"].toNumber(), 5);
    EXPECT_EQ(out["list"][0].toString(), "plain");
    // Even a nested array with nothing to resolve is copied, and the source record still holds its
    // unresolved text afterwards.
    EXPECT_FALSE(out["list"].identical(list));
    EXPECT_EQ(data["t"].toString(), "GlobalLanguageStr.getLanguageStr|30001");

    // The three entries cover one argument, no argument and one too many: the "x" after the second
    // bar has no effect on the date.
    const Value dates = Tools::formateGuideObj(Value::newArray(
        {"GlobalFunction.newDate|1700000000000", "GlobalFunction.newDate", "GlobalFunction.newDate|1700000000000|x"}));
    ASSERT_TRUE(dates[0].isDate());
    EXPECT_EQ(dates[0].dateMs(), 1700000000000.0);
    EXPECT_EQ(dates[1].dateMs(), 42.0);
    EXPECT_EQ(dates[2].dateMs(), 1700000000000.0);

    // Any other name, or a known name followed by more letters, stays text.
    for (const char* text : {"GlobalFunction.popAlert|x", "GlobalLanguageStr.getLanguageStrX|30001",
                             "GlobalData.reset", "Tools.clone|1"}) {
        EXPECT_EQ(Tools::formateGuideObj(Value(text)).toString(), text);
    }
    // Undefined is turned into null rather than passed through.
    EXPECT_TRUE(Tools::formateGuideObj(Value::undefined()).isNull());
}

TEST_F(DataTest, NewDateKeepsTheWholeMilliseconds) {
    // The fraction .7 is cut off, not rounded up. A text that is no number gives a date whose time
    // is NaN instead of an error.
    EXPECT_EQ(GlobalFunction::newDate(Value(1700000000000.7)).dateMs(), 1700000000000.0);
    EXPECT_TRUE(std::isnan(GlobalFunction::newDate(Value("soon")).dateMs()));
    platform::utils::setDateSourceForTests([] { return 7.0; });
    EXPECT_EQ(GlobalFunction::newDate().dateMs(), 7.0);
}

TEST_F(DataTest, RecordHelpers) {
    const Value rec = Value::newObject({{"3", 10}, {"b", 0}});
    EXPECT_EQ(Tools::getElementNum(rec), 2);
    EXPECT_EQ(Tools::getElementNum(Value::null()), 0);
    EXPECT_TRUE(Tools::isNoChildrenInObj(Value::newObject()));
    EXPECT_TRUE(Tools::isNoChildrenInObj(Value::null()));
    EXPECT_FALSE(Tools::isNoChildrenInObj(rec));

    // The answer is a pair of key and value, and the key is a string even when it looks like a
    // number. An empty record gives an empty array, while null gives null.
    const Value kv = Tools::getObjectKeyValue(Value::newObject({{"3", 10}}));
    EXPECT_EQ(kv[0].toString(), "3");
    EXPECT_TRUE(kv[0].isString());
    EXPECT_EQ(kv[1].toNumber(), 10);
    EXPECT_EQ(Tools::getObjectKeyValue(Value::newObject()).length(), 0u);
    EXPECT_TRUE(Tools::getObjectKeyValue(Value::null()).isNull());
    // With several keys the last one wins: rec holds "3" and then "b".
    EXPECT_EQ(Tools::getObjectKeyValue(rec)[0].toString(), "b");

    EXPECT_EQ(Tools::toString(Tools::getObjectAllProperty(rec)), "[\n\t\"3\",\n\t\"b\"\n]");
    const Value merged = Tools::changeArrayToObject(
        Value::newArray({Value::newObject({{"a", 1}, {"b", 2}}), Value::newObject({{"a", 3}})}));
    // Records are merged in array order, so the 3 from the second record overwrites the 1 from the
    // first, while b survives from the first.
    EXPECT_EQ(merged["a"].toNumber(), 3);
    EXPECT_EQ(merged["b"].toNumber(), 2);
    EXPECT_THROW(Tools::changeArrayToObject(Value::null()), platform::errors::TypeError);

    const Value arr = Value::newArray({0, 1, "", "x", Value::null(), Value::undefined(), false});
    // The two counts differ in what they skip. getArrayNum counts 1 and "x", leaving out 0, the
    // empty text and false as well as null and undefined; getArrayLength leaves out just null and
    // undefined, which gives 5 of 7.
    EXPECT_EQ(Tools::getArrayNum(arr), 2);
    EXPECT_EQ(Tools::getArrayLength(arr), 5);
    EXPECT_EQ(Tools::getArrayNum(Value::null()), 0);
    EXPECT_EQ(Tools::getArrayLength(Value::null()), 0);
}

TEST_F(DataTest, TypeChecksReadTheQualifiedName) {
    const Value hero = Value(std::make_shared<Hero>());
    EXPECT_TRUE(Tools::checkObjTypeIsTrue(hero, "Hero"));
    EXPECT_FALSE(Tools::checkObjTypeIsTrue(hero, "Unit"));
    EXPECT_TRUE(Tools::checkObjSuperTypeIsTrue(hero, "Unit"));
    // Classes without a package never match.
    EXPECT_FALSE(Tools::checkObjTypeIsTrue(Value("x"), "String"));
    EXPECT_FALSE(Tools::checkObjTypeIsTrue(Value::newObject(), "Object"));
    EXPECT_FALSE(Tools::checkObjSuperTypeIsTrue(Value(1), "Object"));
    EXPECT_FALSE(Tools::checkObjTypeIsTrue(Value::null(), "null"));
    // Unlike the checks above, the vector name carries the full qualified name, package included.
    EXPECT_EQ(Tools::getVector(hero).toString(), "Vector.<com.pelvan.game.unit::Hero>");
    EXPECT_EQ(Tools::getVector(Value(1.5)).toString(), "Vector.<Number>");
    EXPECT_TRUE(Tools::getVector(Value::null()).isNull());
}

TEST_F(DataTest, SortVectorInsertsInOrderAndKeepsEqualsInOrder) {
    // Compares first letters alone, so "a" and "a2" count as equal, as do "b1" and "b2". That
    // makes the order of equal items visible in the result.
    auto byLetter = [](const Value& a, const Value& b) {
        return static_cast<double>(a.toString()[0]) - static_cast<double>(b.toString()[0]);
    };
    const Value list = Value::newArray({"b1", "a", "b2", "c", "a2"});
    const Value sorted = Tools::sortVector(list, byLetter);
    EXPECT_EQ(Tools::toString(sorted), "[\n\t\"a\",\n\t\"a2\",\n\t\"b1\",\n\t\"b2\",\n\t\"c\"\n]");
    // The input keeps its order because sorting builds a new array; an empty input is the
    // exception and comes back as the same value.
    EXPECT_EQ(list[0].toString(), "b1");
    const Value empty = Value::newArray();
    EXPECT_TRUE(Tools::sortVector(empty, byLetter).identical(empty));
    // Any comparator is safe, even one that answers at random.
    draws({0.9, 0.1, 0.3, 0.7, 0.5, 0.2, 0.8, 0.4, 0.6, 0.0});
    const Value shuffled = Tools::sortVector(list, [](const Value&, const Value&) {
        return platform::utils::randomNumber() - 0.5;
    });
    EXPECT_EQ(shuffled.length(), 5u);

    const std::vector<std::pair<char, int>> typed{{'b', 1}, {'a', 2}, {'b', 3}};
    // The template form takes a standard vector. Sorting by letter moves 'a' forward and leaves
    // {'b', 1} ahead of {'b', 3}.
    const auto out = Tools::sortVector(typed, [](const auto& x, const auto& y) { return x.first - y.first; });
    EXPECT_EQ(out, (std::vector<std::pair<char, int>>{{'a', 2}, {'b', 1}, {'b', 3}}));
}

TEST_F(DataTest, RandomPicks) {
    EXPECT_EQ(Tools::getRandom(5, 5), 5);
    // Both bounds can be returned and may come in either order. Between 1 and 3 there are three
    // values: 0.34 * 3 = 1.02 selects the second, 2, and 0.99 * 3 = 2.97 the third, 3.
    draws({0.0, 0.34, 0.99, 0.99});
    EXPECT_EQ(Tools::getRandom(3, 1), 1);
    EXPECT_EQ(Tools::getRandom(3, 1), 2);
    EXPECT_EQ(Tools::getRandom(1, 3), 3);
    EXPECT_EQ(Tools::getRandom(-2, 0), 0);

    // The numbers are cumulative upper limits in rising order, not separate weights: A covers
    // draws up to 0.2, B those up to 0.7, C the rest.
    const Value pairs = Value::newArray({Value::newArray({0.2, "A"}), Value::newArray({0.7, "B"}),
                                         Value::newArray({1, "C"})});
    // 0.5 is past 0.2 but within 0.7, hence B. 0.2 equals the first limit and still belongs to A.
    // 0.95 lies beyond the single limit 0.9 of the third call, so nothing is picked.
    draws({0.5, 0.2, 0.95});
    EXPECT_EQ(Tools::getListRandom(pairs).toString(), "B");
    EXPECT_EQ(Tools::getListRandom(pairs).toString(), "A");
    EXPECT_EQ(Tools::getListRandom(Value::newArray({Value::newArray({0.9, "A"})})).toString(), "null");
    EXPECT_THROW(Tools::getListRandom(Value::null()), platform::errors::TypeError);

    draws({0.5, 0.99, 0.0});
    EXPECT_EQ(Tools::getArrayRandom(Value::newArray({"x", "y"})).toString(), "y");
    EXPECT_TRUE(Tools::getArrayRandom(Value::newArray()).isUndefined());
    // For a record the pick is a key, not the value stored under it.
    EXPECT_EQ(Tools::randomElement(Value::newObject({{"k1", 1}, {"k2", 2}})).toString(), "k1");
    EXPECT_TRUE(Tools::randomElement(Value::newObject()).isNull());
}

TEST_F(DataTest, RandomArrayShufflesInPlaceIntoAPermutation) {
    const Value arr = Value::newArray({1, 2, 3, 4, 5, 6});
    // Six items get five scripted values, so the shuffle must not draw more than five times.
    draws({0.0, 0.99, 0.5, 0.2, 0.7});
    const Value out = Tools::randomArray(arr);
    EXPECT_TRUE(out.identical(arr));
    std::vector<int> seen;
    for (const Value& v : arr.array()->items) seen.push_back(v.toInt32());
    // This has to run before the sort, which restores the starting order. The comparison after the
    // sort then shows that no item was lost or doubled.
    EXPECT_NE(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(Tools::randomArray(Value::null()), platform::errors::TypeError);
}

}  // namespace
