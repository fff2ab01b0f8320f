/*
 * Plays a script's actions in order against the running engine and stops at the first that fails.
 * Input actions become native events injected into the host, and program time advances through
 * frame(), which paces the turn, lets network answers arrive, steps the main loop and then writes
 * figures if a measuring file is open. Waits turn frames until the probe reports the wanted state,
 * while expectations judge the present state. Turn, busy and CPU counters run through the whole
 * play, and the figures are differences against marks taken at inputs, presses and screen changes.
 * begin() has to come before run() when the script asks what the server received, since it sets
 * the log position to compare with.
 */
#include "engine/play/PlayRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/play/EngineRunner.h"
#include "engine/play/ExploreProbe.h"
#include "engine/play/PlayProbe.h"
#include "engine/play/PlayShotLayout.h"
#include "engine/play/PlayShotTexts.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "platform/HeadlessHost.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelPool.h"
#include "platform/display/PngCodec.h"
#include "platform/gpu/GlTextureStorage.h"
#include "platform/loader/DecodeAhead.h"
#include "platform/net/LoopbackGet.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/net/SharedTransfers.h"
#include "platform/utils/MemoryReport.h"

namespace engine::play {

using core::Engine;
using core::RenderSupport;
using core::HiddenDrawing;

namespace {

using Kind = PlayAction::Kind;
constexpr int kLogTimeoutMs = 5000;

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') (out += '\\') += c;
        else out += c;
    }
    return out + "\"";
}

// Keeps failure notes short: 14 items print the first 12, then ", ... (14 in all)".
std::string listOf(const std::vector<std::string>& items, std::size_t most = 12) {
    if (items.empty()) return "none";
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < most; ++i) out += (i ? ", " : "") + quote(items[i]);
    if (items.size() > most) out += ", ... (" + std::to_string(items.size()) + " in all)";
    return out;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The field shows the text: its whole text, or one of its lines, blanks around them aside.
