#pragma once
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorlin {

// Counts failed attempts per key within a sliding window; a key over its limit is refused
// until its oldest failure leaves the window.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(int limit, std::chrono::seconds window) : limit_(limit), window_(window) {}

  bool allowed(const std::string& key, Clock::time_point now = Clock::now());
  void recordFailure(const std::string& key, Clock::time_point now = Clock::now());
  void reset(const std::string& key);

 private:
  void prune(std::deque<Clock::time_point>& q, Clock::time_point now) const;

  int limit_;
  std::chrono::seconds window_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> failures_;
};

}  // namespace vorlin
