#pragma once
// The quick reader of the plain kind of PNG file: 8-bit RGB or RGBA, not interlaced, holding only
// its header, its data chunks and its end (no colour-space, transparency or other chunk). The
// chunks are walked and their CRCs checked here, the joined data is inflated in one call into a
// buffer of exactly the rows' size, and the rows are unfiltered (any of the five filters) and
// written as premultiplied words in the same pass: the same pixels the general reader gives.
//
// It gives null for every file it does not take: another kind, anything damaged or unusual (a
// CRC that does not agree, a stream longer or shorter than the rows, a filter that does not
// exist, bytes after the stream...). PngCodec::decode then hands the file to the general reader,
// which decodes it or reports its error as it would have anyway.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::display {

class BitmapData;

std::shared_ptr<BitmapData> readPlainPng(const std::uint8_t* bytes, std::size_t size);

// Whether a PNG file's chunks hold together without decoding its pixels: the signature, a header
// chunk first, every chunk within the file with a CRC that agrees, data chunks, and the end chunk.
// A file that passes may still fail to decode (a damaged stream whose CRCs were written over it).
// With `digest`, a file that passes also gets a digest of its chunks' lengths and CRCs, up to the
// end chunk (what a file of the signature and those chunks is made of), at no cost beyond the walk.
bool pngChunksIntact(const std::uint8_t* bytes, std::size_t size, std::uint64_t* digest = nullptr);

// The rows' pixels are written with the widest vector instructions the processor has (on x86-64:
// 256-bit ones where it has them, else 128-bit ones). A test can hold the reader to narrower ones,
// down to one pixel at a time, to see that each way gives the same pixels.
enum class PlainRowVectors { Widest, Narrow, None };
void setPlainRowVectorsForTests(PlainRowVectors vectors);

}  // namespace platform::display
