/*
 * Passes tasks from other threads to one worker through a mutex-guarded queue, and runs each with
 * the mutex released, so a task may itself post another.
 */
#include "core/bridge/core_thread.hpp"

namespace roomvale::bridge {

CoreThread::CoreThread() : worker_([this] { loop(); }) {}

CoreThread::~CoreThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void CoreThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void CoreThread::loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping ends the loop only once the queue has drained.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace roomvale::bridge
