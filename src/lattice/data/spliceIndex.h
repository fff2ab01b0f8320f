#pragma once
// Index rules of the collection containers.

#include <string>

namespace lattice::data {

// Where a splice at index starts in a container of that length: a negative index counts from the
// end (at least 0), an index past the end is the end.
int spliceIndex(int index, int length) noexcept;
// The RangeError of a typed vector read or written outside its elements.
[[noreturn]] void throwVectorRangeError(int index, int length);
// The IllegalOperationError of a container of the wrong kind: prefix + class text + " instead.".
[[noreturn]] void throwWrongKind(const std::string& prefix, const std::string& classText);

}  // namespace lattice::data