bool shows(const std::string& field, const std::string& wanted) {
    const std::string w = trimmed(wanted);
    if (trimmed(field) == w) return true;
    std::size_t start = 0;
    // `<=` lets the empty piece after a final line break be looked at too. "a\r\nb" splits into
    // "a", "" and "b", so an empty wanted text matches there.
    while (start <= field.size()) {
        const std::size_t end = field.find_first_of("\r\n", start);
        if (trimmed(field.substr(start, end == std::string::npos ? std::string::npos : end - start)) == w) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// The server's own address: scheme, host and port of the configured address.
std::string serverRoot(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    // The search starts behind the three characters of "://", otherwise the scheme's own slashes
    // would be taken for the start of the path.
    const auto path = address.find('/', scheme + 3);
    return path == std::string::npos ? address : address.substr(0, path);
}

}  // namespace

PlayRunner::PlayRunner(PlayScript script, platform::Host& host, std::FILE* out)
    : mScript(std::move(script)), mHost(host), mOut(out) {
    // Opened for appending, so several runs can gather in one file. If it cannot be opened
    // mMeasure stays null and the script is played without figures.
    if (const char* path = std::getenv("ZAV_PLAY_MEASURE"); path && *path) {
        mMeasure = std::fopen(path, "a");
        if (!mMeasure) std::fprintf(stderr, "play: the figures cannot be written to %s\n", path);
        else RenderSupport::setCountingFill(true);
    }
    // For comparing figures: a switch set to 1 gives the old rule of one change each.
    struct OldRule {
        const char* name;
        void (*take)();
    };
    static constexpr OldRule kOldRules[] = {
        // every object drawn, also what nobody sees
        {"ZAV_PLAY_DRAW_HIDDEN", [] { HiddenDrawing::setEnabled(false); }},
        // every image sampled as its smoothing says, also where its texels fall on pixels
        {"ZAV_PLAY_SMOOTH_ALL", [] { HiddenDrawing::setMarkingTexelsOnPixels(false); }},
        // only whole opaque uploads hide what is under them, not the opaque pictures of a page
        {"ZAV_PLAY_NO_PICTURE_COVERS", [] { HiddenDrawing::setCoveringByPictures(false); }},
        // every decoded picture in fresh memory, none in the words of one let go
        {"ZAV_PLAY_NO_PIXEL_REUSE", [] { platform::display::PixelPool::setEnabled(false); }},
        // every PNG file read by the general reader, none by the quick one
        {"ZAV_PLAY_NO_QUICK_PNG", [] { platform::display::PngCodec::setQuickReader(false); }},
        // a picture read ahead by a worker is read again by its loader
        {"ZAV_PLAY_NO_SINGLE_READ", [] { engine::assets::AssetManager::setReadingPicturesOnce(false); }},
        // a picture queued again is decoded and uploaded again, though its name holds the texture
        // made from the same bytes
        {"ZAV_PLAY_NO_KEPT_PICTURES", [] { engine::assets::AssetManager::setKeepingLoadedPictures(false); }},
        // covers hide only what one of them hides whole, what they leave partly uncovered is drawn
        // whole, and an image covers with all its pixels or not at all
        {"ZAV_PLAY_NO_JOINED_COVERS", [] { HiddenDrawing::setJoiningCovers(false); }},
        // a label drawn again makes a new texture, though its pixel size is the one it had
        {"ZAV_PLAY_NO_KEPT_TEXT_TEXTURES", [] { engine::text::TextField::setKeepingTextures(false); }},
        // asking a label for its bounds draws it
        {"ZAV_PLAY_NO_BOUNDS_WITHOUT_DRAWING", [] { engine::text::TextField::setBoundingWithoutDrawing(false); }},
        // the decoding workers counted from the machine's cores, not from the cores the process may
        // run on
        {"ZAV_PLAY_NO_CORES_IN_USE", [] { platform::loader::DecodeAhead::setCountingCoresInUse(false); }},
        // every back buffer size the engine asks for makes new storage
        {"ZAV_PLAY_NO_KEPT_BACK_BUFFER", [] { platform::HeadlessHost::setKeepingStorage(false); }},
    };
    // Just the exact value "1" takes a rule; "true" or "01" leave the default. The setters act on
    // process-wide state, and the destructor does not put them back.
    for (const OldRule& rule : kOldRules)
        if (const char* on = std::getenv(rule.name); on && std::string_view(on) == "1") rule.take();
}

PlayRunner::~PlayRunner() {
    if (mMeasure) std::fclose(mMeasure);
}

namespace {
// The calling thread's CPU time.
std::chrono::nanoseconds threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
// The whole process's CPU time (every thread).
std::chrono::nanoseconds processCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
}  // namespace

// Sets the base for the press_* figures. These are read from the CPU clocks directly, so they also
// include work done outside the main loop's step.
void PlayRunner::markPress() {
    if (!mMeasure) return;
    mProcessCpuAtPress = processCpu();
    mThreadCpuAtPress = threadCpu();
}

// Remembers the running totals; a later screen line subtracts them to get the cost since this
// input.
void PlayRunner::markInput() {
    mBusyAtInput = mBusy;
    mCpuAtInput = mCpu;
    mTurnAtInput = mTurns;
}

// Writes a line for an id that was not open at the previous call. A closing pop-up is not written,
// but one that closes and opens again later is. Needs an open measuring file, which noteFrame
// checks first.
void PlayRunner::notePopups(const std::string& shown) {
    std::vector<std::string> open = mProbe->openPopups(*mEngine);
    for (const std::string& id : open)
        if (std::find(mLastPopups.begin(), mLastPopups.end(), id) == mLastPopups.end())
            std::fprintf(mMeasure, "popup id=%s screen=%s\n", id.c_str(), shown.empty() ? "-" : shown.c_str());
    mLastPopups = std::move(open);
}

void PlayRunner::noteFrame() {
    if (!mMeasure || !mEngine || !mProbe) return;
    // Taken on each measured frame, even when the screen stays the same, so the figure covers one
    // frame's drawing and not a sum of several. noteIdle reports this same value later.
    mLastFill = RenderSupport::takeFill();
    const std::string shown = mProbe->shownScreen(*mEngine);
    notePopups(shown);
    if (shown == mLastScreen) {
        std::fflush(mMeasure);
        return;
    }
    const Clock::time_point now = Clock::now();
    double busyMs = std::chrono::duration<double, std::milli>(mBusy - mBusyAtInput).count();
    double cpuMs = std::chrono::duration<double, std::milli>(mCpu - mCpuAtInput).count();
    int frames = mTurns - mTurnAtInput;
    const char* since = "input";
    std::string requested;
    Clock::time_point at{};
    // A request counts if it names the screen now shown and was not made before the last change.
    // Otherwise the figures stay counted from the last mark.
    if (mProbe->lastScreenRequest(*mEngine, requested, at) && requested == shown && at >= mShownAt) {
        // The frame the request came in: its busy time from the request on, and every frame after.
        for (std::size_t k = mFrames.size(); k-- > 0;) {
            // Going back from the newest record, the first frame that did not start after the
            // request is the one it came in.
            if (mFrames[k].start > at) continue;
            // Takes off the part of that frame that ran before the request. If the frame began at
            // 100 ms, the request came at 104 ms and 10 ms of busy time have gathered since the
            // frame began, 4 ms are removed and 6 ms reported. The minimum keeps the cut from
            // exceeding the busy time there is.
            const Clock::duration before = std::min(at - mFrames[k].start, mBusy - mFrames[k].busy);
            busyMs = std::max(0.0, std::chrono::duration<double, std::milli>(mBusy - mFrames[k].busy - before).count());
            // CPU time is not cut at the request: the whole of that frame's share is counted.
            cpuMs = std::chrono::duration<double, std::milli>(mCpu - mFrames[k].cpu).count();
            // The request's own frame is included: with 5 records and k = 3 this gives 2.
            frames = int(mFrames.size() - k);
            since = "request";
            break;
        }
    }
    const long long clockNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const double pressProcessMs = std::chrono::duration<double, std::milli>(processCpu() - mProcessCpuAtPress).count();
    const double pressThreadMs = std::chrono::duration<double, std::milli>(threadCpu() - mThreadCpuAtPress).count();
    std::fprintf(mMeasure,
                 "screen id=%s from=%s since=%s frames=%d busy_ms=%.3f cpu_ms=%.3f clock_ns=%lld "
                 "press_process_cpu_ms=%.3f press_thread_cpu_ms=%.3f fill=%.3f\n",
                 shown.empty() ? "-" : shown.c_str(), mLastScreen.empty() ? "-" : mLastScreen.c_str(), since, frames,
                 busyMs, cpuMs, clockNs, pressProcessMs, pressThreadMs, mLastFill);
    std::fflush(mMeasure);
    mLastScreen = shown;
    // The records served the screen just written. Starting afresh here, along with the new marks
    // below, makes a following screen that opens without further input count from this change.
    mFrames.clear();
    mShownAt = now;
    markInput();
}

// Called when a wait for idle is met, so the memory figures are taken with no answer or animation
// still awaited.
void PlayRunner::noteIdle() {
    if (!mMeasure || !mEngine || !mProbe) return;
    const auto m = platform::utils::MemoryReport::read();
    const std::string shown = mProbe->shownScreen(*mEngine);
    std::fprintf(mMeasure,
                 "memory screen=%s rss_kb=%llu code_kb=%llu fonts_kb=%llu heap_kb=%llu other_kb=%llu malloc_kb=%llu "
                 "textures_kb=%llu bitmaps_kb=%llu fill=%.3f\n",
                 shown.empty() ? "-" : shown.c_str(), (unsigned long long)m.rssKb, (unsigned long long)m.codeKb,
                 (unsigned long long)m.fontsKb, (unsigned long long)m.heapKb, (unsigned long long)m.otherKb,
                 (unsigned long long)m.mallocInUseKb,
                 (unsigned long long)(platform::gpu::GlTextureStorage::liveBytes() / 1024),
                 (unsigned long long)(platform::display::BitmapData::liveBytes() / 1024), mLastFill);
    std::fflush(mMeasure);
}

// Notes the highest sequence number already in the server's log, so that what earlier runs sent is
// not credited to this script. A failure is kept in mLogError and is told by the expectation that
// needs the log. Scripts that never ask for it cause no request at all.
void PlayRunner::begin() {
    const bool readsLog = std::any_of(mScript.actions.begin(), mScript.actions.end(),
                                      [](const PlayAction& a) { return a.readsServerLog(); });
    if (!readsLog) return;
    const std::string address = platform::net::NetSettings::current().serverAddress;
    if (address.empty()) {
        mLogError = "no server address is set (ZAV_SERVER_ADDRESS)";
        return;
    }
    const auto r = platform::net::loopbackGet(serverRoot(address) + "/__log", kLogTimeoutMs);
    if (!r.ok) {
        mLogError = "the server's log cannot be read: " + r.error;
        return;
    }
    try {
        const platform::Value log = platform::Json::parse(r.body);
        double last = 0;
        for (std::size_t i = 0; i < log.length(); ++i) last = std::max(last, log[i]["seq"].toNumber());
        // Set after the whole log was read, so an exception midway leaves the baseline unset. An
        // empty log gives 0.
        mLogBaseline = last;
    } catch (const std::exception& e) {
        mLogError = std::string("the server's log is not JSON: ") + e.what();
    }
}

// Reads the log afresh on each call and appends the method of each entry newer than the baseline,
// in log order with repeats. A negative baseline means begin() got no usable log.
bool PlayRunner::sentSinceStart(std::vector<std::string>& commands, std::string& error) const {
    if (mLogBaseline < 0) {
        error = mLogError.empty() ? "the server's log was not read when the script began" : mLogError;
        return false;
    }
    const std::string address = platform::net::NetSettings::current().serverAddress;
    const auto r = platform::net::loopbackGet(serverRoot(address) + "/__log", kLogTimeoutMs);
    if (!r.ok) {
        error = "the server's log cannot be read: " + r.error;
        return false;
    }
    try {
        const platform::Value log = platform::Json::parse(r.body);
        for (std::size_t i = 0; i < log.length(); ++i) {
            const platform::Value& entry = log[i];
            if (entry["seq"].toNumber() > mLogBaseline && entry["method"].isString())
                commands.push_back(entry["method"].asString());
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("the server's log is not JSON: ") + e.what();
        return false;
    }
}

// Counts the connections' own calls and the shared transfers together; both can bring data that
// changes the next frame.
std::size_t PlayRunner::inFlight() const {
    return platform::net::NetConnection::activeCalls() + platform::net::SharedTransfers::active();
}

// Holds the frame back until new calls are answered, so a script's frames depend less on network
// speed. mHeld is how many open calls are tolerated without waiting.
void PlayRunner::settleNetwork() {
    // Lowering the allowance as slow calls finish makes the next new call waited for again. With
    // mHeld at 2 and one call left it drops to 1, and a second call then causes a wait.
    if (inFlight() < mHeld) mHeld = inFlight();
    if (inFlight() <= mHeld) return;
    const auto deadline = Clock::now() + std::chrono::milliseconds(SETTLE_MS);
    while (inFlight() > mHeld) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            mHeld = inFlight();  // slower than a frame may wait: it arrives when it does
            break;
        }
        // Asks for 50 ms at most, so the counts and the deadline are looked at again between short
        // waits.
        platform::net::NetConnection::waitForActivity(int(std::min<long long>(left, 50)));
        const auto t0 = Clock::now();
        const auto c0 = threadCpu();
        platform::net::NetConnection::poll();
        // Handling the answers is the program's work and counts as busy; the waiting above does
        // not.
        mBusy += Clock::now() - t0;
        if (mMeasure) mCpu += threadCpu() - c0;
    }
}

