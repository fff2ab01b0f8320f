/*
 * Drives the list descriptors directly, handing a container to each call, and pins down how the
 * kinds differ in reading, writing, searching and failing. A parameterised table first gives
 * descriptors a container of another kind and runs the same operations on it; the later tests use
 * containers that fit. Descriptors change the container in place, so the tests keep their own
 * pointer to it and check what was written there, not only through the descriptor. Arrays and XML
 * lists answer null outside their bounds, while vectors raise RangeError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lattice/data/ArrayListCollectionDataDescriptor.h"
#include "lattice/data/VectorIntListCollectionDataDescriptor.h"
#include "lattice/data/VectorListCollectionDataDescriptor.h"
#include "lattice/data/VectorNumberListCollectionDataDescriptor.h"
#include "lattice/data/VectorUintListCollectionDataDescriptor.h"
#include "lattice/data/XMLListListCollectionDataDescriptor.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/TypeError.h"

namespace {

using namespace lattice::data;
using platform::Value;

// Descriptor and data are factories, so each case builds its own objects when it runs and not
// while the table is being registered.
struct WrongKind {
    const char* name;
    std::function<std::shared_ptr<IListCollectionDataDescriptor>()> descriptor;
    std::function<ListCollectionData()> data;
    const char* message;
};

class WrongKindTable : public testing::TestWithParam<WrongKind> {};

// The kind check has to come before any index check. In the row with an empty int vector,
// getItemAt(0) must still complain about the kind; a RangeError would not match the catch below
// and would fail the test.
TEST_P(WrongKindTable, EveryOperationRaisesTheMessageBeforeTouchingTheData) {
    const auto& row = GetParam();
    auto d = row.descriptor();
    const ListCollectionData data = row.data();
    const std::vector<std::function<void()>> ops = {
        [&] { d->getLength(data); },           [&] { d->getItemAt(data, 0); },
        [&] { d->setItemAt(data, 1, 0); },     [&] { d->addItemAt(data, 1, 0); },
        [&] { d->removeItemAt(data, 0); },     [&] { d->removeAll(data); },
        [&] { d->getItemIndex(data, 1); },
    };
    for (const auto& op : ops) {
        try {
            op();
            // A non-fatal failure, so the remaining operations are still tried when one of them
            // returns normally.
            ADD_FAILURE() << "no error";
        } catch (const platform::errors::IllegalOperationError& e) {
            EXPECT_EQ(e.message(), row.message);
        }
    }
}

auto arrayD = [] { return std::make_shared<ArrayListCollectionDataDescriptor>(); };
auto numberD = [] { return std::make_shared<VectorNumberListCollectionDataDescriptor>(); };
auto intD = [] { return std::make_shared<VectorIntListCollectionDataDescriptor>(); };
auto uintD = [] { return std::make_shared<VectorUintListCollectionDataDescriptor>(); };
auto vectorD = [] { return std::make_shared<VectorListCollectionDataDescriptor>(); };
auto xmlD = [] { return std::make_shared<XMLListListCollectionDataDescriptor>(); };

// The text pairs the kind the descriptor wants with the class of what it got. Null is reported as
// [class Object], just like a plain object, and an object vector reports the element name given to
// its constructor, here Hero. The last argument turns the row's name into the test's name, so
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Messages, WrongKindTable,
    testing::Values(
        WrongKind{"ArrayGivenPlainObject", arrayD, [] { return ListCollectionData(Value::newObject()); },
                  "Expected Array. Received [class Object] instead."},
        WrongKind{"ArrayGivenNull", arrayD, [] { return ListCollectionData(Value::null()); },
                  "Expected Array. Received [class Object] instead."},
        WrongKind{"IntGivenPlainObject", intD, [] { return ListCollectionData(Value::newObject()); },
                  "Expected Vector.<int>. Received [class Object] instead."},
        WrongKind{"NumberGivenArray", numberD, [] { return ListCollectionData(Value::newArray()); },
                  "Expected Vector.<Number>. Received [class Array] instead."},
        WrongKind{"UintGivenIntVector", uintD, [] { return ListCollectionData(std::make_shared<IntVector>()); },
                  "Expected Vector.<uint>. Received [class Vector.<int>] instead."},
        WrongKind{"VectorGivenNumberVector", vectorD,
                  [] { return ListCollectionData(std::make_shared<NumberVector>()); },
                  "Expected Vector. Received [class Vector.<Number>] instead."},
        WrongKind{"XmlListGivenString", xmlD, [] { return ListCollectionData(Value("x")); },
                  "Expected XMLList. Received [class String] instead."},
        WrongKind{"ArrayGivenObjectVector", arrayD,
                  [] { return ListCollectionData(std::make_shared<ObjectVector>("Hero")); },
                  "Expected Array. Received [class Vector.<Hero>] instead."}),
    [](const testing::TestParamInfo<WrongKind>& info) { return std::string(info.param.name); });

// A negative index means different things here: a read at -1 is simply outside and gives null,
// while removal and insertion count it back from the end.
TEST(ArrayDescriptor, ReadsOutsideGiveNullAndSplicesCountFromTheEnd) {
    ArrayListCollectionDataDescriptor d;
    const Value array = Value::newArray({"a", "b", "c"});
    const ListCollectionData data = array;
    EXPECT_TRUE(d.getItemAt(data, 5).isNull());
    EXPECT_TRUE(d.getItemAt(data, -1).isNull());
    // Length 3 and index -1 give position 2, so "c" goes and "a", "b" remain.
    EXPECT_EQ(d.removeItemAt(data, -1).toString(), "c");
    EXPECT_EQ(d.getLength(data), 2);

    const ListCollectionData empty = Value::newArray();
    // An empty array has nothing to count back to, so removal answers null instead of raising an
    // error.
    EXPECT_TRUE(d.removeItemAt(empty, -1).isNull());
    EXPECT_TRUE(d.removeItemAt(empty, 0).isNull());

    // Starting from "ab": -1 becomes position 1 and gives "axb", -10 stops at 0 and gives "yaxb",
    // and 99 stops at the length and gives "yaxbz".
    d.addItemAt(data, "x", -1);   // before the last
    d.addItemAt(data, "y", -10);  // clamped to the front
    d.addItemAt(data, "z", 99);   // appended
    EXPECT_EQ(array.array()->items.size(), 5u);
    EXPECT_EQ(array[0].toString() + array[1].toString() + array[2].toString() + array[3].toString() + array[4].toString(),
              "yaxbz");
}

TEST(ArrayDescriptor, SearchIsStrictAndByIdentityForObjects) {
    ArrayListCollectionDataDescriptor d;
    const Value one = Value::newObject({{"id", 1}});
    // The string "1" stands before the number 1, so a loose comparison would wrongly answer 0 when
    // the number is searched.
    const ListCollectionData data = Value::newArray({"1", 1, one});
    EXPECT_EQ(d.getItemIndex(data, 1), 1);
    EXPECT_EQ(d.getItemIndex(data, 1.0), 1);
    EXPECT_EQ(d.getItemIndex(data, "1"), 0);
    EXPECT_EQ(d.getItemIndex(data, one), 2);
    // Equal content is not enough: a second object with the same id is a different object and is
    // not found.
    EXPECT_EQ(d.getItemIndex(data, Value::newObject({{"id", 1}})), -1);
    // The item comes before the index in this call, so -1 is the index. Replacing does not count
    // from the end as insertion does.
    EXPECT_THROW(d.setItemAt(data, 1, -1), platform::errors::RangeError);
}

// Replacing and inserting treat a foreign value differently: setItemAt stores 0 for a value that
// is not of the element type, whereas addItemAt converts it.
TEST(NumericVectorDescriptors, StoreOnlyValuesOfTheElementTypeAndConvertInsertions) {
    VectorIntListCollectionDataDescriptor d;
    auto ints = std::make_shared<IntVector>(IntVector{1, 2, 3});
    const ListCollectionData data = ints;
    d.setItemAt(data, 2.5, 1);
    EXPECT_EQ((*ints)[1], 0);
    d.setItemAt(data, "7", 2);   // a string is no int: 0
    EXPECT_EQ((*ints)[2], 0);
    d.setItemAt(data, 9.0, 0);   // an integral number is
    EXPECT_EQ((*ints)[0], 9);
    // Converted by truncation, 2.5 becomes 2 and pushes the two zeros back.
    d.addItemAt(data, 2.5, 1);
    EXPECT_EQ(*ints, (IntVector{9, 2, 0, 0}));
    // Truncation is towards zero, so the result is -3 and not -4; index 99 is clamped to the end.
    // The vector now has five elements, which makes 5 the first index outside it.
    d.addItemAt(data, -3.7, 99);
    EXPECT_EQ(ints->back(), -3);
    EXPECT_THROW(d.getItemAt(data, 5), platform::errors::RangeError);
    EXPECT_THROW(d.getItemAt(data, -1), platform::errors::RangeError);
    EXPECT_THROW(d.setItemAt(data, 1, 7), platform::errors::RangeError);

    VectorUintListCollectionDataDescriptor u;
    auto uints = std::make_shared<UintVector>(UintVector{4, 0, 5});
    EXPECT_EQ(u.getItemIndex(uints, "anything"), 1);   // a string searches for 0
    EXPECT_EQ(u.getItemIndex(uints, 5), 2);
    // Without a 0 in the vector the same kind of search finds nothing.
    EXPECT_EQ(u.getItemIndex(std::make_shared<UintVector>(UintVector{4, 5}), "x"), -1);
    u.setItemAt(uints, -1, 0);   // out of the uint range: 0
    EXPECT_EQ((*uints)[0], 0u);
    u.addItemAt(uints, -1, 0);   // converted: wraps
    // The wrap is modulo 2^32: -1 becomes 4294967296 - 1. Reading it back must give that unsigned
    // value and not -1.
    EXPECT_EQ((*uints)[0], 4294967295u);
    EXPECT_EQ(u.getItemAt(uints, 0).toNumber(), 4294967295.0);

    VectorNumberListCollectionDataDescriptor n;
    auto numbers = std::make_shared<NumberVector>(NumberVector{0.5});
    n.setItemAt(numbers, "2", 0);
    // The same split holds for Number vectors: replacing with the string "2" stores 0, while
    // inserting "2.25" parses it.
    EXPECT_EQ((*numbers)[0], 0.0);
    n.addItemAt(numbers, "2.25", 0);
    EXPECT_EQ((*numbers)[0], 2.25);
}

// Removal from an empty vector raises error 1125, where an array would answer null. With elements
// present, -1 still counts from the end: 2 - 1 is position 1, holding the value 2.
TEST(NumericVectorDescriptors, RemovingNothingIsTheRangeError) {
    VectorNumberListCollectionDataDescriptor d;
    const ListCollectionData empty = std::make_shared<NumberVector>();
    try {
        d.removeItemAt(empty, 0);
        FAIL() << "removed from an empty vector";
    } catch (const platform::errors::RangeError& e) {
        EXPECT_EQ(e.errorID(), 1125);
    }
    auto numbers = std::make_shared<NumberVector>(NumberVector{1, 2});
    EXPECT_EQ(d.removeItemAt(numbers, -1).toNumber(), 2);
    EXPECT_EQ(numbers->size(), 1u);
}

TEST(ObjectVectorDescriptor, WritesGoThroughTheVectorsCoercion) {
    VectorListCollectionDataDescriptor d;
    // The vector runs this function on values being written: it throws to refuse one, and what it
    // returns is what gets stored. Undefined is let through the check but turned into null.
    auto vector = std::make_shared<ObjectVector>("Hero", [](const Value& v) {
        if (!v.isObject() && !v.isNullish())
            throw platform::errors::TypeError("Error #1034: Type Coercion failed: cannot convert " + v.toString() + " to Hero.", 1034);
        return v.isUndefined() ? Value::null() : v;
    });
    const ListCollectionData data = vector;
    const Value hero = Value::newObject({{"id", 7}});
    d.addItemAt(data, hero, 0);
    d.addItemAt(data, Value(), 5);
    EXPECT_THROW(d.addItemAt(data, 3, 0), platform::errors::TypeError);
    // The refused 3 must leave no trace, so only the hero and the null are counted.
    EXPECT_EQ(vector->length(), 2);
    EXPECT_TRUE(vector->items[1].isNull());
    EXPECT_EQ(d.getItemIndex(data, hero), 0);
    EXPECT_THROW(d.getItemAt(data, 2), platform::errors::RangeError);
    EXPECT_TRUE(d.removeItemAt(data, 0).identical(hero));
}

std::shared_ptr<XmlList> xmlList(std::initializer_list<const char*> markup) {
    auto list = std::make_shared<XmlList>();
    for (const char* m : markup) list->nodes.push_back(std::make_shared<platform::XmlNode>(platform::XmlNode::parse(m)));
    return list;
}

TEST(XmlListDescriptor, InsertionLeavesCopiesAfterTheNewItem) {
    XMLListListCollectionDataDescriptor d;
    auto list = xmlList({"<a/>", "<b/>", "<c/>"});
    // Taken before the insertion, because afterwards the list no longer holds the second and third
    // of these nodes.
    const auto first = list->nodes[0], second = list->nodes[1], third = list->nodes[2];
    d.addItemAt(list, Value(std::make_shared<platform::XmlNode>(platform::XmlNode::parse("<n/>"))), 1);
    ASSERT_EQ(list->length(), 4);
    EXPECT_EQ(list->nodes[0], first);
    EXPECT_EQ(list->nodes[1]->name(), "n");
    EXPECT_EQ(list->nodes[2]->name(), "b");
    EXPECT_EQ(list->nodes[3]->name(), "c");
    // Nodes behind the insertion point have equal content but a new identity, so a pointer kept
    // from before no longer refers to a node in the list. Nodes in front of it, like the first,
    // stay the same.
    EXPECT_FALSE(list->nodes[2]->sameNode(*second));
    EXPECT_FALSE(list->nodes[3]->sameNode(*third));
    EXPECT_TRUE(list->nodes[2]->equals(*second));
}

TEST(XmlListDescriptor, RemoveAllSearchByContentAndConversion) {
    XMLListListCollectionDataDescriptor d;
    auto list = xmlList({"<a x='1'/>", "<b>t</b>", "<c/>", "<d/>"});
    // The searched node is parsed separately, so a match can only come from comparing content;
    // changing the text from t to u is enough to miss.
    EXPECT_EQ(d.getItemIndex(list, Value(std::make_shared<platform::XmlNode>(platform::XmlNode::parse("<b>t</b>")))), 1);
    EXPECT_EQ(d.getItemIndex(list, Value(std::make_shared<platform::XmlNode>(platform::XmlNode::parse("<b>u</b>")))), -1);
    EXPECT_TRUE(d.getItemAt(list, 4).isNull());
    d.setItemAt(list, "<e y='2'/>", 2);   // text is converted to XML
    EXPECT_EQ(list->nodes[2]->attribute("y"), "2");
    // Text that does not parse as XML raises TypeError; the first node is still <a> when it is
    // removed next.
    EXPECT_THROW(d.setItemAt(list, "<unclosed", 0), platform::errors::TypeError);
    EXPECT_EQ(d.removeItemAt(list, 0).xml()->name(), "a");
    EXPECT_TRUE(d.removeItemAt(list, 7).isNull());
    d.addItemAt(list, "<f/>", 0);
    EXPECT_EQ(d.getLength(list), 4);
    d.removeAll(list);
    EXPECT_EQ(d.getLength(list), 0);
}

}  // namespace
