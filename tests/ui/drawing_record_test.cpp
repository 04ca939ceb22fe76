// The drawing's record kept by the real windows: a composition drawn through the parameter
// window, the Colors dialog and the drawing window's mouse, replayed from the record onto a new
// picture of the window's size, gives the window's persistent picture pixel for pixel.

#include <QImage>
#include <variant>

#include "app/picture_compare.h"
#include "engine/replay.h"
#include "files/composition_file.h"
#include "mouse.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"
#include "ui/colours/colours_dialog.h"
#include "ui/parameters/window_hosts.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

constexpr int kXorPen = 7, kNotXorPen = 8;    // positions in the pen mode list
constexpr int kLinePen = 1, kCirclePen = 12;  // positions in the pen style list

using app::pictures::differingPixels;

// The record replayed onto a new black picture of the window's size.
QImage replayed(const engine::DrawingRecord& record, const engine::WindowSize& window) {
    render::PixelSurface surface({window.pixelWidth, window.pixelHeight});
    surface.setOuterSize(window.widthTwips, window.heightTwips);
    surface.setBackColor(0);
    surface.Cls();
    render::SurfaceCanvas canvas(surface);
    engine::replay(record, window, canvas);
    return render::imageOf(surface.image());
}

template <class T>
int countOf(const std::vector<engine::Step>& steps) {
    int n = 0;
    for (const engine::Step& s : steps) n += std::holds_alternative<T>(s);
    return n;
}

class DrawingRecordTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
    }

    void pressDraw() { window->button("Command1")->click(); }
    void select(const char* list, int position) { window->list(list)->setCurrentIndex(position); }
    void fields(std::initializer_list<std::pair<Field, const char*>> texts) {
        for (const auto& [field, text] : texts) window->setFieldText(field, text);
    }
    // The drawing window's mouse at a place in pixels.
    void click(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint at) {
        mouseClick(drawing.get(), button, keys, at);
    }
    // Runs `action` at the n-th time events run from now on.
    void atEvents(std::vector<std::pair<int, std::function<void()>>> actions) {
        m_events = 0;
        platform.onEvents = [this, actions] {
            ++m_events;
            for (const auto& [n, action] : actions) {
                if (n == m_events) action();
            }
        };
    }
    void noEvents() { platform.onEvents = nullptr; }

    QImage windowPicture() const { return render::imageOf(drawing->surface().image()); }
    // The replay so far gives the window's picture.
    void expectExact(const char* stage) {
        EXPECT_EQ(differingPixels(windowPicture(), replayed(record(), windowSize())), 0) << stage;
    }
    const engine::DrawingRecord& record() { return window->record(); }
    engine::WindowSize windowSize() { return window->hosts().windowSize(); }

    int m_events = 0;
};

// The definitions file resized the window after the set-up's Clean: the replay ends at the
// window's size.
TEST_F(DrawingRecordTest, StartsWithTheCleanOfTheSetUp) {
    ASSERT_EQ(record().steps().size(), 1u);
    const auto* clean = std::get_if<engine::CleanStep>(&record().steps()[0]);
    ASSERT_NE(clean, nullptr);
    EXPECT_NE(clean->state.window.pixelWidth, windowSize().pixelWidth);
    EXPECT_EQ(differingPixels(windowPicture(), replayed(record(), windowSize())), 0);
}

