#include "engine/point_pipeline.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace curvana::engine {

namespace {

// Waits a little by spinning before sleeping: a point takes a few nanoseconds, so the other
// side is usually back within microseconds.
constexpr int kSpins = 2000;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

// Waits until `ready` holds, spinning first and then sleeping; the other side calls wake()
// after every change that can make `ready` hold.
template <class Ready>
void PointPipeline::Signal::waitFor(Ready ready) {
    for (int spin = 0; spin < kSpins; ++spin) {
        if (ready()) return;
        relax();
    }
    std::unique_lock lock(m_mutex);
    m_sleeping.store(true, std::memory_order_seq_cst);
    while (!ready()) m_wake.wait(lock);
    m_sleeping.store(false, std::memory_order_relaxed);
}

void PointPipeline::Signal::wake() {
    // Pairs with the sleeper's store: either it sees the change before sleeping, or this
    // sees it sleeping.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_sleeping.load(std::memory_order_seq_cst)) {
        { std::lock_guard lock(m_mutex); }
        m_wake.notify_one();
    }
}

namespace {}  // namespace

PointPipeline::PointPipeline() : m_worker([this] { workerLoop(); }) {}

PointPipeline::~PointPipeline() {
    abandon();
    m_quit.store(true, std::memory_order_release);
    m_jobs.fetch_add(1, std::memory_order_acq_rel);
    m_toProducer.wake();
    m_worker.join();
}

void PointPipeline::workerLoop() {
    uint32_t seen = 0;
    for (;;) {
        m_toProducer.waitFor(
            [this, seen] { return m_jobs.load(std::memory_order_acquire) != seen; });
        seen = m_jobs.load(std::memory_order_acquire);
        if (m_quit.load(std::memory_order_acquire)) return;
        m_job();
        publish();
        m_jobsDone.store(seen, std::memory_order_release);
        m_toConsumer.wake();
    }
}

void PointPipeline::start(std::function<void()> job) {
    // The worker is idle: the last job returned, so it no longer reads m_job.
    m_job = std::move(job);
    m_giveUp.store(false, std::memory_order_relaxed);
    ++m_started;
    m_jobs.store(m_started, std::memory_order_release);
    m_toProducer.wake();
}

void PointPipeline::publish() {
    m_produced.store(m_write, std::memory_order_release);
    m_toConsumer.wake();
}

bool PointPipeline::push(const ComputedPoint& point) {
    if (m_write - m_consumedSeen == kCapacity) {
        publish();
        m_toProducer.waitFor([this] {
            if (m_giveUp.load(std::memory_order_acquire)) return true;
            m_consumedSeen = m_consumed.load(std::memory_order_acquire);
            return m_write - m_consumedSeen < kCapacity;
        });
        if (m_giveUp.load(std::memory_order_acquire)) return false;
    }
    m_ring[m_write % kCapacity] = point;
    ++m_write;
    if (m_write % kPublishEvery == 0) publish();
    return true;
}

void PointPipeline::release() {
    m_consumed.store(m_read, std::memory_order_release);
    m_toProducer.wake();
}

bool PointPipeline::jobReturned() const {
    return m_jobsDone.load(std::memory_order_acquire) == m_started;
}

bool PointPipeline::next(ComputedPoint& point) {
    if (m_read == m_producedSeen) {
        release();
        m_toConsumer.waitFor([this] {
            // The job's last points are published before it counts as returned.
            const bool ended = jobReturned();
            m_producedSeen = m_produced.load(std::memory_order_acquire);
            return m_producedSeen != m_read || ended;
        });
        if (m_producedSeen == m_read) return false;
    }
    point = m_ring[m_read % kCapacity];
    ++m_read;
    if (m_read % kPublishEvery == 0) release();
    return true;
}

void PointPipeline::abandon() {
    if (jobReturned() && m_read == m_produced.load(std::memory_order_acquire)) return;
    m_giveUp.store(true, std::memory_order_release);
    m_toProducer.wake();
    m_toConsumer.waitFor([this] { return jobReturned(); });
    m_read = m_producedSeen = m_produced.load(std::memory_order_acquire);
    release();
}

}  // namespace curvana::engine
