#pragma once
// The header of a Windows bitmap file (.BMP), read far enough to tell whether the file holds
// all the pixel data it announces and how large a picture it declares. Picture loaders that
// fill missing rows with black accept a cut-off file as a whole picture; this check lets the
// program refuse it instead.

#include <cstdint>
#include <optional>
#include <string_view>

namespace curvana::files {

// Bytes of the file and info headers that bitmapHeader needs at most.
inline constexpr std::size_t kBitmapHeaderBytes = 54;

struct BitmapHeader {
    int64_t width = 0;
    int64_t height = 0;  // the number of rows, whatever the row order
    // The file size the header announces at the least: the pixel data's offset plus its size.
    uint64_t requiredBytes = 0;
};

// True when the bytes begin with the bitmap signature "BM".
bool isBitmap(std::string_view head);

// The header of a bitmap file whose first bytes are `head` (kBitmapHeaderBytes of them, or all
// the file holds when it is shorter). Nothing when the header is cut off or inconsistent: an
// info header of unknown size, no planes, a bit count or compression that does not exist, or
// a compressed picture that does not give the size of its data.
std::optional<BitmapHeader> bitmapHeader(std::string_view head);

}  // namespace curvana::files
