/*
 * Checks ListCollection from the outside: what an operation does to the items, which events it
 * sends and in what order. A Recorder is attached after the collection is built, so it sees only
 * what the tested call causes. The table runs one action per row and compares events, remaining
 * items and, where given, the result. The separate tests cover the choice of descriptor from the
 * data, sharing of the container, and errors, which must surface before any event is sent.
 */
#include "lattice/data/ListCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "lattice/data/ArrayListCollectionDataDescriptor.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/VectorIntListCollectionDataDescriptor.h"
#include "lattice/data/XMLListListCollectionDataDescriptor.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/TypeError.h"

namespace {

using lattice::data::IntVector;
using lattice::data::ListCollection;
using lattice::data::ListCollectionData;
using platform::Value;

// Records every event of the six types as "type" or "type:data".
struct Recorder {
    // The listeners capture this and are not removed, so a recorder must not be copied or moved,
    // and the collection must send nothing once it is gone.
    std::vector<std::string> seen;
    std::vector<engine::events::Listener> keep;
    explicit Recorder(ListCollection& c) {
        for (const char* type : {"change", "reset", "addItem", "removeItem", "replaceItem", "updateItem"}) {
            keep.push_back(engine::events::listen([this, t = std::string(type)](engine::events::Event*, const Value& data) {
                // An index of 0 is not nullish, so it is still recorded, as in "addItem:0".
                seen.push_back(data.isNullish() ? t : t + ":" + data.toString());
            }));
            c.addEventListener(type, keep.back());
        }
    }
};

Value array(std::initializer_list<Value> items) { return Value::newArray(items); }

// Reads through the collection and turns items into text, so the int 7 shows as "7" and a null
// item as "null".
std::vector<std::string> itemsOf(const ListCollection& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.length(); ++i) out.push_back(c.getItemAt(i).toString());
    return out;
}

using Strings = std::vector<std::string>;

// One operation and its outcome. The start is a factory because the actions change the container
// in place; a shared one would leak from row to row.
struct Row {
    const char* name;
    std::function<ListCollectionData()> start;
    std::function<Value(ListCollection&)> act;   // answers the operation's result (undefined when none)
    Strings events;
    Strings items;
    // Left at nullptr, the result is not checked. The text "null" is different: it demands that
    // the operation answered null.
    const char* result = nullptr;
};

class CollectionTable : public testing::TestWithParam<Row> {};

TEST_P(CollectionTable, EventsAndItems) {
    const Row& row = GetParam();
    ListCollection c(row.start());
    Recorder r(c);
    const Value result = row.act(c);
    EXPECT_EQ(r.seen, row.events);
    EXPECT_EQ(itemsOf(c), row.items);
    if (row.result) {
        EXPECT_EQ(result.toString(), row.result);
    }
}

const auto abc = [] { return ListCollectionData(array({"a", "b", "c"})); };
const auto none = [] { return ListCollectionData(Value::newArray()); };
const auto ints = [] { return ListCollectionData(std::make_shared<IntVector>(IntVector{1, 2, 3})); };

