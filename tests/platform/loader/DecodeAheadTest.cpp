#include "platform/loader/DecodeAhead.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ImageFixtures.h"
#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"

namespace {

namespace fs = std::filesystem;
using platform::loader::DecodeAhead;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("zav-decode-ahead-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        DecodeAhead::forgetAll();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path p = path / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
};

bool samePixels(const platform::display::BitmapData& a, const platform::display::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::equal(a.data(), a.data() + std::size_t(a.width()) * std::size_t(a.height()), b.data());
}

// More files than the workers keep ready at once, of every kind the decoder reads, taken in
// order: each is what decoding its bytes here gives.
TEST(DecodeAhead, GivesWhatDecodingTheBytesGivesForEveryFileRequested) {
    Folder folder;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (int i = 0; i < int(DecodeAhead::kMaxReady) * 2 + 1; ++i) {
        const std::uint32_t colour = 0xFF000000u | std::uint32_t(i * 0x102030);
        std::vector<std::uint8_t> bytes =
            i % 3 == 0 ? zavtest::jpegFile(9 + i, 7, colour & 0xFFFFFF)
                       : i % 3 == 1 ? zavtest::gifFile(5, 4 + i) : zavtest::pngFile(3 + i, 5, colour);
        files.emplace_back(folder.write("picture_" + std::to_string(i) + (i % 3 == 0 ? ".jpg" : i % 3 == 1 ? ".gif" : ".png"), bytes),
                           std::move(bytes));
    }
    for (const auto& [path, bytes] : files) DecodeAhead::request(path);
    DecodeAhead::request(files[0].first);   // a second request of a queued file queues nothing
    EXPECT_EQ(DecodeAhead::pending(), files.size());
    for (const auto& [path, bytes] : files) {
        const auto expected = platform::loader::ImageDecoder::decode(bytes.data(), bytes.size());
        const auto taken = DecodeAhead::take(path, bytes.data(), bytes.size());
        // A file no worker had reached yet is the caller's to decode (null); any other is decoded.
        if (taken) {
            EXPECT_TRUE(samePixels(*taken, *expected)) << path;
        }
        EXPECT_EQ(DecodeAhead::take(path, bytes.data(), bytes.size()), nullptr) << path << ": taken twice";
    }
    EXPECT_EQ(DecodeAhead::pending(), 0u);
}

// What the caller must decode itself (null): a file never requested, one the worker read with
// other bytes than the caller has, a damaged one, a missing one, one forgotten.
TEST(DecodeAhead, LeavesToTheCallerWhatItCannotVouchFor) {
    Folder folder;
    const auto good = zavtest::pngFile(4, 4, 0xFF336699u);
    auto other = good;
    other.back() ^= 0x01;
    const std::string changed = folder.write("changed.png", good);
    const std::string damaged = folder.write("damaged.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string missing = (folder.path / "missing.png").string();
    const std::string forgotten = folder.write("forgotten.png", good);
    const std::string unrequested = folder.write("unrequested.png", good);
    for (const auto& p : {changed, damaged, missing, forgotten}) DecodeAhead::request(p);
    DecodeAhead::forget(forgotten);

    struct Case {
        const char* what;
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"not requested", unrequested, good},
        {"other bytes than the file's", changed, other},
        {"damaged", damaged, {0x89, 'P', 'N', 'G', 1, 2, 3}},
        {"missing", missing, {}},
        {"forgotten", forgotten, good},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeAhead::take(c.path, c.bytes.data(), c.bytes.size()), nullptr) << c.what;
    EXPECT_EQ(DecodeAhead::pending(), 0u);
}

// Holds the workers where a test says and tells the test where they are: each worker's steps are
// counted per file, and a worker that takes a file of `held` waits at that step until released.
class WorkerGate {
public:
    WorkerGate() {
        DecodeAhead::setWorkerHookForTests([this](const std::string& path, DecodeAhead::WorkerStep step) {
            std::unique_lock<std::mutex> lock(mMutex);
            ++mSteps[{path, step}];
            mChanged.notify_all();
            if (step == DecodeAhead::WorkerStep::Taken)
                mChanged.wait(lock, [&] { return !mHeld.count(path); });
        });
    }
    ~WorkerGate() {
        releaseAll();
        DecodeAhead::setWorkerHookForTests(nullptr);
    }
    void hold(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld.insert(path);
    }
    void release(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld.erase(path);
        mChanged.notify_all();
    }
    void releaseAll() {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld.clear();
        mChanged.notify_all();
    }
    // Waits until a worker has reached `step` with `path` `times` times in all.
    void waitFor(const std::string& path, DecodeAhead::WorkerStep step, int times = 1) {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [&] { return mSteps[{path, step}] >= times; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<std::pair<std::string, DecodeAhead::WorkerStep>, int> mSteps;
    std::set<std::string> mHeld;
};

// A file dropped after its worker finished it, and one dropped while its worker reads it: each
// leaves the books without anything reading the job after it was let go of, and a file dropped
// while in a worker's hands is decoded anew when requested again.
TEST(DecodeAhead, ForgettingAFileIsSafeWhereverItsWorkerStands) {
    using Step = DecodeAhead::WorkerStep;
    Folder folder;
    WorkerGate gate;
    const auto bytes = zavtest::pngFile(6, 5, 0xFF2255AAu);
    const auto expected = platform::loader::ImageDecoder::decode(bytes.data(), bytes.size());

    // Finished, then forgotten one by one and all at once: the books held the last reference.
    const std::string finished = folder.write("finished.png", bytes);
    const std::string finishedToo = folder.write("finished-too.png", bytes);
    DecodeAhead::request(finished);
    gate.waitFor(finished, Step::Finished);
    DecodeAhead::forget(finished);
    EXPECT_EQ(DecodeAhead::pending(), 0u);
    DecodeAhead::request(finishedToo);
    gate.waitFor(finishedToo, Step::Finished);
    DecodeAhead::forgetAll();
    EXPECT_EQ(DecodeAhead::pending(), 0u);

    // Forgotten while the worker holds it; the worker then finishes it for nobody.
    const std::string held = folder.write("held.png", bytes);
    gate.hold(held);
    DecodeAhead::request(held);
    gate.waitFor(held, Step::Taken);
    DecodeAhead::forget(held);
    EXPECT_EQ(DecodeAhead::pending(), 0u);
    gate.release(held);
    gate.waitFor(held, Step::Finished);
    EXPECT_EQ(DecodeAhead::pending(), 0u);
    EXPECT_EQ(DecodeAhead::take(held, bytes.data(), bytes.size()), nullptr) << "forgotten, yet taken";

    // Asked for again, it is decoded again and can be taken.
    DecodeAhead::request(held);
    gate.waitFor(held, Step::Finished, 2);
    const auto taken = DecodeAhead::take(held, bytes.data(), bytes.size());
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(samePixels(*taken, *expected));
    EXPECT_EQ(DecodeAhead::pending(), 0u);
}

// takeRead gives the bytes a worker read with what decoding them gave, so the caller does not read
// the file again (here it is gone by then); nothing for a file never requested or forgotten.
TEST(DecodeAhead, TakeReadGivesTheBytesTheWorkerReadWithTheirPicture) {
    using Step = DecodeAhead::WorkerStep;
    Folder folder;
    WorkerGate gate;
    const auto good = zavtest::pngFile(5, 3, 0xFF446688u);
    const std::vector<std::uint8_t> broken = {0x89, 'P', 'N', 'G', 1, 2, 3};
    struct Case {
        const char* what;
        std::string path;
        bool requested, forgotten, readable, decodes;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"read and decoded", folder.write("good.png", good), true, false, true, true, good},
        {"read, not decodable", folder.write("broken.png", broken), true, false, true, false, broken},
        {"missing", (folder.path / "missing.png").string(), true, false, false, false, {}},
        {"never requested", folder.write("unrequested.png", good), false, false, false, false, {}},
        {"forgotten", folder.write("forgotten.png", good), true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.requested) DecodeAhead::request(c.path);
        if (c.requested && !c.forgotten) gate.waitFor(c.path, Step::Finished);
        if (c.forgotten) DecodeAhead::forget(c.path);
        std::error_code ec;
        fs::remove(c.path, ec);   // whatever is given was read before
        const auto read = DecodeAhead::takeRead(c.path);
        if (!c.requested || c.forgotten) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->readable, c.readable);
        EXPECT_EQ(read->bytes, c.bytes);
        ASSERT_EQ(read->bitmap != nullptr, c.decodes);
        if (c.decodes) {
            const auto expected = platform::loader::ImageDecoder::decode(good.data(), good.size());
            EXPECT_TRUE(samePixels(*read->bitmap, *expected));
        }
        EXPECT_FALSE(DecodeAhead::takeRead(c.path).has_value()) << "taken twice";
    }
    EXPECT_EQ(DecodeAhead::pending(), 0u);
}

}  // namespace

