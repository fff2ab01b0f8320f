/*
 * Exercises the small shared helpers through their results: name checks, placeholder formatting,
 * angle conversion, rounding to powers of two, and calls that fit their arguments to the callee.
 * The call tests let closures append text to a local vector and compare it at the end, so both the
 * values received and the order of calls are checked. A null argument shows up there as the text
 * "null". Callback follows the same argument rule as execute, and can itself be handed to execute.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/utils/Callback.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/ScaleMode.h"
#include "engine/utils/VAlign.h"
#include "engine/utils/deg2rad.h"
#include "engine/utils/execute.h"
#include "engine/utils/formatString.h"
#include "engine/utils/getNextPowerOfTwo.h"

using namespace engine::utils;
using platform::Value;

namespace {

TEST(Names, IsValidAcceptsExactlyTheConstants) {
    EXPECT_TRUE(ScaleMode::isValid("none"));
    EXPECT_TRUE(ScaleMode::isValid("noBorder"));
    EXPECT_TRUE(ScaleMode::isValid(ScaleMode::SHOW_ALL));
    EXPECT_TRUE(HAlign::isValid("left") && HAlign::isValid("center") && HAlign::isValid("right"));
    EXPECT_TRUE(VAlign::isValid("top") && VAlign::isValid("center") && VAlign::isValid("bottom"));
    // Every entry goes through all three checks, so it must be invalid for each of them; "center"
    // or "none" could not stand here. "Left" and "showall" show that case matters, " top" that
    // blanks are not trimmed.
    for (const char* bad : {"", "Left", "stretch", "middle", "showall", " top"}) {
        EXPECT_FALSE(ScaleMode::isValid(bad)) << bad;
        EXPECT_FALSE(HAlign::isValid(bad)) << bad;
        EXPECT_FALSE(VAlign::isValid(bad)) << bad;
    }
    EXPECT_FALSE(HAlign::isValid("top"));
    EXPECT_FALSE(VAlign::isValid("left"));
}

TEST(FormatString, ReplacesPlaceholdersArgumentByArgument) {
    EXPECT_EQ(formatString("{0}-{1}-{0}", "a", 7), "a-7-a");
    EXPECT_EQ(formatString("{0}", "{1}", "x"), "x");  // brought in by argument 0, filled by 1
    // An index with no matching argument leaves its placeholder in the text.
    EXPECT_EQ(formatString("{2}", "a"), "{2}");
    // Argument 0 turns the text into "{1}{1}", then argument 1 fills both places. A single pass
    // over the original text would give "b{1}".
    EXPECT_EQ(formatString("{1}{0}", "{1}", "b"), "bb");
    EXPECT_EQ(formatString("{ 0}{0 }{0", "a"), "{ 0}{0 }{0");
    // The closing brace belongs to the match, so {10} is not taken for {1} followed by a 0.
    EXPECT_EQ(formatString("{10}{1}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten1");
    EXPECT_EQ(formatString("cost $1 {0}", "$&$1"), "cost $1 $&$1");  // inserted literally
    EXPECT_EQ(formatString("no placeholders"), "no placeholders");
}

TEST(FormatString, ArgumentsAsTheRuntimeShowsThem) {
    EXPECT_EQ(formatString("{0} {1} {2} {3}", true, false, -12, 0.5), "true false -12 0.5");
    EXPECT_EQ(formatString("{0} {1}", 100.0, std::string("s")), "100 s");
    EXPECT_EQ(formatString("[{0} type=\"{1}\" bubbles={2}]", "Event", "added", true),
              "[Event type=\"added\" bubbles=true]");
    // A default Value and one made from nullptr are told apart in text, though both stand for no
    // value.
    EXPECT_EQ(formatString("{0}|{1}|{2}", Value(), Value(nullptr), Value(2.25)), "undefined|null|2.25");
    struct Named {
        std::string toString() const { return "named"; }
    };
    // A type of its own can be an argument when it has a toString() method.
    EXPECT_EQ(formatString("<{0}>", Named{}), "<named>");
}

TEST(Deg2Rad, DividesFirst) {
    // The comparisons are exact, so the order of operations counts: 180 / 180 is exactly 1 and
    // leaves the constant untouched, and 90 / 180 is exactly 0.5.
    EXPECT_EQ(deg2rad(180), 3.141592653589793);
    EXPECT_EQ(deg2rad(90), 90.0 / 180.0 * 3.141592653589793);
    EXPECT_EQ(deg2rad(-360), -2 * 3.141592653589793);
}

TEST(GetNextPowerOfTwo, Table) {
    struct Case {
        std::int32_t in, out;
    };
    // Results stay between 1 and 1 << 30. Zero and negative input give 1, exact powers stay as
    // they are, and anything above 1 << 30 gets 1 << 30, because the next power does not fit a
    // signed 32-bit integer.
    const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128},
                          {1 << 30, 1 << 30}, {(1 << 29) + 1, 1 << 30}, {(1 << 30) + 1, 1 << 30},
                          {2147483647, 1 << 30}};
    for (const Case& tc : cases) EXPECT_EQ(getNextPowerOfTwo(tc.in), tc.out) << tc.in;
}

// Serves two calls that must look alike from inside: one leaves the pointer out, the other passes
// nullptr and an extra 3 that is dropped.
void twoParams(int a, const char* b) {
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, nullptr);
}

TEST(Execute, PassesAsManyArgumentsAsTheCalleeDeclares) {
    std::vector<std::string> calls;
    // Declares two, gets one: the second is null.
    execute([&](const Value& a, const Value& b) { calls.push_back(a.toString() + "," + b.toString()); },
            Value(1));
    // Declares two, gets three: the third is dropped.
    execute([&](const Value& a, Value b) { calls.push_back(a.toString() + "," + b.toString()); },
            Value("x"), Value("y"), Value("z"));
    // Declares none.
    execute([&] { calls.push_back("none"); }, 1, 2);
    // Typed parameters get their empty value.
    execute([&](int n, std::string s, std::shared_ptr<int> p) {
        // Called with no arguments at all, this yields "0[]null": zero, an empty string and an
        // empty pointer.
        calls.push_back(std::to_string(n) + "[" + s + "]" + (p ? "p" : "null"));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"1,null", "x,y", "none", "0[]null"}));

    execute(twoParams, 1);
    execute(&twoParams, 1, nullptr, 3);
    int mutableCount = 0;
    // The counter is captured by reference, so the step of 5 reaches the outer variable and not a
    // copy in the closure.
    execute([&mutableCount](int step) mutable { mutableCount += step; }, 5);
    EXPECT_EQ(mutableCount, 5);

    // Null callees are not called.
    void (*none)(int) = nullptr;
    execute(none, 1);
    execute(std::function<void(int)>(), 1);
    std::function<void(int, int)> f = [&](int a, int b) { mutableCount = a + b; };
    // The missing b becomes 0, so the sum is 2 + 0, and it replaces the 5 left by the call above.
    execute(f, 2);
    EXPECT_EQ(mutableCount, 2);
}

TEST(Callback, KeepsItsParameterCount) {
    std::vector<std::string> calls;
    const Callback none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.length(), 0u);
    none.call({Value(1)});  // nothing happens
    execute(none, 1);
    // Emptiness carries over from what is wrapped: an empty std::function or nullptr gives a
    // callback that tests false.
    EXPECT_FALSE(Callback(std::function<void()>()));
    EXPECT_FALSE(Callback(nullptr));
    // These two fail the build, not the run, if the constructor starts to accept arbitrary types.
    static_assert(!std::is_constructible_v<Callback, Value>, "only callables make callbacks");
    static_assert(!std::is_constructible_v<Callback, int>, "only callables make callbacks");

    Callback two([&](const Value& a, const Value& b) { calls.push_back(a.toString() + "," + b.toString()); });
    EXPECT_TRUE(two);
    EXPECT_EQ(two.length(), 2u);
    // The four calls below add "1,null", "1,2", "s,null" and "null,null": missing arguments are
    // filled with null and the third one is dropped, whether the call goes through call or
    // execute.
    two.call({Value(1)});
    two.call({Value(1), Value(2), Value(3)});
    execute(two, "s");
    execute(two);

    Callback zero([&] { calls.push_back("zero"); });
    EXPECT_EQ(zero.length(), 0u);
    zero.call({Value(1)});

    // A callable taking a bare pointer does not reveal how many values it reads, so the count is
    // given explicitly. It may read that many entries even when fewer are passed: "a" alone gives
    // "anullnull".
    Callback raw(3, [&](const Value* args) {
        calls.push_back(args[0].toString() + args[1].toString() + args[2].toString());
    });
    EXPECT_EQ(raw.length(), 3u);
    raw.call({Value("a")});
    EXPECT_EQ(calls, (std::vector<std::string>{"1,null", "1,2", "s,null", "null,null", "zero",
                                               "anullnull"}));
}

}  // namespace
