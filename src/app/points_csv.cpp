#include "app/points_csv.h"

#include <cerrno>
#include <cstring>

#include "files/shortest_number.h"

namespace curvana::app {

namespace {

constexpr size_t kBufferBytes = 1 << 20;

// Shortest round-trip text of a number, or a whole number; `out` has room enough.
char* put(char* out, float value) {
    return files::writeShortest(out, value);
}
char* put(char* out, double value) {
    return files::writeShortest(out, value);
}
char* put(char* out, int32_t value) {
    return files::writeInteger(out, value);
}

// The longest texts have 11 characters for an integer ("-2147483648"), 15 for a single
// ("-0.00012345678") and 24 for a double ("-2.2250738585072014e-308"). The last number of a
// row starts after two of each with their commas and needs the writers' full room.
constexpr size_t kLongestInteger = 11;
constexpr size_t kLongestSingle = 15;
constexpr size_t kLongestDouble = 24;
static_assert(2 * (kLongestInteger + 1) + 2 * (kLongestSingle + 1) + 2 * (kLongestDouble + 1) +
                  files::kMaxShortestChars <=
              kMaxPointRow);

}  // namespace

char* writePointRow(char* out, int32_t figure, const engine::PointRecord& p) {
    out = put(out, figure);
    *out++ = ',';
    out = put(out, p.counter);
    *out++ = ',';
    out = put(out, p.x);
    *out++ = ',';
    out = put(out, p.y);
    *out++ = ',';
    out = put(out, p.X);
    *out++ = ',';
    out = put(out, p.Y);
    *out++ = ',';
    out = put(out, p.colour);
    *out++ = ',';
    *out++ = p.plotted ? '1' : '0';
    *out++ = '\n';
    return out;
}

PointsCsv::PointsCsv() : m_buffer(kBufferBytes) {
    m_used = m_buffer.data();
    m_end = m_buffer.data() + m_buffer.size();
}

PointsCsv::~PointsCsv() {
    if (m_file) std::fclose(m_file);
}

bool PointsCsv::open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        m_error = std::strerror(errno);
        return false;
    }
    // The rows come in large blocks of their own.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_used = m_buffer.data();
    m_used = std::copy(kPointsHeader.begin(), kPointsHeader.end(), m_used);
    *m_used++ = '\n';
    return true;
}

void PointsCsv::flush() {
    const size_t size = static_cast<size_t>(m_used - m_buffer.data());
    if (size > 0 && m_file && m_error.empty() &&
        std::fwrite(m_buffer.data(), 1, size, m_file) != size) {
        m_error = std::strerror(errno);
    }
    m_used = m_buffer.data();
}

bool PointsCsv::close() {
    if (!m_file) return m_error.empty();
    flush();
    if (std::fclose(m_file) != 0 && m_error.empty()) m_error = std::strerror(errno);
    m_file = nullptr;
    return m_error.empty();
}

}  // namespace curvana::app
