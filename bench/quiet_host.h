#pragma once
// A drawing host with no windows: no progress marks, no events, a 1366 x 768 screen.

#include "engine/draw_host.h"

class QuietHost : public curvana::engine::DrawHost {
public:
    void VisProgress(int32_t) override {}
    void yieldEvents() override {}
    void clearPreview() override {}
    void eraseProgressLine() override {}
    void autorunPause() override {}
    void setDrawingWindowVisible(bool) override {}
    int screenWidthPixels() const override { return 1366; }
    int screenHeightPixels() const override { return 768; }
};
