#pragma once
// The base of every error the client raises on purpose. It carries a message and an integer id
// (0 unless a caller gives one), like the scripting runtime's errors that the game was written
// against; `what()` gives the message.
//
// The error kinds are header-only so that every layer, the platform layer included, can throw and
// catch them without linking the engine library.

#include <stdexcept>
#include <string>

namespace platform::errors {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message = std::string(), int id = 0)
        : std::runtime_error(message), mErrorID(id) {}
    ~Error() override = default;

    std::string message() const { return what(); }
    int errorID() const noexcept { return mErrorID; }

    // The kind's name as the runtime reports it: "Error", "ArgumentError", "RangeError" ...
    virtual const char* name() const noexcept { return "Error"; }

    // "Name: message", or the name alone when the message is empty.
    std::string toString() const {
        std::string text = name();
        const char* msg = what();
        if (msg && *msg) {
            text += ": ";
            text += msg;
        }
        return text;
    }

private:
    int mErrorID;
};

}  // namespace platform::errors
