#include "platform/gpu/GlProgram.h"

#include <GLES3/gl3.h>

#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GlslTranslator.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {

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

GlProgram::GlProgram(std::shared_ptr<GlDevice> device) : device_(std::move(device)) {}

GlProgram::~GlProgram() { dispose(); }

void GlProgram::upload(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram) {
    device_->checkAlive("Program.upload");
    if (disposed_) throw GpuError("Program.upload: the program is disposed");
    const GlslTranslator::Dialect dialect =
        device_->isGLES() ? GlslTranslator::Dialect::GLES300 : GlslTranslator::Dialect::GL330;
    const GlslTranslator::Result glsl = GlslTranslator::translate(vertexProgram, fragmentProgram, dialect);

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

    // The new program replaces the old one only once it linked.
    device_->release(GlDevice::Kind::Program, name_);
    name_ = program;
    device_->track(GlDevice::Kind::Program, name_);
    vertexConstants_ = glsl.vertexConstants;
    fragmentConstants_ = glsl.fragmentConstants;
    attributeMask_ = glsl.attributeMask;
    samplerMask_ = glsl.samplerMask;
    samplerBits_ = glsl.samplerBits;
    vcLocation_ = gl.GetUniformLocation(program, "vc");
    fcLocation_ = gl.GetUniformLocation(program, "fc");
    yFlipLocation_ = gl.GetUniformLocation(program, "yFlip");
    uploadedVertexSerial = uploadedFragmentSerial = 0;
    uploadedYFlip = 0;

    // Sampler fs<n> reads texture unit n.
    int previous = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(program);
    for (int s = 0; s < 8; ++s) {
        if (!(samplerMask_ & (1u << s))) continue;
        const std::string uniform = "fs" + std::to_string(s);
        gl.Uniform1i(gl.GetUniformLocation(program, uniform.c_str()), s);
    }
    gl.UseProgram(unsigned(previous));
}

void GlProgram::dispose() {
    disposed_ = true;
    device_->release(GlDevice::Kind::Program, name_);
    name_ = 0;
}

}  // namespace platform::gpu
