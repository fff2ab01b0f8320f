// standin-art: writes the placeholder art that stands in for the game's art, or checks a tree
// written earlier.
//   standin-art --hints hints.tsv [--config sys.get_config.json]... [--labelled] --out DIR
//   standin-art --check --hints hints.tsv [--config sys.get_config.json]... [--composed LIST]
//               --assets DIR/assets
// --labelled writes every picture as a flat box with its name across it, to find which symbol is
// where on a screen. The check lists every name of the hint table, of the configurations and of
// the list of names the game composes at run time (composed-names.tsv) and fails (exit code 1)
// when the tree lacks one, or when a library bitmap has another size than the table gives.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "AssetIndex.h"
#include "ComposedNames.h"
#include "Generator.h"
#include "HintTable.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: standin-art --hints FILE [--config FILE]... [--labelled] --out DIR\n"
                 "       standin-art --check --hints FILE [--config FILE]... [--composed FILE] --assets DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false, labelled = false;
    std::string hintsPath, outDir, assetsDir, composedPath;
    std::vector<std::string> configs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") check = true;
        else if (arg == "--hints" && hasValue) hintsPath = argv[++i];
        else if (arg == "--config" && hasValue) configs.push_back(argv[++i]);
        else if (arg == "--out" && hasValue) outDir = argv[++i];
        else if (arg == "--labelled") labelled = true;
        else if (arg == "--composed" && hasValue) composedPath = argv[++i];
        else if (arg == "--assets" && hasValue) assetsDir = argv[++i];
        else return usage();
    }
    if (hintsPath.empty() || (check ? assetsDir.empty() : outDir.empty())) return usage();
    try {
        const auto start = std::chrono::steady_clock::now();
        std::vector<standin::Hint> hints = standin::Generator::merge(standin::readHintFile(hintsPath), {});
        for (const std::string& config : configs)
            hints = standin::Generator::merge(hints, standin::Generator::hintsFromConfig(config));
        if (check) {
            std::string report;
            int failures = standin::checkTree(hints, assetsDir, report);
            if (!composedPath.empty()) {
                std::vector<std::string> heroes;
                for (const std::string& config : configs)
                    for (const std::string& hero : standin::Generator::heroesFromConfig(config)) heroes.push_back(hero);
                failures += standin::checkComposed(standin::readComposedNames(composedPath, heroes), assetsDir, report);
            }
            std::fputs(report.c_str(), stdout);
            if (failures) std::fprintf(stderr, "standin-art: %d name(s) missing or of the wrong size\n", failures);
            return failures ? 1 : 0;
        }
        standin::Generator::Options options;
        options.labelled = labelled;
        standin::Generator::generate(hints, outDir, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("standin-art: %zu hints written to %s/assets in %.2f s\n", hints.size(), outDir.c_str(), seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "standin-art: %s\n", e.what());
        return 1;
    }
}
