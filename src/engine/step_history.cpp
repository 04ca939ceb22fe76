/*
 * Holds the steps drawn on a canvas as entries, each with its work count, an optional snapshot of
 * the picture after it and a thumbnail, after a start snapshot and the record of steps dropped off
 * the front. add() cuts off the steps taken back, appends the new ones and snapshots the last,
 * then trims by step count and by snapshot memory. Every move restores the nearest snapshot at or
 * before its target and replays forward with a fresh Replayer, keeping snapshots on the way. The
 * drawing the canvas counts since the last add or move is charged to the steps added next.
 */
#include "engine/step_history.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "base/runtime_error.h"

namespace curvana::engine {

namespace {

// The step added to a composition by the record's own rules: a Clean or a loaded picture
// starts it again.
void compose(DrawingRecord& record, const Step& step) {
    if (const auto* clean = std::get_if<CleanStep>(&step)) {
        record.addClean(clean->state);
    } else if (const auto* picture = std::get_if<PictureStep>(&step)) {
        record.addPicture(picture->state, picture->picture);
    } else {
        record.append(step);
    }
}

// The window's pen properties and size, put back after a move has replayed steps.
class WindowKept {
public:
    explicit WindowKept(ReplayCanvas& canvas)
        : m_canvas(canvas), m_props(canvas.surface().props()), m_size(canvas.size()) {}

    // Only a changed size is set back, pixels and twips both; the pen properties are set back
    // every time.
    void putBack() {
        render::DrawingSurface& surface = m_canvas.surface();
        if (!(m_canvas.size() == m_size)) {
            m_canvas.resize(m_size.pixelWidth, m_size.pixelHeight);
            surface.setOuterSize(m_size.widthTwips, m_size.heightTwips);
        }
        surface.setProps(m_props);
    }

private:
    ReplayCanvas& m_canvas;
    render::SurfaceProperties m_props;
    WindowSize m_size;
};

// "1.5", or "1.5/2" when the Y field holds another number; an empty Y field is left out.
std::string pair(const FieldTexts& texts, Field x, Field y) {
    const std::string& a = texts[x];
    const std::string& b = texts[y];
    // Example: "1.5" and "2" give "1.5/2"; "1.5" with "1.5" or with "" gives "1.5".
    return a == b || b.empty() ? a : a + "/" + b;
}

std::string figureDescription(const FigureStep& figure) {
    std::string text = "Figure";
    const bool stopped = std::any_of(figure.yields.begin(), figure.yields.end(),
                                     [](const FigureYield& y) { return y.stop; });
    if (stopped) text += ", stopped";
    const FieldTexts& t = figure.state.texts;
    const std::string amplitude = pair(t, Field::AmplitudeX, Field::AmplitudeY);
    const std::string frequency = pair(t, Field::FrequencyX, Field::FrequencyY);
    if (!amplitude.empty()) text += ", amplitude " + amplitude;
    if (!frequency.empty()) text += ", frequency " + frequency;
    return text;
}

}  // namespace

StepHistory::StepHistory(ReplayCanvas& canvas, HistoryLimits limits)
    : m_canvas(canvas), m_limits(limits) {
    clear();
}

void StepHistory::clear(DrawingRecord start) {
    m_entries.clear();
    m_position = 0;
    m_dropped = std::move(start);
    // The copy kept here only gathers dropped steps for composition(), so it keeps no finished
    // steps of its own.
    m_dropped.keepFinished(false);
    m_start = std::make_shared<const CanvasSnapshot>(m_canvas.takeSnapshot());
    m_workMark = m_canvas.workDone();
    m_lastReplayed = 0;
}

// Position p is the picture after p steps: the start at 0, otherwise entry p - 1's snapshot, which
// may be null.
const CanvasSnapshot* StepHistory::snapshotAt(std::size_t position) const {
    return position == 0 ? m_start.get() : m_entries[position - 1].after.get();
}

void StepHistory::add(Step step) {
    std::vector<Step> steps;
    steps.push_back(std::move(step));
    add(std::move(steps));
}

void StepHistory::add(std::vector<Step> steps) {
    if (steps.empty()) return;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(m_position), m_entries.end());
    // The drawing since the last step is shared by the steps that did it.
    const uint64_t work = (m_canvas.workDone() - m_workMark) / steps.size();
    for (Step& step : steps) {
        Entry& e = m_entries.emplace_back();
        e.step = std::move(step);
        // Example: 900 pixels touched by 3 steps gives each 300; 2 pixels by 3 steps rounds to 0
        // and is raised to 1, so every step weighs something in dropSnapshots.
        e.work = std::max<uint64_t>(work, 1);
    }
    m_position = m_entries.size();
    m_lastReplayed = 0;
    // Only the last step of the group is snapshotted; the ones before it have none and are
    // replayed when reached.
    keepSnapshot(m_position - 1);
    // Steps finished together show the same picture.
    for (std::size_t k = m_position - steps.size(); k + 1 < m_position; ++k) {
        m_entries[k].thumbnail = m_entries[m_position - 1].thumbnail;
    }
    m_workMark = m_canvas.workDone();
    dropOldestSteps();
    // The trim runs after the steps are added, with the snapshot just taken at the position
    // protected.
    dropSnapshots(m_position);
}

