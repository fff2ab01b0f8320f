#pragma once
// One sampler option of a tex instruction ("linear", "repeat", "dxt5" ...): the shift of the 4-bit
// field of the sampler bits it sets, and the value it puts there.

#include <cstdint>
#include <string>

namespace gpu::utils {

class Sampler {
public:
    Sampler(std::string name, std::uint32_t flag, std::uint32_t mask);

    std::uint32_t flag() const { return _flag; }
    std::uint32_t mask() const { return _mask; }
    const std::string& name() const { return _name; }

    std::string toString() const;

private:
    std::uint32_t _flag;
    std::uint32_t _mask;
    std::string _name;
};

} // namespace gpu::utils
