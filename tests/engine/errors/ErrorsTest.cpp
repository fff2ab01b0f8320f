/*
 * Puts a table of error classes through the same checks, throwing each with its defaults and again
 * with a given message and id, then reading back text, id, name and printed form. A class joins
 * both table tests through one row in kKinds. A last test checks which handler a thrown type
 * reaches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/errors/AbstractClassError.h"
#include "engine/errors/AbstractMethodError.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/errors/MissingContextError.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/TypeError.h"

using namespace engine::errors;
using namespace platform::errors;

namespace {

// The two functions hide the concrete class, so different error types fit in one array and one
// loop.
struct Kind {
    const char* name;
    std::function<void()> throwDefault;
    std::function<void()> throwGiven;   // message "m", id 7
    const char* defaultMessage;
};

// E must be constructible both without arguments and from a message with an id.
template <class E>
Kind kind(const char* name, const char* defaultMessage) {
    return {name, [] { throw E(); }, [] { throw E("m", 7); }, defaultMessage};
}

const Kind kKinds[] = {
    kind<Error>("Error", ""),
    kind<ArgumentError>("ArgumentError", ""),
    kind<RangeError>("RangeError", ""),
    kind<TypeError>("TypeError", ""),
    kind<IllegalOperationError>("IllegalOperationError", ""),
    kind<AbstractClassError>("AbstractClassError", "Cannot instantiate abstract class"),
    kind<AbstractMethodError>("AbstractMethodError", "Method needs to be implemented in subclass"),
    kind<MissingContextError>("MissingContextError", "Engine context is missing"),
};

}  // namespace

TEST(Errors, DefaultMessagesIdsAndNames) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        try {
            k.throwDefault();
            // FAIL returns from the whole test, so the kinds after a failing one are not tried.
            FAIL() << "nothing thrown";
        } catch (const Error& e) {   // every kind is caught as Error
            EXPECT_EQ(e.message(), k.defaultMessage);
            EXPECT_STREQ(e.what(), k.defaultMessage);
            EXPECT_EQ(e.errorID(), 0);
            EXPECT_STREQ(e.name(), k.name);
            std::string expected = k.name;
            // The colon appears only with a message: plain "Error", but "MissingContextError:
            // Engine context is missing".
            if (*k.defaultMessage) expected += std::string(": ") + k.defaultMessage;
            EXPECT_EQ(e.toString(), expected);
        }
    }
}

TEST(Errors, GivenMessageAndIdAreKept) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        try {
            k.throwGiven();
            FAIL() << "nothing thrown";
        } catch (const std::exception& e) {   // and as a standard exception
            // Casting a pointer gives null for a foreign exception instead of throwing, and the
            // ASSERT then stops before it is used.
            auto* err = dynamic_cast<const Error*>(&e);
            ASSERT_NE(err, nullptr);
            EXPECT_STREQ(e.what(), "m");
            EXPECT_EQ(err->errorID(), 7);
            EXPECT_EQ(err->toString(), std::string(k.name) + ": m");
        }
    }
}

TEST(Errors, KindsAreCaughtByTheirOwnType) {
    EXPECT_THROW(throw ArgumentError("x"), ArgumentError);
    EXPECT_THROW(throw MissingContextError(), MissingContextError);
    // Handlers are tried in order, so a RangeError derived from ArgumentError would end in the
    // first one and fail.
    try {
        throw RangeError("Invalid child index");
    } catch (const ArgumentError&) {
        FAIL() << "a RangeError is no ArgumentError";
    } catch (const RangeError& e) {
        EXPECT_EQ(e.message(), "Invalid child index");
    }
}