// A loaded picture that Auto Clean leaves beneath; figures in Copy Pen, XOR and Not XOR; a
// series; a figure of chance; a figure stopped part way with marks painted while it draws;
// background painting in the pen mode, stopped; paint and erase marks; and drawing while
// persistent drawing is off, which reaches neither the persistent picture nor the record.
TEST_F(DrawingRecordTest, ReplayGivesTheWindowsPicturePixelForPixel) {
    QImage gradient(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x) gradient.setPixel(x, y, qRgb(2 * x, 2 * y, 90));
    }
    const std::string picture = folder() + "/gradient.png";
    ASSERT_TRUE(gradient.save(QString::fromStdString(picture)));
    platform.fileNames.push_back(picture);
    window->button("Command5")->click();
    state.CoverOnClean = false;
    expectExact("picture");

    state.colour.Red = {.Minimum = 40, .Maximum = 255, .Effect = 1};
    state.colour.Green = {.Minimum = 0, .Maximum = 200, .Effect = 2};
    state.colour.Blue = {.Minimum = 100, .Maximum = 100};
    window->check("chkAutoClean")->setChecked(true);
    fields({{Field::AmplitudeX, "1"}, {Field::FrequencyX, "3"}, {Field::StepSize, "400"}});
    pressDraw();
    window->check("chkAutoClean")->setChecked(false);
    expectExact("after Auto Clean");

    select("lstPenMode", kXorPen);
    select("lstPenstyle", kLinePen);
    fields({{Field::FrequencyX, "5"}, {Field::PenSize, "3"}});
    pressDraw();
    expectExact("XOR");

    select("lstPenMode", kNotXorPen);
    fields({{Field::AmplitudeX, "0.5<0.25<1"}, {Field::PenSize, "1"}, {Field::Times, "2"}});
    pressDraw();
    EXPECT_EQ(window->fieldText(Field::AmplitudeX), "0.5<0.25<1");
    expectExact("series");

    select("lstPenMode", 0);
    state.colour.Red.Effect = 87;  // "Random"
    state.colour.Green.Randomize = 60;
    fields({{Field::AmplitudeX, "0.8"}, {Field::FrequencyX, "0"}, {Field::Times, "1"}});
    pressDraw();
    expectExact("chance");

    // Stopped in its fifth yield; a Shift mark painted in its third, an Alt mark in its fourth.
    state.colour.Red.Effect = 3;
    state.colour.Green.Randomize = 0;
    fields({{Field::AmplitudeX, "1.5"}, {Field::FrequencyX, "7"}, {Field::StepSize, "30"}});
    atEvents({{3,
               [this] {
                   click(Qt::LeftButton, Qt::ShiftModifier, {260, 200});
               }},
              {4,
               [this] {
                   click(Qt::LeftButton, Qt::AltModifier, {262, 201});
               }},
              {5, [this] { window->button("Command17")->click(); }}});
    pressDraw();
    noEvents();
    EXPECT_GE(m_events, 5);
    expectExact("stopped");

    // Drawn while persistent drawing is off: on the screen only.
    const size_t steps = record().steps().size();
    const QImage before = windowPicture();
    window->toggleAutoRedraw();
    fields({{Field::StepSize, "400"}});
    pressDraw();
    click(Qt::LeftButton, Qt::ShiftModifier, {100, 100});
    window->toggleAutoRedraw();
    EXPECT_EQ(record().steps().size(), steps);
    EXPECT_EQ(differingPixels(before, windowPicture()), 0);

    // Background painting in the pen mode, stopped after 25 columns.
    select("lstPenMode", kXorPen);
    window->button("Command7")->click();
    ui::ColoursDialog* colours = window->coloursDialog();
    ASSERT_NE(colours, nullptr);
    colours->field("txtXstep")->setText("60");
    colours->field("txtYstep")->setText("45");
    colours->field("txtWidth")->setText("-2");
    QPushButton* paint = colours->button("cmdColorBackground");
    // A preview refresh asked for as the painting starts waits for its end: it would take the
    // painting's pen and send the rest of its grid to the preview.
    window->previewRefresh();
    atEvents({{25, [paint] { paint->click(); }}});
    paint->click();
    noEvents();
    colours->button("cmdColorOK")->click();
    expectExact("background");

    // Marks with line and circle pens from a point set with Ctrl; Shift+right erases.
    select("lstPenstyle", kLinePen);
    fields({{Field::PenSize, "4"}});
    click(Qt::LeftButton, Qt::ControlModifier, {33, 33});
    click(Qt::LeftButton, Qt::ShiftModifier, {166, 120});
    click(Qt::LeftButton, Qt::ShiftModifier, {206, 60});
    select("lstPenstyle", kCirclePen);
    click(Qt::LeftButton, Qt::AltModifier, {133, 133});
    click(Qt::MiddleButton, Qt::ShiftModifier, {80, 173});
    click(Qt::RightButton, Qt::ShiftModifier, {170, 122});

    const std::vector<engine::Step>& all = record().steps();
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<engine::PictureStep>(all[0]));
    EXPECT_TRUE(std::holds_alternative<engine::CleanStep>(all[1]));
    EXPECT_EQ(countOf<engine::FigureStep>(all), 1 + 1 + 3 + 1 + 1);
    EXPECT_EQ(countOf<engine::BackgroundStep>(all), 1);
    EXPECT_EQ(countOf<engine::MarkStep>(all), 5);  // the Ctrl press sets a point, marks nothing
    for (const engine::Step& step : all) {
        const auto* figure = std::get_if<engine::FigureStep>(&step);
        if (figure == nullptr || figure->yields.empty() || !figure->yields.back().stop) continue;
        EXPECT_EQ(figure->yields.back().index, 4);
        int marks = 0;
        for (const engine::FigureYield& y : figure->yields)
            marks += countOf<engine::MarkStep>(y.during);
        EXPECT_EQ(marks, 2);
    }
    for (const engine::Step& step : all) {
        if (const auto* background = std::get_if<engine::BackgroundStep>(&step)) {
            // Stopped in the 25th time events ran, a column or two after it began.
            ASSERT_TRUE(background->stoppedAfter.has_value());
            EXPECT_GT(*background->stoppedAfter, 20);
            EXPECT_LE(*background->stoppedAfter, 25);
        }
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;

    const QImage window = windowPicture();
    EXPECT_EQ(differingPixels(window, replayed(record(), windowSize())), 0);

    // The same through the composition file.
    const std::string path = folder() + "/drawn.curvana";
    files::writeCompositionFile(path, {windowSize(), record()});
    const files::CompositionRead read = files::readCompositionFile(path);
    ASSERT_TRUE(read.composition) << read.error;
    EXPECT_TRUE(read.composition->record == record());
    EXPECT_EQ(differingPixels(window, replayed(read.composition->record, read.composition->window)),
              0);
}