void StepHistory::back() {
    if (canBack()) moveTo(m_position - 1);
}

void StepHistory::forward() {
    if (canForward()) moveTo(m_position + 1);
}

void StepHistory::goTo(std::size_t position) {
    position = std::min(position, m_entries.size());
    if (position != m_position) moveTo(position);
}

void StepHistory::remove(std::size_t index) {
    if (index >= m_entries.size()) return;
    // Example with 7 steps at position 5: removing index 1 leaves 4 in effect, and removing index
    // 6 leaves 5.
    const std::size_t position = index < m_position ? m_position - 1 : m_position;
    // Everything after the step is drawn again on what lay before it.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t k = index; k < m_entries.size(); ++k) {
        // Every snapshot and thumbnail after the removed step showed it, so all of them are
        // cleared.
        m_entries[k].after.reset();
        m_entries[k].thumbnail = PicturePixels{};
    }
    // The canvas's picture is that of the old position, which now has no snapshot: the
    // replay starts from the one before the removed step.
    m_position = std::min(m_position, index);
    std::size_t replayed = 0;
    // With steps after the removed one, the first move replays to the end and snapshots each of
    // them again, since their thumbnails are empty; the second settles at the position in effect,
    // and lastReplayed adds both.
    if (index < m_entries.size()) {
        moveTo(m_entries.size());
        replayed = m_lastReplayed;
    }
    moveTo(position);
    m_lastReplayed += replayed;
}

// A target behind the position is reached the same way, by restoring and replaying forward, never
// by undoing steps.
void StepHistory::moveTo(std::size_t target) {
    m_lastReplayed = 0;
    std::size_t from = target;
    while (from > 0 && snapshotAt(from) == nullptr) --from;
    WindowKept window(m_canvas);
    try {
        m_canvas.restoreSnapshot(*snapshotAt(from));
        m_position = from;
        Replayer replayer(m_canvas);
        for (std::size_t p = from; p < target; ++p) {
            try {
                replayer.replayStep(m_entries[p].step);
            } catch (const RuntimeError&) {
                // The window reported it when the step was drawn; what was drawn stays.
            }
            ++m_lastReplayed;
            m_position = p + 1;
            const Entry& e = m_entries[p];
            // A snapshot is kept at the target, so coming back there needs no replay, and at each
            // step with an empty thumbnail, as after a removal; dropSnapshots then spares the new
            // one.
            if (!e.after && (p + 1 == target || e.thumbnail.pixels.empty())) {
                keepSnapshot(p);
                dropSnapshots(p + 1);
            }
        }
        window.putBack();
    } catch (...) {
        // The picture goes back to the snapshot the move started from.
        try {
            m_canvas.restoreSnapshot(*snapshotAt(from));
            m_position = from;
            window.putBack();
        } catch (...) {
        }
        // The mark is reset on both exits so the replay's drawing is not charged to the next step
        // added.
        m_workMark = m_canvas.workDone();
        throw;
    }
    m_workMark = m_canvas.workDone();
    dropSnapshots(m_position);
}

// When the snapshot or thumbnail cannot be allocated, the entry keeps what it had and nothing is
// thrown.
void StepHistory::keepSnapshot(std::size_t index) {
    Entry& e = m_entries[index];
    try {
        auto snapshot = std::make_shared<const CanvasSnapshot>(m_canvas.takeSnapshot());
        if (snapshot->picture) e.thumbnail = snapshot->picture->reduced(m_limits.thumbnailSide);
        e.after = std::move(snapshot);
    } catch (const std::bad_alloc&) {
        // Without it the steps before are replayed.
    }
}

