/*
 * Builds the vertex and fragment texts for drawing quads, with or without a texture, together with
 * the name each program goes by. A textured program is put together from the same five choices
 * twice: textureLookupFlags turns them into the options of the tex line, and imageProgramBits
 * packs them into the number that makes the name. Both must change together when an option is
 * added, or two different texts could share one name.
 */
#include "gpu/utils/QuadProgramSource.h"

#include <cstdio>

namespace gpu::utils {

namespace {

// The position through the matrix of vc1 and vc2 (a 2D transform's rows, vc3 and vc4 being 0 0 1 0 and
// 0 0 0 1); its z and w are the position's own, which a two-float position has as 0 and 1: what the
// matrix's last rows give, exactly, but known to the driver when it compiles, so that it folds them.
const std::string kPosition = "dp4 op.x, va0, vc1\n"
                              "dp4 op.y, va0, vc2\n"
                              "mov op.zw, va0   \n";

}  // namespace

std::string QuadProgramSource::textureLookupFlags(const std::string& format, bool mipMapping, bool repeat,
                                                  const std::string& smoothing) {
    std::string flags = "<2d,";
    flags += repeat ? "repeat" : "clamp";
    // Any other format, "bgra" among them, adds no token, which leaves the assembler's default
    // texture type in place.
    if (format == "compressed") flags += ",dxt1";
    else if (format == "compressedAlpha") flags += ",dxt5";
    if (smoothing == "none") flags += mipMapping ? ",nearest,mipnearest" : ",nearest,mipnone";
    else if (smoothing == "bilinear") flags += mipMapping ? ",linear,mipnearest" : ",linear,mipnone";
    else flags += mipMapping ? ",linear,miplinear" : ",linear,mipnone";
    return flags + ">";
}

std::uint32_t QuadProgramSource::imageProgramBits(bool tinted, bool mipMap, bool repeat, const std::string& format,
                                                  const std::string& smoothing) {
    std::uint32_t bits = 0;
    if (tinted) bits |= 1;
    if (mipMap) bits |= 2;
    if (repeat) bits |= 4;
    if (smoothing == "none") bits |= 8;
    else if (smoothing == "trilinear") bits |= 16;
    // The bits add up to the name: tinted, mip-mapped, repeating, trilinear and "compressedAlpha"
    // give 1 + 2 + 4 + 16 + 64 = 87, hence "QB_i.57".
    if (format == "compressed") bits |= 32;
    else if (format == "compressedAlpha") bits |= 64;
    return bits;
}

std::string QuadProgramSource::imageProgramName(std::uint32_t bits) {
    // Room for the eight hex digits of any 32-bit value and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", bits);
    return std::string("QB_i.") + buf;
}

QuadProgramSource::Program QuadProgramSource::untextured() {
    return {QUAD_PROGRAM_NAME,
            kPosition +
            "mul v0, va1, vc0 \n",
            "mov oc, v0       \n"};
}

QuadProgramSource::Program QuadProgramSource::textured(bool tinted, bool mipMap, bool repeat,
                                                       const std::string& format, const std::string& smoothing) {
    const std::string flags = textureLookupFlags(format, mipMap, repeat, smoothing);
    Program p;
    p.name = imageProgramName(imageProgramBits(tinted, mipMap, repeat, format, smoothing));
    // Only the tinted form reads va1 and vc0: their product travels in v0 and multiplies the
    // sampled colour. The other form writes the sample straight to the output and saves both
    // instructions.
    if (tinted) {
        p.vertex = kPosition +
                   "mul v0, va1, vc0 \n"
                   "mov v1, va2      \n";
        p.fragment = "tex ft1,  v1, fs0 " + flags + " \n"
                     "mul  oc, ft1,  v0       \n";
    } else {
        p.vertex = kPosition +
                   "mov v1, va2      \n";
        p.fragment = "tex  oc,  v1, fs0 " + flags + " \n";
    }
    return p;
}

std::vector<QuadProgramSource::Program> QuadProgramSource::all() {
    std::vector<Program> out{untextured()};
    const char* formats[] = {"bgra", "compressed", "compressedAlpha"};
    // Bilinear comes first because it sets no bit, while "none" sets 8 and "trilinear" 16; with
    // low counting through the three lowest bits, the numbers rise through the whole list.
    const char* smoothings[] = {"bilinear", "none", "trilinear"};
    for (const char* format : formats)
        for (const char* smoothing : smoothings)
            for (int low = 0; low < 8; ++low)
                out.push_back(textured(low & 1, low & 2, low & 4, format, smoothing));
    return out;
}

} // namespace gpu::utils
