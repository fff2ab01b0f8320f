// The expansion download of the channels that fetch their art first: the start per channel, the
// unpack, progress and state reports over the loading-screen hooks, hobad's advertisement and
// binding, and the retry or quit offered on a failure state or a download without progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelFixture.h"

namespace {

using Log = std::vector<std::string>;

// The hooks write to the same log as the recorded extension calls, which appear as name, method
// and typed arguments. One comparison with takeLog, which also empties the log, therefore checks
// the order between the screen and the extensions.
class ExpansionDownload : public zavtest::ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        // Both settings come back as arguments of the download call. The version is passed there
        // as the integer 310, but hobad's advertisement call gets it as text.
        MainConfig::VERSION_CURR_TW_ANDROID = "310";
        MainConfig::OBB_LENGTH = 52428800;
        // The hooks are in place before extPF_init runs, because starting a channel calls setTxts
        // at once.
        GlobalPFExt::s_setTxtsFun = [this] { log->push_back("setTxts"); };
        GlobalPFExt::s_progressSetFun = [this](double p, double max) {
            log->push_back("progress " + platform::NumberToString(p) + "/" + platform::NumberToString(max));
        };
        GlobalPFExt::s_statusFun = [this](const std::string& text) { log->push_back("status " + text); };
        GlobalPFExt::s_progressdelFun = [this] { log->push_back("delTxts"); };
    }
    // vqmad with its download extension; the extension's constants name the event types.
    std::shared_ptr<zavtest::RecordingSdk> vqmad() {
        channel("vqmad", "Android");
        obb = make("Obb");
        MainConfig::classGoogleObbEx = obb->self();
        auto events = make("ObbEvent");
        // Listeners are added under the names these constants give, so the tests below send plain
        // "unzip", "state" and "progress". The constants have to be set before extPF_init reads
        // them.
        events->constants = {{"UNZIP_CALLBACK", Value("unzip")}, {"DOWNLOAD_STATE_CALLBACK", Value("state")},
                             {"DOWNLOAD_PROGRESS_CALLBACK", Value("progress")}};
        MainConfig::classGoogleObbEvent = events->self();
        GlobalPFExt::extPF_init(next);
        return obb;
    }
    // Here the channel's own extension also does the download and sends its events, so obb stays
    // null in the hobad tests.
    void hobad() {
        channel("hobad", "Android");
        auto events = make("TwEvent");
        events->constants = {{"BIND_CALLBACK", Value("bind")}, {"AD_FINISH_CALLBACK", Value("ad")},
                             {"UNZIP_CALLBACK", Value("unzip")}, {"DOWNLOAD_STATE_CALLBACK", Value("state")},
                             {"DOWNLOAD_PROGRESS_CALLBACK", Value("progress")}};
        MainConfig::classIOS_tw_event = events->self();
        GlobalPFExt::extPF_init(next);
    }
    std::shared_ptr<zavtest::RecordingSdk> obb;
};

TEST_F(ExpansionDownload, VqmadUnpacksThenStartsItsSdk) {
    vqmad();
    EXPECT_EQ(takeLog(), (Log{"setTxts", "Obb:tovraskAsDownloadAndExpand(i:310,n:52428800,i:1)"}));
    EXPECT_TRUE(obb->hasEventListener("unzip") && obb->hasEventListener("state") && obb->hasEventListener("progress"));
    obb->json("progress", R"({"overallProgress": 1048576, "overallTotal": 52428800})");
    // Code 400 adds "Unzip" to the message, while 401 shows the message alone.
    obb->json("state", R"({"resultCode": 400, "message": "M"})");
    obb->json("state", R"({"resultCode": 401, "message": "M"})");
    obb->json("unzip", R"({"path": "/docs/obb", "resultCode": 500})");   // only the path
    // A slash is added to the reported path. The path is taken even from a result other than 200,
    // but only 200 lets the start-up go on.
    EXPECT_EQ(MainConfig::s_appAssetsDirString, "/docs/obb/");
    EXPECT_EQ(takeLog(), (Log{"progress 1048576/52428800", "status MUnzip", "status M"}));
    EXPECT_EQ(continued, 0);
    obb->json("unzip", R"({"path": "/docs/art", "resultCode": 200})");
    EXPECT_EQ(MainConfig::s_appAssetsDirString, "/docs/art/");
    EXPECT_EQ(takeLog(), (Log{"delTxts", "Sdk:tovrAds()"}));
    // The hooks are dropped once the download is over, so a late report cannot reach a loading
    // screen that has gone.
    EXPECT_FALSE(GlobalPFExt::s_progressdelFun || GlobalPFExt::s_progressSetFun || GlobalPFExt::s_setTxtsFun ||
                 GlobalPFExt::s_statusFun);
    EXPECT_EQ(continued, 1);
    // A second report: the path and the next step again, the hooks are gone, the start-up ran once.
    obb->json("unzip", R"({"path": "/docs/again", "resultCode": 200})");
    EXPECT_EQ(MainConfig::s_appAssetsDirString, "/docs/again/");
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovrAds()"}));
    EXPECT_EQ(continued, 1);
    obb->json("progress", R"({"overallProgress": 1, "overallTotal": 2})");   // hooks gone: dropped
    // Text that does not parse is ignored, and the path from the last good report stays.
    obb->json("unzip", "not json");
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(MainConfig::s_appAssetsDirString, "/docs/again/");
}

