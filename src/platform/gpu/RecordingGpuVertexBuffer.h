#pragma once
// A GpuVertexBuffer of the recording fake: holds its contents as 32-bit floats, like a GPU.

#include <memory>
#include <vector>

#include "platform/gpu/GpuVertexBuffer.h"

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordingGpuVertexBuffer : public GpuVertexBuffer {
public:
    RecordingGpuVertexBuffer(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context,
                             int id, int numVertices, int data32PerVertex);

    void uploadFromVector(std::span<const double> data, int startVertex, int numVertices) override;
    void uploadFromFloats(std::span<const float> data, int startVertex, int numVertices) override;
    void dispose() override;

    int id() const noexcept { return id_; }
    bool disposed() const noexcept { return disposed_; }
    int numVertices() const noexcept { return numVertices_; }
    int data32PerVertex() const noexcept { return data32PerVertex_; }
    int uploadCount() const noexcept { return uploads_; }
    // The buffer's contents, numVertices * data32PerVertex values.
    const std::vector<float>& data() const noexcept { return data_; }
    float value(int vertex, int element) const { return data_.at(std::size_t(vertex * data32PerVertex_ + element)); }

private:
    // Checks an upload (operation names it in errors) and returns where its values go.
    float* checkUpload(const char* operation, std::size_t available, int startVertex, int numVertices);
    void recordUpload(const char* operation, int startVertex, int numVertices);

    std::shared_ptr<RecordingGpuLog> log_;
    std::weak_ptr<RecordingGpuContext> context_;
    std::vector<float> data_;
    int id_;
    int numVertices_;
    int data32PerVertex_;
    int uploads_ = 0;
    bool disposed_ = false;
};

}  // namespace platform::gpu