// One turn of the program. False means the host asked to quit; no step was run then and the turn
// count is unchanged.
bool PlayRunner::frame() {
    if (mHost.quitRequested()) return false;
    // The first turn starts at once, as there is no earlier frame to keep a distance from.
    if (mTurns > 0) mHost.waitNextFrame(FRAME_MS);
    // Stays ahead of the clock readings below, because it adds its own polling time to mBusy and
    // its waiting must not count as work.
    settleNetwork();
    const auto t0 = Clock::now();
    const auto c0 = mMeasure ? threadCpu() : std::chrono::nanoseconds{};
    // The totals are stored as they stand before the step, so subtracting them later includes this
    // whole frame. The limit keeps the list from growing without end while one screen stays up.
    if (mMeasure && mFrames.size() < 1000000) mFrames.push_back({t0, mBusy, mCpu});
    platform::MainLoop::step(&mHost);
    mBusy += Clock::now() - t0;
    if (mMeasure) mCpu += threadCpu() - c0;
    // Raised before noteFrame, so the frame that brings up a screen is counted in that screen's
    // figure.
    ++mTurns;
    noteFrame();
    return true;
}

// Maps stage coordinates to the native window through the view port. With a view port at x = 10
// that is 960 wide and a stage 480 wide, x = 100 becomes 10 + 100 * 960 / 480 = 210. A stage size
// of zero falls back to the script's own size, which avoids dividing by zero. The engine must have
// a stage.
void PlayRunner::toNative(Engine& engine, double x, double y, double& nx, double& ny) const {
    const auto& vp = engine.viewPort();
    const double sw = engine.stage()->stageWidth(), sh = engine.stage()->stageHeight();
    nx = vp.x + x * vp.width / (sw > 0 ? sw : PlayScript::STAGE_WIDTH);
    ny = vp.y + y * vp.height / (sh > 0 ? sh : PlayScript::STAGE_HEIGHT);
}

