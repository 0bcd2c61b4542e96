#include "core/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace geocalc {

namespace {

// More threads than this gain nothing: taking the results in order on one
// thread is then what holds the work up.
constexpr unsigned kMostThreads = 4;

// Threads for `count` tasks on this machine.
std::size_t threadsFor(std::size_t count) {
    return std::min<std::size_t>(
        {count, std::max(1u, std::thread::hardware_concurrency()), kMostThreads});
}

// The calling thread's floating-point environment, for threads it starts:
// they compute exactly as it does (precision, rounding), which a new thread
// is not given on every system.
class FloatingPointEnvironment {
public:
    FloatingPointEnvironment() { std::fegetenv(&environment_); }
    void enter() const { std::fesetenv(&environment_); }

private:
    std::fenv_t environment_;
};

// Which items are made, and how they failed, for makeInOrder; the results
// themselves are the caller's.
class InOrder {
public:
    InOrder(std::size_t count, std::size_t slots, const std::function<void(std::size_t)>& make)
        : count_(count), make_(make), slots_(slots) {}

    // A thread's loop: the next item not yet begun, while its slot is free.
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopped_ || next_ >= count_ || hasRoom(); });
            if (stopped_ || next_ >= count_) return;
            const std::size_t k = next_++;
            lock.unlock();
            std::exception_ptr failure;
            try {
                make_(k);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            slots_[k % slots_.size()] = failure;
            changed_.notify_all();
        }
    }

    // Waits for item k to be made (they are awaited in order): how it failed.
    std::exception_ptr await(std::size_t k) {
        std::unique_lock lock(mutex_);
        std::optional<std::exception_ptr>& slot = slots_[k % slots_.size()];
        changed_.wait(lock, [&] { return slot.has_value(); });
        return *slot;
    }
    // Item k is taken: its slot is free.
    void taken(std::size_t k) {
        const std::lock_guard lock(mutex_);
        slots_[k % slots_.size()].reset();
        taken_ = k + 1;
        changed_.notify_all();
    }

    void stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    bool hasRoom() const { return next_ < taken_ + slots_.size(); }

    const std::size_t count_;
    const std::function<void(std::size_t)>& make_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Item k's, in k modulo their number: made (and its failure, if any) or not.
    std::vector<std::optional<std::exception_ptr>> slots_;
    std::size_t next_ = 0, taken_ = 0;
    bool stopped_ = false;
};

}  // namespace

void inParallel(std::size_t count, const std::function<void(std::size_t)>& task) {
    const std::size_t threads = threadsFor(count);
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::size_t failedAt = count;  // the first task in order that failed
    std::exception_ptr failure;
    auto work = [&] {
        for (std::size_t k = next++; k < count; k = next++) {
            {
                const std::lock_guard lock(mutex);
                if (k > failedAt) return;  // and so is every task after it
            }
            try {
                task(k);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (k < failedAt) {
                    failedAt = k;
                    failure = std::current_exception();
                }
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        try {
            const FloatingPointEnvironment environment;
            for (std::size_t t = 1; t < threads; ++t) {
                helpers.emplace_back([&work, environment] {
                    environment.enter();
                    work();
                });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for do the work as well: this one at least.
        }
        work();
    }  // the helpers joined
    if (failure) std::rethrow_exception(failure);
}

void makeInOrder(std::size_t count, std::size_t slots, const std::function<void(std::size_t)>& make,
                 const std::function<void(std::size_t)>& take) {
    const std::size_t threads = threadsFor(count);
    auto oneAfterAnother = [&] {
        for (std::size_t k = 0; k < count; ++k) {
            make(k);
            take(k);
        }
    };
    if (threads <= 1) return oneAfterAnother();
    InOrder work(count, slots, make);
    std::vector<std::jthread> workers;
    // Whatever happens below, no thread outlives the work it refers to.
    struct Joined {
        InOrder& work;
        std::vector<std::jthread>& workers;
        ~Joined() {
            work.stop();
            workers.clear();
        }
    } joined{work, workers};
    try {
        const FloatingPointEnvironment environment;
        for (std::size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&work, environment] {
                environment.enter();
                work.work();
            });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for do the work as well; none, the caller.
        if (workers.empty()) return oneAfterAnother();
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (const std::exception_ptr failure = work.await(k)) std::rethrow_exception(failure);
        take(k);
        work.taken(k);
    }
}

}  // namespace geocalc
