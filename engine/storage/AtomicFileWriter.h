#pragma once
// Whole-file replacements done on a thread of their own, so a frame never
// waits for the disk. Jobs run one after another in the order given; each
// renders its text on the writer's thread and then replaces its file as
// AtomicWriteFile does (write, flush, rename, flush the folder). A browser
// page has no threads: there each job runs at once, inside Write, and the
// page copies the data folder out after the frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define SIPHON_WRITER_THREAD 1
#endif

namespace siphon {

class AtomicFileWriter {
  public:
    /// Builds the file's text on the writer's thread.
    using Render = std::function<void(std::string& out)>;

    struct Result {
        std::uint64_t ticket = 0;
        std::filesystem::path path;
        bool ok = false;
        std::string error;     ///< what went wrong when !ok
        double seconds = 0.0;  ///< the job's time on the writer's thread
    };

    AtomicFileWriter();
    /// Finishes every queued job first: a save asked for is never dropped.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Queues a replacement of `path`; returns the job's ticket.
    std::uint64_t Write(std::filesystem::path path, Render render);
    /// Blocks until every job queued so far has finished.
    void Wait();
    /// The results of the jobs finished since the last call, in order.
    std::vector<Result> TakeFinished();
    /// A job is queued or running.
    bool Busy() const;

  private:
    struct Job {
        std::uint64_t ticket;
        std::filesystem::path path;
        Render render;
    };
#ifdef SIPHON_WRITER_THREAD
    void Run();
#endif
    /// Renders and writes one job on the calling thread.
    Result RunJob(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    std::uint64_t nextTicket_ = 1;
    bool running_ = false;  ///< a job is out of the queue and not yet finished
    std::string text_;      ///< the writer thread's buffer, reused between jobs
#ifdef SIPHON_WRITER_THREAD
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace siphon
