/*
 * Checks that the headless platform writes each message to the given stream behind "curvana: ",
 * with the title first when one is given and line breaks turned into newlines. A yes/no question
 * gets Yes and a line saying so. Dialogs and printing give nothing, starting a program throws
 * RuntimeError, and the screen size and decimal separator are fixed.
 */
#include "platform/headless_platform.h"

#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "base/runtime_error.h"

namespace curvana::platform {
namespace {

TEST(HeadlessPlatform, MessagesGoToTheStreamAndQuestionsGetYes) {
    std::ostringstream err;
    HeadlessPlatform p(err);
    EXPECT_EQ(p.message("An error has occurred\r\nOverflow", Buttons::Ok, ""), Answer::Ok);
    EXPECT_EQ(p.message("Line one\rline two", Buttons::Ok, "Note"), Answer::Ok);
    EXPECT_EQ(p.message("Uncheck Auto Clean?", Buttons::YesNo, "Loading parameters"), Answer::Yes);
    EXPECT_EQ(err.str(),
              "curvana: An error has occurred\nOverflow\n"
              "curvana: Note: Line one\nline two\n"
              "curvana: Loading parameters: Uncheck Auto Clean?\n"
              "curvana: (answered Yes)\n");
    // The count is of the three calls, not of the lines written.
    EXPECT_EQ(p.messageCount(), 3);
}

TEST(HeadlessPlatform, NothingIsChosenPrintedOrStarted) {
    std::ostringstream err;
    HeadlessPlatform p(err);
    EXPECT_FALSE(p.fileDialog({}));
    EXPECT_FALSE(p.colourDialog("Select ink color", 255));
    EXPECT_FALSE(p.printPicture("Print", QImage(2, 2, QImage::Format_RGB32)));
    EXPECT_THROW(p.startProgram("xdg-open", {"readme.txt"}, {}), RuntimeError);
    EXPECT_EQ(p.screenWidthPixels(), 1366);
    EXPECT_EQ(p.screenHeightPixels(), 768);
    EXPECT_EQ(p.decimalSeparator(), '.');
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace curvana::platform
