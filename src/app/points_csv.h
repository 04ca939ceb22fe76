#pragma once
// The points CSV of the render mode, for plotters and other tools: a header line and one row
// for every point of every full drawing, in the order the drawing run visits them:
//
//   figure,counter,x,y,X,Y,colour,plotted
//   1,0,0,0,8055,6990,16777215,1
//
// figure counts the full drawings of the Draw command from 1; counter is the loop counter;
// x and y (curve units, singles) and X and Y (window twips before the conversion to integers,
// doubles) are written as the shortest text that reads back to the same value; colour is the
// point's colour as an integer (red + 256 green + 65536 blue); plotted is 1 when the point was
// handed to the plotter and 0 when it was not (outside the chosen quadrants, outside 16 bits).
//
// The drawing thread only copies each point into a block of rows; full blocks are formatted on
// worker threads and written in their order, so the file costs the drawing little time.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/point_observer.h"
#include "platform/large_memory.h"

namespace curvana::app {

inline constexpr std::string_view kPointsHeader = "figure,counter,x,y,X,Y,colour,plotted";
// The room one row needs: the longest row has 120 characters, line end included, and every
// number is written with scratch room behind its text.
inline constexpr size_t kMaxPointRow = 160;

// Writes one row with its line end ("\n") at `out`, which has room for kMaxPointRow
// characters, and returns the end of what was written.
char* writePointRow(char* out, int32_t figure, const engine::PointRecord& point);

class PointsCsv : public engine::PointObserver {
public:
    // Rows that arrive before open() or after close() are dropped.
    PointsCsv();
    ~PointsCsv() override;
    PointsCsv(const PointsCsv&) = delete;
    PointsCsv& operator=(const PointsCsv&) = delete;

    // Creates (or empties) the file and writes the header. False, with the reason in
    // error(), when it cannot be created.
    bool open(const std::string& path);
    // Writes every row and closes the file. False, with the reason in error(), when any
    // write failed.
    bool close();

    void onDrawingStart() override { ++m_figure; }
    void onPoint(const engine::PointRecord& point) override {
        if (!m_filling) return;
        m_filling->rows[m_filling->count++] = {m_figure, point};
        ++m_rows;
        if (m_filling->count == kBlockRows) submit();
    }

    int32_t figures() const { return m_figure; }
    int64_t rows() const { return m_rows; }
    const std::string& error() const { return m_error; }

private:
    struct Row {
        int32_t figure;
        engine::PointRecord point;
    };
    // A block fills one large page.
    static constexpr size_t kBlockRows = (size_t{2} << 20) / sizeof(Row);
    // Blocks in use at most: filling, queued, being formatted. Enough (16 MB) that the
    // drawing seldom waits for the workers; they catch up once it has ended.
    static constexpr size_t kBlocks = 8;
    struct Block {
        // Not cleared: memory is touched only as far as rows are stored.
        std::unique_ptr<Row[], platform::FreeMemory> rows =
            platform::makeLargeArray<Row>(kBlockRows);
        size_t count = 0;
        uint64_t sequence = 0;
    };

    void submit();
    void format();
    void fail(const std::string& reason);

    std::FILE* m_file = nullptr;
    int32_t m_figure = 0;
    int64_t m_rows = 0;
    std::string m_error;  // guarded by m_mutex while workers run

    std::unique_ptr<Block> m_filling;  // the drawing thread's block
    uint64_t m_submitted = 0;          // blocks handed to the workers

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Block>> m_queued;  // full blocks in their order
    std::vector<std::unique_ptr<Block>> m_spare;
    size_t m_blocksMade = 0;  // made as they are needed, up to kBlocks
    uint64_t m_written = 0;   // blocks written, the next one to write
    bool m_closing = false;
    std::vector<std::thread> m_workers;
};

}  // namespace curvana::app
