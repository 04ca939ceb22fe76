// The drawing window when memory cannot hold its picture: enlarged past it, the window keeps
// its picture and scale and says so once in a message box.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "memory_limit.h"
#include "render/qt/qimage_pictures.h"
#include "ui/drawing/drawing_window.h"

namespace curvana::test {
namespace {

TEST(DrawingWindowMemory, AnEnlargedWindowThatMemoryCannotHoldKeepsItsPicture) {
    if (!kCanLimitMemory) GTEST_SKIP() << "AddressSanitizer reserves the address space";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto check = [](bool ok, const std::string& what) {
                if (ok) return;
                std::fprintf(stderr, "failed: %s\n", what.c_str());
                std::exit(1);
            };
            // A window as the program's hidden windows are: events, no screen, no painting, so
            // only the picture needs memory.
            ui::DrawingWindow window;
            window.setAttribute(Qt::WA_DontShowOnScreen);
            window.setUpdatesEnabled(false);
            std::vector<std::string> messages;
            window.showMessage = [&](const std::string& text) { messages.push_back(text); };
            window.resize(400, 300);
            window.show();
            render::PixelSurface& surface = window.surface();
            check(surface.image().size() == QSize(400, 300), "the start size");
            surface.PSet(390 * 15.0, 290 * 15.0, 0x0000FF);
            check(test::limitAddressSpace(std::size_t{256} << 20), "the limit is set");

            // 16000 x 12000 pixels need 733 MB.
            window.resize(16000, 12000);
            window.resize(16000, 12001);  // a second step of the same drag
            QCoreApplication::processEvents();
            check(messages.size() == 1, std::to_string(messages.size()) + " messages");
            check(messages[0] ==
                      "Out of memory for a picture of 16000 x 12001 pixels (733 MB)\r\n"
                      "The drawing keeps its picture of 400 x 300 pixels.",
                  messages[0]);
            check(surface.image().size() == QSize(400, 300), "the picture keeps its size");
            check(surface.pixelScale() == 1, "and its scale");
            check(surface.image().pixel(390, 290) == 0xFFFF0000u, "and what was drawn");
            surface.PSet(10 * 15.0, 20 * 15.0, 0xFF0000);
            check(surface.image().pixel(10, 20) == 0xFF0000FFu, "twips land where they did");

            // Back to a size memory holds, the picture follows again; a later failure is
            // reported again.
            window.resize(500, 400);
            check(surface.image().size() == QSize(500, 400), "the picture follows");
            check(surface.image().pixel(390, 290) == 0xFFFF0000u, "with what was drawn");
            window.resize(16384, 16384);
            QCoreApplication::processEvents();
            check(messages.size() == 2, "reported again");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace curvana::test
