#include "engine/utils/SmallFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/utils/Callback.h"

using engine::utils::SmallFunction;

namespace {

// Counts the live copies of the closure that holds it.
struct Tracked {
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace

// Small and large closures (in place and on the heap) alike: calls reach the callable, copies are
// independent, a moved-from wrapper is empty, and every copy of the captures goes with its wrapper.
TEST(SmallFunctionTest, CopiesMovesAndDestroysInPlaceAndOnTheHeap) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "on the heap" : "in place");
        std::weak_ptr<int> watch;
        {
            auto token = std::make_shared<int>(7);
            watch = token;
            std::array<char, 100> padding{};
            padding[0] = 'x';
            SmallFunction<int(int), 32> f;
            if (large)
                f = [token, padding](int n) { return *token + n + (padding[0] == 'x' ? 100 : 0); };
            else
                f = [token](int n) { return *token + n; };
            const int extra = large ? 100 : 0;
            EXPECT_EQ(f(1), 8 + extra);
            SmallFunction<int(int), 32> copy = f;
            EXPECT_EQ(copy(2), 9 + extra);
            EXPECT_EQ(watch.use_count(), 3);  // token, f's capture, copy's capture
            SmallFunction<int(int), 32> moved = std::move(f);
            EXPECT_FALSE(static_cast<bool>(f));
            EXPECT_EQ(moved(3), 10 + extra);
            EXPECT_EQ(watch.use_count(), 3);
            copy = nullptr;
            EXPECT_EQ(watch.use_count(), 2);
        }
        EXPECT_TRUE(watch.expired());
    }
}

namespace {

// A closure of pointers and numbers only, of `N` words: its copies are byte copies.
template <std::size_t N>
SmallFunction<long(), 128> plainClosure(long first) {
    std::array<long, N> words{};
    for (std::size_t i = 0; i < N; ++i) words[i] = first + static_cast<long>(i);
    return [words] {
        long sum = 0;
        for (long w : words) sum = sum * 3 + w;
        return sum;
    };
}

template <std::size_t N>
long expectedOf(long first) {
    long sum = 0;
    for (std::size_t i = 0; i < N; ++i) sum = sum * 3 + first + static_cast<long>(i);
    return sum;
}

// Copies, moves and assignments of a plain closure keep every byte of it, for closures that fill
// one part of the storage, two, or more (up to the whole storage), with no capture at all as well.
template <std::size_t N>
void checkPlainClosure() {
    SCOPED_TRACE(std::to_string(N) + " words");
    SmallFunction<long(), 128> f = plainClosure<N>(7);
    const long expected = expectedOf<N>(7);
    EXPECT_EQ(f(), expected);
    SmallFunction<long(), 128> copy = f;
    EXPECT_EQ(copy(), expected);
    SmallFunction<long(), 128> moved = std::move(copy);
    EXPECT_FALSE(static_cast<bool>(copy));
    EXPECT_EQ(moved(), expected);
    SmallFunction<long(), 128> assigned = plainClosure<N>(100);   // its own bytes are overwritten
    assigned = moved;
    EXPECT_EQ(assigned(), expected);
    SmallFunction<long(), 128> moveAssigned = plainClosure<16>(1);
    moveAssigned = std::move(assigned);
    EXPECT_EQ(moveAssigned(), expected);
    EXPECT_EQ(f(), expected);
}

}  // namespace

TEST(SmallFunctionTest, PlainClosuresOfEverySizeKeepTheirCapturesThroughCopiesAndMoves) {
    checkPlainClosure<1>();
    checkPlainClosure<2>();
    checkPlainClosure<3>();
    checkPlainClosure<4>();
    checkPlainClosure<5>();
    checkPlainClosure<15>();
    checkPlainClosure<16>();
    SmallFunction<int(), 128> none = [] { return 42; };
    SmallFunction<int(), 128> noneCopy = none;
    SmallFunction<int(), 128> noneMoved = std::move(noneCopy);
    EXPECT_EQ(noneMoved(), 42);
}

TEST(SmallFunctionTest, EmptyOnesAreFalseAndRefuseACall) {
    SmallFunction<void()> none;
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_THROW(none(), std::bad_function_call);
    SmallFunction<void()> fromEmpty = std::function<void()>();
    EXPECT_FALSE(static_cast<bool>(fromEmpty));
    void (*nullFunction)() = nullptr;
    SmallFunction<void()> fromNull = nullFunction;
    EXPECT_FALSE(static_cast<bool>(fromNull));
}

// A mutable closure keeps its state between calls; a closure with a const string capture (moved by
// copying) lives in place as well.
TEST(SmallFunctionTest, MutableStateAndConstCaptures) {
    int calls = 0;
    SmallFunction<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    const std::string word = "a word longer than the short-string buffer";
    SmallFunction<std::size_t()> length = [word, &calls] {
        ++calls;
        return word.size();
    };
    SmallFunction<std::size_t()> moved = std::move(length);
    EXPECT_EQ(moved(), word.size());
    EXPECT_EQ(calls, 1);
}

// A callback's closure of a weak pointer, a string and a nested step keeps its arguments rule:
// missing ones are null.
TEST(SmallFunctionTest, CallbackKeepsItsArgumentRuleWithClosuresInPlace) {
    std::string seen;
    auto hero = std::make_shared<int>(1);
    const std::string name = "a step name of some length";
    engine::utils::Callback done([&seen, weak = std::weak_ptr<int>(hero), name](const platform::Value& a,
                                                                                 const platform::Value& b) {
        seen = name + (weak.lock() ? "+" : "-") + a.toString() + "," + (b.isNull() ? "null" : b.toString());
    });
    EXPECT_EQ(done.length(), 2u);
    const platform::Value one[] = {platform::Value(5)};
    done.call(one, 1);
    EXPECT_EQ(seen, name + "+5,null");
    engine::utils::Callback copy = done;
    hero.reset();
    copy.call(nullptr, 0);
    EXPECT_EQ(seen, name + "-null,null");
}
