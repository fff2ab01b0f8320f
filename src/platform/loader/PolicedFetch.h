#pragma once
// The bytes behind a picture address, fetched under the load policy (LoadPolicy.h): a refused
// address ends in "securityError" without any request; http and https go through the client's one
// curl multi handle (UrlLoader, with the download limits of DownloadSettings), a bundle path is read
// from disk; a body over the size cap, error pages included, is cut off while it arrives
// ("securityError"); a redirect is followed (at most five times) only to an address the policy
// allows, else "securityError"; any other status that is no success (a redirect without an address
// included), a transfer failure, a passed download limit or the time limit give "ioError". Every outcome arrives on a later turn of the main loop, never inside
// fetch(); close() drops a fetch silently and is harmless when none runs.

#include <functional>
#include <memory>
#include <string>

namespace platform::utils { class ByteArray; }

namespace platform::loader {

class UrlLoader;

class PolicedFetch {
public:
    using Bytes = std::function<void(std::shared_ptr<platform::utils::ByteArray> data)>;
    using Failure = std::function<void(const char* type, const std::string& text, int errorID)>;

    PolicedFetch();
    ~PolicedFetch();
    PolicedFetch(const PolicedFetch&) = delete;
    PolicedFetch& operator=(const PolicedFetch&) = delete;

    void fetch(const std::string& url, Bytes onBytes, Failure onFailure);
    void close();
    bool busy() const noexcept;

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace platform::loader
