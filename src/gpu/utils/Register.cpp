/*
 * Keeps one register row and formats it for trace text, with numbers in decimal and the range
 * signed, so a register without a valid index shows range=-1.
 */
#include "gpu/utils/Register.h"

#include <utility>

namespace gpu::utils {

Register::Register(std::string name, std::string longName, std::uint32_t emitCode, std::int32_t range,
                   std::uint32_t flags)
    : _emitCode(emitCode), _flags(flags), _range(range), _name(std::move(name)), _longName(std::move(longName)) {}

std::string Register::toString() const {
    return "[Register name=\"" + _name + "\", longName=\"" + _longName + "\", emitCode=" +
           std::to_string(_emitCode) + ", range=" + std::to_string(_range) + ", flags=" + std::to_string(_flags) +
           "]";
}

} // namespace gpu::utils