std::string PlayRunner::describe(Engine& engine, PlayProbe& probe) const {
    std::ostringstream s;
    s << "screen " << quote(probe.shownScreen(engine)) << ", pop-ups " << listOf(probe.openPopups(engine))
      << ", battle " << probe.battleState(engine) << ", pending requests " << probe.pendingRequests(engine)
      << (probe.popupAnimating(engine) ? ", a pop-up animating" : "") << (probe.loadingShown(engine) ? ", loading shown" : "");
    return s.str();
}

// Stretches wait limits on slow machines: 1.5 turns a 10 s limit into 15 s. The variable is read
// once per process. Trailing characters, values that are not finite and values below 1 all give 1,
// so a limit is never shortened.
double PlayRunner::waitScale() {
    static const double scale = [] {
        const char* text = std::getenv("ZAV_PLAY_WAIT_SCALE");
        if (!text || !*text) return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return *end == '\0' && std::isfinite(value) && value >= 1 ? value : 1.0;
    }();
    return scale;
}

// Measuring forces drawing, since fill and frame costs mean little if the screen's drawing is
// skipped.
bool PlayRunner::drawsFrames() {
    const char* all = std::getenv("ZAV_PLAY_DRAW_FRAMES");
    const char* measure = std::getenv("ZAV_PLAY_MEASURE");
    return (all && std::string(all) == "1") || (measure && *measure);
}

