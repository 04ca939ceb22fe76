// Pictures of the drawing window: saving and loading .bmp and .png, Preserve and Undo with the
// backup picture, pictures that cannot be loaded, and Print.

#include <QFile>
#include <QImage>
#include <fstream>
#include <iterator>

#include "render/qt/qimage_pictures.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PicturesTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
    }

    std::string path(const std::string& name) const { return folder() + "/" + name; }
    void save(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command4")->click();
    }
    void load(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command5")->click();
    }
    // A filled box in a colour, in twips.
    void paintBox(double x, double y, render::Rgb colour) {
        drawing->surface().Line(x, y, x + 600, y + 450, colour, render::LineBox::BoxFill);
    }
    QImage picture() const { return render::imageOf(drawing->surface().image()); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(PicturesTest, SavedPicturesLoadBackAsTheBackgroundThatCleanKeeps) {
    paintBox(300, 300, 0x0000FF);
    paintBox(1500, 900, 0x00FF00);
    const QImage drawn = picture();
    struct Case {
        const char* name;
        std::string signature;
    };
    const Case cases[] = {{"figure.bmp", "BM"}, {"figure.PNG", "\x89PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(path(c.name));
        EXPECT_EQ(bytesOf(path(c.name)).substr(0, c.signature.size()), c.signature);
        window->clean();
        ASSERT_NE(picture(), drawn);
        load(path(c.name));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(picture(), drawn);
        // Cls keeps the loaded picture beneath what is drawn later.
        drawing->surface().Cls();
        EXPECT_EQ(picture(), drawn);
        // The picture does not change the file name or the caption of a parameter file.
        EXPECT_TRUE(state.ParameterFileName.empty());
    }
    // Loading set CoverOnClean, so Clean now covers the picture.
    EXPECT_TRUE(state.CoverOnClean);
    window->clean();
    EXPECT_EQ(drawnPixels(), 0);
}

TEST_F(PicturesTest, UndoBringsBackThePreservedPictureEveryTime) {
    paintBox(300, 300, 0xFF0000);
    const QImage preserved = picture();
    window->button("Command9")->click();  // Preserve
    EXPECT_EQ(bytesOf(path("preserve.$$$")).substr(0, 2), "BM");
    paintBox(2000, 2000, 0x00FFFF);
    ASSERT_NE(picture(), preserved);

    window->button("Command8")->click();  // Undo
    EXPECT_EQ(picture(), preserved);
    EXPECT_TRUE(state.CoverOnClean);
    paintBox(2000, 2000, 0x00FFFF);
    window->button("Command8")->click();
    EXPECT_EQ(picture(), preserved);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PicturesTest, UndoWithoutABackupSaysSoAndChangesNothing) {
    paintBox(300, 300, 0xFF0000);
    const QImage before = picture();
    window->button("Command8")->click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Can't undo. 'Preserve' file not found."});
    EXPECT_EQ(picture(), before);

    // A backup that is no picture is as good as none.
    std::ofstream(path("preserve.$$$")) << "garbage";
    window->button("Command8")->click();
    EXPECT_EQ(messageTexts().back(), "Can't undo. 'Preserve' file not found.");
    EXPECT_EQ(picture(), before);
}

TEST_F(PicturesTest, PreserveThatCannotWriteReportsIt) {
    platform.folder = folder() + "/missing";
    window->button("Command9")->click();
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"Save picture: An error has occurred\r\nPath not found"});
}

