/*
 * Tests runBatch, which renders a list of figures into one folder through a RenderOne callback,
 * and the helpers batchPictureName and usableCores. SetUp gives each test a fresh temporary
 * directory, and run builds a BatchRequest for 300x200 pictures in out/pictures under it,
 * returning the status and the standard error text. Most callbacks write their request into the
 * picture file, so a test can read back what each render was asked. The expected results show each
 * render seeing the process state as it was before the batch began, with a crash in one render
 * leaving the rest written.
 */
#include "app/render_batch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace curvana::app {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as text; a missing file gives an empty string because the unopened stream
// yields no characters.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// State a render changes in its process: every render must see it as the batch started.
int g_rendersInThisProcess = 0;

class RenderBatch : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place and needs a writable buffer, so pattern
        // names the created directory afterwards; the ASSERT stops the test if none could be made.
        std::string pattern = (fs::temp_directory_path() / "curvana-batch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // Removes the whole tree, including out/pictures and the marker files that JobsRunAtOnce
    // leaves there.
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path path(const std::string& name) const { return m_dir / name; }

    struct Result {
        int status;
        std::string err;
    };
    // jobs is the number of renders at once; terminal tells runBatch that its error stream is a
    // terminal, which switches on the progress line.
    Result run(const std::vector<std::string>& figures, int jobs, const RenderOne& renderOne,
               bool terminal = false) {
        BatchRequest batch;
        batch.figures = figures;
        batch.folder = path("out/pictures").string();
        batch.jobs = jobs;
        batch.each.width = 300;
        batch.each.height = 200;
        // sizeGiven is set here, yet each picture in the first test records 0 for it.
        batch.each.sizeGiven = true;
        std::ostringstream out, err;
        const int status = runBatch(batch, RenderOutput{out, err, terminal}, renderOne);
        // Every message of a batch, progress included, goes to standard error, so standard output
        // must stay empty.
        EXPECT_TRUE(out.str().empty()) << out.str();
        return {status, err.str()};
    }
    std::string folder() const { return path("out/pictures").string(); }

    fs::path m_dir;
};

// A render that writes what it was asked into its picture.
int writeRequest(const RenderRequest& request, const RenderOutput&) {
    // Counting before writing means a render that finds the counter at zero writes 1; any higher
    // number would show renders sharing one process's state.
    ++g_rendersInThisProcess;
    // The picture holds "figure WxH sizeGiven count", for example "a/rose.PAR 300x200 0 1"; the
    // bool streams as 0 or 1.
    std::ofstream(request.output) << request.figure << ' ' << request.width << 'x' << request.height
                                  << ' ' << request.sizeGiven << ' ' << g_rendersInThisProcess;
    return 0;
}

TEST_F(RenderBatch, EveryFigureGetsItsPictureInTheFolderMadeForThem) {
    // Pictures take the figure's base name with png, whatever folder the figure came from:
    // "a/rose.PAR" becomes rose.png and "c.curvana" becomes c.png.
    const Result r = run({"a/rose.PAR", "b/whirl.par", "c.curvana"}, 2, writeRequest);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "curvana: 3 of 3 pictures written to " + folder() + "\n");
    // Each render had the batch's size (a composition keeps its own, so --size is not passed
    // on as given) and found the process as it was before any render.
    EXPECT_EQ(readFile(path("out/pictures/rose.png")), "a/rose.PAR 300x200 0 1");
    EXPECT_EQ(readFile(path("out/pictures/whirl.png")), "b/whirl.par 300x200 0 1");
    EXPECT_EQ(readFile(path("out/pictures/c.png")), "c.curvana 300x200 0 1");
    // The counter of the test process is untouched, so no render ran in it.
    EXPECT_EQ(g_rendersInThisProcess, 0);
}

TEST_F(RenderBatch, FailuresAndCrashesAreNamedAndTheOthersAreStillWritten) {
    // One figure per way to fail: a message and status 1, a real crash, a bare status 3, an
    // exception, and a note written past the output stream.
    const RenderOne renderOne = [](const RenderRequest& request, const RenderOutput& io) {
        const std::string& figure = request.figure;
        if (figure == "broken.par") {
            io.err << "curvana: broken.par: An error has occurred\nOverflow\n";
            return 1;
        }
        if (figure == "crash.par") {
            // The signal's own action, not a sanitizer's report, and no core file.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(SIGSEGV, SIG_DFL);
            ::raise(SIGSEGV);
        }
        // No message of its own: the batch names the figure and the exit status for it.
        if (figure == "quiet.par") return 3;
        // The exception's what() text follows the figure's name in the batch's message.
        if (figure == "throws.par") throw std::runtime_error("out of luck");
        if (figure == "stray.par") {
            // A library's note straight to standard error reaches the batch's messages.
            const char note[] = "a note of a library\n";
            // This goes to file descriptor 2 directly, not through io.err, yet the expected text
            // shows it among the batch's messages, after the exception's line.
            EXPECT_EQ(::write(STDERR_FILENO, note, sizeof note - 1), ssize_t(sizeof note - 1));
        }
        return writeRequest(request, io);
    };
    // One worker at a time: the messages come in the figures' order, and after the crash a
    // new worker takes the figures that are left.
    const Result r = run({"first.par", "broken.par", "crash.par", "quiet.par", "throws.par",
                          "stray.par", "last.par"},
                         1, renderOne);
    // Any failure makes the status 1; stray.par still counts as written, so 3 of 7 succeed and 4
    // fail.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "curvana: broken.par: An error has occurred\nOverflow\n"
              "curvana: crash.par: crashed: signal 11 (Segmentation fault)\n"
              "curvana: quiet.par: failed with exit status 3\n"
              "curvana: throws.par: out of luck\n"
              "a note of a library\n"
              "curvana: 3 of 7 pictures written to " +
                  folder() + "; 4 failed\n");
    // first, stray and last were written even though they came after failures in the list.
    for (const char* written : {"first.png", "stray.png", "last.png"}) {
        EXPECT_TRUE(fs::exists(path("out/pictures") / written)) << written;
    }
    // A failed figure leaves no picture behind, not even a partial one.
    for (const char* failed : {"broken.png", "crash.png", "quiet.png", "throws.png"}) {
        EXPECT_FALSE(fs::exists(path("out/pictures") / failed)) << failed;
    }
}

