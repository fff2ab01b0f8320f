// The channel build's settings file: keys, time limits and failure codes read; a bad file is named
// and ignored without showing its content; missing values are empty and the limits keep their
// defaults.
#include "com/pelvan/extensions/ChannelKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/TestStoreDir.h"

namespace {

using com::pelvan::extensions::ChannelKeys;

// The settings in use are static, so each test ends by resetting them. Otherwise what one test
// configures would be seen by the next.
class ChannelKeysTest : public ::testing::Test {
protected:
    void TearDown() override { ChannelKeys::resetForTests(); }
    // The temporary stream is destroyed at the end of its statement, so the content is flushed and
    // the file closed before the path is handed to readFile().
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = (std::filesystem::path(dir.path()) / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    testing_store::TestStoreDir dir;
};

TEST_F(ChannelKeysTest, ReadsKeysLimitsAndFailureCodes) {
    ChannelKeys keys;
    ASSERT_TRUE(ChannelKeys::readFile(write("tv91.json", R"({"keys": {"appId": 100234, "appKey": "abc", "none": null},
        "startTimeoutMs": 12000, "downloadStallMs": -5, "downloadFailureCodes": [101, "7"]})"),
                                      keys));
    // Values come back as text: the number 100234 reads as "100234", while a null and a missing
    // key both read as empty. The failure codes go the other way, "7" becoming the int 7.
    EXPECT_EQ(keys.key("appId"), "100234");
    EXPECT_EQ(keys.key("appKey"), "abc");
    EXPECT_EQ(keys.key("none"), "");
    EXPECT_EQ(keys.key("missing"), "");
    EXPECT_EQ(keys.startTimeoutMs, 12000);
    EXPECT_EQ(keys.downloadStallMs, 120000);   // not a positive time: the default
    EXPECT_EQ(keys.downloadFailureCodes, (std::vector<int>{101, 7}));
}

TEST_F(ChannelKeysTest, ABadFileIsIgnoredWithoutShowingItsContent) {
    ChannelKeys keys;
    // Filled in beforehand to show that a failed read leaves the object's earlier keys in place.
    keys.keys["kept"] = "1";
    testing::internal::CaptureStderr();
    // Three ways to fail: JSON cut off in the middle, valid JSON that is a list and not an object,
    // and a path where no file exists, since ".missing" is added to the name just written.
    EXPECT_FALSE(ChannelKeys::readFile(write("bad.json", R"({"keys": {"appKey": "s3cr3t-value")"), keys));
    EXPECT_FALSE(ChannelKeys::readFile(write("list.json", R"(["s3cr3t-value"])"), keys));
    EXPECT_FALSE(ChannelKeys::readFile(write("gone", "") + ".missing", keys));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("s3cr3t-value"), std::string::npos);
    EXPECT_NE(err.find("bad.json"), std::string::npos);
    EXPECT_EQ(keys.key("kept"), "1");
}

TEST_F(ChannelKeysTest, WithoutAFileTheDefaultsHold) {
    ChannelKeys::configure(ChannelKeys{});
    EXPECT_EQ(ChannelKeys::current().startTimeoutMs, 30000);
    EXPECT_EQ(ChannelKeys::current().key("appId"), "");
}

}  // namespace
