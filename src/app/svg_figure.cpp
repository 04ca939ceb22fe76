/*
 * Turns the points of full drawings into SVG text. svgDrawingStart builds the start description
 * that SvgFigure asks for at each onDrawingStart, which closes the previous figure's group into
 * the body and resets the per-colour paths. onPoint converts each point from twips to hundredths
 * of a pixel and appends relative commands to the path of its colour. text wraps the stored body
 * and the open group in the header and background rectangle.
 */
#include "app/svg_figure.h"

#include <cmath>
#include <cstdio>

#include "render/pen_styles.h"

namespace curvana::app {

namespace {

// Hundredths of a pixel for a window position in twips; false for a position no plotted point
// can have (the plotter takes 16-bit twips).
bool hundredths(double twips, int64_t& out) {
    // The negated comparison also rejects NaN, and the bound keeps llround well inside its range.
    if (!(std::fabs(twips) < 1.0e6)) return false;
    // At 15 twips a pixel, 15 twips gives 100 and 22 twips gives 146.67, rounded to 147.
    out = std::llround(twips * (100.0 / 15.0));
    return true;
}

void colourText(std::string& out, Rgb colour) {
    char text[8];
    // The low byte is written first, so 0x00FF8000 gives "#0080ff"; eight chars hold '#', six
    // digits and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    out += text;
}

// Appends a number of hundredths as the shortest decimal text, with a blank before it unless
// it follows a command letter or its minus sign separates it: "12", "1.5", ".05", "-3.25".
void number(std::string& out, int64_t n) {
    char text[32];
    char* p = text;
    // An empty output counts as following a command letter, so no blank is written.
    const char last = out.empty() ? 'M' : out.back();
    if (n < 0) {
        *p++ = '-';
        n = -n;
    } else if (last != 'M' && last != 'm' && last != 'l') {
        *p++ = ' ';
    }
    // Traced: 325 gives "3.25", 150 gives "1.5", 5 gives ".05" and 0 gives "0".
    const int64_t whole = n / 100, part = n % 100;
    if (whole != 0 || part == 0) p += std::snprintf(p, 24, "%lld", static_cast<long long>(whole));
    if (part != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + part / 10);
        if (part % 10 != 0) *p++ = static_cast<char>('0' + part % 10);
    }
    out.append(text, p);
}

// Moves a path's current point to (x, y): "M" first, then relative "m".
void moveTo(std::string& data, int64_t& atX, int64_t& atY, int64_t x, int64_t y) {
    // Each colour's path keeps its own current point, so later moves are relative to where that
    // path last ended.
    if (data.empty()) {
        data += 'M';
        number(data, x);
        number(data, y);
    } else {
        data += 'm';
        number(data, x - atX);
        number(data, y - atY);
    }
    atX = x;
    atY = y;
}

}  // namespace

SvgFigure::Path& SvgFigure::pathOf(Rgb colour) {
    // The index maps a colour to its place in m_paths, keeping the paths in order of first
    // appearance.
    const auto [it, added] = m_pathIndex.try_emplace(colour, m_paths.size());
    if (added) m_paths.push_back(Path{colour, {}, 0, 0, false});
    return m_paths[it->second];
}

void SvgFigure::appendGroup(std::string& out) const {
    // Before the first drawing start there is no open group to write.
    if (!m_inGroup) return;
    out += "<g stroke-width=\"" + std::to_string(m_penWidth) + "\">\n";
    for (const Path& path : m_paths) {
        out += "<path stroke=\"";
        colourText(out, path.colour);
        out += "\" d=\"";
        out += path.data;
        out += "\"/>\n";
    }
    out += "</g>\n";
}

