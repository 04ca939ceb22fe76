#include "app/render_batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <thread>
#include <vector>

#include "app/terminal_line.h"

namespace curvana::app {

namespace {

// What a worker says is kept up to this size: a figure that reports without end cannot fill
// the parent's memory.
constexpr size_t kMaxWorkerText = size_t{1} << 20;

// A stream buffer over a file descriptor: a worker's messages to its parent.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    ~DescriptorBuffer() override { sync(); }

protected:
    int overflow(int c) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        const char* p = pbase();
        bool failed = false;
        while (p < pptr()) {
            const ssize_t n = ::write(m_fd, p, static_cast<size_t>(pptr() - p));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = true;
                break;
            }
            p += n;
        }
        setp(m_buffer, m_buffer + sizeof m_buffer);
        return failed ? -1 : 0;
    }

private:
    int m_fd;
    char m_buffer[4096];
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;  // the read end of the pipe that carries the worker's messages
    size_t figure = 0;
    std::string text;
    bool cut = false;  // the text went beyond kMaxWorkerText
};

std::string errorText(int error) {
    return std::strerror(error);
}

// The request of one figure of the batch.
RenderRequest figureRequest(const BatchRequest& batch, const std::string& figure) {
    RenderRequest request = batch.each;
    request.figure = figure;
    request.output =
        (std::filesystem::path(batch.folder) / batchPictureName(figure, batch.format)).string();
    // --size is for the parameter files; a composition keeps its window's size.
    request.sizeGiven = false;
    // Its messages reach the terminal among those of other figures.
    request.nameNotes = true;
    return request;
}

// The worker's side: renders its figure, its messages going to `fd`, and ends the process.
[[noreturn]] void workAndExit(const RenderRequest& request, const RenderOutput& io,
                              const RenderOne& renderOne, int fd) {
    // Whatever else writes to standard error (the libraries' own messages) goes to the parent
    // with the rest.
    ::dup2(fd, STDERR_FILENO);
    DescriptorBuffer buffer(fd);
    std::ostream err(&buffer);
    int status = 1;
    try {
        status = renderOne(request, RenderOutput{io.out, err, false, /*exitWhenWritten=*/true});
    } catch (const std::exception& e) {
        err << "curvana: " << request.figure << ": " << e.what() << '\n';
    } catch (...) {
        err << "curvana: " << request.figure << ": unexpected failure\n";
    }
    io.out.flush();
    err.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

// Starts the worker of figure `index`; nothing and `why` when no process can be started.
std::optional<Worker> startWorker(const BatchRequest& batch, size_t index, const RenderOutput& io,
                                  const RenderOne& renderOne, const std::vector<Worker>& running,
                                  std::string& why) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        why = errorText(errno);
        return std::nullopt;
    }
    // What is buffered now would be written by both processes.
    io.out.flush();
    io.err.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        why = errorText(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        for (const Worker& other : running) ::close(other.fd);
        workAndExit(figureRequest(batch, batch.figures[index]), io, renderOne, fds[1]);
    }
    ::close(fds[1]);
    return Worker{pid, fds[0], index, {}, false};
}

// Reads what the worker says; false once it has closed its end (it has ended).
bool readWorker(Worker& worker) {
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(worker.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        const size_t room = kMaxWorkerText - std::min(worker.text.size(), kMaxWorkerText);
        worker.text.append(chunk, std::min(static_cast<size_t>(n), room));
        worker.cut |= static_cast<size_t>(n) > room;
        return true;
    }
}

// Waits for the ended worker; its exit status as waitpid gives it.
int reap(const Worker& worker) {
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0) {
        if (errno != EINTR) return W_EXITCODE(1, 0);
    }
    return status;
}

