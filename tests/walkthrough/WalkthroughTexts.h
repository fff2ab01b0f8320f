#pragma once
// The walkthrough's check of the words each shot shows (ShotTextCheck.h): a road's play writes
// the visible texts beside each shot (ZAV_PLAY_SHOT_TEXTS=1, engine/play/PlayShotTexts.h) and
// every one of them is checked, against the ids of the road's configuration (the default
// scenario's, and the road's own when it lays one over it). A finding fails the road unless
// tests/walkthrough/text-exceptions.tsv lists it with its reason.

#include <filesystem>
#include <string>
#include <vector>

namespace zavtest {

void checkRoadTexts(const std::string& road, const std::filesystem::path& shotsDir,
                    const std::vector<std::string>& shots);

}  // namespace zavtest
