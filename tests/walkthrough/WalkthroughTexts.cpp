/*
 * Checks the words the client wrote beside each shot of a road. The config ids of the default
 * scenario and of the road's own scenario are first gathered into one set, which every field is
 * then checked against; a finding fails the test unless the exception list excuses it.
 */
#include "WalkthroughTexts.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ShotTextCheck.h"
#include "engine/play/PlayShotTexts.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace fs = std::filesystem;

namespace zavtest {

namespace {

fs::path walkthroughDir() { return fs::path(zavtest::sourceDir()) / "tests" / "walkthrough"; }

// Adds to ids without clearing it, so successive calls build a union. A file that cannot be opened
// adds nothing, which lets a road do without a config reply of its own.
void addConfigIds(const fs::path& file, std::set<std::string>& ids) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    collectConfigIds(platform::Json::parse(ss.str())["data"]["cfg"], ids);
}

}  // namespace

void checkRoadTexts(const std::string& road, const fs::path& shotsDir, const std::vector<std::string>& shots) {
    std::set<std::string> ids;
    addConfigIds(fs::path(zavtest::sourceDir()) / "tools/test-gateway/scenarios/default/sys.get_config.json", ids);
    addConfigIds(walkthroughDir() / road / "scenario" / "sys.get_config.json", ids);
    std::vector<TextException> exceptions;
    ASSERT_NO_THROW(exceptions = readTextExceptions((walkthroughDir() / "text-exceptions.tsv").string()));
    for (const std::string& shot : shots) {
        const fs::path file = shotsDir / (shot + ".texts");
        // A missing file is a failure in itself, so that it is not mistaken for a shot that shows
        // no words.
        if (!fs::exists(file)) {
            ADD_FAILURE() << road << "/" << shot << ": the play wrote no texts beside the shot";
            continue;
        }
        for (const std::string& field : engine::play::readShotTexts(file.string()))
            for (const TextFinding& f : checkShownText(field, ids))
                if (const std::string text = shownWords(field); !excuse(exceptions, road, f, text))
                    ADD_FAILURE() << "text check: " << road << "/" << shot << ": " << f.kind << " at \"" << f.piece
                                  << "\" in \"" << text << "\" (tests/walkthrough/text-exceptions.tsv lists the "
                                  << "known exceptions)";
    }
}

}  // namespace zavtest
