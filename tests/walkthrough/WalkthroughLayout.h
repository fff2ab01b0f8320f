#pragma once
// The walkthrough's layout check (ShotLayoutCheck.h): a road's play writes where each shot's texts,
// covering pictures and controls stand beside the shot (ZAV_PLAY_SHOT_LAYOUT=1,
// engine/play/PlayShotLayout.h), and each shot is checked against it and its own pixels. A finding
// fails the road unless tests/walkthrough/layout-exceptions.tsv lists it with its reason.

#include <filesystem>
#include <string>
#include <vector>

namespace zavtest {

void checkRoadLayout(const std::string& road, const std::filesystem::path& shotsDir,
                     const std::vector<std::string>& shots);

}  // namespace zavtest
