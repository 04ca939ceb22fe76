// Save and Load of compositions through the parameter window: the drawing's record written,
// and drawn again in the drawing window, which takes the composition's size and its record.

#include <QImage>
#include <fstream>
#include <sstream>

#include "files/composition_file.h"
#include "files/text_file.h"
#include "mouse.h"
#include "render/qt/qimage_pictures.h"
#include "ui/parameters/window_hosts.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

constexpr int kXorPen = 7;  // position in the pen mode list

// Reads the file in binary mode, so line endings and every other byte are compared exactly as
// written.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each test starts from the shipped definitions with Auto Clean off, so a second Draw in compose()
// goes onto the first figure instead of replacing it.
class CompositionCommandsTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        // The messages are cleared after the set-up, so the checks below see only what the tested
        // commands report.
        platform.messages.clear();
        window->check("chkAutoClean")->setChecked(false);
        window->setFieldText(Field::AmplitudeX, "1");
        window->setFieldText(Field::FrequencyX, "3");
        window->setFieldText(Field::StepSize, "400");
    }

    // The name is queued before the click because the Save command (Command4) takes its file name
    // from the platform when it runs.
    void save(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command4")->click();
    }
    // The same queue feeds the Load command (Command5), so the name must be pushed before the
    // click.
    void load(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command5")->click();
    }
    std::string path(const std::string& name) const { return folder() + "/" + name; }
    QImage picture() const { return render::imageOf(drawing->surface().image()); }

    // Two figures, the second in XOR, and a Shift mark.
    void compose() {
        window->button("Command1")->click();
        window->list("lstPenMode")->setCurrentIndex(kXorPen);
        window->setFieldText(Field::FrequencyX, "5");
        window->setFieldText(Field::PenSize, "3");
        window->button("Command1")->click();
        // A Shift left click paints a mark at (200, 150), which the record keeps as a step of its
        // own.
        mouseClick(drawing.get(), Qt::LeftButton, Qt::ShiftModifier, {200, 150});
    }
};

TEST_F(CompositionCommandsTest, SaveWritesTheRecordAndLoadDrawsItAgain) {
    compose();
    // The picture, size and record are taken before anything changes, so that Load is checked
    // against them.
    const QImage composed = picture();
    const QSize size = drawing->size();
    const engine::DrawingRecord record = window->record();
    save(path("figures.curvana"));
    // The file is read back on its own, apart from the windows, to check what Save wrote.
    const files::CompositionRead read = files::readCompositionFile(path("figures.curvana"));
    ASSERT_TRUE(read.composition) << read.error;
    EXPECT_TRUE(read.composition->record == record);
    EXPECT_TRUE(read.composition->window == window->hosts().windowSize());

    // Another picture in a window of another size, with a pen of its own.
    window->clean();
    // A different figure, size and fill colour are set up, so Load has to replace the picture and
    // size but keep the pen.
    window->setFieldText(Field::FrequencyX, "2");
    window->button("Command1")->click();
    drawing->setGeometryTwips(0, 0, 6000, 5000);
    // This guards the size check below: if the resize left the pixel size unchanged, restoring it
    // would prove nothing.
    ASSERT_NE(drawing->size(), size);
    drawing->surface().setFillColor(0x123456);
    const render::SurfaceProperties pen = drawing->surface().props();

    load(path("figures.curvana"));
    // front() is read only when the expectation fails, which happens only when there is a message.
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    EXPECT_EQ(drawing->size(), size);
    EXPECT_EQ(picture(), composed);
    EXPECT_TRUE(window->record() == record);
    EXPECT_EQ(drawing->surface().props(), pen);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);

    // The loaded record is the window's: a further Save writes it all again, and what is drawn
    // now joins it.
    save(path("again.curvana"));
    // The loaded record and window size are written back unchanged, so both files match byte for
    // byte.
    EXPECT_EQ(fileBytes(path("again.curvana")), fileBytes(path("figures.curvana")));
    mouseClick(drawing.get(), Qt::LeftButton, Qt::AltModifier, {200, 150});
    // The Alt mark joins the loaded record as one more step.
    EXPECT_EQ(window->record().steps().size(), record.steps().size() + 1);
}

// The .txt name plays no part in this case; Load treats the file as a composition because of its
// first line.
TEST_F(CompositionCommandsTest, AFileWhoseFirstLineSaysCompositionLoadsWhateverItsName) {
    compose();
    const QImage composed = picture();
    files::writeCompositionFile(path("figures.txt"),
                                {window->hosts().windowSize(), window->record()});
    window->clean();
    load(path("figures.txt"));
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    EXPECT_EQ(picture(), composed);
}

TEST_F(CompositionCommandsTest, ADamagedCompositionIsReportedByItsLineAndChangesNothing) {
    compose();
    files::writeCompositionFile(path("figures.curvana"),
                                {window->hosts().windowSize(), window->record()});
    // The file is written directly rather than through Save, then its second line (index 1) is
    // replaced with a window line that holds a word where a number belongs.
    std::vector<std::string> lines = files::readTextLines(path("figures.curvana"));
    // More than three lines means index 1 exists and other lines follow the damaged one.
    ASSERT_GT(lines.size(), 3u);
    lines[1] = "window 8055 six 537 466";
    files::writeTextLines(path("damaged.curvana"), lines);

    window->clean();
    // A fresh picture and record, so the failed Load can be shown to leave them as they were.
    window->button("Command1")->click();
    const QImage before = picture();
    const engine::DrawingRecord record = window->record();
    load(path("damaged.curvana"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("damaged.curvana"), std::string::npos);
    EXPECT_NE(platform.messages[0].text.find("line 2"), std::string::npos)
        << platform.messages[0].text;
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(window->record() == record);
}

}  // namespace
}  // namespace curvana::test
