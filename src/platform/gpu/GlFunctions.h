/*
 * Keeps one macro list of GL entry points and expands it wherever something is needed for every
 * entry: here into the members of a table, and in load into the lookups that fill them. A function
 * added to the list therefore gets its member and its lookup together, and becomes one more that
 * the driver must supply. The members start null, so load has to finish before a call goes through
 * the table. After that the backend's classes reach it through their device and call, for
 * instance, gl.BindBuffer(...), with the prefix "gl" left out of the member's name.
 */
#pragma once
// The OpenGL ES 3.0 entry points the GPU backend calls, looked up once per context through the
// host's getProcAddress. Plain C types stand for the GL ones (GLenum/GLuint = unsigned, GLint/
// GLsizei = int, GLsizeiptr/GLintptr = std::ptrdiff_t) so this header needs no GL header.

#include <cstddef>
#include <functional>

namespace platform::gpu {

// X(name, return type, parameter list)
#define ZAV_GL_FUNCTIONS(X)                                                                               \
    X(ActiveTexture, void, (unsigned))                                                                   \
    X(AttachShader, void, (unsigned, unsigned))                                                          \
    X(BindBuffer, void, (unsigned, unsigned))                                                            \
    X(BindFramebuffer, void, (unsigned, unsigned))                                                       \
    X(BindSampler, void, (unsigned, unsigned))                                                           \
    X(BindTexture, void, (unsigned, unsigned))                                                           \
    X(BindVertexArray, void, (unsigned))                                                                 \
    X(BlendFunc, void, (unsigned, unsigned))                                                             \
    X(BufferData, void, (unsigned, std::ptrdiff_t, const void*, unsigned))                               \
    X(BufferSubData, void, (unsigned, std::ptrdiff_t, std::ptrdiff_t, const void*))                      \
    X(CheckFramebufferStatus, unsigned, (unsigned))                                                      \
    X(Clear, void, (unsigned))                                                                           \
    X(ClearColor, void, (float, float, float, float))                                                    \
    X(ClearDepthf, void, (float))                                                                        \
    X(ClearStencil, void, (int))                                                                         \
    X(CompileShader, void, (unsigned))                                                                   \
    X(CompressedTexSubImage2D, void, (unsigned, int, int, int, int, int, unsigned, int, const void*))    \
    X(CreateProgram, unsigned, ())                                                                       \
    X(CreateShader, unsigned, (unsigned))                                                                \
    X(CullFace, void, (unsigned))                                                                        \
    X(DeleteBuffers, void, (int, const unsigned*))                                                       \
    X(DeleteFramebuffers, void, (int, const unsigned*))                                                  \
    X(DeleteProgram, void, (unsigned))                                                                   \
    X(DeleteSamplers, void, (int, const unsigned*))                                                      \
    X(DeleteShader, void, (unsigned))                                                                    \
    X(DeleteTextures, void, (int, const unsigned*))                                                      \
    X(DeleteVertexArrays, void, (int, const unsigned*))                                                  \
    X(DepthFunc, void, (unsigned))                                                                       \
    X(DepthMask, void, (unsigned char))                                                                  \
    X(Disable, void, (unsigned))                                                                         \
    X(DisableVertexAttribArray, void, (unsigned))                                                        \
    X(DrawElements, void, (unsigned, int, unsigned, const void*))                                        \
    X(Enable, void, (unsigned))                                                                          \
    X(EnableVertexAttribArray, void, (unsigned))                                                         \
    X(Finish, void, ())                                                                                  \
    X(FramebufferTexture2D, void, (unsigned, unsigned, unsigned, unsigned, int))                         \
    X(FrontFace, void, (unsigned))                                                                       \
    X(GenBuffers, void, (int, unsigned*))                                                                \
    X(GenFramebuffers, void, (int, unsigned*))                                                           \
    X(GenSamplers, void, (int, unsigned*))                                                               \
    X(GenTextures, void, (int, unsigned*))                                                               \
    X(GenVertexArrays, void, (int, unsigned*))                                                           \
    X(GetError, unsigned, ())                                                                            \
    X(GetIntegerv, void, (unsigned, int*))                                                               \
    X(GetProgramInfoLog, void, (unsigned, int, int*, char*))                                             \
    X(GetProgramiv, void, (unsigned, unsigned, int*))                                                    \
    X(GetShaderInfoLog, void, (unsigned, int, int*, char*))                                              \
    X(GetShaderiv, void, (unsigned, unsigned, int*))                                                     \
    X(GetString, const unsigned char*, (unsigned))                                                       \
    X(GetStringi, const unsigned char*, (unsigned, unsigned))                                            \
    X(GetUniformLocation, int, (unsigned, const char*))                                                  \
    X(LinkProgram, void, (unsigned))                                                                     \
    X(PixelStorei, void, (unsigned, int))                                                                \
    X(ReadPixels, void, (int, int, int, int, unsigned, unsigned, void*))                                 \
    X(SamplerParameteri, void, (unsigned, unsigned, int))                                                \
    X(Scissor, void, (int, int, int, int))                                                               \
    X(ShaderSource, void, (unsigned, int, const char* const*, const int*))                               \
    X(TexImage2D, void, (unsigned, int, int, int, int, int, unsigned, unsigned, const void*))            \
    X(TexParameteri, void, (unsigned, unsigned, int))                                                    \
    X(TexStorage2D, void, (unsigned, int, unsigned, int, int))                                           \
    X(TexSubImage2D, void, (unsigned, int, int, int, int, int, unsigned, unsigned, const void*))         \
    X(Uniform1f, void, (int, float))                                                                     \
    X(Uniform1i, void, (int, int))                                                                       \
    X(Uniform4fv, void, (int, int, const float*))                                                        \
    X(UseProgram, void, (unsigned))                                                                      \
    X(VertexAttribPointer, void, (unsigned, int, unsigned, unsigned char, int, const void*))             \
    X(Viewport, void, (int, int, int, int))

// A table of plain function pointers with no state beside them: calling a member is an indirect
// call into the driver and acts on whichever GL context is current. Code that holds a const
// GlFunctions& can still make every call, since const protects the pointers and not what they do;
// it only cannot reseat them. A member called before load has set it is a call through a null
// pointer. If load throws, the table is filled only up to the entry that failed, so it must not be
// used as if it were complete.
struct GlFunctions {
// Turns one list entry into one member. BindBuffer, void, (unsigned, unsigned) becomes
// void(*BindBuffer) (unsigned, unsigned) = nullptr; and CreateProgram, unsigned, () becomes a
// pointer to a function without parameters. The parameter list keeps its own parentheses in the
// list so that its commas do not split it into more macro arguments. The types written there are
// the only check on callers: load casts a bare address to them, so an entry whose types differ
// from the GL function still compiles and loads, and goes wrong only when called. The semicolon is
// part of this macro, as the list puts nothing between entries.
#define ZAV_GL_MEMBER(name, ret, params) ret(*name) params = nullptr;
    // Members are declared in the order of the list, and load walks the same order, which decides
    // what an error reports: a driver without BindSampler and TexStorage2D is reported as lacking
    // glBindSampler, and TexStorage2D is never asked for. The helper macro is undefined right
    // after this use so that it does not reach the files that include the header, while
    // ZAV_GL_FUNCTIONS has to stay defined, because load expands it again.
    ZAV_GL_FUNCTIONS(ZAV_GL_MEMBER)
#undef ZAV_GL_MEMBER

    // Looks every entry point up ("gl" + name); raises GpuError naming the first one missing.
    void load(const std::function<void*(const char*)>& getProcAddress);
};

}  // namespace platform::gpu
