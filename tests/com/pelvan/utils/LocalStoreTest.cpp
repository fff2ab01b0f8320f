/*
 * Checks LocalStore's string, object and install id entries on top of an EncryptedLocalStore kept
 * in a directory of its own. Tests write through LocalStore and read back through it or straight
 * from the store below, which shows the raw bytes and whether an entry exists at all. The store is
 * configured through static calls, so the fixture sets it up before each test and resets it
 * afterwards. Warnings are collected in the fixture, so a test can check what a fault logs and
 * what it leaves out.
 */
#include "com/pelvan/utils/LocalStore.h"

#include "platform/Json.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

using com::pelvan::utils::LocalStore;
using platform::Json;
using platform::Value;
using platform::store::EncryptedLocalStore;
using platform::store::StoreSettings;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
        // The handler captures this fixture, which gtest destroys after each test, so it must not
        // be called once the test is over.
        EncryptedLocalStore::setWarningHandler([this](const std::string& m) { warnings.push_back(m); });
    }
    // Runs before the members are destroyed, so dir and warnings still exist during the reset.
    void TearDown() override { EncryptedLocalStore::resetForTests(); }

    testing_store::TestStoreDir dir;
    std::vector<std::string> warnings;
};

TEST_F(LocalStoreTest, StringsRoundTripAsTheirUtf8Bytes) {
    EXPECT_EQ(LocalStore::getItemStr("never"), "");
    LocalStore::setItemStr("empty", "");
    EXPECT_EQ(LocalStore::getItemStr("empty"), "");
    // Through getItemStr an empty entry and a missing key both read as "". Only the store below
    // tells them apart: empty bytes here, no value for a missing key.
    EXPECT_EQ(EncryptedLocalStore::getItem("empty"), EncryptedLocalStore::Bytes{});

    // Mixes characters of one, two, three and four UTF-8 bytes, 17 bytes in all, so a conversion
    // that goes by characters would show.
    const std::string text = "\xe9\xad\x94\xe7\x8e\x8b caf\xc3\xa9 \xf0\x9f\x90\x89";
    LocalStore::setItemStr("utf8", text);
    EXPECT_EQ(LocalStore::getItemStr("utf8"), text);
    EXPECT_EQ(EncryptedLocalStore::getItem("utf8"), EncryptedLocalStore::Bytes(text.begin(), text.end()));

    LocalStore::setItemStr("utf8", "second");
    EXPECT_EQ(LocalStore::getItemStr("utf8"), "second");
}

TEST_F(LocalStoreTest, ObjectsRoundTripAsPlainData) {
    EXPECT_TRUE(LocalStore::getItemObj("never").isNull());

    // big is 2^32, one more than 32 bits can hold, so numbers must not be narrowed on the way;
    // empty containers and nested lists must survive too.
    const Value config = Json::parse(
        R"({"avatar":{"101":{"name":"Ash","star":5,"rate":0.25,"skills":[3,1,2]}},)"
        R"("flags":[true,false,null],"empty":{},"list":[],"big":4294967296,"neg":-7})");
    LocalStore::setItemObj("config", config);
    const Value back = LocalStore::getItemObj("config");
    ASSERT_TRUE(back.isObject());
    EXPECT_EQ(Json::stringify(back), Json::stringify(config));

    const Value scalars[] = {Value(0), Value(1), Value(3.5), Value("text"), Value(true), Value::null()};
    // The same key is written again with another kind each time, so an entry must take on the new
    // kind and keep nothing of the old one.
    for (const Value& v : scalars) {
        LocalStore::setItemObj("scalar", v);
        EXPECT_EQ(Json::stringify(LocalStore::getItemObj("scalar")), Json::stringify(v));
    }
    // A default Value comes back as null, so a reader cannot tell it from a key that was never
    // written.
    LocalStore::setItemObj("undefined", Value());
    EXPECT_TRUE(LocalStore::getItemObj("undefined").isNull());
}