std::size_t StepHistory::snapshotBytes() const {
    // Parts are counted by address, so a loaded picture shared by many snapshots adds its bytes
    // once, while each snapshot adds its own struct size.
    std::unordered_set<const PackedPixels*> seen;
    std::size_t total = 0;
    const auto part = [&](const std::shared_ptr<const PackedPixels>& p) {
        if (p && seen.insert(p.get()).second) total += p->bytes();
    };
    const auto count = [&](const std::shared_ptr<const CanvasSnapshot>& s) {
        if (!s) return;
        total += sizeof(CanvasSnapshot);
        part(s->picture);
        part(s->kept);
        part(s->background);
        part(s->backgroundSource);
    };
    count(m_start);
    for (const Entry& e : m_entries) count(e.after);
    return total;
}

std::size_t StepHistory::snapshotCount() const {
    return 1 + static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                      [](const Entry& e) { return e.after; }));
}

void StepHistory::dropSnapshots(std::size_t keep) {
    const std::size_t n = m_entries.size();
    // The drawing done by the steps before each position.
    std::vector<uint64_t> before(n + 1, 0);
    // before[p] is the work of the first p steps, so a stretch's replay cost is a difference of
    // two of them.
    for (std::size_t k = 0; k < n; ++k) before[k + 1] = before[k] + m_entries[k].work;
    // Positions above newest are never dropped: with 10 steps and keepNewest 4, only positions 1
    // to 6 are candidates, and position 0 is never one.
    const std::size_t newest = n > m_limits.keepNewest ? n - m_limits.keepNewest : 0;
    while (snapshotBytes() > m_limits.snapshotBytes) {
        std::vector<std::size_t> kept{0};
        for (std::size_t k = 0; k < n; ++k) {
            if (m_entries[k].after) kept.push_back(k + 1);
        }
        std::size_t drop = 0;
        uint64_t least = std::numeric_limits<uint64_t>::max();
        for (std::size_t j = 1; j < kept.size(); ++j) {
            const std::size_t position = kept[j];
            if (position == keep || position > newest) continue;
            // Without it the positions up to the next snapshot are replayed from the one before.
            const std::size_t reach = j + 1 < kept.size() ? kept[j + 1] - 1 : n;
            // Example: with snapshots at 0, 2 and 5 and step work 4, 1, 1, 3, dropping 2 makes
            // positions up to 4 replay from 0, costing before[4] - before[0] = 9; the strict
            // comparison picks the oldest of equal costs.
            const uint64_t replay = before[reach] - before[kept[j - 1]];
            if (replay < least) {
                least = replay;
                drop = position;
            }
        }
        if (drop == 0) return;
        m_entries[drop - 1].after.reset();
    }
}

void StepHistory::dropOldestSteps() {
    while (m_entries.size() > m_limits.maxSteps) {
        // The new start is the first kept snapshot from the step that must go on.
        std::size_t last = m_entries.size() - m_limits.maxSteps - 1;
        while (last < m_position && !m_entries[last].after) ++last;
        if (last >= m_position) return;
        // The dropped steps go into m_dropped, so composition() still begins with them.
        for (std::size_t k = 0; k <= last; ++k) compose(m_dropped, m_entries[k].step);
        m_start = m_entries[last].after;
        m_entries.erase(m_entries.begin(),
                        m_entries.begin() + static_cast<std::ptrdiff_t>(last + 1));
        m_position -= last + 1;
    }
}

DrawingRecord StepHistory::composition() const {
    DrawingRecord record = m_dropped;
    for (std::size_t k = 0; k < m_position; ++k) compose(record, m_entries[k].step);
    return record;
}

std::string StepHistory::description(std::size_t index) const {
    return std::visit(
        [](const auto& s) -> std::string {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, FigureStep>) {
                return figureDescription(s);
            } else if constexpr (std::is_same_v<T, MarkStep>) {
                return (s.keys & kAltKey) != 0 ? "Erase" : "Mark";
            } else if constexpr (std::is_same_v<T, BackgroundStep>) {
                return s.stoppedAfter ? "Background, stopped" : "Background";
            } else if constexpr (std::is_same_v<T, CleanStep>) {
                return "Clean";
            } else {
                return "Picture " + std::to_string(s.picture.width) + " x " +
                       std::to_string(s.picture.height);
            }
        },
        m_entries.at(index).step);
}

}  // namespace curvana::engine