// What to tell about an ended worker: its own messages, and how it ended unless it exited as
// a render does.
std::string workerReport(const BatchRequest& batch, const Worker& worker, int status) {
    const std::string& figure = batch.figures[worker.figure];
    std::string text = worker.text;
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (worker.cut) text += "curvana: " + figure + ": (further messages left out)\n";
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = ::strsignal(signal);
        text += "curvana: " + figure + ": crashed: signal " + std::to_string(signal);
        if (name) text += std::string(" (") + name + ")";
        text += '\n';
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && worker.text.empty()) {
        text += "curvana: " + figure + ": failed with exit status " +
                std::to_string(WEXITSTATUS(status)) + '\n';
    }
    return text;
}

// "" when the batch's folder is there (made now if missing) and can be written to, else the
// message.
std::string folderProblem(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        return "cannot create the folder " + folder + ": " +
               (error ? error.message() : std::string("not a folder"));
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write to the folder " + folder + ": " + errorText(errno);
    }
    return {};
}

}  // namespace

std::string batchPictureName(const std::string& figure, const std::string& format) {
    const std::filesystem::path name = std::filesystem::path(figure).filename();
    if (name.empty() || name == "." || name == "..") return {};
    return name.stem().string() + "." + format;
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return std::min(count, kMaxRenderJobs);
    }
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(std::min<unsigned>(count, kMaxRenderJobs));
}

int runBatch(const BatchRequest& batch, const RenderOutput& io, const RenderOne& renderOne) {
    std::ostream& err = io.err;
    if (const std::string why = folderProblem(batch.folder); !why.empty()) {
        err << "curvana: " << why << '\n';
        return 1;
    }
    // The workers' ends are told by waitpid, which a process that ignores SIGCHLD cannot use.
    ::signal(SIGCHLD, SIG_DFL);

    const size_t total = batch.figures.size();
    const size_t jobs =
        std::min<size_t>(static_cast<size_t>(batch.jobs > 0 ? batch.jobs : usableCores()),
                         std::max<size_t>(total, 1));
    size_t next = 0, written = 0, failed = 0;
    std::vector<Worker> running;
    TerminalLine line(err, io.errIsTerminal);
    auto tell = [&](const std::string& text) {
        if (text.empty()) return;
        line.erase();
        err << text << std::flush;
    };

    while (next < total || !running.empty()) {
        while (running.size() < jobs && next < total) {
            std::string why;
            if (auto worker = startWorker(batch, next, io, renderOne, running, why)) {
                running.push_back(std::move(*worker));
                ++next;
                continue;
            }
            // Out of processes: try again once a worker has ended; with none running, the
            // figure fails.
            if (!running.empty()) break;
            tell("curvana: " + batch.figures[next] + ": cannot start a worker: " + why + '\n');
            ++failed;
            ++next;
        }
        if (running.empty()) continue;

        std::vector<pollfd> polls;
        for (const Worker& worker : running) polls.push_back({worker.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), 100) < 0 && errno != EINTR) {
            tell("curvana: cannot wait for the workers: " + errorText(errno) + '\n');
            return 1;
        }
        std::vector<Worker> still;
        for (size_t i = 0; i < running.size(); ++i) {
            Worker& worker = running[i];
            if (polls[i].revents == 0 || readWorker(worker)) {
                still.push_back(std::move(worker));
                continue;
            }
            ::close(worker.fd);
            const int status = reap(worker);
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            ++(ok ? written : failed);
            tell(workerReport(batch, worker, status));
        }
        running = std::move(still);
        if (line.due()) {
            std::string text = "curvana: " + std::to_string(written) + " of " +
                               std::to_string(total) + " pictures written";
            if (failed > 0) text += ", " + std::to_string(failed) + " failed";
            line.show(text);
        }
    }
    line.erase();
    err << "curvana: " << written << " of " << total << (total == 1 ? " picture" : " pictures")
        << " written to " << batch.folder;
    if (failed > 0) err << "; " << failed << " failed";
    err << '\n' << std::flush;
    return failed > 0 ? 1 : 0;
}

}  // namespace curvana::app
