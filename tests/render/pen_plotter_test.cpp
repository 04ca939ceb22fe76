/*
 * Drives PenPlotter::VortaPSet through a fixture that holds a FigureParameters, a RunState and two
 * recording surfaces, one for the drawing (9000 x 7200 twips) and one for the preview, and checks
 * the operations those surfaces record. The pen is chosen by its list text. Depending on the pen
 * and the run state, a call draws on the drawing, draws one dot on the preview when the preview is
 * active, or only stores the point. run.LastPointX/Y carry the previous point from one call to the
 * next. A failing call returns false, draws nothing and leaves the previous point as it was.
 */
#include "render/pen_plotter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

#include "recording_surface.h"

namespace curvana::render {
namespace {

using test::RecordedOp;
using test::RecordingSurface;
using Kind = RecordedOp::Kind;

constexpr Rgb kColour = 0x123456;

class PenPlotterTest : public ::testing::Test {
protected:
    // Selects the pen style by its list text.
    void usePen(std::string_view text) {
        // Looks the text up in penStyles() and stores that entry's code. An unknown text fails the
        // test, but FAIL only returns from this helper, so the caller goes on with the old pen.
        for (const PenStyle& style : penStyles()) {
            if (style.text == text) {
                figure.Penstyle = style.code;
                return;
            }
        }
        FAIL() << "no pen style " << text;
    }
    void forgetPreviousPoint() {
        // With both coordinates at kNoPreviousPoint, lines, rectangles and circles treat the next
        // point as a first point and only store it.
        run.LastPointX = kNoPreviousPoint;
        run.LastPointY = kNoPreviousPoint;
    }
    void startOver() {
        // Used between table cases so each case starts with no previous point and empty
        // recordings; the pen, pin, centre and offsets carry over.
        forgetPreviousPoint();
        drawing.clear();
        preview.clear();
    }
    void expectPreviousPoint(int32_t x, int32_t y) {
        EXPECT_EQ(run.LastPointX, x);
        EXPECT_EQ(run.LastPointY, y);
    }
    static void expectLine(const RecordedOp& op, double x1, double y1, double x2, double y2) {
        EXPECT_EQ(op.kind, Kind::Line);
        EXPECT_DOUBLE_EQ(op.x1, x1);
        EXPECT_DOUBLE_EQ(op.y1, y1);
        EXPECT_DOUBLE_EQ(op.x2, x2);
        EXPECT_DOUBLE_EQ(op.y2, y2);
        EXPECT_EQ(op.colour, kColour);
    }
    static void expectCircle(const RecordedOp& op, double x, double y, double radius,
                             bool hasAspect, double aspect) {
        EXPECT_EQ(op.kind, Kind::Circle);
        EXPECT_DOUBLE_EQ(op.x1, x);
        EXPECT_DOUBLE_EQ(op.y1, y);
        EXPECT_DOUBLE_EQ(op.radius, radius);
        EXPECT_EQ(op.hasAspect, hasAspect);
        // The aspect is compared only when one is expected, since a plain circle carries none.
        if (hasAspect) {
            EXPECT_DOUBLE_EQ(op.aspect, aspect);
        }
        EXPECT_EQ(op.colour, kColour);
    }

