/*
 * Implements the sliding-window failure counter under one mutex, dropping timestamps once they are
 * a full window old.
 */
#include "rate_limiter.hpp"

namespace vorlin {

void RateLimiter::prune(std::deque<Clock::time_point>& q, Clock::time_point now) const {
  while (!q.empty() && now - q.front() >= window_) q.pop_front();
}

bool RateLimiter::allowed(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto it = failures_.find(key);
  if (it == failures_.end()) return true;
  prune(it->second, now);
  if (it->second.empty()) {
    failures_.erase(it);
    return true;
  }
  // With a limit of 10, the tenth failure inside the window makes the key refused.
  return static_cast<int>(it->second.size()) < limit_;
}

void RateLimiter::recordFailure(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto& q = failures_[key];
  prune(q, now);
  q.push_back(now);
  // Keys of addresses that stopped trying would otherwise stay forever.
  if (failures_.size() > 100000) {
    for (auto i = failures_.begin(); i != failures_.end();) {
      prune(i->second, now);
      i = i->second.empty() ? failures_.erase(i) : std::next(i);
    }
  }
}

void RateLimiter::reset(const std::string& key) {
  std::lock_guard lock(mutex_);
  failures_.erase(key);
}

}  // namespace vorlin
