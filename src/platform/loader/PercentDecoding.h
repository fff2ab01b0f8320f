#pragma once
// Percent-decoding of URLs and file URLs: every "%XY" with two hexadecimal digits becomes that
// byte; a "%" without two digits after it stays as it is. "+" is not a blank here.

#include <string>
#include <string_view>

namespace platform::loader {

std::string percentDecode(std::string_view text);

}  // namespace platform::loader
