#pragma once
// Both main windows on the offscreen platform with a scripted platform and a program folder of
// their own, set up as at start (with or without a definitions file).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "base/program_state.h"
#include "render/qt/qimage_pictures.h"
#include "scripted_platform.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"

namespace curvana::test {

class WindowFixture : public ::testing::Test {
protected:
    // Writes a definitions file into the program folder before setUpWindows(); none means the
    // missing-file case.
    void writeFolderFile(const std::string& name, const std::string& content) {
        std::ofstream(folder() + "/" + name, std::ios::binary) << content;
    }
    // Copies the shipped definitions file into the program folder.
    void useShippedDefinitions() {
        // Resolved as text: the test data folder need not exist for ".." to leave it.
        const bool copied =
            QFile::copy(QDir::cleanPath(QString(CURVANA_TEST_DATA) + "/../../data/vortadef.txt"),
                        QString::fromStdString(folder() + "/vortadef.txt"));
        ASSERT_TRUE(copied) << "the shipped definitions file";
    }
    std::string folder() const { return m_dir.path().toStdString(); }
    // The definitions file shipped with the program, in the source tree.
    static std::string shippedDefinitionsPath() {
        return QDir::cleanPath(QString(CURVANA_TEST_DATA) + "/../../data/vortadef.txt")
            .toStdString();
    }

    void setUpWindows() {
        window.reset();
        drawing.reset();
        platform.folder = folder();
        drawing = std::make_unique<ui::DrawingWindow>();
        drawing->setGeometryTwips(0, 0, 8055, 6990);
        window = std::make_unique<ui::ParameterWindow>(state, platform, *drawing);
        window->onQuit = [this] { ++quitCalls; };
        window->setUp();
    }

    void TearDown() override {
        window.reset();
        drawing.reset();
    }

    // Counts the pixels of the drawing that differ from the background colour.
    int drawnPixels() const {
        const QImage image = render::imageOf(drawing->surface().image());
        const QRgb background = image.pixel(0, 0);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
        }
        return n;
    }

    QTemporaryDir m_dir;
    ScriptedPlatform platform;
    ProgramState state;
    std::unique_ptr<ui::DrawingWindow> drawing;
    std::unique_ptr<ui::ParameterWindow> window;
    int quitCalls = 0;
};

}  // namespace curvana::test
