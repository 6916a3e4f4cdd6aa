#pragma once
// Work split into chunks, produced on several threads and consumed in order
// on the calling thread: rows come out in the same order whatever the thread
// count, and only a few chunks per thread are held at any time, so memory
// does not grow with the number of chunks.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Calls produce(i, chunk) for every i in [0, chunkCount) on `threads` threads
// and consume(chunk) for each in order of i on the calling thread. An
// exception from either stops the others and is rethrown here once every
// thread has ended. TChunk is default-constructible and movable.
template <class TChunk, class TProduce, class TConsume>
void RunOrdered(std::size_t chunkCount, unsigned threads, TProduce&& produce, TConsume&& consume) {
    if (threads <= 1 || chunkCount <= 1) {
        for (std::size_t i = 0; i < chunkCount; ++i) {
            TChunk chunk;
            produce(i, chunk);
            consume(chunk);
        }
        return;
    }

    // Chunk i waits in slot i % window until it is consumed; a thread takes
    // chunk i only when chunk i - window has been consumed.
    const std::size_t window = 4 * static_cast<std::size_t>(threads);
    std::vector<TChunk> slots(window);
    std::vector<char> ready(window, 0);
    std::mutex mutex;
    std::condition_variable produced, consumed;
    std::size_t next = 0, done = 0;
    bool stop = false;
    std::exception_ptr failure;

    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            consumed.wait(lock, [&] { return stop || next >= chunkCount || next < done + window; });
            if (stop || next >= chunkCount)
                return;
            const std::size_t i = next++;
            lock.unlock();
            TChunk chunk;
            try {
                produce(i, chunk);
            } catch (...) {
                lock.lock();
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                produced.notify_all();
                consumed.notify_all();
                return;
            }
            lock.lock();
            slots[i % window] = std::move(chunk);
            ready[i % window] = 1;
            produced.notify_all();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        consumed.notify_all();
        for (std::thread& t : pool)
            t.join();
        pool.clear();
    };

    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
        for (std::size_t i = 0; i < chunkCount; ++i) {
            TChunk chunk;
            {
                std::unique_lock lock(mutex);
                produced.wait(lock, [&] { return ready[i % window] || failure; });
                if (failure)
                    break;
                chunk = std::move(slots[i % window]);
                slots[i % window] = TChunk();
                ready[i % window] = 0;
                done = i + 1;
            }
            consumed.notify_all();
            consume(chunk);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
}

// The number of threads to use: the machine's cores unless asked otherwise.
inline unsigned DefaultThreadCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}