// Each figure waits for the other to start: both are written only when they run at once.
TEST_F(RenderBatch, JobsRunAtOnce) {
    // Copied so the lambda holds its own path.
    const fs::path dir = m_dir;
    const RenderOne renderOne = [dir](const RenderRequest& request, const RenderOutput& io) {
        const bool first = request.figure == "one.par";
        // Each render leaves a marker, then polls every 5 ms, for up to 10 seconds, for the
        // other's marker; with a single worker the first render would time out and fail with "ran
        // alone".
        std::ofstream(dir / (first ? "one-started" : "two-started")) << "";
        const fs::path other = dir / (first ? "two-started" : "one-started");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(other)) {
            if (std::chrono::steady_clock::now() > end) {
                io.err << "curvana: " << request.figure << ": ran alone\n";
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return writeRequest(request, io);
    };
    const Result r = run({"one.par", "two.par"}, 2, renderOne);
    // The error text is shown so a "ran alone" message explains a failure.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("out/pictures/one.png")));
    EXPECT_TRUE(fs::exists(path("out/pictures/two.png")));
}

TEST_F(RenderBatch, ATerminalSeesHowFarTheBatchIs) {
    const RenderOne renderOne = [](const RenderRequest& request, const RenderOutput& io) {
        // At 450 ms a figure and one job, four figures take about 1.8 seconds, so a progress line
        // due from one second on falls after one to three pictures.
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        return writeRequest(request, io);
    };
    const Result r = run({"a.par", "b.par", "c.par", "d.par"}, 1, renderOne, /*terminal=*/true);
    EXPECT_EQ(r.status, 0);
    // From a second on, after one to three pictures; erased before the summary.
    bool shown = false;
    for (int written = 1; written <= 3; ++written) {
        // A progress line starts with a carriage return and ends with ESC[K, which clears the rest
        // of the terminal line.
        shown |= r.err.find("\rcurvana: " + std::to_string(written) +
                            " of 4 pictures written\033[K") != std::string::npos;
    }
    EXPECT_TRUE(shown) << r.err;
    // The summary starts with the same return and clear, erasing the last progress line, and must
    // be the final text.
    const std::string summary = "\r\033[Kcurvana: 4 of 4 pictures written to " + folder() + "\n";
    // Guards the substr below against a shorter error text.
    ASSERT_GE(r.err.size(), summary.size());
    EXPECT_EQ(r.err.substr(r.err.size() - summary.size()), summary) << r.err;
}

TEST_F(RenderBatch, AFolderThatCannotBeMadeEndsTheBatchBeforeItStarts) {
    // A plain file at out/pictures makes creating the folder fail.
    fs::create_directories(path("out"));
    std::ofstream(path("out/pictures")) << "a file in the way";
    const Result r = run({"a.par"}, 1, writeRequest);
    EXPECT_EQ(r.status, 1);
    // rfind from 0 checks only the start of the message; the system's reason follows the colon.
    EXPECT_EQ(r.err.rfind("curvana: cannot create the folder " + folder() + ": ", 0), 0u) << r.err;
    // The batch ends before any render, so no summary is printed.
    EXPECT_EQ(r.err.find("pictures written"), std::string::npos) << r.err;
    // The file in the way is left as it was.
    EXPECT_EQ(readFile(path("out/pictures")), "a file in the way");
}

// The picture name is the last path part with its final extension replaced, so "a.b.par" gives
// "a.b.svg" and ".hidden" keeps its whole name; a path with no name part gives an empty string.
TEST(BatchPictureName, IsTheFiguresNameWithTheFormatsExtension) {
    struct Case {
        const char* figure;
        const char* format;
        const char* picture;
    };
    const Case cases[] = {
        {"a/rose.PAR", "png", "rose.png"},
        {"/x/y/a.b.par", "svg", "a.b.svg"},
        {"plain", "bmp", "plain.bmp"},
        {".hidden", "png", ".hidden.png"},
        {"figs/", "png", ""},
        {"..", "png", ""},
        {"/", "png", ""},
        {"", "png", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batchPictureName(c.figure, c.format), c.picture) << c.figure;
    }
}

TEST(UsableCores, AreAtLeastOneAndNoMoreThanTheMachineHas) {
    const int cores = usableCores();
    EXPECT_GE(cores, 1);
    // hardware_concurrency returns 0 when the count is unknown; then only the lower bound is
    // checked.
    if (const unsigned machine = std::thread::hardware_concurrency(); machine > 0) {
        EXPECT_LE(cores, static_cast<int>(machine));
    }
}

}  // namespace
}  // namespace curvana::app
