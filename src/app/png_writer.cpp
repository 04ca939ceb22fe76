#include "app/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/save_file.h"
#include "platform/large_memory.h"

namespace curvana::app {

namespace {

// PNG's "Up" filter: each byte less the byte above it. Figures are lines and dots on a plain
// background or smooth colour gradients; after this filter both are mostly runs of one byte,
// which zlib's run-length strategy packs about as small as its default one, several times
// faster.
constexpr int kFilter = PNG_FILTER_UP;

void writeBytes(png_structp png, png_bytep data, size_t size) {
    auto* file = static_cast<files::SaveFile*>(png_get_io_ptr(png));
    file->write(std::string_view(reinterpret_cast<const char*>(data), size));
}

void flushNothing(png_structp) {}

// libpng reports an error by a jump out of the call; the message is kept for the reason.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message ? message : "the picture could not be compressed";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng's and zlib's working memory, about 270 KB (the compressor's window and tables), taken
// from one buffer the kernel may back with a single large page: touching it costs one page
// fault instead of some seventy, which is a good part of a small picture's writing time.
// Nothing is given back before the end; what does not fit comes from malloc.
class WorkArena {
public:
    WorkArena()
        : m_base(static_cast<char*>(platform::allocateLarge(kSize))), m_size(m_base ? kSize : 0) {}
    ~WorkArena() { std::free(m_base); }
    WorkArena(const WorkArena&) = delete;
    WorkArena& operator=(const WorkArena&) = delete;

    void* take(std::size_t bytes) noexcept {
        if (bytes <= m_size - m_used) {
            void* memory = m_base + m_used;
            m_used += std::min((bytes + kAlign - 1) / kAlign * kAlign, m_size - m_used);
            return memory;
        }
        return std::malloc(bytes);
    }
    void give(void* memory) noexcept {
        const auto* p = static_cast<char*>(memory);
        if (m_base == nullptr || p < m_base || p >= m_base + m_size) std::free(memory);
    }

    static png_voidp takeFor(png_structp png, png_alloc_size_t bytes) {
        return static_cast<WorkArena*>(png_get_mem_ptr(png))->take(bytes);
    }
    static void giveFor(png_structp png, png_voidp memory) {
        static_cast<WorkArena*>(png_get_mem_ptr(png))->give(memory);
    }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 20;
    static constexpr std::size_t kAlign = 16;
    char* m_base;
    std::size_t m_size;
    std::size_t m_used = 0;
};

// The whole encoding in one function without objects that need destroying, as a jump out of
// libpng skips destructors.
bool encode(const render::Picture& picture, int dotsPerMetre, files::SaveFile& file,
            std::string& reason, uint8_t* rgb, WorkArena& arena) {
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &reason, onError, onWarning,
                                                &arena, WorkArena::takeFor, WorkArena::giveFor);
    if (!png) {
        reason = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (reason.empty()) reason = "out of memory";
        return false;
    }
    png_set_write_fn(png, &file, writeBytes, flushNothing);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // The picture's resolution, which tells the pixel scale it was drawn at.
    png_set_pHYs(png, info, static_cast<png_uint_32>(dotsPerMetre),
                 static_cast<png_uint_32>(dotsPerMetre), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Each row packed to R, G, B bytes here: a plain loop the compiler vectorises, several
    // times faster than libpng's own byte swapping and filler removal.
    for (int y = 0; y < picture.height(); ++y) {
        const uint32_t* in = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            rgb[3 * x] = static_cast<uint8_t>(in[x] >> 16);
            rgb[3 * x + 1] = static_cast<uint8_t>(in[x] >> 8);
            rgb[3 * x + 2] = static_cast<uint8_t>(in[x]);
        }
        png_write_row(png, rgb);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string writePng(const render::Picture& picture, int scale, const std::string& path) {
    if (picture.isNull()) return "no picture";
    files::SaveFile file(path);
    std::string reason;
    if (file.failure()) return file.failure().reason();
    std::vector<uint8_t> row(std::size_t(picture.width()) * 3);
    WorkArena arena;
    if (!encode(picture, render::dotsPerMetreOf(scale), file, reason, row.data(), arena)) {
        return reason;
    }
    if (!file.commit()) return file.failure().reason();
    return {};
}

}  // namespace curvana::app
