// The pieces in flight: a ring of slots, piece k in slot k % slots; a
// thread takes the next piece only when its slot has been written.
#include "render/ordered_render.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace zmk {

namespace {

constexpr unsigned kSlotsPerThread = 2;

struct Slot {
  std::string text;
  bool ready = false;
};

class Pipeline {
 public:
  Pipeline(std::size_t count, unsigned threads,
           const std::function<std::string(std::size_t)>& render)
      : count_(count), render_(render), slots_(std::max(2u, threads * kSlotsPerThread)) {}

  // Renders pieces until there are none left or the pipeline stops.
  void Work() {
    for (;;) {
      std::size_t k;
      std::string text;
      {
        std::unique_lock<std::mutex> guard(lock_);
        room_.wait(guard, [&] {
          return stopped_ || next_ == count_ || next_ < written_ + slots_.size();
        });
        if (stopped_ || next_ == count_) return;
        k = next_++;
      }
      try {
        text = render_(k);
      } catch (...) {
        Stop(std::current_exception());
        return;
      }
      std::lock_guard<std::mutex> guard(lock_);
      Slot& slot = slots_[k % slots_.size()];
      slot.text = std::move(text);
      slot.ready = true;
      ready_.notify_all();
    }
  }

  // Hands the pieces to `write` in order, on this thread.
  void Write(const std::function<void(std::string_view)>& write) {
    for (std::size_t k = 0; k < count_; ++k) {
      Slot& slot = slots_[k % slots_.size()];
      std::string text;
      {
        std::unique_lock<std::mutex> guard(lock_);
        ready_.wait(guard, [&] { return slot.ready || stopped_; });
        if (stopped_) return;
        text = std::move(slot.text);
        slot.ready = false;
      }
      try {
        write(text);
      } catch (...) {
        Stop(std::current_exception());
        return;
      }
      std::lock_guard<std::mutex> guard(lock_);
      written_ = k + 1;
      room_.notify_all();
    }
  }

  void Stop(std::exception_ptr failure) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!failure_) failure_ = std::move(failure);
    stopped_ = true;
    room_.notify_all();
    ready_.notify_all();
  }

  std::exception_ptr failure() const { return failure_; }

 private:
  const std::size_t count_;
  const std::function<std::string(std::size_t)>& render_;
  std::vector<Slot> slots_;
  std::mutex lock_;
  std::condition_variable room_;   // a slot was written, or the pipeline stopped
  std::condition_variable ready_;  // a piece was rendered, or the pipeline stopped
  std::size_t next_ = 0;           // the next piece to render
  std::size_t written_ = 0;        // the pieces written
  bool stopped_ = false;
  std::exception_ptr failure_;
};

}  // namespace

void RenderInOrder(ThreadStarter& starter, std::size_t count, unsigned threads,
                   const std::function<std::string(std::size_t)>& render,
                   const std::function<void(std::string_view)>& write) {
  if (threads == 0) threads = starter.MachineThreads();
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  auto alone = [&] {
    for (std::size_t k = 0; k < count; ++k) write(render(k));
  };
  if (threads <= 1) {
    alone();
    return;
  }
  Pipeline pipeline(count, threads, render);
  // The calling thread writes; the threads started render.
  starter.Run(threads + 1, [&] { pipeline.Work(); }, [&](unsigned started) {
    if (started == 0) {
      alone();
      return;
    }
    pipeline.Write(write);
    pipeline.Stop(nullptr);
  });
  if (pipeline.failure()) std::rethrow_exception(pipeline.failure());
}

}  // namespace zmk
