#pragma once
// Steps back and forward through the drawing window's picture: the history of the steps drawn
// (engine/drawing_record.h), how many of them are in effect, and packed snapshots of the
// canvas after steps, so that any point of the history is a snapshot restored and a few steps
// replayed (engine/replay.h) onto the window's own canvas.
//
// Bounds (HistoryLimits holds them; the defaults are the program's):
// - Steps: up to 500 can be taken back. Beyond that the oldest steps drop out of the history,
//   down to its oldest kept snapshot, which becomes its start; they stay in the composition.
// - Memory: the snapshots take at most 256 MiB in all (each part counted once, however many
//   snapshots share it), but for the snapshot the history starts from, the one of the step in
//   effect and those after the 4 newest steps, which are always kept. A snapshot is taken after
//   every step; when they pass the bound, snapshots are dropped one at a time, each time the one
//   whose loss adds the least drawing to replay between its neighbours (the oldest of equals).
//   Each step also keeps a thumbnail of at most 96 x 96 pixels (36 KiB, so 18 MiB at most).
//   The steps themselves keep what they recorded: a few KiB a step, a loaded picture its pixels.
// - Work: a step back or forward restores the nearest snapshot at or before its target and
//   replays the steps from there: nothing at all while every step keeps its snapshot (up to
//   the memory bound), and never more than the stretch between two kept snapshots, which the
//   dropping keeps short where drawing is heavy. Drawing is weighed by the canvas's work count
//   (pixels touched), at least one a step.
//
// The canvas is the drawing window's: each operation that moves leaves the window's pen
// properties and size as they were, and draws with a state of its own, so nothing the windows
// share changes. How a window uses it:
//
//   the record keeps finished steps            record.keepFinished(true)
//   a step drawn (after its pixels are there)  history.add(record.takeFinished())
//   Ctrl+Z / Ctrl+Shift+Z, Ctrl+Y              if (canBack()) back(); if (canForward()) forward()
//   the history window                         size(), position(), description(i),
//                                              thumbnail(i), goTo(n), remove(i), step(i)
//   save the composition                       composition()
//   the pixel scale changed (the picture       clear()
//   is cleared) or a new start

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawing_record.h"
#include "engine/packed_pixels.h"
#include "engine/replay.h"

namespace curvana::engine {

struct HistoryLimits {
    std::size_t snapshotBytes = std::size_t{256} << 20;
    std::size_t keepNewest = 4;  // snapshots after this many of the newest steps are never dropped
    std::size_t maxSteps = 500;
    int thumbnailSide = 96;
};

class StepHistory {
public:
    // Starts with no steps, from the canvas's picture as it is.
    explicit StepHistory(ReplayCanvas& canvas, HistoryLimits limits = {});

    // Forgets every step and starts again from the canvas's picture as it is; `start` is the
    // record of what that picture holds (a composition loaded, a set-up's Clean), which
    // composition() begins with.
    void clear(DrawingRecord start = {});

    // Steps just drawn on the canvas (call after their pixels are there): they follow the steps
    // in effect, and the steps ahead of those (taken back) are dropped.
    void add(Step step);
    void add(std::vector<Step> steps);

    std::size_t size() const { return m_entries.size(); }
    // How many steps are in effect: the picture is what they drew.
    std::size_t position() const { return m_position; }
    bool canBack() const { return m_position > 0; }
    bool canForward() const { return m_position < m_entries.size(); }
    void back();
    void forward();
    // Puts `position` steps in effect (at most size()).
    void goTo(std::size_t position);
    // Takes step `index` out of the history: the steps after it are replayed without it.
    void remove(std::size_t index);

    const Step& step(std::size_t index) const { return m_entries.at(index).step; }
    // A short description: "Figure, amplitude 1.5, frequency 7", "Figure, stopped", "Mark",
    // "Erase", "Background", "Background, stopped", "Clean", "Picture 120 x 90".
    std::string description(std::size_t index) const;
    // The picture after the step, reduced to at most thumbnailSide a side (0xRRGGBB pixels);
    // empty only when there was no memory to make it.
    const PicturePixels& thumbnail(std::size_t index) const {
        return m_entries.at(index).thumbnail;
    }

    // The steps in effect as the record of a composition: from the last Clean or loaded
    // picture on, as DrawingRecord keeps them.
    DrawingRecord composition() const;

    // The memory the snapshots take, each part once, and how many there are (the start's
    // included).
    std::size_t snapshotBytes() const;
    std::size_t snapshotCount() const;
    // The steps the last move replayed (0 when it only restored a snapshot).
    std::size_t lastReplayed() const { return m_lastReplayed; }

private:
    struct Entry {
        Step step;
        uint64_t work = 1;                            // the drawing the step did, at least 1
        std::shared_ptr<const CanvasSnapshot> after;  // the picture after it, or null
        PicturePixels thumbnail;
    };

    const CanvasSnapshot* snapshotAt(std::size_t position) const;
    void moveTo(std::size_t target);
    void keepSnapshot(std::size_t index);
    // Drops snapshots while they pass the memory bound, never that of position `keep`.
    void dropSnapshots(std::size_t keep);
    void dropOldestSteps();

    ReplayCanvas& m_canvas;
    HistoryLimits m_limits;
    std::shared_ptr<const CanvasSnapshot> m_start;
    std::vector<Entry> m_entries;
    std::size_t m_position = 0;
    DrawingRecord m_dropped;  // the composition of the steps dropped off the start
    uint64_t m_workMark = 0;  // the canvas's work count after the last step or move
    std::size_t m_lastReplayed = 0;
};

}  // namespace curvana::engine