// Clean and a loaded picture change the persistent picture with persistent drawing off too.
TEST_F(DrawingRecordTest, CleanAndUndoRecordWithPersistentDrawingOff) {
    fields({{Field::AmplitudeX, "1"}, {Field::FrequencyX, "3"}});
    pressDraw();
    window->preserve();
    window->clean();
    window->toggleAutoRedraw();
    window->undo();
    window->toggleAutoRedraw();
    ASSERT_EQ(record().steps().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<engine::PictureStep>(record().steps()[0]));
    EXPECT_EQ(differingPixels(windowPicture(), replayed(record(), windowSize())), 0);

    window->toggleAutoRedraw();
    state.run.BackgroundColour = 0x203040;
    window->clean();
    window->toggleAutoRedraw();
    // The cover reached the screen only: Undo's picture is still beneath.
    ASSERT_EQ(record().steps().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<engine::PictureStep>(record().steps()[0]));
    EXPECT_TRUE(std::holds_alternative<engine::CleanStep>(record().steps()[1]));
    EXPECT_EQ(differingPixels(windowPicture(), replayed(record(), windowSize())), 0);

    window->clean();
    ASSERT_EQ(record().steps().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<engine::CleanStep>(record().steps()[0]));
    EXPECT_EQ(differingPixels(windowPicture(), replayed(record(), windowSize())), 0);
}

}  // namespace
}  // namespace curvana::test
