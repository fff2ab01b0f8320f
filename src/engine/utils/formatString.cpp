/*
 * Makes one pass over the text per argument, building the result in a second string that is then
 * swapped in.
 */
#include "engine/utils/formatString.h"

namespace engine::utils {

std::string formatString(std::string_view format, const std::vector<std::string>& args) {
    std::string text(format);
    std::string next;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        std::size_t found = text.find(placeholder);
        if (found == std::string::npos) continue;
        next.clear();
        std::size_t from = 0;
        while (found != std::string::npos) {
            next.append(text, from, found - from);
            next += args[i];
            // Searching resumes in the old text, so an argument containing its own placeholder is
            // not expanded endlessly.
            from = found + placeholder.size();
            found = text.find(placeholder, from);
        }
        next.append(text, from, std::string::npos);
        text.swap(next);
    }
    return text;
}

}  // namespace engine::utils
