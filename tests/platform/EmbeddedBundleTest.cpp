// Files compiled in by the embedding helper: the bundle's members in order, each class making a new
// instance of its file's content by kind.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/AssetClass.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "support/EmbeddedFixtures.h"
#include "support/SourcePaths.h"

namespace {

using platform::AssetBundle;
using platform::Value;

// Reads the fixture from the source tree while the test runs, so the embedded content is compared
// with the file itself and not with a copy typed in here. Binary mode keeps the bytes unchanged; a
// file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& name) {
    std::ifstream in(zavtest::sourceDir() + "/tests/data/embedded/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The length is passed along with the pointer, so zero bytes inside the content do not end the
// string early. The value must hold bytes, since the pointer is dereferenced unchecked.
std::string text(const Value& v) {
    const auto& bytes = *v.bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.length());
}

TEST(EmbeddedBundle, ListsItsFilesConstantsFirstAndIsRegisteredByName) {
    AssetBundle::resetForTests();
    // After the reset the name is unknown; it is the first call of embeddedFixtures() that
    // registers the bundle.
    EXPECT_EQ(AssetBundle::getBundle("zavtest::EmbeddedFixtures"), nullptr);
    const auto bundle = zavtest::embeddedFixtures();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle, zavtest::embeddedFixtures()) << "one bundle";
    EXPECT_EQ(AssetBundle::getBundle("zavtest::EmbeddedFixtures"), bundle);
    EXPECT_EQ(bundle->name(), "zavtest::EmbeddedFixtures");

    std::vector<std::string> names, classes;
    std::vector<bool> constants;
    for (const auto& m : bundle->classMembers()) {
        names.push_back(m.name);
        classes.push_back(m.value->name());
        constants.push_back(m.constant);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"four_pixels", "notes", "empty"}));
    EXPECT_EQ(classes, (std::vector<std::string>{"zavtest::EmbeddedFixtures_four_pixels",
                                                 "zavtest::EmbeddedFixtures_notes", "zavtest::EmbeddedFixtures_empty"}));
    // The flags line up with the names by index: the two constants come first, then "empty", which
    // is not one.
    EXPECT_EQ(constants, (std::vector<bool>{true, true, false}));
    AssetBundle::resetForTests();
}

TEST(EmbeddedBundle, ClassesMakeANewInstanceOfTheirFileByKind) {
    const auto members = zavtest::embeddedFixtures()->classMembers();
    ASSERT_EQ(members.size(), 3u);

    // An image decodes to a bitmap, a new one on every call.
    const Value first = members[0].value->newInstance();
    const Value second = members[0].value->newInstance();
    auto bitmap = first.refAs<platform::display::Bitmap>();
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_NE(bitmap, second.refAs<platform::display::Bitmap>());
    const auto& data = *bitmap->bitmapData();
    EXPECT_EQ(data.width(), 2);
    EXPECT_EQ(data.height(), 2);
    // Pixels read as 0xAARRGGBB. Green at (1, 0) and blue at (0, 1) differ, so swapped axes or
    // swapped colour channels would show.
    EXPECT_EQ(data.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(data.getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(data.getPixel32(0, 1), 0xFF0000FFu);
    EXPECT_EQ(data.getPixel32(1, 1), 0xFFFFFFFFu);

    // Anything else is a byte buffer of the file's exact bytes (zeros included), a copy per call.
    const Value notes = members[1].value->newInstance();
    ASSERT_TRUE(notes.isBytes());
    EXPECT_EQ(text(notes), fileBytes("notes.txt"));
    // Emptying one instance must leave the next one whole, which fails if instances share their
    // storage with each other or with the embedded data.
    notes.bytes()->clear();
    EXPECT_EQ(text(members[1].value->newInstance()), fileBytes("notes.txt"));

    // An empty file still gives a byte buffer, of length 0, and not a null value.
    const Value empty = members[2].value->newInstance();
    ASSERT_TRUE(empty.isBytes());
    EXPECT_EQ(empty.bytes()->length(), 0u);
    platform::AssetBundle::resetForTests();
}

}  // namespace
