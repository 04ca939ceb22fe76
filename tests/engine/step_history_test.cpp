// The history's bookkeeping on a canvas without Qt: which snapshots it keeps within its memory
// bound, how much it replays, what the steps ahead and a removed step leave, and the record of
// the steps in effect. The pictures themselves are checked on the real surface in
// tests/app/step_history_test.cpp.

#include "engine/step_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace curvana::engine {
namespace {

// A picture of noise that the test draws by hand (a new seed is a new picture); Cls clears it.
class NoiseSurface final : public render::DrawingSurface {
public:
    static constexpr int kSide = 64;  // 16 KiB unpacked, about as much packed
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, 0);

    void draw(uint32_t seed) {
        for (uint32_t& p : pixels) {
            seed = seed * 1664525u + 1013904223u;
            p = seed >> 8;
        }
    }
    void PSet(double, double, Rgb) override {}
    void Line(double, double, double, double, Rgb, render::LineBox) override {}
    void Circle(double, double, double, Rgb, bool, double) override {}
    void Cls() override { std::fill(pixels.begin(), pixels.end(), 0u); }
};

class NoiseCanvas final : public ReplayCanvas {
public:
    NoiseSurface noise;
    uint64_t work = 0;

    render::DrawingSurface& surface() override { return noise; }
    void resize(int, int) override {}
    void setBackgroundPicture(const PicturePixels&) override {}
    WindowSize size() const override { return {}; }
    CanvasSnapshot takeSnapshot() override {
        CanvasSnapshot s;
        s.picture = std::make_shared<const PackedPixels>(PackedPixels::pack(
            noise.pixels.data(), NoiseSurface::kSide, NoiseSurface::kSide, NoiseSurface::kSide));
        return s;
    }
    void restoreSnapshot(const CanvasSnapshot& s) override {
        s.picture->unpack(noise.pixels.data(), NoiseSurface::kSide);
    }
    uint64_t workDone() const override { return work; }
};

// A step the canvas draws as noise of its own; replayed, it is a Clean, which the tests never
// replay where the pixels matter.
CleanStep step(int32_t tag) {
    CleanStep s;
    s.state.run.CurrentColour = tag;
    return s;
}

int32_t tagOf(const StepHistory& h, std::size_t i) {
    return std::get<CleanStep>(h.step(i)).state.run.CurrentColour;
}

struct Drawn {
    NoiseCanvas canvas;
    StepHistory history;
    explicit Drawn(HistoryLimits limits) : history(canvas, limits) {}
    void add(int32_t tag, uint64_t work) {
        canvas.noise.draw(static_cast<uint32_t>(tag));
        canvas.work += work;
        history.add(step(tag));
    }
};

TEST(StepHistory, KeepsTheSnapshotAfterHeavyDrawingWhenMemoryIsShort) {
    // Room for about five of the twelve snapshots; step 5 draws a million times as much.
    HistoryLimits limits;
    const std::size_t one = sizeof(CanvasSnapshot) +
                            PackedPixels::pack(NoiseCanvas().noise.pixels.data(), 1, 1, 1).bytes() +
                            NoiseSurface::kSide * NoiseSurface::kSide * 4 + 64;
    limits.snapshotBytes = 5 * one;
    limits.keepNewest = 2;
    Drawn d(limits);
    for (int32_t k = 0; k < 12; ++k) {
        d.add(k + 1, k == 5 ? 1000000 : 1);
        EXPECT_LE(d.history.snapshotBytes(), limits.snapshotBytes) << "after step " << k;
    }
    StepHistory& h = d.history;
    EXPECT_LT(h.snapshotCount(), 7u);

    // Going back to just after the heavy step replays nothing, and to just before it replays
    // light steps only: the heavy one is never drawn again.
    h.goTo(6);
    EXPECT_EQ(h.lastReplayed(), 0u);
    h.goTo(12);
    for (std::size_t p = 12; p-- > 0;) {
        h.back();
        EXPECT_LE(h.snapshotBytes(), limits.snapshotBytes);
        // From the start (0) at most the five light steps before the heavy one.
        EXPECT_LE(h.lastReplayed(), 5u) << "back to " << p;
    }
}

TEST(StepHistory, ANewStepDropsTheStepsAheadAndTheRecordHoldsTheStepsInEffect) {
    Drawn d({});
    for (int32_t k = 1; k <= 5; ++k) d.add(k, 10);
    StepHistory& h = d.history;
    EXPECT_EQ(h.composition().steps().size(), 1u);  // a Clean starts the record again
    h.goTo(2);
    EXPECT_TRUE(h.canBack());
    EXPECT_TRUE(h.canForward());
    d.add(9, 10);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(tagOf(h, 2), 9);
    EXPECT_FALSE(h.canForward());
    EXPECT_EQ(h.snapshotCount(), 4u);

    h.remove(0);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(tagOf(h, 0), 2);
    EXPECT_EQ(h.position(), 2u);
    h.remove(7);  // none such: nothing changes
    EXPECT_EQ(h.size(), 2u);

    h.goTo(100);
    EXPECT_EQ(h.position(), 2u);
    h.clear();
    EXPECT_EQ(h.size(), 0u);
    EXPECT_FALSE(h.canBack());
    EXPECT_EQ(h.snapshotCount(), 1u);
    EXPECT_TRUE(h.composition().empty());
}

}  // namespace
}  // namespace curvana::engine
