#pragma once
// The device's time zone for one test (TZ), put back as it was when the scope ends.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zavtest {

class DeviceZone {
public:
    explicit DeviceZone(const char* zone) {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~DeviceZone() {
        if (saved_) ::setenv("TZ", saved_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace zavtest
