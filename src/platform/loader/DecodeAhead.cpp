#include "platform/loader/DecodeAhead.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"

namespace platform::loader {

namespace {

using platform::display::BitmapData;

struct Job {
    enum class State { Queued, Working, Done };
    std::string path;
    State state = State::Queued;
    bool forgotten = false;   // dropped while a worker had it
    DecodeAhead::Read read;   // once done
};

// Reads the whole file and decodes its bytes (a bitmap of null when they do not decode).
DecodeAhead::Read readAndDecode(const std::string& path) {
    DecodeAhead::Read read;
    if (std::ifstream in(path, std::ios::binary); in) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size >= 0) {
            read.bytes.resize(std::size_t(size));
            in.read(reinterpret_cast<char*>(read.bytes.data()), std::streamsize(size));
            read.readable = in.gcount() == std::streamsize(size);
        }
    }
    if (read.readable) {
        try {
            read.bitmap = ImageDecoder::decode(read.bytes.data(), read.bytes.size());
        } catch (...) {
            read.bitmap.reset();   // the caller's own decoding reports it
        }
    } else {
        read.bytes.clear();
    }
    return read;
}

std::atomic<bool> sCountingCoresInUse{true};

// The cores this process may run on (its affinity), or the machine's when that cannot be read or
// is not asked for.
unsigned coresForWorkers() {
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    if (!sCountingCoresInUse.load(std::memory_order_relaxed)) return machine;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return machine;
    return unsigned(std::max(1, CPU_COUNT(&set)));
}

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWork.notify_all();
        for (auto& t : mThreads) t.join();
    }

    void request(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mJobs.count(path)) return;
        auto job = std::make_shared<Job>();
        job->path = path;
        mJobs.emplace(path, job);
        mQueue.push_back(job);
        if (mThreads.empty()) {
            // One worker for each core beside the caller's, at most four (none on one core); at
            // least one for a test's hook.
            const unsigned n = std::max(std::min(coresForWorkers() - 1, 4u), mHook ? 1u : 0u);
            for (unsigned i = 0; i < n; ++i) mThreads.emplace_back([this] { work(); });
        }
        mWork.notify_one();
    }

    std::shared_ptr<BitmapData> take(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
        std::unique_lock<std::mutex> lock(mMutex);
        const auto it = mJobs.find(path);
        if (it == mJobs.end()) return nullptr;
        const std::shared_ptr<Job> job = it->second;
        if (job->state == Job::State::Queued) {
            // No worker has it yet: the caller decodes it as soon as a worker would.
            drop(job);
            return nullptr;
        }
        mDone.wait(lock, [&] { return job->state == Job::State::Done; });
        drop(job);
        const DecodeAhead::Read& read = job->read;
        if (!read.readable || !read.bitmap || read.bytes.size() != size ||
            (size && std::memcmp(read.bytes.data(), bytes, size) != 0))
            return nullptr;
        return read.bitmap;
    }

    std::optional<DecodeAhead::Read> takeRead(const std::string& path) {
        std::unique_lock<std::mutex> lock(mMutex);
        const auto it = mJobs.find(path);
        if (it == mJobs.end()) return std::nullopt;
        const std::shared_ptr<Job> job = it->second;
        if (job->state == Job::State::Queued) {
            // No worker has it yet: it is read and decoded here, as soon as a worker would.
            drop(job);
            lock.unlock();
            return readAndDecode(path);
        }
        mDone.wait(lock, [&] { return job->state == Job::State::Done; });
        drop(job);
        return std::move(job->read);
    }

    void forget(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (const auto it = mJobs.find(path); it != mJobs.end()) drop(it->second);
    }

    void forgetAll() {
        std::lock_guard<std::mutex> lock(mMutex);
        while (!mJobs.empty()) drop(mJobs.begin()->second);
    }

    bool isRequested(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        return mJobs.count(path) != 0;
    }

    std::size_t pending() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mJobs.size();
    }

private:
    // With the mutex held: the job leaves the books. A job in a worker's hands is let go of by the
    // worker when it is done. The job is held by value here: the books' entry may be its last
    // holder, and that entry goes first.
    void drop(std::shared_ptr<Job> job) {
        mJobs.erase(job->path);
        switch (job->state) {
            case Job::State::Queued:
                mQueue.erase(std::remove(mQueue.begin(), mQueue.end(), job), mQueue.end());
                break;
            case Job::State::Working: job->forgotten = true; break;
            case Job::State::Done:
                --mHeld;
                mWork.notify_one();
                break;
        }
    }

    void work() {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWork.wait(lock, [&] { return mStop || (!mQueue.empty() && mHeld < DecodeAhead::kMaxReady); });
            if (mStop) return;
            std::shared_ptr<Job> job = mQueue.front();
            mQueue.pop_front();
            job->state = Job::State::Working;
            ++mHeld;
            const std::string path = job->path;
            const auto hook = mHook;
            lock.unlock();
            if (hook) hook(path, DecodeAhead::WorkerStep::Taken);

            DecodeAhead::Read read = readAndDecode(path);

            lock.lock();
            job->state = Job::State::Done;
            if (job->forgotten) {
                --mHeld;   // nobody waits for it: the queue was dropped meanwhile
            } else {
                job->read = std::move(read);
                mDone.notify_all();
            }
            // The books (or a taker) hold the job from here on, if anything does.
            job.reset();
            if (const auto after = mHook) {
                lock.unlock();
                after(path, DecodeAhead::WorkerStep::Finished);
                lock.lock();
            }
        }
    }

public:
    void setHook(std::function<void(const std::string&, DecodeAhead::WorkerStep)> hook) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHook = std::move(hook);
    }

private:

    std::mutex mMutex;
    std::condition_variable mWork;   // a job queued, a slot freed, or the stop
    std::condition_variable mDone;   // a job done
    std::deque<std::shared_ptr<Job>> mQueue;
    std::unordered_map<std::string, std::shared_ptr<Job>> mJobs;
    std::size_t mHeld = 0;   // jobs being decoded or done and not taken
    std::vector<std::thread> mThreads;
    bool mStop = false;
    std::function<void(const std::string&, DecodeAhead::WorkerStep)> mHook;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void DecodeAhead::request(const std::string& path) { pool().request(path); }

std::shared_ptr<BitmapData> DecodeAhead::take(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    return pool().take(path, bytes, size);
}

std::optional<DecodeAhead::Read> DecodeAhead::takeRead(const std::string& path) { return pool().takeRead(path); }

void DecodeAhead::forget(const std::string& path) { pool().forget(path); }

void DecodeAhead::forgetAll() { pool().forgetAll(); }

bool DecodeAhead::isRequested(const std::string& path) { return pool().isRequested(path); }

std::size_t DecodeAhead::pending() { return pool().pending(); }

void DecodeAhead::setWorkerHookForTests(std::function<void(const std::string& path, WorkerStep step)> hook) {
    pool().setHook(std::move(hook));
}

void DecodeAhead::setCountingCoresInUse(bool inUse) { sCountingCoresInUse.store(inUse, std::memory_order_relaxed); }

}  // namespace platform::loader