// Turns frames until the condition holds, the time runs out or the program closes. The condition
// is tested before the clock, so one that already holds passes without a frame, even with a limit
// of 0 s.
PlayRunner::Outcome PlayRunner::wait(const PlayAction& a, Engine& engine, PlayProbe& probe) {
    bool battleSeen = false;
    auto met = [&]() -> bool {
        switch (a.kind) {
            case Kind::WaitScreen: return probe.shownScreen(engine) == a.text;
            case Kind::WaitPopup: {
                const auto pops = probe.openPopups(engine);
                return std::find(pops.begin(), pops.end(), a.text) != pops.end();
            }
            case Kind::WaitBattleEnd: {
                const std::string state = probe.battleState(engine);
                if (state == "ended") return true;
                // "none" is also the state before a battle starts, so it counts as an end only
                // after this wait has seen "running". The sequence none, running, none is met at
                // the last step.
                if (state == "running") battleSeen = true;
                return battleSeen && state == "none";   // ended and already gone
            }
            case Kind::WaitIdle:
                // Lets answers to requests of the last frame come in before the probe is asked.
                // Calls already given up on as slow are within mHeld and do not block idleness by
                // themselves.
                settleNetwork();
                return probe.pendingRequests(engine) == 0 && !probe.popupAnimating(engine) &&
                       !probe.loadingShown(engine) && inFlight() <= mHeld;
            default: return true;
        }
    };
    const int from = mTurns;
    const double seconds = a.seconds * waitScale();
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!met()) {
        std::ostringstream limit;
        limit << seconds;
        if (Clock::now() >= deadline)
            return {false, "not met within " + limit.str() + " s (" + std::to_string(mTurns - from) +
                               " frames); now: " + describe(engine, probe)};
        if (!frame()) return {false, "the program closed before it was met; now: " + describe(engine, probe)};
    }
    if (a.kind == Kind::WaitIdle) noteIdle();
    return {true, "met at frame " + std::to_string(mTurns)};
}

