/*
 * Passes file writes from callers to one worker and hands the outcomes back. Write queues a job
 * under mutex_, Run takes jobs from the front and calls RunJob with the mutex released, and the
 * results gather in finished_ until TakeFinished collects them.
 */
#include "engine/storage/AtomicFileWriter.h"

#include <chrono>
#include <exception>

#include "engine/storage/AtomicFile.h"

namespace siphon {

#ifdef SIPHON_WRITER_THREAD
// thread_ is the last member declared, so everything Run touches is already constructed when the
// thread starts.
AtomicFileWriter::AtomicFileWriter() : thread_([this] { Run(); }) {}

AtomicFileWriter::~AtomicFileWriter() {
    {
        // Setting the flag under the mutex keeps Run from missing the wake-up between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}
#else
AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::~AtomicFileWriter() = default;
#endif

std::uint64_t AtomicFileWriter::Write(std::filesystem::path path, Render render) {
    std::uint64_t ticket;
#ifdef SIPHON_WRITER_THREAD
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        queue_.push_back(Job{ticket, std::move(path), std::move(render)});
    }
    wake_.notify_one();
#else
    // No thread to hand the job to: it is done before Write returns.
    ticket = nextTicket_++;
    Job job{ticket, std::move(path), std::move(render)};
    finished_.push_back(RunJob(job));
#endif
    return ticket;
}

void AtomicFileWriter::Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before it runs, and running_ covers
    // that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

std::vector<AtomicFileWriter::Result> AtomicFileWriter::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<Result> out;
    out.swap(finished_);
    return out;
}

bool AtomicFileWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !queue_.empty();
}

#ifdef SIPHON_WRITER_THREAD
void AtomicFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Queued jobs still run when stopping, so the last save reaches the disk.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked during the job, so Write, Busy and TakeFinished do not wait for the disk.
        lock.unlock();

        Result result = RunJob(job);

        lock.lock();
        running_ = false;
        finished_.push_back(std::move(result));
        if (queue_.empty()) idle_.notify_all();
    }
}
#endif

AtomicFileWriter::Result AtomicFileWriter::RunJob(Job& job) {
    const auto start = std::chrono::steady_clock::now();
    Result result;
    result.ticket = job.ticket;
    result.path = job.path;
    text_.clear();
    // If rendering throws, the file is never touched and ok keeps its default of false.
    try {
        job.render(text_);
        result.ok = AtomicWriteFile(job.path, text_, result.error);
    } catch (const std::exception& e) {
        result.error = std::string("cannot build the text: ") + e.what();
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace siphon
