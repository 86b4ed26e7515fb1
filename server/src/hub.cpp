/*
 * Keeps one Room per workspace, holding this process's live peers, and streams changes and
 * presence to them. Store::publish and onEvent carry the same news to and from other processes.
 * Each Room's order mutex serialises applying batches, paging changes and updating presence for
 * its workspace, while roomsMutex_ guards only the map. Code that walks every room copies the map
 * under roomsMutex_ first, then locks each room by itself. Per-peer sentVersion and per-room
 * pumped record how far streaming has reached.
 */
#include "hub.hpp"

#include <algorithm>

namespace vorlin {

// hasMore is added only when true, so a last page leaves the key out.
std::string changesFrame(const json::array& changes, std::int64_t version, bool hasMore) {
  json::object msg{{"type", "changes"}, {"changes", changes}, {"version", version}};
  if (hasMore) msg["hasMore"] = true;
  return json::serialize(msg);
}

Hub::Hub(Store& store, const Settings& settings, std::string processId)
    : store_(store), settings_(settings), processId_(std::move(processId)) {}

// With create false, a missing workspace yields nullptr rather than a new entry, so event and
// leave lookups never leave empty rooms behind.
std::shared_ptr<Hub::Room> Hub::room(const std::string& workspaceId, bool create) {
  std::lock_guard lock(roomsMutex_);
  auto it = rooms_.find(workspaceId);
  if (it != rooms_.end()) return it->second;
  if (!create) return nullptr;
  auto r = std::make_shared<Room>();
  r->id = workspaceId;
  rooms_.emplace(workspaceId, r);
  return r;
}

// Peers are held as weak pointers, so expired ones are swept on every call. Callers hold
// room.order.
std::vector<std::shared_ptr<SyncPeer>> Hub::livePeers(Room& room) {
  std::erase_if(room.peers, [](const std::weak_ptr<SyncPeer>& w) { return w.expired(); });
  std::vector<std::shared_ptr<SyncPeer>> out;
  for (const auto& w : room.peers)
    if (auto p = w.lock()) out.push_back(std::move(p));
  return out;
}

Result<void> Hub::join(const std::shared_ptr<SyncPeer>& peer, std::int64_t since) {
  auto r = room(peer->workspaceId, true);
  std::lock_guard order(r->order);
  // A negative since counts as zero, which means the whole history.
  std::int64_t cursor = std::max<std::int64_t>(since, 0);
  // Pages until the store reports no more. Each page goes out as its own frame carrying that
  // page's version.
  for (bool firstPage = true;; firstPage = false) {
    auto page =
        store_.changesSince(peer->workspaceId, cursor, settings_.changesPageRecords, settings_.changesPageBytes);
    if (!page) return std::unexpected(page.error());
    // A client ahead of the server holds a copy of another life of this workspace: start it over.
    if (firstPage && page->version < cursor) {
      cursor = 0;
      page = store_.changesSince(peer->workspaceId, 0, settings_.changesPageRecords, settings_.changesPageBytes);
      if (!page) return std::unexpected(page.error());
    }
    json::array changes;
    for (const auto& rec : page->records)
      if (auto c = sync::changeFor(rec, peer->userId)) changes.push_back(std::move(*c));
    peer->deliver(std::make_shared<const std::string>(changesFrame(changes, page->version, page->hasMore)));
    cursor = page->version;
    if (!page->hasMore) break;
  }
  // sentVersion is set before the peer enters the list, so the next pump continues from what join
  // streamed.
  peer->sentVersion = cursor;
  // The first live joiner resets pumped to its own cursor, so pump does not page from a version
  // left by earlier peers.
  bool first = livePeers(*r).empty();
  if (first) r->pumped = cursor;
  r->peers.push_back(peer);
  // The first connection here asks the other processes who they hold.
  if (first) store_.publish(json::serialize(json::object{{"t", "presq"}, {"w", r->id}, {"p", processId_}}));
  // Other processes learn the new list through publish, and local peers, the newcomer included,
  // through sendPresence.
  publishPresence(*r);
  sendPresence(*r);
  return {};
}

void Hub::leave(const SyncPeer* peer) {
  auto r = room(peer->workspaceId, false);
  if (!r) return;
  std::lock_guard order(r->order);
  // Matches the leaving peer by address, and the same erase sweeps expired entries.
  std::erase_if(r->peers, [&](const std::weak_ptr<SyncPeer>& w) {
    auto p = w.lock();
    return !p || p.get() == peer;
  });
  publishPresence(*r);
  sendPresence(*r);
  if (r->peers.empty()) {
    std::lock_guard lock(roomsMutex_);
    auto it = rooms_.find(peer->workspaceId);
    // Erases only if the map still holds this same Room, because another Room may have taken the
    // id in the meantime.
    if (it != rooms_.end() && it->second == r) rooms_.erase(it);
  }
}

// Example: local peers u1 and u2, plus a remote list of u2 and u3, give users u1, u2, u3, each
// listed once. The local name wins for u2.
void Hub::sendPresence(Room& room) {
  auto peers = livePeers(room);
  json::array users;
  std::set<std::string> seen;
  for (const auto& p : peers)
    if (seen.insert(p->userId).second) users.push_back(json::object{{"userId", p->userId}, {"name", p->userName}});
  // remote maps another process's id to the userId and name pairs that process last published for
  // this room.
  for (const auto& [_, list] : room.remote)
    for (const auto& [id, name] : list)
      if (seen.insert(id).second) users.push_back(json::object{{"userId", id}, {"name", name}});
  auto frame =
      std::make_shared<const std::string>(json::serialize(json::object{{"type", "presence"}, {"users", users}}));
  for (const auto& p : peers) p->deliver(frame);
}

// An empty list is still published, and it tells other processes to drop this one's entry for the
// room.
void Hub::publishPresence(Room& room) {
  json::array users;
  for (const auto& p : livePeers(room)) users.push_back(json::array{json::value(p->userId), json::value(p->userName)});
  store_.publish(json::serialize(json::object{{"t", "pres"}, {"w", room.id}, {"p", processId_}, {"u", users}}));
}

Result<BatchOutcome> Hub::push(const std::shared_ptr<SyncPeer>& peer, const std::vector<IncomingOp>& ops) {
  auto r = room(peer->workspaceId, true);
  Result<BatchOutcome> outcome;
  {
    std::lock_guard order(r->order);
    // Applying and pumping under one order lock keeps each peer's stream in version order across
    // concurrent pushes.
    outcome = store_.applyBatch(peer->workspaceId, peer->userId, peer->connectionId, ops);
    if (outcome) pump(peer->workspaceId, *r);
  }
  // Publishing happens after the lock is released and only when something was accepted.
  if (outcome && outcome->accepted > 0)
    store_.publish(json::serialize(json::object{{"t", "chg"}, {"w", peer->workspaceId}, {"p", processId_}}));
  return outcome;
}

void Hub::pump(const std::string& workspaceId, Room& room) {
  auto peers = livePeers(room);
  if (peers.empty()) return;
  // Starts from the lowest of pumped and every sentVersion, so the slowest peer catches up.
  // Example: pumped 40 with peers at 40 and 35 pages from 35, and the peer at 40 skips records up
  // to 40.
  std::int64_t cursor = room.pumped;
  for (const auto& p : peers) cursor = std::min(cursor, p->sentVersion);
  bool more = true;
  while (more) {
    auto page = store_.changesSince(workspaceId, cursor, settings_.changesPageRecords, settings_.changesPageBytes);
    if (!page) return;  // the next batch or event catches up
    more = page->hasMore;
    for (const auto& p : peers) {
      json::array changes;
      for (const auto& rec : page->records) {
        // The pushing connection already holds its own changes; its ack confirms them.
        if (rec.version <= p->sentVersion || rec.origin == p->connectionId) continue;
        if (auto c = sync::changeFor(rec, p->userId)) changes.push_back(std::move(*c));
      }
      if (!changes.empty())
        p->deliver(std::make_shared<const std::string>(changesFrame(changes, page->version, false)));
      // Even a peer that was sent nothing advances to the page version, so skipped and filtered
      // records are not looked at again.
      p->sentVersion = std::max(p->sentVersion, page->version);
    }
    cursor = page->version;
  }
  room.pumped = cursor;
}

// Kicks here first, then publishes so other processes do the same. Without a user id, every peer
// of the workspace is kicked.
void Hub::revoke(const std::string& workspaceId, const std::optional<std::string>& userId, const std::string& reason) {
  kickLocal(workspaceId, userId, reason);
  json::object event{{"t", "revoke"}, {"w", workspaceId}, {"r", reason}};
  if (userId) event["u"] = *userId;
  store_.publish(json::serialize(event));
}

void Hub::kickLocal(const std::string& workspaceId, const std::optional<std::string>& userId,
                    const std::string& reason) {
  auto r = room(workspaceId, false);
  if (!r) return;
  // Peers are collected and removed under the lock, but kick runs only after the lock is released.
  std::vector<std::shared_ptr<SyncPeer>> kicked;
  {
    std::lock_guard order(r->order);
    for (auto& p : livePeers(*r))
      if (!userId || p->userId == *userId) kicked.push_back(p);
    std::erase_if(r->peers, [&](const std::weak_ptr<SyncPeer>& w) {
      auto p = w.lock();
      return !p || std::find(kicked.begin(), kicked.end(), p) != kicked.end();
    });
    publishPresence(*r);
    sendPresence(*r);
  }
  for (auto& p : kicked) p->kick(reason);
}

// Ends this user's connections in every room here and, through the "end" event, on the other
// processes.
void Hub::endSessions(const std::string& userId) {
  dropLocal(userId);
  store_.publish(json::serialize(json::object{{"t", "end"}, {"u", userId}}));
}

void Hub::dropLocal(const std::string& userId) {
  std::vector<std::shared_ptr<Room>> all;
  {
    std::lock_guard lock(roomsMutex_);
    for (auto& [_, r] : rooms_) all.push_back(r);
  }
  for (auto& r : all) {
    std::lock_guard order(r->order);
    // Here drop is called under the room's lock, and the peer is not removed from the list.
    for (auto& p : livePeers(*r))
      if (p->userId == userId) p->drop();
  }
}

// The union of local and remote user ids. An unknown workspace gives an empty set.
std::set<std::string> Hub::onlineUsers(const std::string& workspaceId) {
  std::set<std::string> out;
  auto r = room(workspaceId, false);
  if (!r) return out;
  std::lock_guard order(r->order);
  for (auto& p : livePeers(*r)) out.insert(p->userId);
  for (const auto& [_, list] : r->remote)
    for (const auto& [id, name] : list) out.insert(id);
  return out;
}

// Event fields: t is the type, w the workspace, p the publishing process, u the users or user, and
// r the reason.
void Hub::onEvent(const std::string& payload) {
  auto event = parseObject(payload);
  std::vector<std::pair<std::string, std::shared_ptr<Room>>> targets;
  if (!event) {
    // After a lost listening connection nobody knows what was missed: every room catches up.
    std::lock_guard lock(roomsMutex_);
    for (auto& [id, r] : rooms_) targets.emplace_back(id, r);
  } else {
    auto type = getString(*event, "t").value_or("");
    auto ws = getString(*event, "w").value_or("");
    // revoke and end have no process check, so the sender runs them again when it receives its own
    // event.
    if (type == "revoke") return kickLocal(ws, getString(*event, "u"), getString(*event, "r").value_or(""));
    if (type == "end") return dropLocal(getString(*event, "u").value_or(""));
    auto from = getString(*event, "p").value_or("");
    // This process's own presence events are ignored, because room.peers already counts its local
    // peers.
    if ((type == "pres" || type == "presq") && from != processId_) {
      auto r = room(ws, false);
      if (!r) return;
      std::lock_guard order(r->order);
      // A query is answered with this process's list. Any other list replaces the sender's entry,
      // and an empty or malformed list removes that entry.
      if (type == "presq") return publishPresence(*r);
      std::vector<std::pair<std::string, std::string>> users;
      if (auto list = getArray(*event, "u"))
        for (const auto& u : *list)
          if (u.is_array() && u.as_array().size() == 2 && u.as_array()[0].is_string() && u.as_array()[1].is_string())
            users.emplace_back(std::string(u.as_array()[0].as_string()), std::string(u.as_array()[1].as_string()));
      if (users.empty())
        r->remote.erase(from);
      else
        r->remote[from] = std::move(users);
      return sendPresence(*r);
    }
    // This process already streamed its own batches.
    if (type != "chg" || getString(*event, "p") == processId_) return;
    if (auto r = room(ws, false)) targets.emplace_back(ws, r);
  }
  // Each target is pumped under its own lock, one room at a time.
  for (auto& [id, r] : targets) {
    std::lock_guard order(r->order);
    pump(id, *r);
  }
}

void Hub::closeAll() {
  std::vector<std::shared_ptr<Room>> all;
  {
    std::lock_guard lock(roomsMutex_);
    for (auto& [_, r] : rooms_) all.push_back(r);
  }
  for (auto& r : all) {
    std::lock_guard order(r->order);
    // Each live peer is dropped before the list is cleared.
    for (auto& p : livePeers(*r)) p->drop();
    r->peers.clear();
    publishPresence(*r);  // the other processes stop listing this one's members
  }
}

}  // namespace vorlin
