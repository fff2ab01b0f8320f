/*
 * Keeps the mode names a purely static set.
 */
#include "engine/text/TextFieldAutoSize.h"

#include "engine/errors/AbstractClassError.h"

namespace engine::text {

// Constructing a derived class throws here too.
TextFieldAutoSize::TextFieldAutoSize() { throw errors::AbstractClassError(); }

}  // namespace engine::text
