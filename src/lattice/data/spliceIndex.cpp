/*
 * Resolves splice positions and raises the errors shared by the container descriptors.
 */
#include "lattice/data/spliceIndex.h"

#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"

namespace lattice::data {

int spliceIndex(int index, int length) noexcept {
    if (index < 0) {
        // For length 5, index -2 gives 3, and -9 gives -4, which is raised to 0. A positive 8 is
        // cut to 5 below.
        const long long from = static_cast<long long>(length) + index;
        return from < 0 ? 0 : static_cast<int>(from);
    }
    return index > length ? length : index;
}

void throwVectorRangeError(int index, int length) {
    throw platform::errors::RangeError(
        "Error #1125: The index " + std::to_string(index) + " is out of range " + std::to_string(length) + ".", 1125);
}

void throwWrongKind(const std::string& prefix, const std::string& classText) {
    throw platform::errors::IllegalOperationError(prefix + classText + " instead.");
}

}  // namespace lattice::data
