#include "app/points_csv.h"

#include <cerrno>
#include <cstring>

#include "files/shortest_number.h"

namespace curvana::app {

namespace {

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

// Writes rows one after another. The figure number and the colour change seldom from one
// point to the next, so their text is kept and copied while they stay the same.
class RowFormatter {
public:
    char* write(char* out, int32_t figure, const engine::PointRecord& p) {
        out = m_figure.put(out, figure);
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
        out = m_colour.put(out, p.colour);
        *out++ = ',';
        *out++ = p.plotted ? '1' : '0';
        *out++ = '\n';
        return out;
    }

private:
    struct Remembered {
        int32_t value = 0;
        bool known = false;
        std::size_t size = 0;
        char text[files::kMaxShortestChars] = {};

        // A whole number has at most 11 characters, so 16 are copied in one move; the room
        // behind a row's text takes that, as it takes the writers' own.
        char* put(char* out, int32_t v) {
            if (!known || v != value) {
                size = static_cast<std::size_t>(files::writeInteger(text, v) - text);
                value = v;
                known = true;
            }
            std::memcpy(out, text, 16);
            return out + size;
        }
    };
    Remembered m_figure, m_colour;
};

}  // namespace

char* writePointRow(char* out, int32_t figure, const engine::PointRecord& p) {
    return RowFormatter().write(out, figure, p);
}

PointsCsv::PointsCsv() = default;

PointsCsv::~PointsCsv() {
    close();
}

bool PointsCsv::open(const std::string& path) {
    close();
    m_error.clear();
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        m_error = std::strerror(errno);
        return false;
    }
    // The rows come in large blocks of their own.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    const std::string header = std::string(kPointsHeader) + '\n';
    if (std::fwrite(header.data(), 1, header.size(), m_file) != header.size()) {
        m_error = std::strerror(errno);
    }
    m_closing = false;
    m_submitted = m_written = 0;
    m_spare.clear();
    m_filling = std::make_unique<Block>();
    m_blocksMade = 1;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = cores > 1 ? 2 : 1;
    for (unsigned k = 0; k < workers; ++k) m_workers.emplace_back([this] { format(); });
    return true;
}

// Hands the filled block to the workers and takes a spare one, waiting for one when the
// workers are behind.
void PointsCsv::submit() {
    std::unique_lock lock(m_mutex);
    m_filling->sequence = m_submitted++;
    m_queued.push_back(std::move(m_filling));
    m_changed.notify_all();
    if (m_spare.empty() && m_blocksMade < kBlocks) {
        ++m_blocksMade;
        lock.unlock();
        m_filling = std::make_unique<Block>();
        return;
    }
    m_changed.wait(lock, [this] { return !m_spare.empty(); });
    m_filling = std::move(m_spare.back());
    m_spare.pop_back();
    m_filling->count = 0;
}

void PointsCsv::fail(const std::string& reason) {
    if (m_error.empty()) m_error = reason;
}

// A worker: formats the next queued block and writes it when its turn comes.
void PointsCsv::format() {
    // Not cleared, like the blocks: a small drawing touches little of it.
    const auto text = platform::makeLargeArray<char>(kBlockRows * kMaxPointRow);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queued.empty() || m_closing; });
        if (m_queued.empty()) return;
        std::unique_ptr<Block> block = std::move(m_queued.front());
        m_queued.pop_front();
        lock.unlock();

        char* out = text.get();
        RowFormatter rows;
        for (size_t k = 0; k < block->count; ++k) {
            out = rows.write(out, block->rows[k].figure, block->rows[k].point);
        }
        const size_t size = static_cast<size_t>(out - text.get());

        lock.lock();
        m_changed.wait(lock, [&] { return m_written == block->sequence; });
        const bool write = m_error.empty();
        lock.unlock();
        // Only the block whose turn it is writes, so the file needs no lock.
        const bool wrote = !write || std::fwrite(text.get(), 1, size, m_file) == size;
        const int error = errno;
        lock.lock();
        if (!wrote) fail(std::strerror(error));
        ++m_written;
        m_spare.push_back(std::move(block));
        m_changed.notify_all();
    }
}

bool PointsCsv::close() {
    if (!m_file) return m_error.empty();
    if (m_filling && m_filling->count > 0) submit();
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
    m_filling.reset();
    m_queued.clear();
    m_spare.clear();
    if (std::fclose(m_file) != 0 && m_error.empty()) m_error = std::strerror(errno);
    m_file = nullptr;
    return m_error.empty();
}

}  // namespace curvana::app
