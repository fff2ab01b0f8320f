/*
 * Declares a program that records its uploads, with accessors for the stored byte code, the number
 * of accepted uploads and the disposed state.
 */
#pragma once
// A GpuProgram of the recording fake: keeps the byte code it was given.

#include <memory>
#include <vector>

#include "platform/gpu/GpuProgram.h"

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordingGpuProgram : public GpuProgram {
public:
    RecordingGpuProgram(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context, int id);

    void upload(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram) override;
    void dispose() override;

    int id() const noexcept { return id_; }
    bool disposed() const noexcept { return disposed_; }
    // Counts accepted uploads only; one that throws is not included, so 0 means that the program
    // has no byte code yet.
    int uploadCount() const noexcept { return uploads_; }
    const std::vector<std::uint8_t>& vertexProgram() const noexcept { return vertex_; }
    const std::vector<std::uint8_t>& fragmentProgram() const noexcept { return fragment_; }

private:
    // Shared ownership lets dispose() write its line even when the stage and the context have
    // already been destroyed.
    std::shared_ptr<RecordingGpuLog> log_;
    std::weak_ptr<RecordingGpuContext> context_;
    std::vector<std::uint8_t> vertex_;
    std::vector<std::uint8_t> fragment_;
    int id_;
    int uploads_ = 0;
    bool disposed_ = false;
};

}  // namespace platform::gpu
