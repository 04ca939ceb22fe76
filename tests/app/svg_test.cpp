// The SVG drawing of the render mode, read back by a real SVG renderer (rsvg-convert): it shows
// what the PNG picture shows, for a dot pen and a line pen, colours included.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <sstream>
#include <string>

#include "app/picture_compare.h"
#include "app/render_mode.h"
#include "files/parameter_file.h"
#include "files/text_file.h"
#include "render/pen_styles.h"

namespace curvana::app {
namespace {

using curvana::Field;

// Looks up the position in the pen style list of the entry whose code matches, or -1 when no entry
// has it; the parameter file stores that position, not the code itself.
int penStyleIndex(int code) {
    const auto styles = render::penStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

// The code of the first radiating pen of the list.
int radiatingPenCode() {
    // Scans the list in order and takes the first pen whose family is Radiate; if the list has
    // none it falls back to the dot pen, and the radiating case then draws the same kind of pen as
    // the dot case.
    for (const render::PenStyle& style : render::penStyles()) {
        if (style.shape.family == render::PenFamily::Radiate) return style.code;
    }
    return render::kDotPenCode;
}

// Each test gets its own temporary directory, and every file it reads or writes is placed there
// through path().
class SvgTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    // A frequency-3 figure; red follows the place in the window, green is full.
    std::string writeFigure(int penStyle, const std::string& stepSize, int penModeIndex = 0) {
        files::ParameterFileContent c;
        c.fields[Field::AmplitudeX] = "1";
        c.fields[Field::FrequencyX] = "3";
        c.fields[Field::StepSize] = stepSize;
        c.fields[Field::Times] = "1";
        c.fields[Field::PenSize] = "2";
        c.colours.Red = {0, 0, 255, 1, 0, 0, 0, 0, 0};
        c.colours.Green = {0, 255, 255, 0, 0, 0, 255, 255, 0};
        c.PenstyleIndex = penStyleIndex(penStyle);
        c.PenModeIndex = penModeIndex;
        // Every call writes to the same name, figure.par, so each case of the loop replaces the
        // previous case's figure.
        files::writeTextLines(path("figure.par"), files::parameterFileLines(c));
        return path("figure.par");
    }
    // Runs the program's headless command-line path in-process with the usual arguments. The exit
    // status comes back through status, the error text is returned, and standard output is
    // discarded. The test's two calls differ only in the output name, .png or .svg.
    std::string render(const std::string& figure, const std::string& output, int& status) {
        std::ostringstream out, err;
        status = runHeadless(
            parseCommandLine({"--render", figure, "--output", output, "--size", "300x240"}),
            {out, err});
        return err.str();
    }
    // Converting to RGB32 gives pixel reads the same format whichever file the picture came from.
    // A missing or unreadable file gives a null image, which then fails the size check.
    QImage read(const std::string& name) const {
        return QImageReader(QString::fromStdString(name))
            .read()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Asks for the same 300 x 240 as the --size given to render, so the two pictures can be
    // compared pixel by pixel. The EXPECTs let the test go on, and a failed run then shows up at
    // the size assertion.
    QImage rasterise(const std::string& svg) {
        QProcess rsvg;
        rsvg.start("rsvg-convert",
                   {"-w", "300", "-h", "240", "-o", QString::fromStdString(path("svg.png")),
                    QString::fromStdString(svg)});
        EXPECT_TRUE(rsvg.waitForFinished(30000)) << "rsvg-convert (librsvg2-bin) is needed";
        EXPECT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
        return read(path("svg.png"));
    }

    // The directory is removed with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(SvgTest, ShowsWhatThePictureShows) {
    struct Case {
        const char* name;
        int penStyle;
        const char* step;
    };
    // Each case renders the same figure twice, once as PNG and once as SVG, and compares the two.
    for (const Case& c : {Case{"dot pen", render::kDotPenCode, "200"}, Case{"line pen", 0, "2000"},
                          Case{"radiating pen", radiatingPenCode(), "20000"}}) {
        const std::string figure = writeFigure(c.penStyle, c.step);
        int status = 0;
        std::string err = render(figure, path("figure.png"), status);
        ASSERT_EQ(status, 0) << err;
        err = render(figure, path("figure.svg"), status);
        ASSERT_EQ(status, 0) << err;
        EXPECT_EQ(err, "");
        const QImage png = read(path("figure.png"));
        const QImage svg = rasterise(path("figure.svg"));
        ASSERT_EQ(svg.size(), png.size());

        // The lit pixels agree but for the renderer's smoothing along the edges.
        const pictures::LitMask a = pictures::litMask(png), b = pictures::litMask(svg);
        // Requiring more than 500 lit pixels keeps the mismatch bound from passing on an empty
        // picture. For example, with 1000 lit pixels at most 49 may go unmatched.
        EXPECT_GT(a.count(), 500) << c.name;
        EXPECT_LT(pictures::unmatched(a, b), a.count() / 20)
            << c.name << ": " << pictures::unmatched(a, b) << " of " << a.count();
        // The colours follow the place as in the picture.
        int both = 0, colourOff = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb p = png.pixel(x, y), q = svg.pixel(x, y);
                // Only pixels lit in both pictures are compared, so smoothed edge pixels lit in
                // just one of them do not count against the colours.
                if (!pictures::lit(p) || !pictures::lit(q)) continue;
                ++both;
                // Only red is compared, since red is the channel that follows the place. A
                // difference of more than 64 out of 255 counts as off, and fewer than a fifth of
                // the shared pixels may be off.
                colourOff += std::abs(qRed(p) - qRed(q)) > 64;
                // Masking keeps the top four bits of each channel, so shades that differ slightly
                // fall into one bucket. More than 8 buckets shows that the colours vary rather
                // than being one flat colour.
                colours.insert(q & 0xF0F0F0);
            }
        }
        EXPECT_LT(colourOff, both / 5) << c.name << ": " << colourOff << " of " << both;
        EXPECT_GT(colours.size(), 8) << c.name;
    }
}

TEST_F(SvgTest, OtherPenModesAreWrittenAsCopyPenWithAWarning) {
    // The pen mode is not Copy Pen, yet the expected status is still 0: the SVG is written anyway,
    // and the warning is the only sign.
    const std::string figure = writeFigure(0, "2000", /*penModeIndex=*/7);  // XOR Pen
    int status = 0;
    const std::string err = render(figure, path("xor.svg"), status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "curvana: " + figure +
                       ": warning: SVG has no pen modes other than Copy Pen; the figure is "
                       "written as Copy Pen\n");
    QFile file(QString::fromStdString(path("xor.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml"));
    // A full-size black rectangle is the picture's background, written before the figure.
    EXPECT_TRUE(text.contains("<rect width=\"300\" height=\"240\" fill=\"#000000\"/>"));
    EXPECT_TRUE(text.trimmed().endsWith("</svg>"));
}

}  // namespace
}  // namespace curvana::app
