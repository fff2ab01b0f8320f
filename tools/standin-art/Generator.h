#pragma once
// Writes the stand-in asset tree:
//   assets/textures/{1,2}x/standin_N.png + .xml   atlases of every picture, image and clip frame
//   assets/fonts/{1,2}x/<face>.png + .fnt          bitmap fonts
//   assets/libs/<library>.xml + <library>/         art libraries of vector sprites, the button, the font
//   assets/libs/{1,2}x/<library>.xml + <library>/  art libraries of bitmaps, one per scale
//   assets/audio/<name>.mp3                        sounds and music
// The output depends only on the hints, so two runs give the same bytes.

#include <string>
#include <vector>

#include "HintTable.h"

namespace standin {

class Generator {
public:
    // The names the configuration reply of a test-gateway scenario makes the client ask for: for each
    // "avatar" row its icon (res + "_icon0000") and portrait (res, else the row's key); for each
    // effect id of the "effect" table its clip, or its sound for the sound kinds 8 and 9; the lane
    // backgrounds named by "line" rows. A missing or empty file gives no names; malformed JSON throws.
    // Each hero row also names the frames of its animated clip (its key + "_MC").
    static std::vector<Hint> hintsFromConfig(const std::string& configJsonPath);

    // The hero ids of a configuration reply: the keys of its "avatar" table, in order.
    static std::vector<std::string> heroesFromConfig(const std::string& configJsonPath);

    // The table's hints, then those of the configuration, each name of a kind once: the first row
    // that names it wins (so a row with options can stand before the pattern that also covers it).
    static std::vector<Hint> merge(const std::vector<Hint>& table, const std::vector<Hint>& config);

    struct Options {
        // The labelled set: every picture a flat box in its group's colour with its name across it,
        // for finding which symbol is where on a screen.
        bool labelled = false;
    };

    // Writes the tree under outDir/assets, removing an earlier tree first.
    static void generate(const std::vector<Hint>& hints, const std::string& outDir, const Options& options);
    static void generate(const std::vector<Hint>& hints, const std::string& outDir) { generate(hints, outDir, {}); }
};

}  // namespace standin
