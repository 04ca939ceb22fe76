#pragma once
// What the windows provide to a drawing run. The parameter window implements it; tests use a
// scripted one.

#include <cstdint>

namespace curvana::engine {

class DrawHost {
public:
    virtual ~DrawHost() = default;

    // Sets the progress mark (0 to about 1208) of a full drawing; the run never calls it for
    // the preview.
    virtual void VisProgress(int32_t mark) = 0;
    // Lets pending window events run once. Handlers that run here may set StopRequest, change
    // the shared settings or ask for another drawing, which the running one refuses.
    virtual void yieldEvents() = 0;
    // Clears the parameter window (Cls) before a preview.
    virtual void clearPreview() = 0;
    // Erases the progress line of the parameter window.
    virtual void eraseProgressLine() = 0;
    // The pause after an autorun drawing: restarts Timer1 with AutorunDelay, lets events run
    // until DelayElapsed is set, then stops the timer and clears DelayElapsed. It must end
    // also for a delay of 0 or below.
    virtual void autorunPause() = 0;
    // Hides or shows the drawing window (the AutoRedraw setting 2 hides it while it is drawn).
    virtual void setDrawingWindowVisible(bool visible) = 0;
    // The screen size in pixels; the preview uses its aspect.
    virtual int screenWidthPixels() const = 0;
    virtual int screenHeightPixels() const = 0;
};

}  // namespace curvana::engine
