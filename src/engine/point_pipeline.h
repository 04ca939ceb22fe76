#pragma once
// Hands the points of a long drawing from a second thread to the drawing thread: the worker
// computes the curve and colour of each point while the drawing thread plots the points
// before them. A drawing runs in segments between two progress checks; a segment starts only
// when the drawing thread has plotted every point of the one before, so the event handlers
// that run at a progress check never run while the worker computes, and a change they make
// applies from the next point on, as in a drawing on one thread.
//
// One producer (the worker running the segment's job) and one consumer (the thread that
// calls start() and next()). The job pushes points and returns; push() says false when the
// consumer gave the segment up, and the job then returns at once.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/run_state.h"

namespace curvana::engine {

// One point as the worker leaves it for the plotting thread.
struct ComputedPoint {
    int32_t counter;
    float x, y;   // curve units, after mixing and mirrors
    double X, Y;  // window twips
    Rgb colour;   // CurrentColour after the colour function
};

class PointPipeline {
public:
    PointPipeline();
    ~PointPipeline();
    PointPipeline(const PointPipeline&) = delete;
    PointPipeline& operator=(const PointPipeline&) = delete;

    // Runs `job` on the worker; it pushes the segment's points. The previous segment must be
    // finished (next() returned false) or given up.
    void start(std::function<void()> job);
    // Worker side: queues a point; false when the segment was given up.
    bool push(const ComputedPoint& point);
    // Consumer side: the next point of the segment; false once the job has returned and
    // every point it pushed was taken.
    bool next(ComputedPoint& point);
    // Consumer side: stops the segment under way (the job's next push fails) and waits for
    // the job to return. Nothing happens when no segment runs.
    void abandon();

private:
    static constexpr uint32_t kCapacity = 4096;  // a power of two
    static constexpr uint32_t kPublishEvery = 64;
    void workerLoop();
    void publish();
    void release();
    bool jobReturned() const;

    std::array<ComputedPoint, kCapacity> m_ring;
    // Counts modulo 2^32: the difference of two stays exact while it is below kCapacity.
    alignas(64) std::atomic<uint32_t> m_produced{0};  // published by the worker
    alignas(64) std::atomic<uint32_t> m_consumed{0};  // released by the consumer
    alignas(64) std::atomic<uint32_t> m_jobs{0};      // segments started
    std::atomic<uint32_t> m_jobsDone{0};              // segments whose job returned
    // Where one side waits for the other: the consumer for points or the job's end, the
    // worker for room or the word to give up.
    class Signal {
    public:
        template <class Ready>
        void waitFor(Ready ready);
        void wake();

    private:
        std::atomic<bool> m_sleeping{false};
        std::mutex m_mutex;
        std::condition_variable m_wake;
    };
    alignas(64) Signal m_toConsumer;
    alignas(64) Signal m_toProducer;
    std::atomic<bool> m_giveUp{false};
    std::atomic<bool> m_quit{false};
    // Worker-only.
    alignas(64) uint32_t m_write = 0;
    uint32_t m_consumedSeen = 0;
    // Consumer-only.
    alignas(64) uint32_t m_read = 0;
    uint32_t m_producedSeen = 0;
    uint32_t m_started = 0;  // segments started

    std::function<void()> m_job;
    std::thread m_worker;
};

}  // namespace curvana::engine
