#pragma once
// A drawing surface that draws nothing and records every operation with its arguments and the
// properties in force when it was called, so tests can check what a routine asked for.

#include <vector>

#include "render/drawing_surface.h"

namespace curvana::render::test {

struct RecordedOp {
    enum class Kind { PSet, Line, Circle, Cls };
    Kind kind = Kind::PSet;
    // PSet and Circle: the point in x1, y1. Line: from (x1, y1) to (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
    Rgb colour = 0;
    LineBox box = LineBox::None;
    bool hasAspect = false;
    double aspect = 1.0;
    SurfaceProperties props;  // as they were when the operation ran
};

class RecordingSurface : public DrawingSurface {
public:
    RecordingSurface(double widthTwips, double heightTwips) {
        setOuterSize(widthTwips, heightTwips);
    }

    void PSet(double x, double y, Rgb colour) override {
        RecordedOp op = started(RecordedOp::Kind::PSet, colour);
        op.x1 = x;
        op.y1 = y;
        m_ops.push_back(op);
    }
    void Line(double x1, double y1, double x2, double y2, Rgb colour, LineBox box) override {
        RecordedOp op = started(RecordedOp::Kind::Line, colour);
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.box = box;
        m_ops.push_back(op);
    }
    void Circle(double x, double y, double radius, Rgb colour, bool hasAspect,
                double aspect) override {
        RecordedOp op = started(RecordedOp::Kind::Circle, colour);
        op.x1 = x;
        op.y1 = y;
        op.radius = radius;
        op.hasAspect = hasAspect;
        op.aspect = aspect;
        m_ops.push_back(op);
    }
    void Cls() override { m_ops.push_back(started(RecordedOp::Kind::Cls, props().BackColor)); }

    const std::vector<RecordedOp>& ops() const { return m_ops; }
    void clear() { m_ops.clear(); }

private:
    RecordedOp started(RecordedOp::Kind kind, Rgb colour) const {
        RecordedOp op;
        op.kind = kind;
        op.colour = colour;
        op.props = props();
        return op;
    }

    std::vector<RecordedOp> m_ops;
};

}  // namespace curvana::render::test
