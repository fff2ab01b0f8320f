#pragma once
// The debug log: diagnostic lines of the engine and the platform layer ("[Engine] ..."). Lines go
// to standard error unless a handler was installed (tests capture them that way).

#include <functional>
#include <string_view>

namespace platform::utils {

using TraceHandler = std::function<void(std::string_view line)>;

// Writes one line to the debug log.
void trace(std::string_view line);

// Installs a handler that receives every line instead of standard error; an empty handler restores
// standard error. Returns the handler it replaces.
TraceHandler setTraceHandler(TraceHandler handler);

}  // namespace platform::utils