TEST_F(PicturesTest, BadPicturesAreReportedAndTheWindowKeepsItsPicture) {
    // A real bitmap to damage.
    paintBox(300, 300, 0xFF00FF);
    save(path("good.bmp"));
    save(path("good.png"));
    const std::string bmp = bytesOf(path("good.bmp"));
    const std::string png = bytesOf(path("good.png"));
    std::string huge = bmp;
    for (int at : {18, 22}) {  // width and height: 100 000 each
        const uint32_t v = 100000;
        for (int i = 0; i < 4; ++i) huge[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* description;
    };
    const Case cases[] = {
        {"text.bmp", "This is not a picture.\r\n", "Invalid picture"},
        {"empty.bmp", "", "Invalid picture"},
        {"cut.bmp", bmp.substr(0, bmp.size() / 2), "Invalid picture"},
        {"header.bmp", bmp.substr(0, 30), "Invalid picture"},
        {"cut.png", png.substr(0, png.size() - 20), "Invalid picture"},
        {"huge.bmp", huge, "Out of memory"},
    };
    drawing->surface().Cls();
    paintBox(900, 900, 0x00FF00);
    const QImage before = picture();
    for (const Case& c : cases) {
        std::ofstream(path(c.name), std::ios::binary) << c.bytes;
        platform.messages.clear();
        load(path(c.name));
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{std::string("Load picture: An error has occurred\r\n") +
                                           c.description})
            << c.name;
        EXPECT_EQ(picture(), before) << c.name;
    }
    platform.messages.clear();
    load(path("nowhere.bmp"));
    QDir(QString::fromStdString(folder())).mkdir("folder.bmp");
    load(path("folder.bmp"));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Load picture: An error has occurred\r\nFile not found",
                                        "Load picture: An error has occurred\r\n"
                                        "Path/File access error"}));
    EXPECT_EQ(picture(), before);
}

TEST_F(PicturesTest, PrintCancelledChosenAndFailed) {
    ASSERT_TRUE(window->button("Command16")->isEnabled());  // persistent drawing is on
    paintBox(300, 300, 0x00FF00);
    state.run.PreviewActive = false;  // as after a full drawing
    window->VisProgress(100);
    // The progress mark at (1750, 7120) twips, and a place of the column without one.
    auto column = [&](double y) {
        return window->surface().image().pixel(render::twipsToPixel(1750), render::twipsToPixel(y));
    };
    const QRgb background = column(8000);
    ASSERT_NE(column(7120), background);

    platform.printerChoices = {false};
    window->button("Command16")->click();
    EXPECT_TRUE(platform.printed.empty());
    EXPECT_TRUE(platform.messages.empty());
    // The progress column was erased all the same.
    EXPECT_EQ(column(7120), background);

    platform.printerChoices = {true};
    window->button("Command16")->click();
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_EQ(platform.printed[0], picture());

    platform.printerChoices = {true};
    platform.printFailure = RuntimeError(482, "Printer error");
    window->button("Command16")->click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Print error :  482 Printer error"});
}

// A picture drawn at 2 device pixels per window pixel (a screen of that ratio) is saved at that
// resolution and marked so: Undo brings it back as it was, and loaded on a screen of ratio 1 it
// covers the same part of the window, reduced.
TEST_F(PicturesTest, APictureOfAFinerScaleKeepsItsPlaceInTheWindow) {
    render::PixelSurface& surface = drawing->surface();
    ASSERT_TRUE(surface.setPixelScale(2));
    paintBox(300, 300, 0x0000FF);  // window pixels 20 to 60 across, 20 to 50 down
    const QImage fine = picture();
    ASSERT_EQ(fine.size(), QSize(2 * drawing->width(), 2 * drawing->height()));
    window->button("Command9")->click();  // Preserve
    paintBox(2000, 2000, 0x00FFFF);
    window->button("Command8")->click();  // Undo
    EXPECT_EQ(picture(), fine);

    for (const char* name : {"fine.bmp", "fine.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(surface.setPixelScale(2));
        render::setBackgroundImage(surface, fine);
        save(path(name));
        const QImage saved(QString::fromStdString(path(name)));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), fine);
        // Clean draws at the screen's ratio, 1 here.
        window->clean();
        ASSERT_EQ(surface.pixelScale(), 1);
        load(path(name));
        EXPECT_TRUE(platform.messages.empty());
        const QImage shown = picture();
        ASSERT_EQ(shown.size(), drawing->size());
        // The box where it was, give or take the pixel its wider outline reached.
        EXPECT_EQ(shown.pixel(21, 21), 0xFFFF0000u);
        EXPECT_EQ(shown.pixel(59, 49), 0xFFFF0000u);
        for (const QPoint p : {QPoint(18, 30), QPoint(62, 30), QPoint(40, 18), QPoint(40, 52)}) {
            EXPECT_EQ(shown.pixel(p), 0xFF000000u) << p.x() << "," << p.y();
        }
    }
}

}  // namespace
}  // namespace curvana::test
