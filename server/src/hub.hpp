#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "settings.hpp"
#include "store.hpp"
#include "sync_rules.hpp"

namespace vorlin {

// One live connection as the hub sees it. The hub never touches a socket: it hands frames over.
class SyncPeer {
 public:
  virtual ~SyncPeer() = default;
  virtual void deliver(std::shared_ptr<const std::string> frame) = 0;
  // Sends kicked and closes with 4003: the member lost access to the workspace.
  virtual void kick(const std::string& reason) = 0;
  // Closes with 1001 and without kicked (sessions ended, server stopping): the client may come back.
  virtual void drop() = 0;

  std::string userId, userName, workspaceId, connectionId;
  std::int64_t sentVersion = 0;  // guarded by the hub's room lock
};

// The shared state: the only place where live connections meet. Keeps which peers are in which
// workspace, orders the batches of a workspace, and sends each peer exactly the changes it may see.
class Hub {
 public:
  Hub(Store& store, const Settings& settings, std::string processId);

  // Answers hello: every visible change after since in pages, then admits the peer to live changes.
  Result<void> join(const std::shared_ptr<SyncPeer>& peer, std::int64_t since);
  void leave(const SyncPeer* peer);
  // Applies one push durably, streams it to the other peers, and returns what the pusher's ack says.
  Result<BatchOutcome> push(const std::shared_ptr<SyncPeer>& peer, const std::vector<IncomingOp>& ops);

  void revoke(const std::string& workspaceId, const std::optional<std::string>& userId, const std::string& reason);
  void endSessions(const std::string& userId);
  std::set<std::string> onlineUsers(const std::string& workspaceId);
  // A payload published by another process (or by this one) through the store.
  void onEvent(const std::string& payload);
  void closeAll();

 private:
  struct Room {
    std::string id;
    std::mutex order;  // one batch, catch-up or fan-out at a time
    std::vector<std::weak_ptr<SyncPeer>> peers;
    std::int64_t pumped = 0;
    // Members connected through other processes sharing the database, by process.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> remote;
  };
  std::shared_ptr<Room> room(const std::string& workspaceId, bool create);
  std::vector<std::shared_ptr<SyncPeer>> livePeers(Room& room);
  void pump(const std::string& workspaceId, Room& room);  // call with room.order held
  void sendPresence(Room& room);                          // call with room.order held
  void publishPresence(Room& room);                       // call with room.order held
  void kickLocal(const std::string& workspaceId, const std::optional<std::string>& userId, const std::string& reason);
  void dropLocal(const std::string& userId);

  Store& store_;
  const Settings& settings_;
  std::string processId_;
  std::mutex roomsMutex_;
  std::unordered_map<std::string, std::shared_ptr<Room>> rooms_;
};

std::string changesFrame(const json::array& changes, std::int64_t version, bool hasMore);

}  // namespace vorlin
