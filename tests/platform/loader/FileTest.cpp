// File objects of the local disk and percent-decoding.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/loader/File.h"
#include "platform/loader/PercentDecoding.h"
#include "support/ScratchDir.h"

namespace {

using platform::loader::File;
namespace fs = std::filesystem;

TEST(File, DescribesFilesAndListsFoldersInNameOrder) {
    zavtest::ScratchDir dir("zav-file");
    fs::create_directories(dir.path() / "sub");
    for (const char* name : {"b.png", "a b.json", ".hidden", "C.xml"}) std::ofstream(dir.path() / name) << "x";
    fs::create_directory_symlink(dir.path(), dir.path() / "loop");   // a cycle back to the folder

    File folder(dir.path().string());
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isDirectory());
    std::vector<std::string> names;
    for (const auto& f : folder.getDirectoryListing()) names.push_back(f->name());
    // Names sort by byte value, not by alphabet: '.' (0x2E), then 'C' (0x43), then the lower-case
    // letters, so an upper-case name comes ahead of "a b.json". The hidden file and the link are
    // listed like the rest.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "C.xml", "a b.json", "b.png", "loop", "sub"}));

    File link((dir.path() / "loop").string());
    // The link exists but does not count as a folder and lists nothing, so a walk that descends
    // only where isDirectory() holds ends here instead of going round the cycle.
    EXPECT_TRUE(link.exists());
    EXPECT_FALSE(link.isDirectory());
    EXPECT_TRUE(link.getDirectoryListing().empty());
    EXPECT_TRUE(File((dir.path() / ".hidden").string()).isHidden());
    EXPECT_FALSE(File((dir.path() / "b.png").string()).isHidden());
    EXPECT_FALSE(File((dir.path() / "nothing").string()).exists());

    const std::string url = File((dir.path() / "a b.json").string()).url();
    // Only the space is escaped; the slashes stay, and decoding gives the path back.
    EXPECT_EQ(url, "file://" + (dir.path() / "a%20b.json").string());
    EXPECT_EQ(platform::loader::percentDecode(url), "file://" + (dir.path() / "a b.json").string());
}

TEST(PercentDecoding, DecodesPairsOfHexDigitsOnly) {
    using platform::loader::percentDecode;
    EXPECT_EQ(percentDecode("a%20b%2Fc%e4"), std::string("a b/c\xe4"));
    EXPECT_EQ(percentDecode("100%"), "100%");
    // A percent sign without two hex digits after it stays as it stands, here "%zz" and the
    // cut-off "%4".
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    EXPECT_EQ(percentDecode(""), "");
}

}  // namespace
