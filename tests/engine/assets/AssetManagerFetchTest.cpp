// The URL helpers of the loading side: the name pattern, the header lookup and content sniffing.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "platform/loader/UrlLoader.h"
#include "platform/utils/ByteArray.h"

namespace {

using engine::assets::AssetManager;

// One row of the URL table. The label becomes the end of the test's name, so it has to be unique
// and hold only letters, digits and underscores, or GoogleTest refuses the suite.
struct NameCase {
    const char* label;
    const char* url;
    const char* base;
    const char* extension;
};

class AssetNames : public ::testing::TestWithParam<NameCase> {};

// Both helpers get the same URL, so a row fails when the split between name and extension moves
// even if one half still looks right.
TEST_P(AssetNames, SplitIntoBaseNameAndExtension) {
    const NameCase& c = GetParam();
    EXPECT_EQ(AssetManager::getBasenameFromUrl(c.url), c.base);
    EXPECT_EQ(AssetManager::getExtensionFromUrl(c.url), c.extension);
}

// The name is cut at the last dot, after the last slash or backslash and before the query:
// "font.tar.gz" gives "font.tar" and "gz", and "data/level.json?v=3" gives "level" and "json". A
// plus is no part of an extension, so "file.a+b" stays whole as the base name.
INSTANTIATE_TEST_SUITE_P(
    Urls, AssetNames,
    ::testing::Values(NameCase{"Path", "assets/audio/main.mp3", "main", "mp3"},
                      NameCase{"Query", "data/level.json?v=3", "level", "json"},
                      NameCase{"TwoDots", "font.tar.gz", "font.tar", "gz"},
                      NameCase{"NoDot", "README", "README", ""},
                      NameCase{"PlusInExtension", "file.a+b", "file.a+b", ""},
                      NameCase{"BackslashPath", "C:\\art\\hero.png", "hero", "png"},
                      NameCase{"HttpUrl", "http://127.0.0.1:80/assets/icon", "icon", ""},
                      NameCase{"TrailingSlash", "assets/audio/", "", ""},
                      NameCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The helpers give what the name pattern finds, for every text of up to five characters drawn from
// the characters that matter to it (the pattern is run here by the library's matcher, which is
// fine for short texts).
TEST(AssetNamePattern, TheHelpersAgreeWithThePatternOnEveryShortText) {
    const std::regex pattern(AssetManager::NAME_REGEX, std::regex::ECMAScript);
    // Nine characters: the eight of the literal, counted explicitly, and a zero byte. The zero
    // byte is added on its own because a string built from a bare literal would end before it.
    const std::string alphabet = std::string("a.?/\\-+\n", 8) + std::string(1, '\0');
    std::vector<std::string> texts{""};
    // Builds the texts length by length. The range from begin to end holds the texts of the
    // previous length, and each is extended by every character of the alphabet. The first pass
    // extends the empty text into 9 texts, the second those 9 into 81.
    for (std::size_t begin = 0, length = 1; length <= 5; ++length) {
        // Taken before the inner loop appends; reading the size there instead would make the loop
        // chase its own additions without end.
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        begin = end;
    }
    int checked = 0;
    for (const std::string& text : texts) {
        // The match refers to the characters of the text rather than copying them, so its groups
        // are read while that text is still alive.
        std::smatch m;
        // A search, not a match of the whole text: the name may start anywhere. Where nothing is
        // found, both helpers are expected to return an empty string.
        const bool found = std::regex_search(text, m, pattern);
        const std::string base = found ? m[1].str() : "";
        const std::string extension = found && m[2].matched ? m[2].str() : "";
        // Stops at the first disagreement instead of printing thousands. PrintToString makes line
        // breaks and zero bytes visible in the message.
        ASSERT_EQ(AssetManager::getBasenameFromUrl(text), base) << testing::PrintToString(text);
        ASSERT_EQ(AssetManager::getExtensionFromUrl(text), extension) << testing::PrintToString(text);
        ++checked;
    }
    // Guards against a generator that quietly makes too few texts. With nine characters there are
    // 1 + 9 + 81 + 729 + 6561 + 59049 = 66430.
    EXPECT_GT(checked, 60000);
}

// Long names (a URL of 50,000 characters, a megabyte of path) are split like short ones; the
// pattern's matcher used to overflow the stack on them.
TEST(AssetNamePattern, VeryLongUrlsAreSplitLikeShortOnes) {
    const std::string longName(50000, 'n');
    EXPECT_EQ(AssetManager::getBasenameFromUrl("https://cdn.example.com/" + longName + ".png?v=1"), longName);
    EXPECT_EQ(AssetManager::getExtensionFromUrl("https://cdn.example.com/" + longName + ".png?v=1"), "png");
    std::string path;
    // 600,000 characters with a dot in every folder name. Ending in a slash, the path has no base
    // name; with "icon.jpg" added, only the last part counts.
    for (int i = 0; i < 100000; ++i) path += "dir.x/";
    EXPECT_EQ(AssetManager::getBasenameFromUrl(path), "");
    EXPECT_EQ(AssetManager::getBasenameFromUrl(path + "icon.jpg"), "icon");
    // The long run of letters before the question mark is not the name here: the expected result
    // is the line break after it.
    const std::string noMatch = std::string(50000, 'a') + "?\n";
    EXPECT_EQ(AssetManager::getBasenameFromUrl(noMatch), "\n");
    const std::string queries = "a" + std::string(60000, '?');
    EXPECT_EQ(AssetManager::getBasenameFromUrl(queries), "a");
}

// Names are compared with their case: the first two entries differ only in that, and each spelling
// finds its own. Of the two entries spelled "Content-Type" the earlier one answers, so the order
// of the list matters.
TEST(AssetHeaders, TheFirstExactlyNamedHeaderAnswers) {
    const std::vector<platform::loader::HttpHeader> headers{
        {"content-type", "text/plain"}, {"Content-Type", "image/png"}, {"Content-Type", "audio/mpeg"}, {"X", ""}};
    EXPECT_EQ(AssetManager::getHttpHeader(headers, "Content-Type"), "image/png");
    EXPECT_EQ(AssetManager::getHttpHeader(headers, "content-type"), "text/plain");
    EXPECT_EQ(AssetManager::getHttpHeader(headers, "Missing"), "");
    EXPECT_EQ(AssetManager::getHttpHeader(headers, "X"), "");
    EXPECT_EQ(AssetManager::getHttpHeader({}, "Content-Type"), "");
}

struct SniffCase {
    const char* label;
    // A std::string rather than a plain pointer, because the UTF-16 and UTF-32 buffers contain
    // zero bytes and need their length kept.
    std::string bytes;
    const char* ch;
    bool expected;
};

class AssetSniffing : public ::testing::TestWithParam<SniffCase> {};

TEST_P(AssetSniffing, LooksAtTheFirstSignificantByte) {
    const SniffCase& c = GetParam();
    const platform::utils::ByteArray bytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(AssetManager::byteArrayStartsWith(bytes, c.ch), c.expected);
}

using namespace std::string_literals;

// Rows with zero bytes need the s suffix: without it the UTF-16 big-endian buffer would end after
// its two mark bytes. The UTF-32 little-endian mark begins with the same two bytes as the UTF-16
// one. Blanks and line breaks are skipped before the comparison, a tab is not.
INSTANTIATE_TEST_SUITE_P(
    Buffers, AssetSniffing,
    ::testing::Values(SniffCase{"Brace", "{\"a\":1}", "{", true}, SniffCase{"Bracket", "[1]", "[", true},
                      SniffCase{"Angle", "<a/>", "<", true}, SniffCase{"AngleIsNotBrace", "<a/>", "{", false},
                      SniffCase{"Utf8Mark", "\xEF\xBB\xBF<a/>", "<", true},
                      SniffCase{"Utf16BigEndianMark", "\xFE\xFF\0<\0a\0/\0>"s, "<", true},
                      SniffCase{"Utf16LittleEndianMark", "\xFF\xFE<\0a\0/\0>\0"s, "<", true},
                      SniffCase{"Utf32BigEndianMark", "\0\0\xFE\xFF\0\0\0{"s, "{", true},
                      SniffCase{"Utf32LittleEndianMark", "\xFF\xFE\0\0[\0\0\0"s, "[", true},
                      SniffCase{"BlanksAndLineBreaks", " \r\n \n<a/>", "<", true},
                      SniffCase{"LeadingTab", "\t<a/>", "<", false},
                      SniffCase{"OnlyBlanks", "  \n ", "<", false}, SniffCase{"Empty", "", "<", false},
                      SniffCase{"EmptyCharacter", "<a/>", "", false},
                      SniffCase{"CompressedTexture", "CTF\x02", "<", false},
                      SniffCase{"ShortMarkIsData", "\xEF\xBB", "<", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