// Judges the state as it stands, without turning a frame; a script that needs time to pass puts a
// wait before it. A default Outcome is a pass.
PlayRunner::Outcome PlayRunner::expect(const PlayAction& a, Engine& engine, PlayProbe& probe) {
    switch (a.kind) {
        case Kind::ExpectScreen: {
            const std::string shown = probe.shownScreen(engine);
            if (shown == a.text) return {};
            return {false, "the screen shown is " + quote(shown) + "; now: " + describe(engine, probe)};
        }
        case Kind::ExpectText: {
            const auto texts = probe.visibleTexts(engine, mHost);
            if (std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return shows(t, a.text); }))
                return {};
            return {false, "no visible text field shows " + quote(a.text) + "; visible texts: " + listOf(texts)};
        }
        default: break;
    }
    // Sent requests: what is in flight reaches the server first.
    settleNetwork();
    std::vector<std::string> sent;
    std::string error;
    // An unreadable log fails the expectation even when it is that something was not sent, as its
    // absence could not be shown.
    if (!sentSinceStart(sent, error)) return {false, error};
    const bool found = std::find(sent.begin(), sent.end(), a.text) != sent.end();
    // Repeats are dropped for the message alone, keeping the order of first arrival.
    std::vector<std::string> distinct;
    for (const auto& c : sent)
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
    if (a.kind == Kind::ExpectSent && !found)
        return {false, a.text + " was not received since the script began; received: " + listOf(distinct, 30)};
    if (a.kind == Kind::ExpectNotSent && found)
        return {false, a.text + " was received since the script began"};
    return {};
}

