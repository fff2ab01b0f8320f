/*
 * Makes any attempt to construct this constants-only class end in an exception.
 */
#include "engine/filters/FragmentFilterMode.h"

#include "engine/errors/AbstractClassError.h"

namespace engine::filters {

FragmentFilterMode::FragmentFilterMode() { throw errors::AbstractClassError(); }

}  // namespace engine::filters