TEST_F(ExpansionDownload, ReportsBeforeTheHooksAreDropped) {
    // With no hooks set, only the drawing is skipped: the download still starts and the final
    // report still completes the start-up.
    GlobalPFExt::s_setTxtsFun = nullptr;
    GlobalPFExt::s_progressSetFun = nullptr;
    GlobalPFExt::s_statusFun = nullptr;
    GlobalPFExt::s_progressdelFun = nullptr;
    vqmad();
    obb->json("progress", R"({"overallProgress": 5, "overallTotal": 10})");
    obb->json("state", R"({"resultCode": 400, "message": "M"})");
    obb->json("unzip", R"({"path": "p", "resultCode": 200})");
    EXPECT_EQ(takeLog(), (Log{"Obb:tovraskAsDownloadAndExpand(i:310,n:52428800,i:1)", "Sdk:tovrAds()"}));
    EXPECT_EQ(continued, 1);
}

TEST_F(ExpansionDownload, WithoutTheDownloadExtensionTheStartUpWaitsForTheTimeLimit) {
    channel("vqmad", "Android");
    GlobalPFExt::extPF_init(next);
    EXPECT_TRUE(takeLog().empty());
    // Nothing was started, so no event can ever arrive. The 30 second limit is what tells the
    // player, and it does not continue the start-up by itself.
    advance(30000);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(continued, 0);
}

TEST_F(ExpansionDownload, HobadStateTextsAdvertisementAndBinding) {
    hobad();
    // The download call is absent here: for hobad it waits for the end of the advertisement.
    EXPECT_EQ(takeLog(), (Log{"setTxts", "Sdk:tovraskAsInit()", "Sdk:tovraskAsAdAndVersionUpdate(s:310)"}));
    for (const char* type : {"bind", "ad", "unzip", "state", "progress"}) EXPECT_TRUE(sdk->hasEventListener(type)) << type;
    // For hobad the text comes from the code, not from the message sent with it; a code without a
    // text, such as 104, gives an empty status.
    sdk->json("state", R"({"resultCode": 103, "message": "ignored"})");
    sdk->json("state", R"({"resultCode": 104})");
    sdk->json("state", R"({"resultCode": 100})");
    sdk->json("state", R"({"resultCode": 102})");
    EXPECT_EQ(takeLog(), (Log{"status \u958b\u59cb\u4e0b\u8f09", "status ", "status \u4e0b\u8f09\u6210\u529f\u6e96\u5099\u4e2d",
                              "status \u4e0b\u8f09\u4e2d"}));
    sdk->send("ad", "", "", Value("true"));
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovraskAsDownloadAndExpand(i:310,n:52428800,b:false)"}));
    // The listener goes with the first "true", so a repeated end of the advertisement cannot start
    // a second download.
    EXPECT_FALSE(sdk->hasEventListener("ad"));
    // The binding, reported at any time; "10000" as text counts.
    sdk->json("bind", R"({"resultCode": 999, "tovraskUser": {"sessionId": "no"}})");
    EXPECT_EQ(GlobalLocalStore::s_pf_sessionId_pay, "");
    // The session id arrives as the number 77 and is kept as text.
    sdk->json("bind", R"({"resultCode": "10000", "tovraskUser": {"sessionId": 77, "loginId": "L"}})");
    EXPECT_EQ(GlobalLocalStore::s_pf_sessionId_pay, "77");
    EXPECT_EQ(GlobalLocalStore::s_pf_userObj["loginId"].asString(), "L");
    sdk->json("unzip", R"({"path": "/d", "resultCode": 200})");
    // Unlike vqmad, hobad makes no further extension call after unpacking, since its extension was
    // already started before the download.
    EXPECT_EQ(takeLog(), (Log{"delTxts"}));
    EXPECT_EQ(continued, 1);
}