TEST_F(LocalStoreTest, ClearAllAndRemoveItemLeaveKeysMissing) {
    LocalStore::setItemStr("s", "x");
    LocalStore::setItemObj("o", Value::newObject({{"a", 1}}));
    LocalStore::setItemStr("r", "y");
    // Removed before clearAll, so the empty read that follows is the work of removeItem alone.
    LocalStore::removeItem("r");
    EXPECT_EQ(LocalStore::getItemStr("r"), "");
    LocalStore::clearAll();
    EXPECT_EQ(LocalStore::getItemStr("s"), "");
    EXPECT_TRUE(LocalStore::getItemObj("o").isNull());
}

TEST_F(LocalStoreTest, ObjectThatDoesNotDecodeReadsAsNullIsDeletedAndOnlyItsKeyIsLogged) {
    // A value of another kind under an object key, and truncated object bytes.
    LocalStore::setItemStr("$_key_pelvan_qzav_$_music_$", "secret-looking text");
    auto bytes = EncryptedLocalStore::Bytes{0x0a, 0x0b, 0x01, 0x09};
    // Written to the store below, because setItemObj would encode a value instead of storing these
    // bytes as they are.
    EncryptedLocalStore::setItem("truncated", bytes);

    EXPECT_TRUE(LocalStore::getItemObj("$_key_pelvan_qzav_$_music_$").isNull());
    EXPECT_TRUE(LocalStore::getItemObj("truncated").isNull());
    // The failed reads above did the deleting, so these checks must come after them. has_value
    // tells a deleted entry from one that is merely empty.
    EXPECT_FALSE(EncryptedLocalStore::getItem("$_key_pelvan_qzav_$_music_$").has_value());
    EXPECT_FALSE(EncryptedLocalStore::getItem("truncated").has_value());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("$_key_pelvan_qzav_$_music_$"), std::string::npos);
    // The word occurs in the stored text and not in the key, so finding it would mean the value
    // was logged.
    EXPECT_EQ(warnings[0].find("secret"), std::string::npos);
    EXPECT_NE(warnings[1].find("truncated"), std::string::npos);

    // The key is usable again.
    LocalStore::setItemObj("truncated", Value::newObject({{"music", 1}, {"sound", 0}}));
    EXPECT_EQ(LocalStore::getItemObj("truncated")["sound"].toInt32(), 0);
}

// A value the format cannot carry is refused: the entry keeps what it held, the warning names the
// key and nothing of the value, and the program goes on.
TEST_F(LocalStoreTest, AnObjectThatCannotBeStoredIsRefusedAndTheEntryKeepsWhatItHeld) {
    EXPECT_TRUE(LocalStore::setItemObj("locks", Value::newObject({{"57", "57"}})));
    // What these share is an empty member name: at the top, inside a nested object, and in an
    // object inside a list. The check has to reach every depth.
    const Value unstorable[] = {Value::newObject({{"", "secret-looking"}}),
                                Value::newObject({{"locks", Value::newObject({{"", 1}})}}),
                                Value::newArray({Value::newObject({{"", Value::null()}})})};
    for (const Value& v : unstorable) {
        SCOPED_TRACE(Json::stringify(v));
        // Emptied each round, so that the count of one and warnings[0] belong to this write.
        warnings.clear();
        EXPECT_FALSE(LocalStore::setItemObj("locks", v));
        EXPECT_EQ(LocalStore::getItemObj("locks")["57"].toString(), "57");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("locks"), std::string::npos);
        EXPECT_EQ(warnings[0].find("secret"), std::string::npos);
    }
    // With nothing stored before, a refused write leaves the key reading as null, like one never
    // written.
    EXPECT_FALSE(LocalStore::setItemObj("never", Value::newObject({{"", 1}})));
    EXPECT_TRUE(LocalStore::getItemObj("never").isNull());
}

TEST_F(LocalStoreTest, InstallIdIsMadeOnceAndSurvivesClearAll) {
    const std::string id = LocalStore::installId();
    EXPECT_EQ(id.size(), 32u);
    LocalStore::clearAll();
    EXPECT_EQ(LocalStore::installId(), id);
    EncryptedLocalStore::close();   // as at the next start
    EXPECT_EQ(LocalStore::installId(), id);
}

}  // namespace
