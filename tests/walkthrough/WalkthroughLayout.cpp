/*
 * Runs the layout check over a road's shots in the order given, holding each finding against one
 * exception list read up front. Trouble with a shot is a non-fatal gtest failure, so one bad shot
 * does not hide the findings of those after it.
 */
#include "WalkthroughLayout.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include "ShotLayoutCheck.h"
#include "ShotTextCheck.h"
#include "engine/play/PlayShotLayout.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace fs = std::filesystem;

namespace zavtest {

void checkRoadLayout(const std::string& road, const fs::path& shotsDir, const std::vector<std::string>& shots) {
    const fs::path list = fs::path(zavtest::sourceDir()) / "tests" / "walkthrough" / "layout-exceptions.tsv";
    std::vector<TextException> exceptions;
    // A throw here ends this function through the fatal assertion before any shot is checked, but
    // the calling test carries on.
    ASSERT_NO_THROW(exceptions = readTextExceptions(list.string()));
    for (const std::string& shot : shots) {
        engine::play::ShotLayout layout;
        if (std::string error; !engine::play::readShotLayout((shotsDir / (shot + ".layout")).string(), layout, error)) {
            ADD_FAILURE() << road << "/" << shot << ": " << error;
            continue;
        }
        // Stays null when the PNG cannot be read; the check below still runs, with the layout and
        // no pixels.
        std::shared_ptr<platform::display::BitmapData> picture;
        try {
            picture = platform::display::PngCodec::readFile((shotsDir / shot).string());
        } catch (const std::exception&) {
        }
        for (const LayoutFinding& f : checkShotLayout(layout, picture.get())) {
            // The separator is there even when second is empty: a finding on "Gold" alone is
            // looked up as "Gold | ".
            const std::string both = f.first + " | " + f.second;
            if (excuse(exceptions, road, {f.kind, ""}, both)) continue;
            ADD_FAILURE() << "layout check: " << road << "/" << shot << ": " << f.kind
                          << (f.detail.empty() ? "" : " (" + f.detail + ")") << ": " << f.first
                          << (f.second.empty() ? "" : "  AND  " + f.second)
                          << " (tests/walkthrough/layout-exceptions.tsv lists the known exceptions)";
        }
    }
}

}  // namespace zavtest
