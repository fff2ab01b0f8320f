#pragma once
// The texts a play's shot shows, written beside the picture for the checks that read a shot's words
// (the walkthrough's). Only with ZAV_PLAY_SHOT_TEXTS=1 in the environment; otherwise nothing is
// written.
//
// The file is the shot's name with ".texts" added: one visible text a line, in the order the probe
// gives them, a line break within a text written "\n" and a backslash "\\".

#include <string>
#include <vector>

namespace engine::play {

bool shotTextsWanted();
// Writes the texts beside the shot `shotFile`; false when the file cannot be written.
bool writeShotTexts(const std::string& shotFile, const std::vector<std::string>& texts);
// Reads a file writeShotTexts wrote (empty when there is none).
std::vector<std::string> readShotTexts(const std::string& textsFile);

}  // namespace engine::play