    FigureParameters figure;
    RunState run;
    RecordingSurface drawing{9000, 7200};
    RecordingSurface preview{4500, 9000};
    // The plotter is built over the fixture's members and sees every later change to them, so
    // tests adjust the figure, run state and surfaces directly between calls.
    PenPlotter plotter{figure, run, drawing, preview};
};

TEST_F(PenPlotterTest, DotMarksThePointAndBecomesThePreviousPoint) {
    usePen("Dot");
    figure.PenStyleValue = -1;  // neither the centre nor a pin matters to a dot
    run.RadiateFromX = 10;
    run.RadiateFromY = 20;
    // A dot draws at once, even with no previous point, and ignores the pin set just above.
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    ASSERT_EQ(drawing.ops().size(), 1u);
    EXPECT_EQ(drawing.ops()[0].kind, Kind::PSet);
    EXPECT_DOUBLE_EQ(drawing.ops()[0].x1, 100);
    EXPECT_DOUBLE_EQ(drawing.ops()[0].y1, 200);
    EXPECT_EQ(drawing.ops()[0].colour, kColour);
    EXPECT_TRUE(preview.ops().empty());
    expectPreviousPoint(100, 200);
}

TEST_F(PenPlotterTest, LinesAndRectanglesStartAtTheSecondPoint) {
    struct Case {
        const char* pen;
        int drawStyle;
        LineBox box;
    };
    const Case cases[] = {
        {"Line", 0, LineBox::None},
        {"Line -", 1, LineBox::None},
        {"Line .", 2, LineBox::None},
        {"Line -.", 3, LineBox::None},
        {"Line -..", 4, LineBox::None},
        {"Rectangle", 0, LineBox::Box},
        {"Rectangle -", 1, LineBox::Box},
        {"Rectangle .", 2, LineBox::Box},
        {"Rectangle -.", 3, LineBox::Box},
        {"Rectangle -..", 4, LineBox::Box},
        {"Rectangle Fill", 0, LineBox::BoxFill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        startOver();
        usePen(c.pen);
        drawing.setDrawStyle(6);  // a style no pen sets, to see that the pen sets its own

        // The first point has no previous point to join, so it is only stored.
        ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
        EXPECT_TRUE(drawing.ops().empty());
        expectPreviousPoint(100, 200);

        // The second point joins the stored one. The pen's own DrawStyle replaces the 6 set above:
        // 0 for the plain and Fill pens, and 1 to 4 for the suffixes "-", ".", "-." and "-..".
        ASSERT_TRUE(plotter.VortaPSet(300, 400, kColour));
        ASSERT_EQ(drawing.ops().size(), 1u);
        const RecordedOp& op = drawing.ops()[0];
        expectLine(op, 100, 200, 300, 400);
        EXPECT_EQ(op.box, c.box);
        EXPECT_EQ(op.props.DrawStyle, c.drawStyle);
        expectPreviousPoint(300, 400);
    }
}

TEST_F(PenPlotterTest, RadiatingLinesRunFromTheirAnchorFromTheFirstPointOn) {
    // The window's size is rounded to whole twips, halves to the even neighbour.
    drawing.setOuterSize(9000.5, 7201.5);  // W = 9000, H = 7202
    // Middle anchors use the figure centre, not half the window: 4100 and 3300 against a 9000 x
    // 7202 window.
    run.FigureCentreX = 4100;
    run.FigureCentreY = 3300;
    struct Case {
        const char* pen;
        int32_t anchorX, anchorY;
    };
    const Case cases[] = {
        {"Radiate from centre", 4100, 3300}, {"Radiate left/upper", 0, 0},
        {"Radiate middle/upper", 4100, 0},   {"Radiate right/upper", 9000, 0},
        {"Radiate left/middle", 0, 3300},    {"Radiate right/middle", 9000, 3300},
        {"Radiate left/down", 0, 7202},      {"Radiate middle/down", 4100, 7202},
        {"Radiate right/down", 9000, 7202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        startOver();
        usePen(c.pen);
        drawing.setDrawStyle(2);
        // Two points in a row each draw from the anchor, so a radiating pen never waits for a
        // previous point. The preset DrawStyle 2 is replaced by 0.
        for (int16_t x : {500, 700}) {
            drawing.clear();
            ASSERT_TRUE(plotter.VortaPSet(x, 600, kColour));
            ASSERT_EQ(drawing.ops().size(), 1u);
            expectLine(drawing.ops()[0], c.anchorX, c.anchorY, x, 600);
            EXPECT_EQ(drawing.ops()[0].box, LineBox::None);
            EXPECT_EQ(drawing.ops()[0].props.DrawStyle, 0);  // drawn as the solid "Line"
            expectPreviousPoint(x, 600);
        }
    }
}

TEST_F(PenPlotterTest, AnAnchorBeyondThe32BitRangeIsAnError) {
    // Only the right anchors read the width, and 1e12 twips is no 32-bit coordinate. The call
    // returns false, draws nothing and leaves the previous point at (5, 6).
    drawing.setOuterSize(1e12, 7200);
    run.LastPointX = 5;
    run.LastPointY = 6;
    usePen("Radiate right/middle");
    EXPECT_FALSE(plotter.VortaPSet(500, 600, kColour));
    EXPECT_TRUE(drawing.ops().empty());
    expectPreviousPoint(5, 6);

    // Anchors that do not use the window's width are unaffected.
    usePen("Radiate left/down");
    // The recording was not cleared after the failed call, so the single op expected here also
    // confirms that the refused call drew nothing.
    ASSERT_TRUE(plotter.VortaPSet(500, 600, kColour));
    ASSERT_EQ(drawing.ops().size(), 1u);
    expectLine(drawing.ops()[0], 0, 7200, 500, 600);
}

TEST_F(PenPlotterTest, FixedShapesAreCentredOnThePointFromTheFirstPointOn) {
    // Window 9000 x 7200 twips; strokes are sized by the height, circles by the width.
    struct Case {
        const char* pen;
        RecordedOp expected;
    };
    auto line = [](double x1, double y1, double x2, double y2) {
        RecordedOp op;
        op.kind = Kind::Line;
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
        return op;
    };
    // Every expected circle lies about (1000, 2000); its aspect is compared only when hasAspect is
    // true.
    auto circle = [](double radius, bool hasAspect = false, double aspect = 1.0) {
        RecordedOp op;
        op.kind = Kind::Circle;
        op.x1 = 1000, op.y1 = 2000, op.radius = radius;
        op.hasAspect = hasAspect, op.aspect = aspect;
        return op;
    };
    // With the figure's starting divisors, medium and small strokes reach 72 and 36 twips each way
    // (7200 / 100 and / 200). Circles get radii 180, 90 and 45 (9000 / 50, / 100, / 200).
    // Horizontal ellipse digits 1, 5 and 9 give aspects 0.9, 0.5 and 0.1, and the vertical ones
    // give their reciprocals. "\" runs from upper left to lower right, and "/" from upper right to
    // lower left.
    const Case cases[] = {
        // 7200 / 50 = 144: a vertical stroke 288 twips long.
        {"Line hor. large", line(1000, 1856, 1000, 2144)},
        {"Line hor. med.", line(1000, 1928, 1000, 2072)},
        {"Line hor. small", line(1000, 1964, 1000, 2036)},
        {"Line vert. med.", line(928, 2000, 1072, 2000)},
        {"Line \\ large", line(856, 1856, 1144, 2144)},
        {"Line / small", line(1036, 1964, 964, 2036)},
        {"Circle large", circle(180)},
        {"Circle small", circle(45)},
        {"Ellipse hor. large 1", circle(180, true, 0.9)},
        {"Ellipse hor. med. 5", circle(90, true, 0.5)},
        {"Ellipse hor. small 9", circle(45, true, 0.1)},
        {"Ellipse vert. med. 1", circle(90, true, 10.0 / 9.0)},
        {"Ellipse vert. small 5", circle(45, true, 2)},
        {"Ellipse vert. large 9", circle(180, true, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        startOver();
        usePen(c.pen);
        // A fixed shape draws on the first call, with no previous point, and the point still
        // becomes the previous point.
        ASSERT_TRUE(plotter.VortaPSet(1000, 2000, kColour));
        ASSERT_EQ(drawing.ops().size(), 1u);
        const RecordedOp& op = drawing.ops()[0];
        if (c.expected.kind == Kind::Line) {
            expectLine(op, c.expected.x1, c.expected.y1, c.expected.x2, c.expected.y2);
        } else {
            expectCircle(op, 1000, 2000, c.expected.radius, c.expected.hasAspect,
                         c.expected.aspect);
        }
        expectPreviousPoint(1000, 2000);
    }
}

TEST_F(PenPlotterTest, FixedShapesUseTheDivisorOfTheirSizeWord) {
    // The divisors a negative pen style value leaves behind.
    figure.ShapeDivisorLarge = 75;
    figure.ShapeDivisorMedium = 150;
    figure.ShapeDivisorSmall = 300;
    figure.PenStyleValue = -1;  // and the figure centre does not move a fixed shape
    run.FigureCentreX = 4000;
    run.FigureCentreY = 3000;

    usePen("Line hor. large");
    ASSERT_TRUE(plotter.VortaPSet(1000, 2000, kColour));
    usePen("Line vert. med.");
    ASSERT_TRUE(plotter.VortaPSet(1000, 2000, kColour));
    usePen("Circle small");
    ASSERT_TRUE(plotter.VortaPSet(1000, 2000, kColour));

    // Three calls give three operations: none of them waited for a previous point or moved to the
    // figure centre.
    ASSERT_EQ(drawing.ops().size(), 3u);
    expectLine(drawing.ops()[0], 1000, 1904, 1000, 2096);      // 7200 / 75 = 96
    expectLine(drawing.ops()[1], 952, 2000, 1048, 2000);       // 7200 / 150 = 48
    expectCircle(drawing.ops()[2], 1000, 2000, 30, false, 1);  // 9000 / 300
}

TEST_F(PenPlotterTest, AZeroDivisorIsADivisionErrorAndDrawsNothing) {
    figure.ShapeDivisorLarge = 0;
    run.LastPointX = 5;
    run.LastPointY = 6;
    // A large stroke and a large ellipse both divide by ShapeDivisorLarge, so both must return
    // false and keep (5, 6) as the previous point.
    for (const char* pen : {"Line / large", "Ellipse vert. large 3"}) {
        SCOPED_TRACE(pen);
        usePen(pen);
        EXPECT_FALSE(plotter.VortaPSet(1000, 2000, kColour));
        EXPECT_TRUE(drawing.ops().empty());
        expectPreviousPoint(5, 6);
    }
}

TEST_F(PenPlotterTest, CirclesAndEllipsesGoAboutThePreviousPointThroughTheNewOne) {
    struct Case {
        const char* pen;
        bool hasAspect;
        double aspect;
    };
    // Horizontal digits give aspects below 1 and vertical ones above 1, with digit 0 the most
    // extreme either way (0.01 and 100).
    const Case cases[] = {
        {"Circle", false, 1},           {"Ellipse hor. 1", true, 0.9},
        {"Ellipse hor. 5", true, 0.51}, {"Ellipse hor. 9", true, 0.1},
        {"Ellipse hor. 0", true, 0.01}, {"Ellipse vert. 1", true, 1 / 0.9},
        {"Ellipse vert. 5", true, 2},   {"Ellipse vert. 8", true, 5},
        {"Ellipse vert. 0", true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        startOver();
        usePen(c.pen);
        drawing.setDrawStyle(3);
        ASSERT_TRUE(plotter.VortaPSet(1000, 1000, kColour));
        EXPECT_TRUE(drawing.ops().empty());
        ASSERT_TRUE(plotter.VortaPSet(1300, 1400, kColour));
        ASSERT_EQ(drawing.ops().size(), 1u);
        // The circle is centred on the previous point (1000, 1000), with the radius reaching the
        // new point: sqrt(300² + 400²) = 500.
        expectCircle(drawing.ops()[0], 1000, 1000, 500, c.hasAspect, c.aspect);
        EXPECT_EQ(drawing.props().DrawStyle, 3);  // only lines and rectangles set it
        expectPreviousPoint(1300, 1400);
    }
}

TEST_F(PenPlotterTest, ANegativePenStyleValueConnectsEveryPointWithTheFigureCentre) {
    figure.PenStyleValue = -100;
    run.FigureCentreX = 4000;
    run.FigureCentreY = 3000;
    struct Case {
        const char* pen;
        Kind kind;
        LineBox box;
        bool hasAspect;
        double aspect;
    };
    const Case cases[] = {
        {"Line", Kind::Line, LineBox::None, false, 1},
        {"Rectangle -.", Kind::Line, LineBox::Box, false, 1},
        {"Rectangle Fill", Kind::Line, LineBox::BoxFill, false, 1},
        {"Circle", Kind::Circle, LineBox::None, false, 1},
        {"Ellipse vert. 5", Kind::Circle, LineBox::None, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        startOver();
        usePen(c.pen);
        // Both points, the first included, are drawn from the centre: (4300, 3400) and
        // (3700, 2600) both lie 500 twips from it.
        ASSERT_TRUE(plotter.VortaPSet(4300, 3400, kColour));
        ASSERT_TRUE(plotter.VortaPSet(3700, 2600, kColour));
        ASSERT_EQ(drawing.ops().size(), 2u);
        // Lines start at the centre and keep their box kind. Circles sit on the centre with radius
        // 500, in place of on the previous point.
        for (int i = 0; i < 2; ++i) {
            const RecordedOp& op = drawing.ops()[i];
            if (c.kind == Kind::Line) {
                expectLine(op, 4000, 3000, i == 0 ? 4300 : 3700, i == 0 ? 3400 : 2600);
                EXPECT_EQ(op.box, c.box);
            } else {
                expectCircle(op, 4000, 3000, 500, c.hasAspect, c.aspect);
            }
        }
        // The centre does not replace the previous point, which still follows the last point
        // given.
        expectPreviousPoint(3700, 2600);
    }
}

TEST_F(PenPlotterTest, APinnedStartPointNeedsBothCoordinatesAndYieldsToTheCentre) {
    usePen("Line");
    run.FigureCentreX = 4000;
    run.FigureCentreY = 3000;

    // A full pin makes a line draw from it on every call, the first included.
    run.RadiateFromX = 700;
    run.RadiateFromY = 800;
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    ASSERT_TRUE(plotter.VortaPSet(300, 400, kColour));
    ASSERT_EQ(drawing.ops().size(), 2u);
    expectLine(drawing.ops()[0], 700, 800, 100, 200);
    expectLine(drawing.ops()[1], 700, 800, 300, 400);

    // Half a pin is no pin: the first point only becomes the previous point.
    startOver();
    // RadiateFromX is still 700 after startOver; only the negative Y removes the pin.
    run.RadiateFromY = -1;
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    EXPECT_TRUE(drawing.ops().empty());

    // A negative pen style value takes the figure centre even over a full pin.
    startOver();
    run.RadiateFromY = 800;
    figure.PenStyleValue = -1;
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    ASSERT_EQ(drawing.ops().size(), 1u);
    expectLine(drawing.ops()[0], 4000, 3000, 100, 200);
}

TEST_F(PenPlotterTest, XYExchangeAppliesToTheMarkAndToThePreviousPoint) {
    // The incoming x and y are exchanged for the mark, the stored previous point and the preview
    // dot alike, so the later line joins two exchanged points.
    run.SwapXY = true;

    usePen("Dot");
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    ASSERT_EQ(drawing.ops().size(), 1u);
    EXPECT_DOUBLE_EQ(drawing.ops()[0].x1, 200);
    EXPECT_DOUBLE_EQ(drawing.ops()[0].y1, 100);
    expectPreviousPoint(200, 100);

    usePen("Line");
    ASSERT_TRUE(plotter.VortaPSet(300, 400, kColour));
    ASSERT_EQ(drawing.ops().size(), 2u);
    expectLine(drawing.ops()[1], 200, 100, 400, 300);
    expectPreviousPoint(400, 300);

    // With the preview active, the same point goes to the preview as one dot, still exchanged, and
    // becomes the previous point again.
    run.PreviewActive = true;
    ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
    ASSERT_EQ(preview.ops().size(), 1u);
    EXPECT_DOUBLE_EQ(preview.ops()[0].x1, 200);   // 200 + 250 - 250
    EXPECT_DOUBLE_EQ(preview.ops()[0].y1, 6850);  // 100 + 7000 - 250
    expectPreviousPoint(200, 100);
}

TEST_F(PenPlotterTest, EveryStyleDrawsOneDotInThePreview) {
    run.PreviewActive = true;
    run.DrawOffsetX = 300;
    run.DrawOffsetY = 400;
    // Everything that would otherwise make a style draw at once.
    figure.PenStyleValue = -1;
    run.RadiateFromX = 700;
    run.RadiateFromY = 800;
    run.FigureCentreX = 4000;
    run.FigureCentreY = 3000;
    preview.setDrawWidth(3);
    drawing.setDrawStyle(4);

    // Every listed code plus three codes no entry carries: in preview mode the style makes no
    // difference.
    std::vector<int> codes;
    for (const PenStyle& style : penStyles()) codes.push_back(style.code);
    for (int code : {-28, 5, 500}) codes.push_back(code);
    for (int code : codes) {
        SCOPED_TRACE(code);
        startOver();
        figure.Penstyle = static_cast<int16_t>(code);
        // Despite the pin, the centre and the negative value, the drawing gets nothing and the
        // preview gets one dot, and the point is still stored.
        ASSERT_TRUE(plotter.VortaPSet(1000, 2000, kColour));
        EXPECT_TRUE(drawing.ops().empty());
        ASSERT_EQ(preview.ops().size(), 1u);
        const RecordedOp& op = preview.ops()[0];
        EXPECT_EQ(op.kind, Kind::PSet);
        EXPECT_DOUBLE_EQ(op.x1, 950);   // 1000 + 250 - 300
        EXPECT_DOUBLE_EQ(op.y1, 8600);  // 2000 + 7000 - 400
        EXPECT_EQ(op.colour, kColour);
        EXPECT_EQ(op.props.DrawWidth, 3);  // the parameter window's own pen size
        expectPreviousPoint(1000, 2000);
    }
    // The drawing's DrawStyle stays at 4, so no line pen changed it while previewing.
    EXPECT_EQ(drawing.props().DrawStyle, 4);
}

TEST_F(PenPlotterTest, PreviewPositionOverflowIsAnError) {
    run.PreviewActive = true;
    struct Case {
        int16_t x, y;
        int32_t offsetX, offsetY;
        bool ok;
    };
    // The limits are x + 250 and y + 7000 within 16 bits, taken before the offset is subtracted;
    // subtracting the offset must then stay within 32 bits.
    const Case cases[] = {
        {32517, 0, 250, 250, true},   // 32517 + 250 = 32767 just fits 16 bits
        {32518, 0, 250, 250, false},  // 32768 does not
        {0, 25767, 250, 250, true},
        {0, 25768, 250, 250, false},
        {-32768, -32768, 250, 250, true},
        {0, 0, INT_MIN, 250, false},  // 250 - (-2^31) leaves 32 bits
        {-32768, 0, INT_MAX, 250, false},
        {0, 0, 250, INT_MIN + 7000, false},  // 7000 - (INT_MIN + 7000) = 2^31
        {0, 0, 250, INT_MIN + 7001, true},   // 2^31 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " offset " << c.offsetX << "," << c.offsetY);
        startOver();
        run.LastPointX = 5;
        run.LastPointY = 6;
        run.DrawOffsetX = c.offsetX;
        run.DrawOffsetY = c.offsetY;
        EXPECT_EQ(plotter.VortaPSet(c.x, c.y, kColour), c.ok);
        // A passing case draws one dot at the full sum. A refused one draws nothing and keeps (5,
        // 6) as the previous point.
        if (c.ok) {
            ASSERT_EQ(preview.ops().size(), 1u);
            EXPECT_DOUBLE_EQ(preview.ops()[0].x1, static_cast<double>(c.x) + 250 - c.offsetX);
            EXPECT_DOUBLE_EQ(preview.ops()[0].y1, static_cast<double>(c.y) + 7000 - c.offsetY);
            expectPreviousPoint(c.x, c.y);
        } else {
            EXPECT_TRUE(preview.ops().empty());
            expectPreviousPoint(5, 6);
        }
    }
}

TEST_F(PenPlotterTest, SquaredDistanceBeyond32BitsIsAnError) {
    usePen("Circle");
    struct Case {
        int32_t px, py;
        int16_t x, y;
        bool ok;
    };
    // The radius comes from dx² + dy²: the difference, each square and their sum must all stay
    // within the 32-bit signed range.
    const Case cases[] = {
        {0, 0, 32767, 32767, true},     // 2 * 32767² = 2147352578
        {-13573, 0, 32767, 0, true},    // 46340² = 2147395600
        {-13574, 0, 32767, 0, false},   // 46341² passes 2^31 - 1
        {-1, -1, 32767, 32767, false},  // 2^30 + 2^30: each square fits, the sum does not
        {INT_MIN, 0, 1, 0, false},      // the difference itself leaves 32 bits
        {INT_MAX, INT_MAX, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " to " << c.x << "," << c.y);
        startOver();
        run.LastPointX = c.px;
        run.LastPointY = c.py;
        EXPECT_EQ(plotter.VortaPSet(c.x, c.y, kColour), c.ok);
        if (c.ok) {
            ASSERT_EQ(drawing.ops().size(), 1u);
            const double dx = static_cast<double>(c.x) - c.px;
            const double dy = static_cast<double>(c.y) - c.py;
            // On success, the circle sits on the stored point, with the Euclidean distance to the
            // new point as its radius.
            expectCircle(drawing.ops()[0], c.px, c.py, std::sqrt(dx * dx + dy * dy), false, 1);
            expectPreviousPoint(c.x, c.y);
        } else {
            // On overflow the circle is dropped, and the stored point, however far away, stays.
            EXPECT_TRUE(drawing.ops().empty());
            expectPreviousPoint(c.px, c.py);
        }
    }

    // A line needs no squares and draws from the same far point.
    startOver();
    usePen("Line");
    run.LastPointX = INT_MIN;
    run.LastPointY = 0;
    ASSERT_TRUE(plotter.VortaPSet(1, 0, kColour));
    ASSERT_EQ(drawing.ops().size(), 1u);
    expectLine(drawing.ops()[0], INT_MIN, 0, 1, 0);
}

TEST_F(PenPlotterTest, ACodeThatNoEntryCarriesDrawsADot) {
    figure.PenStyleValue = -1;
    run.FigureCentreX = 4000;
    run.FigureCentreY = 3000;
    drawing.setDrawStyle(2);
    // Gaps in the code list, values outside it and both ends of the 16-bit range all fall back to
    // a dot.
    for (int code : {-28, 5, 6, 13, 15, 500, -102, SHRT_MIN, SHRT_MAX}) {
        SCOPED_TRACE(code);
        startOver();
        run.LastPointX = 10;
        run.LastPointY = 20;
        figure.Penstyle = static_cast<int16_t>(code);
        // The fallback dot draws on the first call and ignores the previous point (10, 20), the
        // figure centre and the negative pen style value.
        ASSERT_TRUE(plotter.VortaPSet(100, 200, kColour));
        ASSERT_EQ(drawing.ops().size(), 1u);
        EXPECT_EQ(drawing.ops()[0].kind, Kind::PSet);
        EXPECT_DOUBLE_EQ(drawing.ops()[0].x1, 100);
        EXPECT_DOUBLE_EQ(drawing.ops()[0].y1, 200);
        expectPreviousPoint(100, 200);
    }
    // Falling back to a dot leaves the surface's DrawStyle at the 2 set before the loop.
    EXPECT_EQ(drawing.props().DrawStyle, 2);
}

}  // namespace
}  // namespace curvana::render
