/*
 * Declares an index buffer whose size is fixed at construction and whose contents, upload count
 * and disposed state can be read back by tests.
 */
#pragma once
// A GpuIndexBuffer of the recording fake: holds its indices.

#include <memory>
#include <vector>

#include "platform/gpu/GpuIndexBuffer.h"

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordingGpuIndexBuffer : public GpuIndexBuffer {
public:
    RecordingGpuIndexBuffer(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context,
                            int id, int numIndices);

    void uploadFromVector(std::span<const std::uint32_t> data, int startOffset, int count) override;
    void dispose() override;

    int id() const noexcept { return id_; }
    bool disposed() const noexcept { return disposed_; }
    int numIndices() const noexcept { return int(data_.size()); }
    int uploadCount() const noexcept { return uploads_; }
    // Still returns the last contents after dispose(), which sets a flag but leaves the vector
    // alone. Indices never uploaded read as 0.
    const std::vector<std::uint32_t>& data() const noexcept { return data_; }

private:
    std::shared_ptr<RecordingGpuLog> log_;
    // Weak, so that a buffer somebody still holds does not keep a replaced context alive; an
    // upload then fails at the lock.
    std::weak_ptr<RecordingGpuContext> context_;
    std::vector<std::uint32_t> data_;
    int id_;
    int uploads_ = 0;
    bool disposed_ = false;
};

}  // namespace platform::gpu
