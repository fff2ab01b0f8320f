#pragma once
// Numbers read leniently from the start of a text, as the art descriptions (texture atlases, bitmap
// fonts, particle configurations) write them in their attributes. Leading white space is skipped
// and the longest leading run that forms a number is taken; whatever follows is ignored. Nothing is
// ever reported: unreadable text gives the reader's fallback.

#include <string_view>

namespace engine::utils {

// A decimal number: an optional sign, digits with an optional decimal point (at least one digit
// before or after it), then an optional exponent (e or E, an optional sign, digits; taken only when
// it has digits). Only that: "0x10" reads 0, "1.5e" 1.5, "inf" and "nan" read as text. Text that
// does not begin with a number gives not-a-number; a number beyond the range of a double gives
// infinity of its sign, one too small for it 0 of its sign.
double readLeadingNumber(std::string_view text) noexcept;

// A whole number: an optional sign and decimal digits ("2.9" reads 2, "0x10" 0). Text that does not
// begin with a digit (after the sign) gives 0; a number beyond the range of an int is clamped to it.
int readLeadingInteger(std::string_view text) noexcept;

}  // namespace engine::utils
