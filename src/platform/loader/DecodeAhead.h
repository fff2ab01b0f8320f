#pragma once
// Reads and decodes image files on worker threads ahead of their use, as a mobile runtime's loader
// does, and hands the finished bitmaps to the game thread. Nothing of the game runs on the
// workers: they only read a file and run the image decoder (ImageDecoder::decode) on its bytes.
//
// - request(path) queues a local file (the order of requests is the order the workers take them);
//   a path already queued or done is not queued twice.
// - take(path, bytes, size) gives the game thread the bitmap decoded from that file, waiting for
//   the worker when it is not done yet, and forgets the file. It gives null, and the caller decodes
//   the bytes itself, when the file was not requested, when its reading or decoding failed (the
//   caller's own decoding then reports the error as it always does), or when the bytes the worker
//   read are not `bytes` (the file changed in between): a bitmap taken is always what decoding
//   `bytes` gives.
// - takeRead(path) is take for a caller that has not read the file: it gives the bytes the worker
//   read with what decoding them gave, so the file is read once. A file no worker has taken yet is
//   read and decoded on the calling thread instead, as soon as a worker would. It too forgets the
//   file, and gives nothing when the file was not requested (or was forgotten).
// - The workers keep at most a few decoded bitmaps that nobody has taken yet (kMaxReady), so a long
//   queue does not hold all its pictures at once.
// - There is a worker for each core the process may run on beside the caller's, at most four,
//   started at the first request. A process that may run on one core only has none: each file is
//   then read and decoded on the caller's thread at its turn (take and takeRead find it not taken
//   yet), so no bitmap waits decoded ahead, holding fresh memory, for a worker that could only have
//   run in the caller's time. A worker hook (setWorkerHookForTests) makes at least one worker.
// - forget(path) drops a request (a cancelled queue), forgetAll() every one; at exit the workers
//   finish the file in hand and stop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::display { class BitmapData; }

namespace platform::loader {

class DecodeAhead {
public:
    DecodeAhead() = delete;

    // Decoded bitmaps waiting to be taken, at most (files being decoded count too).
    static constexpr std::size_t kMaxReady = 6;

    static void request(const std::string& path);
    static std::shared_ptr<platform::display::BitmapData> take(const std::string& path, const std::uint8_t* bytes,
                                                               std::size_t size);
    // What was read of a file and made of it.
    struct Read {
        bool readable = false;             // the whole file was read
        std::vector<std::uint8_t> bytes;   // its bytes (when readable)
        std::shared_ptr<platform::display::BitmapData> bitmap;   // null: the bytes do not decode
    };
    static std::optional<Read> takeRead(const std::string& path);
    static void forget(const std::string& path);
    static void forgetAll();
    // Whether the file is requested and not taken or forgotten yet.
    static bool isRequested(const std::string& path);
    // Requests queued, being decoded or done and not taken yet.
    static std::size_t pending();

    // Where a worker stands with a file: it has just taken it from the queue (before reading it),
    // or it has finished it and let go of it.
    enum class WorkerStep { Taken, Finished };
    // Called on the worker at each step, with no lock held, so a test can hold a worker there and
    // order a worker's finish against the game thread's calls; an empty function removes it.
    static void setWorkerHookForTests(std::function<void(const std::string& path, WorkerStep step)> hook);
    // Whether the workers are counted from the cores the process may run on (the default) or from
    // the machine's cores (for comparing figures); it holds for the workers not started yet.
    static void setCountingCoresInUse(bool inUse);
};

}  // namespace platform::loader