PlayRunner::Outcome PlayRunner::shot(const PlayAction& a, Engine& engine) {
    try {
        // The shot's own drawing tells its fill: the stage's pixels drawn, over the stage's pixels.
        // (A measuring run takes the count after every frame: none is pending here.)
        const bool counting = RenderSupport::countingFill();
        // The result is thrown away: the call empties the count so that the figure below holds
        // this picture's drawing alone.
        RenderSupport::takeFill();
        RenderSupport::setCountingFill(true);
        std::shared_ptr<platform::display::BitmapData> picture;
        try {
            picture = EngineRunner::screenshot(engine, mHost, true);
        } catch (...) {
            // Counting goes back to its earlier setting before the outer handler turns the
            // exception into a failed outcome; otherwise later frames would go on counting.
            RenderSupport::setCountingFill(counting);
            throw;
        }
        // The fill is fetched while counting is still on, and the earlier setting is restored
        // after it.
        const double fill = RenderSupport::takeFill();
        RenderSupport::setCountingFill(counting);
        // Writing sits inside the outer try as well, so a thrown file error fails this action and
        // does not end the run with an exception.
        platform::display::PngCodec::writeFile(*picture, a.text);
        char fillText[32];
        std::snprintf(fillText, sizeof fillText, "%.2f", fill);
        return {true, "wrote " + a.text + " (" + std::to_string(picture->width()) + "x" +
                          std::to_string(picture->height()) + ", fill " + fillText + ")"};
    } catch (const std::exception& e) {
        return {false, std::string("the screenshot failed: ") + e.what()};
    }
}

// Without a stage an empty layout is still written, so the file beside the shot exists. Which
// objects count as text is left to the probe, so a program's own text objects are included.
bool PlayRunner::writeLayout(const std::string& shotFile, Engine& engine, PlayProbe& probe) const {
    if (!engine.stage()) return writeShotLayout(shotFile, {});
    const display::DisplayObject* modal = ExploreProbe::current() ? ExploreProbe::current()->modal(engine) : nullptr;
    const auto& vp = engine.viewPort();
    return writeShotLayout(shotFile, collectShotLayout(*engine.stage(), platform::geom::Rectangle(vp.x, vp.y, vp.width, vp.height), modal,
                                                       [&](display::DisplayObject& o, std::string& t, platform::geom::Rectangle& box) {
                                                           return probe.layoutText(o, t, box);
                                                       }));
}

// Carries out one action, whatever its kind. Input is injected first and a frame turned after it,
// so the program has handled it by the time the next action starts.
PlayRunner::Outcome PlayRunner::perform(const PlayAction& a, Engine& engine, PlayProbe& probe) {
    const Outcome closed{false, "the program closed"};
    double x = 0, y = 0;
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Press:
        case Kind::Release:
            toNative(engine, a.x1, a.y1, x, y);
            // A tap runs both halves, button down and button up, with a frame after each. Press
            // runs the first half alone and Release the second, so a script can hold the button
            // over other actions.
            if (a.kind != Kind::Release) {
                // For a tap the mark is set at the release further down, so its screen figures
                // start there; a lone press has no release and marks here.
                if (a.kind == Kind::Press) markInput();
                markPress();
                mHost.inject(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, x, y));
                if (!frame()) return closed;
            }
            if (a.kind != Kind::Press) {
                markInput();
                mHost.inject(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseUp, x, y));
                if (!frame()) return closed;
            }
            return {};
        case Kind::Drag: {
            toNative(engine, a.x1, a.y1, x, y);
            markPress();
            mHost.inject(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, x, y));
            if (!frame()) return closed;
            for (int i = 1; i <= a.count; ++i) {
                // Steps run from 1 to count, so the last lands on the end point: from 0 to 100 in
                // 4 steps the moves go to 25, 50, 75 and 100. The release below reuses that last
                // position.
                const double t = double(i) / a.count;
                toNative(engine, a.x1 + (a.x2 - a.x1) * t, a.y1 + (a.y2 - a.y1) * t, x, y);
                mHost.inject(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseMove, x, y));
                if (!frame()) return closed;
            }
            markInput();
            mHost.inject(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseUp, x, y));
            if (!frame()) return closed;
            return {};
        }
        case Kind::Type:
            markInput();
            mHost.inject(platform::NativeEvent::textInput(a.text));
            if (!frame()) return closed;
            return {};
        case Kind::Key:
            // Both key events go into the same frame, so the key is not held across frames.
            markInput();
            mHost.inject(platform::NativeEvent::key(platform::NativeEvent::Type::KeyDown, a.keyCode, a.charCode));
            mHost.inject(platform::NativeEvent::key(platform::NativeEvent::Type::KeyUp, a.keyCode, a.charCode));
            if (!frame()) return closed;
            return {};
        case Kind::Frames:
            for (int i = 0; i < a.count; ++i)
                if (!frame()) return closed;
            return {};
        case Kind::Shot: {
            Outcome o = shot(a, engine);
            // No frame is turned between the picture and the files beside it, so all of them
            // describe the same state. The first failure replaces the outcome and skips what
            // follows.
            if (o.ok && shotTextsWanted() && !writeShotTexts(a.text, probe.visibleTexts(engine, mHost)))
                o = {false, "the shot's texts cannot be written beside it"};
            if (o.ok && shotLayoutWanted() && !writeLayout(a.text, engine, probe))
                o = {false, "the shot's layout cannot be written beside it"};
            return o;
        }
        case Kind::Explore: return explore(a, engine, probe);
        default: break;
    }
    if (a.isWait()) return wait(a, engine, probe);
    return expect(a, engine, probe);
}

