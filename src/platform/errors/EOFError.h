#pragma once
// A read went past the end of the data.

#include "platform/errors/IOError.h"

namespace platform::errors {

class EOFError : public IOError {
public:
    explicit EOFError(const std::string& message = "Error #2030: End of file was encountered.",
                      int id = 2030)
        : IOError(message, id) {}
    const char* name() const noexcept override { return "EOFError"; }
};

}  // namespace platform::errors
