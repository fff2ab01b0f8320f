#pragma once
// The region names of the stand-in art's atlases and the frame counts of its effect clips, for
// tests that give the scene the same art the stand-in build ships.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/SourcePaths.h"

namespace standinart {

// Every region name of the stand-in art's atlases.
inline std::vector<std::string> regions() {
    std::vector<std::string> names;
    const std::regex region("<SubTexture name=\"([^\"]+)\"");
    const std::filesystem::path dir = zavtest::binaryDir() + "/standin-art/assets/textures/1x";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), region), end; it != end; ++it) names.push_back((*it)[1]);
    }
    return names;
}

// The frame counts of the effect clips ("E_" and four digits, then the frame's four digits) by art
// name; the clips' frame regions are added to `clipRegions` when it is given.
inline std::unordered_map<std::string, std::int32_t> effectFrames(const std::vector<std::string>& names,
                                                                   std::vector<std::string>* clipRegions = nullptr) {
    std::unordered_map<std::string, std::int32_t> frames;
    const std::regex frame("^(E_[0-9]{4})([0-9]{4})$");
    for (const std::string& name : names) {
        std::smatch m;
        if (!std::regex_match(name, m, frame)) continue;
        ++frames[m[1]];
        if (clipRegions) clipRegions->push_back(name);
    }
    return frames;
}

}  // namespace standinart
