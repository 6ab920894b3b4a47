#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace roomvale::bridge {

// The one thread that runs core commands, strictly in arrival order. It owns
// the core's state, so nothing else needs a lock.
class CoreThread {
 public:
  CoreThread();
  ~CoreThread();  // runs what is already queued, then joins
  CoreThread(const CoreThread&) = delete;
  CoreThread& operator=(const CoreThread&) = delete;

  void post(std::function<void()> task);

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace roomvale::bridge
