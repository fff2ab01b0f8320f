#pragma once
// One register of the shader assembler's register table: its own name, a description, the type code
// written into the byte code, the highest valid index (-1 when none is valid) and its REG_* flags.

#include <cstdint>
#include <string>

namespace gpu::utils {

class Register {
public:
    Register(std::string name, std::string longName, std::uint32_t emitCode, std::int32_t range,
             std::uint32_t flags);

    std::uint32_t emitCode() const { return _emitCode; }
    const std::string& longName() const { return _longName; }
    const std::string& name() const { return _name; }
    std::uint32_t flags() const { return _flags; }
    std::int32_t range() const { return _range; }

    std::string toString() const;

private:
    std::uint32_t _emitCode;
    std::uint32_t _flags;
    std::int32_t _range;
    std::string _name;
    std::string _longName;
};

} // namespace gpu::utils
