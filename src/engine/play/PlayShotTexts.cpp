/*
 * Stores a list of texts one a line and reads it back, escaping on the way out and undoing it on
 * the way in, so a text with line breaks stays one entry.
 */
#include "engine/play/PlayShotTexts.h"

#include <cstdlib>
#include <fstream>

namespace engine::play {

bool shotTextsWanted() {
    const char* v = std::getenv("ZAV_PLAY_SHOT_TEXTS");
    return v && std::string(v) == "1";
}

bool writeShotTexts(const std::string& shotFile, const std::vector<std::string>& texts) {
    std::ofstream out(shotFile + ".texts", std::ios::binary);
    for (const std::string& t : texts) {
        std::string line;
        for (char c : t) {
            // Escaping the backslash keeps a typed backslash and n apart from a real line break.
            // Carriage returns are dropped and do not come back.
            if (c == '\\') line += "\\\\";
            else if (c == '\n') line += "\\n";
            else if (c == '\r') continue;
            else line += c;
        }
        out << line << '\n';
    }
    return bool(out);
}

std::vector<std::string> readShotTexts(const std::string& textsFile) {
    std::vector<std::string> out;
    std::ifstream in(textsFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::string t;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Pairs are consumed left to right; a lone backslash at the line's end is kept as it
            // is.
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                t += line[i] == 'n' ? '\n' : line[i];
            } else {
                t += line[i];
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace engine::play
