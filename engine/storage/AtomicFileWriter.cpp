#include "engine/storage/AtomicFileWriter.h"

#include <chrono>
#include <exception>

#include "engine/storage/AtomicFile.h"

namespace siphon {

AtomicFileWriter::AtomicFileWriter() : thread_([this] { Run(); }) {}

AtomicFileWriter::~AtomicFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t AtomicFileWriter::Write(std::filesystem::path path, Render render) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        queue_.push_back(Job{ticket, std::move(path), std::move(render)});
    }
    wake_.notify_one();
    return ticket;
}

void AtomicFileWriter::Wait() {
    std::unique_lock lock(mutex_);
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

void AtomicFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Queued jobs still run when stopping, so the last save reaches the disk.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();

        const auto start = std::chrono::steady_clock::now();
        Result result;
        result.ticket = job.ticket;
        result.path = job.path;
        text_.clear();
        try {
            job.render(text_);
            result.ok = AtomicWriteFile(job.path, text_, result.error);
        } catch (const std::exception& e) {
            result.error = std::string("cannot build the text: ") + e.what();
        }
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        lock.lock();
        running_ = false;
        finished_.push_back(std::move(result));
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace siphon