// Order matters in the event lists. Adding, removing and replacing send "change" first and then
// the specific event with the index actually used, so inserting at -1 into three items reports 2.
// New data sends "reset" before "change", whereas emptying the collection sends them the other way
// round. Calls that alter nothing send no events, except updateItemAt, which announces its index
// without a "change".
INSTANTIATE_TEST_SUITE_P(
    Operations, CollectionTable,
    testing::Values(
        Row{"VectorOfIntOnArrayReplacesTheDescriptor", abc,
            [](ListCollection& c) {
                // The four expected events are two pairs of "reset" and "change": one for swapping
                // the array descriptor for the int vector's, one for the new data.
                c.setData(std::make_shared<IntVector>(IntVector{7, 8}));
                EXPECT_TRUE(dynamic_cast<lattice::data::VectorIntListCollectionDataDescriptor*>(c.dataDescriptor().get()));
                return Value();
            },
            {"reset", "change", "reset", "change"}, {"7", "8"}},
        Row{"AnotherArrayKeepsTheDescriptor", abc, [](ListCollection& c) { c.setData(array({"x"})); return Value(); },
            {"reset", "change"}, {"x"}},
        Row{"TheHeldContainerSendsNothing", abc, [](ListCollection& c) { c.setData(c.data()); return Value(); }, {},
            {"a", "b", "c"}},
        Row{"NullEmptiesTheHeldContainerInPlace", abc,
            [](ListCollection& c) {
                // A second handle to the same array. Null does not swap in a new container but
                // empties this one, so other holders of the array see it empty too.
                const Value held = std::get<Value>(c.data());
                c.setData(nullptr);
                EXPECT_TRUE(std::get<Value>(c.data()).identical(held));
                EXPECT_EQ(held.length(), 0u);
                return Value();
            },
            {"change", "reset"}, {}},
        Row{"NullOnAnEmptyCollectionSendsNothing", none, [](ListCollection& c) { c.setData(nullptr); return Value(); },
            {}, {}},
        Row{"RemoveAllOfNothingSendsNothing", none, [](ListCollection& c) { c.removeAll(); return Value(); }, {}, {}},
        Row{"PushSendsTheNewLastIndex", abc, [](ListCollection& c) { c.push("d"); return Value(); },
            {"change", "addItem:3"}, {"a", "b", "c", "d"}},
        Row{"UnshiftInsertsAtTheFront", abc, [](ListCollection& c) { c.unshift("z"); return Value(); },
            {"change", "addItem:0"}, {"z", "a", "b", "c"}},
        Row{"AddItemAtMinusOneReportsWhereTheItemWent", abc,
            [](ListCollection& c) { c.addItemAt("x", -1); return Value(); }, {"change", "addItem:2"},
            {"a", "b", "x", "c"}},
        Row{"AddItemAtPastTheEndReportsTheOldLength", abc,
            [](ListCollection& c) { c.addItemAt("x", 10); return Value(); }, {"change", "addItem:3"},
            {"a", "b", "c", "x"}},
        Row{"PopOnEmptySendsNothing", none, [](ListCollection& c) { return c.pop(); }, {}, {}, "null"},
        Row{"ShiftOnEmptySendsNothing", none, [](ListCollection& c) { return c.shift(); }, {}, {}, "null"},
        Row{"PopOnEmptyIntVectorSendsNothing", [] { return ListCollectionData(std::make_shared<IntVector>()); },
            [](ListCollection& c) { return c.pop(); }, {}, {}, "null"},
        Row{"PopTakesTheLast", abc, [](ListCollection& c) { return c.pop(); }, {"change", "removeItem:2"}, {"a", "b"},
            "c"},
        Row{"ShiftTakesTheFirst", abc, [](ListCollection& c) { return c.shift(); }, {"change", "removeItem:0"},
            {"b", "c"}, "a"},
        Row{"RemoveItemAtPastTheEndSendsNothing", abc, [](ListCollection& c) { return c.removeItemAt(3); }, {},
            {"a", "b", "c"}, "null"},
        Row{"RemoveItemAtMinusOneReportsTheLastIndex", abc, [](ListCollection& c) { return c.removeItemAt(-1); },
            {"change", "removeItem:2"}, {"a", "b"}, "c"},
        Row{"RemoveItemOfAnAbsentItemSendsNothing", abc, [](ListCollection& c) { c.removeItem("q"); return Value(); },
            {}, {"a", "b", "c"}},
        Row{"RemoveItemOfAWholeNumberFindsItInAnIntVector", ints, [](ListCollection& c) { c.removeItem(2.0); return Value(); },
            {"change", "removeItem:1"}, {"1", "3"}},
        Row{"AddAllOfItselfAppendsEachItemOnce", abc, [](ListCollection& c) { c.addAll(c); return Value(); },
            {"change", "addItem:3", "change", "addItem:4", "change", "addItem:5"}, {"a", "b", "c", "a", "b", "c"}},
        Row{"AddAllAtInsertsInOrder", abc,
            [](ListCollection& c) {
                // Items go in one by one at 1 and then 2; inserting both at 1 would reverse them.
                ListCollection other(array({"x", "y"}));
                c.addAllAt(other, 1);
                return Value();
            },
            {"change", "addItem:1", "change", "addItem:2"}, {"a", "x", "y", "b", "c"}},
        Row{"UpdateItemAtSendsOnlyUpdateItem", abc, [](ListCollection& c) { c.updateItemAt(2); return Value(); },
            {"updateItem:2"}, {"a", "b", "c"}},
        Row{"SetItemAtReplaces", abc, [](ListCollection& c) { c.setItemAt("q", 1); return Value(); },
            {"change", "replaceItem:1"}, {"a", "q", "c"}},
        Row{"SetItemAtPastTheEndLengthensWithNull", abc, [](ListCollection& c) { c.setItemAt("q", 4); return Value(); },
            {"change", "replaceItem:4"}, {"a", "b", "c", "null", "q"}},
        Row{"RemoveAllEmptiesWithChangeThenReset", abc, [](ListCollection& c) { c.removeAll(); return Value(); },
            {"change", "reset"}, {}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Each of these values is replaced by a fresh empty array with an array descriptor. A non-empty
// value of an unknown kind, such as a plain object, is held as it is.
TEST(ListCollection, StartsWithAnEmptyArrayForEveryEmptyValue) {
    for (const Value& empty : {Value(), Value::null(), Value(false), Value(0), Value(std::nan("")), Value("")}) {
        ListCollection c(empty);
        ASSERT_TRUE(std::get<Value>(c.data()).isArray()) << empty.toString();
        EXPECT_EQ(c.length(), 0);
        EXPECT_TRUE(dynamic_cast<lattice::data::ArrayListCollectionDataDescriptor*>(c.dataDescriptor().get()));
    }
}

TEST(ListCollection, SharesTheContainerWithItsHolder) {
    auto ints = std::make_shared<IntVector>(IntVector{1});
    ListCollection c(ints);
    // The int vector's insertion rules apply: 2.9 is truncated to 2 at the end, then "5" is
    // converted to 5 and put in front, giving 5, 1, 2. The caller's own pointer sees all of it.
    c.addItem(2.9);
    c.addItemAt("5", 0);
    EXPECT_EQ(*ints, (IntVector{5, 1, 2}));
    // Items come back with the element type of the vector, not the type that was passed in.
    EXPECT_EQ(c.getItemAt(2).kind(), Value::Kind::Int);
}

TEST(ListCollection, PlainObjectIsHeldButEveryItemOperationFailsWithNullReference) {
    const Value object = Value::newObject({{"a", 1}});
    ListCollection c(object);
    Recorder r(c);
    EXPECT_TRUE(std::get<Value>(c.data()).identical(object));
    // No descriptor exists for a plain object, so the constructor succeeds and the failure is put
    // off until an operation needs the descriptor.
    EXPECT_EQ(c.dataDescriptor(), nullptr);
    try {
        (void)c.length();
        FAIL() << "length of a plain object";
    } catch (const platform::errors::TypeError& e) {
        // 1009 is the null object reference error.
        EXPECT_EQ(e.errorID(), 1009);
    }
    EXPECT_THROW(c.addItem(1), platform::errors::TypeError);
    EXPECT_THROW(c.getItemAt(0), platform::errors::TypeError);
    EXPECT_THROW(c.removeItemAt(0), platform::errors::TypeError);
    EXPECT_THROW(c.setItemAt(1, 0), platform::errors::TypeError);
    EXPECT_THROW(c.contains(1), platform::errors::TypeError);
    // Each call failed before dispatching, so listeners never hear of a change that did not
    // happen.
    EXPECT_TRUE(r.seen.empty());
}

TEST(ListCollection, NullDescriptorFromTheStartSendsOnlyTheDataEvents) {
    // A first assignment of an unknown kind makes no descriptor, but still announces the data.
    ListCollection c(Value("text"));
    EXPECT_EQ(c.dataDescriptor(), nullptr);
    Recorder r(c);
    // Neither the text nor the object has a descriptor, so the descriptor does not change and only
    // the data's single pair of events is sent.
    c.setData(Value::newObject());
    EXPECT_EQ(r.seen, (Strings{"reset", "change"}));
}

TEST(ListCollection, DescriptorThatDoesNotFitFailsBeforeAnyEvent) {
    ListCollection c(array({1, 2}));
    // Setting a descriptor does not compare it with the held data; the mismatch shows up at the
    // next operation. The recorder is attached afterwards to leave out the events of this call.
    c.setDataDescriptor(std::make_shared<lattice::data::XMLListListCollectionDataDescriptor>());
    Recorder r(c);
    try {
        c.push(3);
        FAIL() << "push through a wrong descriptor";
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Expected XMLList. Received [class Array] instead.");
    }
    EXPECT_TRUE(r.seen.empty());
    // The array still has its two items, so the failed push wrote nothing.
    EXPECT_EQ(std::get<Value>(c.data()).length(), 2u);
}

TEST(ListCollection, SettingTheSameDescriptorSendsNothingAndANewOneResets) {
    ListCollection c;
    Recorder r(c);
    c.setDataDescriptor(c.dataDescriptor());
    EXPECT_TRUE(r.seen.empty());
    // Descriptors are compared by identity: another instance of the same class counts as a new one
    // and resets the collection.
    c.setDataDescriptor(std::make_shared<lattice::data::ArrayListCollectionDataDescriptor>());
    EXPECT_EQ(r.seen, (Strings{"reset", "change"}));
}

TEST(ListCollection, VectorRangeErrorPassesThroughWithoutEvents) {
    ListCollection c(std::make_shared<IntVector>(IntVector{1, 2, 3}));
    Recorder r(c);
    EXPECT_THROW(c.getItemAt(5), platform::errors::RangeError);
    // Index 3 is just past the end. On an array the same call quietly answers null, but a vector's
    // RangeError is passed on. Popping an empty int vector is different again: the table expects
    // null there.
    EXPECT_THROW(c.removeItemAt(3), platform::errors::RangeError);
    EXPECT_TRUE(r.seen.empty());
    EXPECT_EQ(c.length(), 3);
}

}  // namespace
