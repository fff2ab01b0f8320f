#pragma once
// What the recording fake's two texture kinds share: their description, upload count, disposal and
// the checks every upload makes before it is logged.

#include <memory>
#include <string>

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordedTexture {
public:
    RecordedTexture(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context, int id,
                    int width, int height, std::string format, bool optimizeForRenderToTexture);
    virtual ~RecordedTexture();
    RecordedTexture(const RecordedTexture&) = delete;
    RecordedTexture& operator=(const RecordedTexture&) = delete;

    int id() const noexcept { return id_; }
    bool disposed() const noexcept { return disposed_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    const std::string& format() const noexcept { return format_; }
    bool optimizeForRenderToTexture() const noexcept { return optimizeForRenderToTexture_; }
    int uploadCount() const noexcept { return uploads_; }

protected:
    // Throws GpuError when the context is gone or lost, or the texture is disposed.
    void checkUpload(const char* operation) const;
    // Counts an upload and logs "texture#<id>.<call>".
    void recordUpload(const std::string& call);
    // Logs the first disposal; later ones do nothing.
    void recordDispose();

private:
    std::shared_ptr<RecordingGpuLog> log_;
    std::weak_ptr<RecordingGpuContext> context_;
    std::string format_;
    int id_;
    int width_;
    int height_;
    int uploads_ = 0;
    bool optimizeForRenderToTexture_;
    bool disposed_ = false;
};

}  // namespace platform::gpu
