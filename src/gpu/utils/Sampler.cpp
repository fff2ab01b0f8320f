/*
 * Holds one sampler option and formats it as text, with flag and mask in decimal and the flag
 * inside quotes.
 */
#include "gpu/utils/Sampler.h"

#include <utility>

namespace gpu::utils {

Sampler::Sampler(std::string name, std::uint32_t flag, std::uint32_t mask)
    : _flag(flag), _mask(mask), _name(std::move(name)) {}

std::string Sampler::toString() const {
    return "[Sampler name=\"" + _name + "\", flag=\"" + std::to_string(_flag) + "\", mask=" + std::to_string(_mask) +
           "]";
}

} // namespace gpu::utils
