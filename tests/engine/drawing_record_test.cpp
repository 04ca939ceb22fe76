// The record's bookkeeping: where a Clean or a loaded picture starts it again, and what a
// figure keeps of its yields.

#include "engine/drawing_record.h"

#include <gtest/gtest.h>

namespace curvana::engine {
namespace {

StepState stateWith(Rgb colour, bool cover = false) {
    StepState s;
    s.run.CurrentColour = colour;
    s.CoverOnClean = cover;
    return s;
}

TEST(DrawingRecord, ACleanStartsTheRecordAgainKeepingAPictureItLeavesBeneath) {
    DrawingRecord record;
    record.addPicture(stateWith(1), {1, 1, {0xFF}});
    record.beginFigure(stateWith(2));
    record.endFigure();
    record.addClean(stateWith(3));
    ASSERT_EQ(record.steps().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<PictureStep>(record.steps()[0]));
    EXPECT_TRUE(std::holds_alternative<CleanStep>(record.steps()[1]));

    // With persistent drawing off the cover reaches the screen only: the picture stays.
    StepState screenOnly = stateWith(4, true);
    screenOnly.surface.AutoRedraw = false;
    record.addClean(screenOnly);
    ASSERT_EQ(record.steps().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<PictureStep>(record.steps()[0]));

    // A Clean that covers the picture leaves nothing of it.
    record.addClean(stateWith(4, true));
    ASSERT_EQ(record.steps().size(), 1u);
    EXPECT_EQ(std::get<CleanStep>(record.steps()[0]).state.run.CurrentColour, 4);

    // A picture replaces everything.
    record.addMark({stateWith(5), kLeftButton, kShiftKey, 1, 2, {}});
    record.addPicture(stateWith(6), {2, 1, {1, 2}});
    ASSERT_EQ(record.steps().size(), 1u);
    EXPECT_EQ(std::get<PictureStep>(record.steps()[0]).picture.width, 2);
}

TEST(DrawingRecord, AFigureKeepsOnlyTheYieldsInWhichSomethingHappened) {
    DrawingRecord record;
    record.beginFigure(stateWith(1));
    record.figureYield(stateWith(1), stateWith(1), false);  // 0: nothing
    record.addMark({stateWith(2), kLeftButton, kAltKey, 3, 4, {}});
    record.figureYield(stateWith(2), stateWith(3), false);  // 1: a mark, the state changed
    record.figureYield(stateWith(3), stateWith(3), false);  // 2: nothing
    record.addClean(stateWith(3));
    record.figureYield(stateWith(3), stateWith(3), false);  // 3: a Clean
    record.figureYield(stateWith(3), stateWith(3), true);   // 4: Stop
    record.endFigure();
    record.addMark({stateWith(7), kLeftButton, kShiftKey, 5, 6, {}});

    ASSERT_EQ(record.steps().size(), 2u);
    const auto& figure = std::get<FigureStep>(record.steps()[0]);
    ASSERT_EQ(figure.yields.size(), 3u);
    EXPECT_EQ(figure.yields[0].index, 1);
    ASSERT_EQ(figure.yields[0].during.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<MarkStep>(figure.yields[0].during[0]));
    ASSERT_TRUE(figure.yields[0].after);
    EXPECT_EQ(figure.yields[0].after->run.CurrentColour, 3);
    EXPECT_FALSE(figure.yields[0].stop);
    EXPECT_EQ(figure.yields[1].index, 3);
    EXPECT_TRUE(std::holds_alternative<CleanStep>(figure.yields[1].during[0]));
    EXPECT_FALSE(figure.yields[1].after);
    EXPECT_EQ(figure.yields[2].index, 4);
    EXPECT_TRUE(figure.yields[2].stop);
    EXPECT_TRUE(figure.yields[2].during.empty());
    EXPECT_TRUE(std::holds_alternative<MarkStep>(record.steps()[1]));
}

TEST(DrawingRecord, BackgroundPaintingKeepsWhereItWasStopped) {
    DrawingRecord record;
    record.beginBackground(stateWith(1), 3);
    record.backgroundColumn();
    record.backgroundColumn();
    record.endBackground(true);
    record.beginBackground(stateWith(2), 1);
    record.backgroundColumn();
    record.endBackground(false);
    ASSERT_EQ(record.steps().size(), 2u);
    const auto& stopped = std::get<BackgroundStep>(record.steps()[0]);
    EXPECT_EQ(stopped.stoppedAfter, 2);
    EXPECT_EQ(stopped.widthField, 3);
    EXPECT_FALSE(std::get<BackgroundStep>(record.steps()[1]).stoppedAfter);
}

TEST(DrawingRecord, KeepsEveryFinishedTopLevelStepAsideUntilTaken) {
    DrawingRecord record;
    record.addMark({stateWith(1), kLeftButton, kShiftKey, 1, 1, {}});
    EXPECT_TRUE(record.takeFinished().empty());  // not kept until asked for

    record.keepFinished(true);
    record.addMark({stateWith(2), kLeftButton, kShiftKey, 1, 1, {}});
    record.beginFigure(stateWith(3));
    // A mark and a Clean inside the figure belong to it.
    record.addMark({stateWith(4), kLeftButton, kAltKey, 1, 1, {}});
    record.figureYield(stateWith(3), stateWith(3), false);
    record.addClean(stateWith(5));
    record.figureYield(stateWith(3), stateWith(3), false);
    EXPECT_EQ(record.takeFinished().size(), 1u);  // the mark before the figure
    record.endFigure();
    record.beginBackground(stateWith(6), 1);
    record.endBackground(false);
    // The Clean drops the steps before it from the record, not from what is kept aside.
    record.addClean(stateWith(7));
    record.addPicture(stateWith(8), {1, 1, {0xFF}});

    const std::vector<Step> finished = record.takeFinished();
    ASSERT_EQ(finished.size(), 4u);
    const auto& figure = std::get<FigureStep>(finished[0]);
    EXPECT_EQ(figure.state.run.CurrentColour, 3);
    ASSERT_EQ(figure.yields.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<BackgroundStep>(finished[1]));
    EXPECT_EQ(std::get<CleanStep>(finished[2]).state.run.CurrentColour, 7);
    EXPECT_TRUE(std::holds_alternative<PictureStep>(finished[3]));
    EXPECT_TRUE(record.takeFinished().empty());
    ASSERT_EQ(record.steps().size(), 1u);
}

}  // namespace
}  // namespace curvana::engine
