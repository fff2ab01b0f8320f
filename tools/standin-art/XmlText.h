#pragma once
// Escapes text for an XML attribute value in double quotes (&, <, > and ").

#include <string>

namespace standin {

std::string xmlText(const std::string& s);

}  // namespace standin