// Returns 0 when all actions passed and EXIT_FAILED at the first failure, leaving the rest
// unplayed. Progress goes to mOut, flushed after each action so it survives a crash in the next
// one; failures also go to stderr with script name and line.
int PlayRunner::run(Engine& engine) {
    PlayProbe fallback;
    // Looked up once, so a probe installed during the run is not picked up. `fallback` is declared
    // before the guards and therefore outlives them.
    PlayProbe& probe = PlayProbe::current() ? *PlayProbe::current() : fallback;
    mEngine = &engine;
    mProbe = &probe;
    // Clears both pointers on each way out, exceptions included. mProbe may point at the local
    // fallback, which is gone after the return.
    struct Forget {
        PlayRunner& r;
        ~Forget() { r.mEngine = nullptr, r.mProbe = nullptr; }
    } forget{*this};
    // Reads the host's setting when built, which must happen before it is changed below, and puts
    // it back on leaving.
    struct Drawing {
        platform::Host& host;
        const bool skipped = host.screenDrawsSkipped();
        ~Drawing() { host.setScreenDrawsSkipped(skipped); }
    } drawing{mHost};
    // Screen drawing is left out when nobody watches a window and neither drawn frames nor figures
    // were asked for; shots make their own drawing.
    mHost.setScreenDrawsSkipped(!mShownInWindow && !drawsFrames());
    std::size_t passed = 0;
    for (std::size_t i = 0; i < mScript.actions.size(); ++i) {
        const PlayAction& a = mScript.actions[i];
        // Kept from before the action, since perform may turn many frames and the line should name
        // the frame it began at.
        const int at = mTurns;
        const Outcome o = perform(a, engine, probe);
        std::fprintf(mOut, "play: line %d, frame %d: %s: %s%s%s\n", a.line, at, a.source.c_str(),
                     o.ok ? "ok" : "FAILED", o.note.empty() ? "" : ": ", o.note.c_str());
        std::fflush(mOut);
        if (!o.ok) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", mScript.name.c_str(), a.line, a.source.c_str(), o.note.c_str());
            // With 5 actions and a failure at i = 2 the summary reads 2 passed, 1 failed, 2 not
            // run.
            const std::size_t notRun = mScript.actions.size() - i - 1;
            std::fprintf(mOut, "play: %zu passed, 1 failed, %zu not run (%d frames)\n", passed, notRun, mTurns);
            std::fflush(mOut);
            return EXIT_FAILED;
        }
        ++passed;
        // Collects the source of each passed action in order, as the way to reach the present
        // state; an exploration is left out.
        if (a.kind != Kind::Explore) mReplay.push_back(a.source);
    }
    std::fprintf(mOut, "play: %zu passed, 0 failed (%d frames)\n", passed, mTurns);
    std::fflush(mOut);
    return 0;
}

}  // namespace engine::play
