/*
 * Works byte by byte, so UTF-8 sequences pass through unchanged, and an ampersand that already
 * begins an entity is escaped again.
 */
#include "XmlText.h"

namespace standin {

std::string xmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace standin
