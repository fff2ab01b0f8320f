#pragma once
// One row of the shader assembler's opcode table: the mnemonic, how many operands it takes, the
// code written into the byte code and its flags (OP_* constants of ShaderAssembler).

#include <cstdint>
#include <string>

namespace gpu::utils {

class OpCode {
public:
    OpCode(std::string name, std::uint32_t numRegister, std::uint32_t emitCode, std::uint32_t flags);

    std::uint32_t emitCode() const { return _emitCode; }
    std::uint32_t flags() const { return _flags; }
    const std::string& name() const { return _name; }
    std::uint32_t numRegister() const { return _numRegister; }

    std::string toString() const;

private:
    std::uint32_t _emitCode;
    std::uint32_t _flags;
    std::string _name;
    std::uint32_t _numRegister;
};

} // namespace gpu::utils
