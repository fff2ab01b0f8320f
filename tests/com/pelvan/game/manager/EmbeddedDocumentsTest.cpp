// The start-up documents compiled in as a bundle: its members are the documents of assets/config in
// name order, their bytes are the files' own, and the loading queue takes the bundle as it stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "engine/support/RecordingEngine.h"
#include "engine/assets/AssetManager.h"
#include "platform/AssetBundle.h"
#include "platform/Xml.h"
#include "platform/utils/TimerQueue.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::manager::EmbeddedDocuments;
namespace fs = std::filesystem;

const fs::path kConfig = fs::path(zavtest::sourceDir()) / "assets" / "config";

std::vector<std::string> documentNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kConfig))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EmbeddedDocuments, AreABundleOfTheConfigFilesWithTheirOwnBytes) {
    const auto bundle = EmbeddedDocuments::bundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(platform::AssetBundle::getBundle("assets::EmbeddedDocuments"), bundle);
    std::vector<std::string> members;
    for (const auto& m : bundle->classMembers()) members.push_back(m.name);
    EXPECT_EQ(members, documentNames());
    for (const std::string& name : std::vector<std::string>{"initWord", "initLoader", "uiPosition", "language_tw"}) {
        std::ifstream in(kConfig / (name + ".xml"), std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string bytes;
        ASSERT_TRUE(EmbeddedDocuments::find(name, bytes)) << name;
        EXPECT_EQ(bytes, file) << name;
    }
    std::string none = "kept";
    EXPECT_FALSE(EmbeddedDocuments::find("initword", none));
    EXPECT_FALSE(EmbeddedDocuments::find("", none));
    EXPECT_EQ(none, "kept");
}

TEST(EmbeddedDocuments, TheLoadingQueueRegistersEachDocumentUnderItsName) {
    zavtest::RecordingEngine gpu;
    engine::assets::AssetManager assets;
    assets.enqueue(platform::Value(EmbeddedDocuments::bundle()));
    EXPECT_EQ(assets.numQueuedAssets(), static_cast<int>(documentNames().size()));
    double last = -1;
    assets.loadQueue([&](double r) { last = r; });
    for (int i = 0; i < 100 && assets.isLoading(); ++i) {
        gpu.host.manualClock().advance(1);
        platform::utils::runDueTimers();
    }
    ASSERT_EQ(last, 1.0);
    for (const std::string& name : documentNames()) {
        const auto xml = assets.getXml(name);
        ASSERT_TRUE(xml) << name;
        EXPECT_EQ(xml->name(), name) << "each document's root is named after it";
    }
    platform::utils::timerQueue().clear();
}

}  // namespace
