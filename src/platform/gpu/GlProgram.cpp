/*
 * Turns a pair of byte-code programs into a linked GL program, sharing it between programs whose
 * translated sources are equal. upload translates, looks the sources up in the device's table and
 * links only when no live program is found there. The table holds weak entries, so the GlProgram
 * objects alone keep a linked program alive, and the last one to let go releases it through the
 * device.
 */
#include "platform/gpu/GlProgram.h"

#include <GLES3/gl3.h>

#include <iterator>

#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GlslTranslator.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {

// Returns a shader the caller must delete. On failure it deletes the shader itself, after reading
// the log, and puts the source into the error; the log is cut to fit 2048 bytes.
unsigned compile(const GlFunctions& gl, unsigned type, const std::string& source) {
    unsigned shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    int ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.DeleteShader(shader);
        throw GpuError(std::string("Program.upload: the ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       " program did not compile: " + log + "\n" + source);
    }
    return shader;
}

}  // namespace

GlLinkedProgram::~GlLinkedProgram() { device->release(GlDevice::Kind::Program, name); }

GlProgram::GlProgram(std::shared_ptr<GlDevice> device) : device_(std::move(device)) {}

GlProgram::~GlProgram() { dispose(); }

void GlProgram::upload(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram) {
    device_->checkAlive("Program.upload");
    if (disposed_) throw GpuError("Program.upload: the program is disposed");
    const GlslTranslator::Dialect dialect =
        device_->isGLES() ? GlslTranslator::Dialect::GLES300 : GlslTranslator::Dialect::GL330;
    const GlslTranslator::Result glsl = GlslTranslator::translate(vertexProgram, fragmentProgram, dialect);

    std::string key = glsl.vertexSource;
    // The zero byte marks where the vertex source ends; without it "ab" with "c" and "a" with "bc"
    // would make the same key.
    key += '\0';
    key += glsl.fragmentSource;
    auto& table = device_->linkedPrograms();
    std::shared_ptr<GlLinkedProgram> linked;
    // An entry whose program is gone locks to null and is linked again like a missing one.
    if (auto it = table.find(key); it != table.end()) linked = it->second.lock();
    if (!linked) linked = link(glsl);
    table[key] = linked;

    // The new program replaces the old one only once it linked.
    linked_ = std::move(linked);
    vertexConstants_ = glsl.vertexConstants;
    fragmentConstants_ = glsl.fragmentConstants;
    attributeMask_ = glsl.attributeMask;
    samplerMask_ = glsl.samplerMask;
    // Kept per GlProgram and not in the shared program, since two programs with equal GLSL can
    // differ in these bits.
    samplerBits_ = glsl.samplerBits;
    // Forget the programs gone since (their weak entries).
    for (auto it = table.begin(); it != table.end();) it = it->second.expired() ? table.erase(it) : std::next(it);
}

std::shared_ptr<GlLinkedProgram> GlProgram::link(const GlslTranslator::Result& glsl) {
    const GlFunctions& gl = device_->gl();
    const unsigned vs = compile(gl, GL_VERTEX_SHADER, glsl.vertexSource);
    unsigned fs = 0;
    try {
        fs = compile(gl, GL_FRAGMENT_SHADER, glsl.fragmentSource);
    } catch (...) {
        gl.DeleteShader(vs);
        throw;
    }
    const unsigned program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // GL only marks an attached shader for deletion, so both go away with the program, also when
    // the link failed and the program is deleted below.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    int ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        gl.DeleteProgram(program);
        throw GpuError(std::string("Program.upload: the programs did not link: ") + log);
    }
    device_->track(GlDevice::Kind::Program, program);
    auto linked = std::make_shared<GlLinkedProgram>(device_, program);
    linked->vcLocation = gl.GetUniformLocation(program, "vc");
    linked->fcLocation = gl.GetUniformLocation(program, "fc");
    linked->yFlipLocation = gl.GetUniformLocation(program, "yFlip");

    // Sampler fs<n> reads texture unit n.
    int previous = 0;
    // Uniform1i writes to the current program, so this one is made current for the loop and the
    // previous one is put back, leaving the binding as the caller had it.
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(program);
    for (int s = 0; s < 8; ++s) {
        // With a samplerMask of 5 (bits 0 and 2), fs0 is set to unit 0 and fs2 to unit 2; the rest
        // are skipped.
        if (!(glsl.samplerMask & (1u << s))) continue;
        const std::string uniform = "fs" + std::to_string(s);
        gl.Uniform1i(gl.GetUniformLocation(program, uniform.c_str()), s);
    }
    gl.UseProgram(unsigned(previous));
    return linked;
}

// Drops only this object's share; other programs with the same GLSL keep drawing with the GL
// program. From here on name() is 0 and upload throws.
void GlProgram::dispose() {
    disposed_ = true;
    linked_.reset();
}

}  // namespace platform::gpu
