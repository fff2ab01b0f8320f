#pragma once
// Typed reads of the fields of server data (a reply's "data", a row of a table, a nested object).
//
//   const ReplyFields fields(re["data"], "user.get_pass_battle_gift");
//   if (const auto coin = fields.int32("coin")) record.set("coin", *coin);
//   if (const Value* list = fields.list("awards", ReplyFields::Optional)) ...
//
// A field answers its value only when it is present and of the asked kind; otherwise the getter
// answers nothing (std::nullopt or nullptr) and the caller changes nothing. Null counts as absent.
// A field of the wrong kind is logged, and so is a missing field asked for as Required (the
// default); each line is written once per place, field and fault, so a reply that comes every
// second does not flood the log.
//
// A field read as Essential is one whose absence has no sound meaning: the reply cannot be read
// without it. Missing or of the wrong kind, it is logged like a Required one and marks the reply
// being handled as unreadable (see Scope): the request layer then tells the player of it in the
// error dialog instead of taking the reply as a success. The reader still answers nothing, so
// the caller changes nothing and shows no success.
//
// Kinds: int32 takes an integer, or a finite double inside the int32 range (cut toward zero);
// number takes any finite number; string a string; boolean a bool; list an array; object an
// object; value anything not null. Numbers are never read from strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Value.h"

namespace com::pelvan::utils {

class ReplyFields {
public:
    // Set (true) on the envelope of a reply the client made itself (the request dispatcher makes
    // it, and drops the mark from a server's envelope).
    static constexpr const char* ANSWERED_ON_DEVICE = "answered_on_device";

    // Typed: may be absent (nothing is logged), but present it must be of the asked kind, else
    // the reply is unreadable as with Essential (a total the server sent that cannot be read).
    enum Need : std::uint8_t { Required, Optional, Essential, Typed };

    // The handling of one reply: while it lives (on this thread), an Essential field that cannot
    // be read is noted. Scopes nest; a fault is noted in the innermost one.
    class Scope {
    public:
        Scope() noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // The first Essential field that could not be read ("where: key"), or empty.
        const std::string& unreadable() const noexcept { return mUnreadable; }

    private:
        friend class ReplyFields;
        Scope* mOuter;
        std::string mUnreadable;
    };

    // `data` is read in place and must outlive the reader; `where` names the place in log lines
    // (usually the command). Data that is not an object has no fields.
    explicit ReplyFields(const platform::Value& data, std::string where = "reply") noexcept
        : mData(data), mWhere(std::move(where)) {}

    bool isObject() const noexcept { return mData.isObject(); }
    const platform::Value& data() const noexcept { return mData; }

    std::optional<std::int32_t> int32(std::string_view key, Need need = Required) const;
    std::optional<double> number(std::string_view key, Need need = Required) const;
    std::optional<std::string> string(std::string_view key, Need need = Required) const;
    std::optional<bool> boolean(std::string_view key, Need need = Required) const;
    const platform::Value* list(std::string_view key, Need need = Required) const;
    const platform::Value* object(std::string_view key, Need need = Required) const;
    const platform::Value* value(std::string_view key, Need need = Required) const;
    // The fields of an object field; a reader of nothing (every field absent) when it is none.
    ReplyFields fields(std::string_view key, Need need = Required) const;

    // Whether a value is of the kind int32 takes, and that int32 value (for callers that read a
    // value that is not a field, such as an item of a list).
    static bool isInt32(const platform::Value& value) noexcept;
    static std::int32_t toInt32(const platform::Value& value) noexcept;
    // Whether a value is a whole count from 0 to 2^31 - 1 (a total, a level).
    static bool isCount(const platform::Value& value) noexcept;

    // Notes `what` as unreadable in the innermost scope (a reader of its own, such as the record
    // patch, that found a value it cannot take); and whether the innermost scope has noted one.
    static void noteUnreadable(std::string what);
    static bool unreadableSoFar() noexcept;

    // Forgets which lines were logged (tests).
    static void resetForTests();

private:
    // The field, or null when absent; logs a missing required field.
    const platform::Value* find(std::string_view key, Need need) const;
    void wrongKind(std::string_view key, const platform::Value& value, std::string_view wanted, Need need) const;
    // Notes an Essential field that cannot be read in the innermost scope.
    void unreadable(std::string_view key) const;

    const platform::Value& mData;
    std::string mWhere;
};

}  // namespace com::pelvan::utils
