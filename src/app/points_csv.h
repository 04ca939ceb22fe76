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
// Rows are formatted into one large buffer that is written out whenever it fills up, so a
// row costs a few conversions and no stream call.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/point_observer.h"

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
    // Writes what is buffered and closes the file. False, with the reason in error(), when
    // any write failed.
    bool close();

    void onDrawingStart() override { ++m_figure; }
    void onPoint(const engine::PointRecord& point) override {
        if (m_end - m_used < static_cast<std::ptrdiff_t>(kMaxPointRow)) flush();
        m_used = writePointRow(m_used, m_figure, point);
        ++m_rows;
    }

    int32_t figures() const { return m_figure; }
    int64_t rows() const { return m_rows; }
    const std::string& error() const { return m_error; }

private:
    void flush();

    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    char* m_used = nullptr;  // the end of the buffered text
    char* m_end = nullptr;   // the end of the buffer
    int32_t m_figure = 0;
    int64_t m_rows = 0;
    std::string m_error;
};

}  // namespace curvana::app
