/*
 * Stores one opcode row and prints it for trace output; all numbers appear in decimal, so an emit
 * code of 0x28 reads as 40.
 */
#include "gpu/utils/OpCode.h"

#include <utility>

namespace gpu::utils {

OpCode::OpCode(std::string name, std::uint32_t numRegister, std::uint32_t emitCode, std::uint32_t flags)
    : _emitCode(emitCode), _flags(flags), _name(std::move(name)), _numRegister(numRegister) {}

std::string OpCode::toString() const {
    return "[OpCode name=\"" + _name + "\", numRegister=" + std::to_string(_numRegister) +
           ", emitCode=" + std::to_string(_emitCode) + ", flags=" + std::to_string(_flags) + "]";
}

} // namespace gpu::utils
