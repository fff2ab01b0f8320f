#include "com/pelvan/utils/Tools.h"

#include "com/pelvan/global/MainConfig.h"
#include "platform/Value.h"

#include <cstdio>

#include <algorithm>
#include <vector>

namespace com::pelvan::utils {

namespace {

std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// The runtime's int() of the part: leading and trailing blanks allowed, anything else non-numeric
// gives 0.
int partValue(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? platform::ToInt32(platform::StringToNumber(parts[i])) : 0;
}

}  // namespace

int Tools::compareVersion(const std::string& _va, const std::string& _vb) {
    const auto a = splitDots(_va);
    const auto b = splitDots(_vb);
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int pa = partValue(a, i), pb = partValue(b, i);
        if (pa != pb) return pa > pb ? 1 : -1;
    }
    return 0;
}

void Tools::toTrace(const platform::Value& obj) {
    if (!com::pelvan::global::MainConfig::s_isDebug) return;
    const std::string text = obj.toString();
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace com::pelvan::utils
