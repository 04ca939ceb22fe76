// The render mode draws without widgets. Its picture, its points and its messages must be those
// of the program's own windows, set up and driven as a render once drove them: hidden windows,
// the file read into the parameter window and its Draw button pressed.

#include "app/render_form.h"
#include "render/qt/qimage_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/points_csv.h"
#include "app/render_mode.h"
#include "app/windows/program.h"
#include "base/runtime_error.h"
#include "engine/draw_command.h"
#include "files/parameter_file.h"
#include "platform/headless_platform.h"
#include "render/pen_styles.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::app {
namespace {

using curvana::Field;

class Rows : public engine::PointObserver {
public:
    void onDrawingStart() override { ++m_figure; }
    void onPoint(const engine::PointRecord& p) override {
        char buffer[kMaxPointRow];
        rows.emplace_back(buffer, writePointRow(buffer, m_figure, p) - 1);
    }
    std::vector<std::string> rows;

private:
    int32_t m_figure = 0;
};

struct Drawn {
    QImage picture;
    std::vector<std::string> rows;
    std::string messages;
};

// The windows, hidden, as the render mode drove them.
Drawn drawnByWindows(const std::string& file, int width, int height, int scale) {
    std::ostringstream err;
    platform::HeadlessPlatform platform(err);
    Program program(platform);
    program.open({.headless = true,
                  .readDefinitionsFile = false,
                  .drawingWidth = width,
                  .drawingHeight = height});
    EXPECT_TRUE(program.drawingWindow().surface().setPixelScale(scale));
    ProgramState& state = program.state();
    ui::ParameterWindow& window = program.parameterWindow();
    state.run.PreviewRadius = 0;
    state.ParameterFileName = file;
    Drawn drawn;
    try {
        window.HentParameterfil();
    } catch (const RuntimeError& e) {
        drawn.messages = "unreadable: " + e.description();
        return drawn;
    }
    state.run.AutorunMode = 0;
    platform.setSubject(file);
    Rows rows;
    window.hosts().drawingRun().setPointObserver(&rows);
    window.drawCommand();
    window.hosts().drawingRun().setPointObserver(nullptr);
    drawn.picture = render::imageOf(program.drawingWindow().surface().image());
    drawn.rows = std::move(rows.rows);
    drawn.messages = err.str();
    return drawn;
}

// The same through the render mode's form.
Drawn drawnByForm(const std::string& file, int width, int height, int scale) {
    std::ostringstream err;
    platform::HeadlessPlatform platform(err);
    ProgramState state;
    RenderForm form(state, platform, width, height, scale);
    state.run.PreviewRadius = 0;
    state.ParameterFileName = file;
    Drawn drawn;
    try {
        form.HentParameterfil();
    } catch (const RuntimeError& e) {
        drawn.messages = "unreadable: " + e.description();
        return drawn;
    }
    state.run.AutorunMode = 0;
    platform.setSubject(file);
    Rows rows;
    form.drawingRun().setPointObserver(&rows);
    form.drawCommand();
    form.drawingRun().setPointObserver(nullptr);
    drawn.picture = render::imageOf(form.drawing().image());
    drawn.rows = std::move(rows.rows);
    drawn.messages = err.str();
    return drawn;
}

void expectSame(const std::string& file, int width, int height, int scale) {
    SCOPED_TRACE(file + " at " + std::to_string(width) + "x" + std::to_string(height) + " scale " +
                 std::to_string(scale));
    const Drawn windows = drawnByWindows(file, width, height, scale);
    const Drawn form = drawnByForm(file, width, height, scale);
    EXPECT_EQ(form.messages, windows.messages);
    ASSERT_EQ(form.rows.size(), windows.rows.size());
    EXPECT_TRUE(form.rows == windows.rows);
    EXPECT_EQ(form.picture.size(), windows.picture.size());
    EXPECT_TRUE(form.picture == windows.picture);
}

QString sourceFolder(const char* relative) {
    return QDir::cleanPath(QStringLiteral(CURVANA_TEST_DATA "/../../") + relative);
}

TEST(RenderForm, DrawsTheShippedFiguresAsTheWindows) {
    std::vector<std::string> files;
    for (const char* folder : {"examples", "bench/figures"}) {
        const QDir dir(sourceFolder(folder));
        for (const QString& name : dir.entryList({"*.PAR", "*.par"}, QDir::Files)) {
            // The 6.3-million-point figure is its step-100 sibling, a hundred times over.
            if (name == "dots_step1.PAR") continue;
            files.push_back(dir.filePath(name).toStdString());
        }
    }
    ASSERT_GE(files.size(), 6u);
    for (const std::string& file : files) expectSame(file, 240, 180, 1);
    expectSame(files.front(), 537, 466, 1);
    expectSame(files.back(), 120, 90, 3);
}

// Figures that take the other ways through loading and drawing: the pen styles that enable the
// pattern and the ink and those that do not, pen modes, patterns, wide pens, a background, the
// option boxes, a series that asks about Auto Clean, and figures that fail or cannot be read.
TEST(RenderForm, DrawsHardFiguresAsTheWindows) {
    QTemporaryDir dir;
    auto base = [] {
        files::ParameterFileContent c;
        c.fields[Field::AmplitudeX] = "1";
        c.fields[Field::FrequencyX] = "3";
        c.fields[Field::AmplitudeY] = "0.8";
        c.fields[Field::FrequencyY] = "2";
        c.fields[Field::StepSize] = "2000";
        c.fields[Field::Times] = "1";
        c.colours.Red = {0, 0, 255, 1, 0, 0, 0, 0, 0};
        c.colours.Green = {0, 255, 255, 0, 0, 0, 255, 255, 0};
        return c;
    };
    // The lines and rectangles from the previous point (codes 0 to 14): those up to 6 disable
    // the pattern and the ink, so a file's pattern and ink do not reach their boxes; the others
    // enable them. And the first pen style that disables them without connecting points.
    std::vector<int> styles;
    const auto all = render::penStyles();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].code >= 0 && all[i].code <= 14) styles.push_back(int(i));
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].code >= -44 && all[i].code <= -23) {
            styles.push_back(int(i));
            break;
        }
    }
    ASSERT_GE(styles.size(), 12u);

    std::vector<files::ParameterFileContent> figures;
    for (int style : styles) {
        for (int pattern : {1, 3}) {
            files::ParameterFileContent c = base();
            c.PenstyleIndex = style;
            c.PatternIndex = pattern;
            c.InkColour = 0x3060F0;
            c.fields[Field::PenSize] = "3";
            c.fields[Field::StepSize] = "20000";
            figures.push_back(c);
        }
    }
    for (int mode : {2, 7, 12}) {
        files::ParameterFileContent c = base();
        c.PenModeIndex = mode;
        c.BackgroundColour = 0x204080;
        figures.push_back(c);
    }
    {
        files::ParameterFileContent c = base();
        c.boxes.XMirror = c.boxes.Flower = c.boxes.Ribbon = c.boxes.Rotate = true;
        c.fields[Field::OffsetX] = "0.3";
        figures.push_back(c);
        c.fields[Field::AmplitudeX] = "1<0.5<2";  // a series: the Auto Clean question
        figures.push_back(c);
        c.fields[Field::AmplitudeX] = "1<2";  // a series without its end
        figures.push_back(c);
        c = base();
        c.fields[Field::Times] = "1e300";  // Overflow
        figures.push_back(c);
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        const std::string file = dir.filePath(QStringLiteral("f%1.par").arg(i)).toStdString();
        files::writeParameterFile(file, figures[i]);
        expectSame(file, 200, 150, 1);
    }
    // Bytes that are no parameter file.
    const std::string noise = dir.filePath("noise.par").toStdString();
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
    std::ofstream(noise, std::ios::binary) << bytes;
    expectSame(noise, 200, 150, 1);
}

}  // namespace
}  // namespace curvana::app