namespace {

int threadsOfThisProcess() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

}  // namespace

// The workers started by the first request: one for each core the process may run on beside the
// caller's, at most four, and none on one core (each file is then decoded at its turn by the
// caller, which still gets what decoding its bytes gives); a test's worker hook makes one. Each
// case runs in a fresh process limited to that many of this process's cores (a case needing more
// cores than this process has is left out).
TEST(DecodeAhead, StartsAWorkerForEachCoreBesideTheCallersAtMostFour) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine)) cores.push_back(c);
    struct Case {
        int cores;
        bool hook;
        int workers;
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto bytes = zavtest::pngFile(4, 3, 0xFF336699u);
    const auto expected = platform::loader::ImageDecoder::decode(bytes.data(), bytes.size());
    for (const Case& c : {Case{1, false, 0}, Case{1, true, 1}, Case{2, false, 1}, Case{4, false, 3},
                          Case{6, false, 4}}) {
        if (c.cores > int(cores.size())) continue;
        SCOPED_TRACE(std::to_string(c.cores) + (c.hook ? " core(s), a worker hook" : " core(s)"));
        EXPECT_EXIT(
            {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (int i = 0; i < c.cores; ++i) CPU_SET(cores[std::size_t(i)], &set);
                if (sched_setaffinity(0, sizeof set, &set) != 0) std::_Exit(100);
                if (c.hook) DecodeAhead::setWorkerHookForTests([](const std::string&, DecodeAhead::WorkerStep) {});
                int code = 101;
                {
                    Folder folder;   // gone before the exit
                    const std::string path = folder.write("first.png", bytes);
                    const int before = threadsOfThisProcess();
                    DecodeAhead::request(path);
                    const int started = threadsOfThisProcess() - before;
                    const auto read = DecodeAhead::takeRead(path);
                    if (read && read->bitmap && samePixels(*read->bitmap, *expected)) code = started;
                }
                std::_Exit(code);
            },
            ::testing::ExitedWithCode(c.workers), "");
    }
}