void SvgFigure::onDrawingStart() {
    const DrawingStart start = m_start();
    // The previous figure is stored before its paths are cleared, otherwise it would be lost.
    appendGroup(m_body);
    m_paths.clear();
    m_pathIndex.clear();
    // A cleaned window also drops the group just stored.
    if (start.cleared) m_body.clear();
    m_dots = start.dots;
    m_anchor = start.anchor;
    // A width of zero or less is written as 1.
    m_penWidth = start.penWidth > 0 ? start.penWidth : 1;
    m_inGroup = true;
    m_havePrevious = false;
}

void SvgFigure::onPoint(const engine::PointRecord& point) {
    if (!m_inGroup) return;
    int64_t x = 0, y = 0;
    if (!point.plotted || !hundredths(point.X, x) || !hundredths(point.Y, y)) {
        m_havePrevious = false;  // the pen lifts
        return;
    }
    ++m_points;
    Path& path = pathOf(point.colour);
    if (m_dots) {
        moveTo(path.data, path.x, path.y, x, y);
        path.data += "h0";
    } else if (m_anchor) {
        int64_t ax = 0, ay = 0;
        // Asked at every point; when the anchor is out of range nothing is drawn, yet the point
        // still counts as previous.
        const auto [anchorX, anchorY] = m_anchor();
        if (hundredths(anchorX, ax) && hundredths(anchorY, ay)) {
            moveTo(path.data, path.x, path.y, ax, ay);
            path.data += 'l';
            number(path.data, x - ax);
            number(path.data, y - ay);
            path.x = x;
            path.y = y;
            path.drawing = false;
        }
    } else if (m_havePrevious) {
        // A segment starts at the previous plotted point, which may lie in another colour's path;
        // unless this path's last command is a line ending there, it first moves there and starts
        // a new line. With colours alternating, each segment begins with "m".
        if (!path.drawing || path.x != m_x || path.y != m_y) {
            moveTo(path.data, path.x, path.y, m_x, m_y);
            path.data += 'l';
        }
        number(path.data, x - path.x);
        number(path.data, y - path.y);
        path.x = x;
        path.y = y;
        path.drawing = true;
    }
    m_x = x;
    m_y = y;
    m_havePrevious = true;
}

std::string SvgFigure::text(int width, int height, Rgb background) const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string w = std::to_string(width), h = std::to_string(height);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"";
    colourText(out, background);
    // Pixel centres: the point of pixel p lies at p + 0.5.
    out +=
        "\"/>\n<g transform=\"translate(.5 .5)\" fill=\"none\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\">\n";
    out += m_body;
    appendGroup(out);
    out += "</g>\n</svg>\n";
    return out;
}

SvgFigure::DrawingStart svgDrawingStart(const render::DrawingSurface& drawing,
                                        const ProgramState& state, bool cleared,
                                        bool& otherPenMode) {
    const render::SurfaceProperties& pen = drawing.props();
    if (pen.DrawMode != render::kCopyPen) otherPenMode = true;
    const render::PenStyle* style = render::penStyleForCode(state.figure.Penstyle);
    SvgFigure::DrawingStart start{
        .penWidth = pen.DrawWidth,
        .dots = style != nullptr && style->shape.family == render::PenFamily::Dot,
        .cleared = cleared,
        .anchor = {}};
    if (style != nullptr && style->shape.family == render::PenFamily::Radiate) {
        // As the plotter places it: 0, the figure's centre or the far window edge.
        const render::PenShape shape = style->shape;
        // State and surface are captured by reference, so both must outlive the figure's drawing.
        start.anchor = [&state, &drawing, shape] {
            auto at = [](render::AnchorAt where, int32_t centre, double far) {
                if (where == render::AnchorAt::Centre) return centre;
                // The far edge is the window's width or height, truncated to whole twips.
                if (where == render::AnchorAt::Far) return static_cast<int32_t>(far);
                return int32_t{0};
            };
            return std::pair{at(shape.anchorX, state.run.FigureCentreX, drawing.Width()),
                             at(shape.anchorY, state.run.FigureCentreY, drawing.Height())};
        };
    }
    return start;
}

}  // namespace curvana::app
