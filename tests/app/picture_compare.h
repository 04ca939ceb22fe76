#pragma once
// Comparing pictures of one figure drawn in different ways (finer, or by an SVG renderer):
// which pixels are lit, and how many lit pixels of one have no lit pixel near them in the other.

#include <QImage>
#include <vector>

namespace curvana::app::pictures {

// The pixels whose colours differ (the top byte ignored); -1 for pictures of different sizes.
inline int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += ((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFF) != 0;
    }
    return n;
}

// Lit: brighter than a quarter of full green, as a pixel of a figure on black.
inline bool lit(QRgb p) {
    return qRed(p) + qGreen(p) + qBlue(p) > 64;
}

struct LitMask {
    int width = 0, height = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               lit[static_cast<size_t>(y) * width + x];
    }
    int count() const {
        int n = 0;
        for (bool b : lit) n += b;
        return n;
    }
};

// The picture shrunk by `block`: a block is lit when any of its pixels is.
inline LitMask litMask(const QImage& picture, int block = 1) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    LitMask mask{rgb.width() / block, rgb.height() / block, {}};
    mask.lit.assign(static_cast<size_t>(mask.width) * mask.height, false);
    for (int y = 0; y < mask.height * block; ++y) {
        for (int x = 0; x < mask.width * block; ++x) {
            if (lit(rgb.pixel(x, y))) {
                mask.lit[static_cast<size_t>(y / block) * mask.width + x / block] = true;
            }
        }
    }
    return mask;
}

// The lit pixels of each mask with no lit pixel of the other within one pixel, together.
inline int unmatched(const LitMask& a, const LitMask& b) {
    auto near = [](const LitMask& m, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (m.at(x + dx, y + dy)) return true;
            }
        }
        return false;
    };
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            n += a.at(x, y) && !near(b, x, y);
            n += b.at(x, y) && !near(a, x, y);
        }
    }
    return n;
}

}  // namespace curvana::app::pictures