TEST_F(ExpansionDownload, HobadAdvertisementEndOtherThanTrueLeaves) {
    hobad();
    takeLog();
    sdk->send("ad", "", "", Value("false"));
    EXPECT_EQ(takeLog(), (Log{"outApp"}));
    // The advertisement listener is removed only when the download starts, so it is still there
    // after this answer.
    EXPECT_TRUE(sdk->hasEventListener("ad"));
}

TEST_F(ExpansionDownload, HobadFullPackageContinuesWithoutDownload) {
    // The flag has to be set before the channel starts, as extPF_init decides by it whether to
    // wait for an advertisement at all.
    MainConfig::pf_tw_android_full = true;
    hobad();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(sdk->hasEventListener("ad"));
}

TEST_F(ExpansionDownload, AFailureStateOffersRetryOrQuit) {
    hobad();
    sdk->send("ad", "", "", Value("true"));
    takeLog();
    // The answer is chosen before the report is sent because the alert is answered while the
    // report is being handled. A retry repeats only the download, not the advertisement.
    alertAnswer = 0;   // retry: the download again
    sdk->json("state", R"({"resultCode": 101})");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "The game files could not be downloaded. Try again?");
    EXPECT_EQ(takeLog(), (Log{"status \u4e0b\u8f09\u5931\u6557", "Sdk:tovraskAsDownloadAndExpand(i:310,n:52428800,b:false)"}));
    alertAnswer = 1;   // quit
    sdk->json("state", R"({"resultCode": 101})");
    EXPECT_EQ(takeLog(), (Log{"status \u4e0b\u8f09\u5931\u6557", "outApp"}));
}

TEST_F(ExpansionDownload, ADownloadWithoutProgressOffersRetry) {
    com::pelvan::extensions::ChannelKeys keys;
    // The limits are configured before the channel starts. The 60 seconds count from the last
    // progress: a report at 59 s restarts the watch, at 118 s it has run for 59 s without an
    // alert, and one second more raises it.
    keys.downloadStallMs = 60000;
    keys.downloadFailureCodes = {16};
    com::pelvan::extensions::ChannelKeys::configure(keys);
    vqmad();
    takeLog();
    advance(59000);
    obb->json("progress", R"({"overallProgress": 10, "overallTotal": 20})");   // progress: the watch starts over
    advance(59000);
    EXPECT_TRUE(alerts.empty());
    alertAnswer = 0;
    advance(1000);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(takeLog(), (Log{"progress 10/20", "Obb:tovraskAsDownloadAndExpand(i:310,n:52428800,i:1)"}));
    // The channel's failure code (a setting) also offers it; the finished download does not.
    obb->json("state", R"({"resultCode": 16, "message": "failed"})");
    // The answer is still retry, so this failure starts the download again and the unpack report
    // that follows ends that attempt.
    EXPECT_EQ(alerts.size(), 2u);
    obb->json("unzip", R"({"path": "p", "resultCode": 200})");
    takeLog();
    // Ten times the limit passes without another alert, which shows that the finished download has
    // stopped the watch.
    advance(600000);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(continued, 1);
    // The start-up's own time limit does not run while the download has the time.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ExpansionDownload, ARetriedStartUpHandlesEachReportOnce) {
    hobad();
    takeLog();
    alertAnswer = 0;   // the advertisement never ends: retry
    // The retry runs the whole channel start again, on the same extension object that already
    // carries the first attempt's listeners.
    advance(30000);
    EXPECT_EQ(takeLog(), (Log{"setTxts", "Sdk:tovraskAsInit()", "Sdk:tovraskAsAdAndVersionUpdate(s:310)"}));
    sdk->send("ad", "", "", Value("true"));
    // A single download call for one event shows that the second start did not double the
    // listeners; otherwise each report would be handled twice.
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovraskAsDownloadAndExpand(i:310,n:52428800,b:false)"}));
    sdk->json("state", R"({"resultCode": 102})");
    EXPECT_EQ(takeLog(), (Log{"status \u4e0b\u8f09\u4e2d"}));
    sdk->json("unzip", R"({"path": "/d", "resultCode": 200})");
    EXPECT_EQ(continued, 1);
}

}  // namespace
