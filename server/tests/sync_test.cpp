// The live channel against a running server: catch-up, pushes and their acks, streaming to the
// other members, presence, removal, privacy and bad input. Runs on PostgreSQL too when
// VORLIN_TEST_DATABASE is set (see run_pg_tests.sh).
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace vt;

namespace {

// One server for the suite, with catch-up pages of 50 records and frames capped at 262144 bytes
// (256 KiB). Each test gets two new accounts sharing a new workspace.
class Sync : public ::testing::Test {
 protected:
  // Runs once before the first test; the page size and frame cap are what
  // LargeCatchUpComesInHasMorePages and the oversized-frame case in
  // BadInputIsRefusedAndChangesNothing depend on.
  static void SetUpTestSuite() {
    server = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--quiet", "--changes-page-records", "50", "--max-frame-bytes", "262144"});
  }
  static void TearDownTestSuite() { server.reset(); }
  // Runs before each test, so a, b and ws are new every time and no test sees records pushed by
  // another.
  void SetUp() override {
    a = registerAccount(port(), "Alice");
    b = registerAccount(port(), "Bruno");
    ws = makeWorkspace(port(), a, {&b});
  }
  static unsigned short port() { return server->port(); }
  // Connects to this test's workspace. It throws instead of returning null, so a failed connect
  // aborts the test at once.
  std::unique_ptr<WsClient> open(const Account& who) {
    auto c = WsClient::connect(port(), who.token, ws);
    if (!c) throw std::runtime_error("connect failed");
    return c;
  }
  // Opens and catches up; returns the client and the version reached.
  std::pair<std::unique_ptr<WsClient>, std::int64_t> joined(const Account& who, std::int64_t since = 0) {
    // The version of the last catch-up page is where this client stands; later pushes are compared
    // against it.
    auto c = open(who);
    auto pages = c->hello(since);
    if (pages.empty()) throw std::runtime_error("no changes answer to hello");
    return {std::move(c), pages.back().at("version").as_int64()};
  }
  // Flattens the changes of every catch-up page into one array, in page order.
  static json::array allChanges(const std::vector<json::object>& pages) {
    json::array out;
    for (auto& p : pages)
      for (auto& c : p.at("changes").as_array()) out.push_back(c);
    return out;
  }
  // Sends a message and waits for the next ack, which nextOf looks for by type. It throws when
  // none arrives.
  json::object ackOf(WsClient& c, const json::object& msg) {
    c.send(msg);
    auto ack = c.nextOf("ack");
    if (!ack) throw std::runtime_error("no ack");
    return *ack;
  }

  static inline std::unique_ptr<ServerProcess> server;
  Account a, b;
  std::string ws;
};

// A new workspace has nothing to send. So hello gets one page at version 0 with an empty change
// list and no hasMore field at all.
TEST_F(Sync, HelloOnAnEmptyWorkspaceAnswersOnePageWithoutHasMore) {
  auto c = open(a);
  auto pages = c->hello(0);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].at("changes").as_array().empty());
  EXPECT_FALSE(pages[0].contains("hasMore"));
  EXPECT_EQ(pages[0].at("version"), json::value(0));
}

TEST_F(Sync, PushedCardReachesTheOtherMemberAndThePusherGetsItsAck) {
  auto [ca, va] = joined(a);
  auto [cb, vb] = joined(b);
  auto ack = ackOf(*ca, push("r1", {cardOp("c1", "Prima card")}));
  EXPECT_EQ(ack.at("reqId"), json::value("r1"));
  EXPECT_TRUE(ack.at("rejected").as_array().empty());

  // The other member receives the card as a single change, at a version beyond the one it caught
  // up to.
  auto msg = cb->nextOf("changes");
  ASSERT_TRUE(msg);
  auto& changes = msg->at("changes").as_array();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].at("kind"), json::value("card"));
  EXPECT_EQ(changes[0].at("data").at("title"), json::value("Prima card"));
  EXPECT_GT(msg->at("version").as_int64(), vb);
  // The pusher holds its change already: no echo.
  for (auto& m : ca->drain()) EXPECT_NE(m.at("type"), json::value("changes")) << json::serialize(m);
}

// Two ops in one push raise the version by 2, and the delete adds 1 more. Starting from v0, the
// acks report v0+2 and then v0+3.
TEST_F(Sync, VersionGrowsWithEveryAcceptedChangeAndDeletesTravel) {
  auto [ca, v0] = joined(a);
  auto [cb, vb] = joined(b);
  auto ack1 = ackOf(*ca, push("r1", {cardOp("c1", "x"), cardOp("c2", "y")}));
  auto ack2 = ackOf(*ca, push("r2", {json::object{{"kind", "card"}, {"id", "c1"}, {"deleted", true}}}));
  EXPECT_EQ(ack1.at("version").as_int64(), v0 + 2);
  EXPECT_EQ(ack2.at("version").as_int64(), v0 + 3);
  // The first changes message holds the two cards. The next one is the delete, which carries
  // deleted true and no data.
  cb->nextOf("changes");
  auto del = cb->nextOf("changes");
  ASSERT_TRUE(del);
  EXPECT_EQ(del->at("changes").as_array()[0].at("deleted"), json::value(true));
  EXPECT_FALSE(del->at("changes").as_array()[0].as_object().contains("data"));
}

// b catches up and disconnects at the end of the block, keeping the version of the last change it
// saw. Reconnecting with that version must bring exactly m1, m2 and m3, without the card it
// already had.
TEST_F(Sync, ReconnectWithSinceReceivesExactlyWhatWasMissed) {
  auto [ca, va] = joined(a);
  std::int64_t bVersion;
  {
    auto [cb, vb] = joined(b);
    ackOf(*ca, push("r1", {cardOp("seen", "visto")}));
    auto msg = cb->nextOf("changes");
    ASSERT_TRUE(msg);
    bVersion = msg->at("version").as_int64();
  }
  ackOf(*ca, push("r2", {cardOp("m1", "a"), cardOp("m2", "b")}));
  ackOf(*ca, push("r3", {cardOp("m3", "c")}));
  auto cb = open(b);
  auto missed = allChanges(cb->hello(bVersion));
  EXPECT_EQ(ids(missed), (std::vector<std::string>{"m1", "m2", "m3"}));
}

// 120 changes at 50 per page make three pages: 50, 50 and 20. Only the last page lacks hasMore,
// and versions rise from the first page to the last.
TEST_F(Sync, LargeCatchUpComesInHasMorePages) {
  auto [ca, va] = joined(a);
  json::array ops;
  for (int i = 0; i < 120; ++i) ops.push_back(cardOp("c" + std::to_string(i), "card " + std::to_string(i)));
  ackOf(*ca, push("big", ops));
  auto cb = open(b);
  auto pages = cb->hello(0);
  ASSERT_EQ(pages.size(), 3u);  // pages of 50 records
  EXPECT_EQ(pages[0].at("hasMore"), json::value(true));
  EXPECT_EQ(pages[1].at("hasMore"), json::value(true));
  EXPECT_FALSE(pages[2].contains("hasMore"));
  EXPECT_LT(pages[0].at("version").as_int64(), pages[2].at("version").as_int64());
  EXPECT_EQ(allChanges(pages).size(), 120u);
}

TEST_F(Sync, TodosAndPrivateNotesReachTheirAuthorAlone) {
  auto [ca, va] = joined(a);
  auto [cb, vb] = joined(b);
  auto note = [](const std::string& id, bool priv) {
    json::object data{{"id", id}, {"title", id}};
    if (priv) data["private"] = true;
    return json::object{{"kind", "note"}, {"id", id}, {"data", data}};
  };
  // The note helper sets data.private only when asked, so n-public carries no private field at
  // all.
  auto ack = ackOf(*ca, push("r1", {json::object{{"kind", "todo"}, {"id", "t1"}, {"data", json::object{{"id", "t1"}}}},
                                    json::object{{"kind", "todoList"}, {"id", "tl1"}, {"data", json::object{}}},
                                    note("n-private", true), note("n-public", false)}));
  EXPECT_TRUE(ack.at("rejected").as_array().empty());
  auto live = cb->nextOf("changes");
  ASSERT_TRUE(live);
  EXPECT_EQ(ids(live->at("changes").as_array()), std::vector<std::string>{"n-public"});

  // Not after reconnecting either; the author sees all of them.
  EXPECT_EQ(ids(allChanges(open(b)->hello(0))), std::vector<std::string>{"n-public"});
  // The author's own catch-up holds all four records.
  EXPECT_EQ(allChanges(open(a)->hello(0)).size(), 4u);

  // A note that turns private later disappears from the others' copies.
  ackOf(*ca, push("r2", {note("n-public", true)}));
  // Turning the public note private sends b a deletion for it. b's catch-up from 0 then holds only
  // that deletion.
  auto gone = cb->nextOf("changes");
  ASSERT_TRUE(gone);
  auto& c = gone->at("changes").as_array();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].at("id"), json::value("n-public"));
  EXPECT_EQ(c[0].at("deleted"), json::value(true));
  auto after = allChanges(open(b)->hello(0));
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].at("deleted"), json::value(true));

  // Nobody else may overwrite or delete them.
  auto refused = ackOf(
      *cb, push("r3", {note("n-private", false), json::object{{"kind", "todo"}, {"id", "t1"}, {"deleted", true}}}));
  // Both of b's ops come back in rejected, each with a reason. a's copy of the private note still
  // has private set, and a still holds four records.
  ASSERT_EQ(refused.at("rejected").as_array().size(), 2u);
  EXPECT_FALSE(refused.at("rejected").as_array()[0].at("reason").as_string().empty());
  auto mine = allChanges(open(a)->hello(0));
  for (auto& ch : mine)
    if (ch.at("id") == json::value("n-private")) {
      EXPECT_EQ(ch.at("data").at("private"), json::value(true));
    }
  EXPECT_EQ(mine.size(), 4u);
}

// b may edit a's shared note as long as it leaves it shared, but may not set it private.
TEST_F(Sync, OthersMayNotMakeAnAuthorsNotePrivate) {
  auto [ca, va] = joined(a);
  auto [cb, vb] = joined(b);
  ackOf(*ca, push("r1", {json::object{{"kind", "note"}, {"id", "n1"}, {"data", json::object{{"title", "shared"}}}}}));
  auto ack = ackOf(*cb, push("r2", {json::object{{"kind", "note"},
                                                 {"id", "n1"},
                                                 {"data", json::object{{"title", "mine now"}, {"private", true}}}}}));
  EXPECT_EQ(ack.at("rejected").as_array().size(), 1u);
  auto ok =
      ackOf(*cb, push("r3", {json::object{{"kind", "note"}, {"id", "n1"}, {"data", json::object{{"title", "ed"}}}}}));
  EXPECT_TRUE(ok.at("rejected").as_array().empty());  // editing a shared note stays allowed
}

// Presence can arrive as several messages, so the loops wait for the one listing the expected
// number of users. When b's client is destroyed at the end of the block, a waits for a list
// holding only itself.
TEST_F(Sync, PresenceOnJoinAndLeave) {
  auto [ca, va] = joined(a);
  auto first = ca->nextOf("presence");
  ASSERT_TRUE(first);
  {
    auto [cb, vb] = joined(b);
    std::optional<json::object> both;
    while ((both = ca->nextOf("presence")) && both->at("users").as_array().size() != 2) {
    }
    ASSERT_TRUE(both);
    std::set<std::string> names;
    for (auto& u : both->at("users").as_array()) names.insert(std::string(u.at("name").as_string()));
    EXPECT_EQ(names, (std::set<std::string>{"Alice", "Bruno"}));
    // While both are connected, the member list over HTTP reports every member online.
    auto members = http(port(), "GET", "/api/workspaces/" + ws + "/members", std::nullopt, a.token);
    for (auto& m : members.body.at("members").as_array()) EXPECT_EQ(m.at("online"), json::value(true));
  }
  std::optional<json::object> alone;
  while ((alone = ca->nextOf("presence")) && alone->at("users").as_array().size() != 1) {
  }
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->at("users").as_array()[0].at("userId"), json::value(a.id));
}

// Removing b over HTTP sends b a kicked message with a reason and closes with 4003. After that b
// is a non-member, and a new connect is refused with 404.
TEST_F(Sync, RemovedMemberIsKickedWithCode4003) {
  auto [cb, vb] = joined(b);
  ASSERT_EQ(http(port(), "DELETE", "/api/workspaces/" + ws + "/members/" + b.id, std::nullopt, a.token).status, 200);
  auto kicked = cb->nextOf("kicked");
  ASSERT_TRUE(kicked);
  EXPECT_FALSE(kicked->at("reason").as_string().empty());
  EXPECT_EQ(cb->waitClosed(), 4003);
  int status = 0;
  EXPECT_EQ(WsClient::connect(port(), b.token, ws, &status), nullptr);
  EXPECT_EQ(status, 404);
}

// Deleting the workspace over HTTP sends every connected member a kicked message and a 4003 close.
TEST_F(Sync, DeletingTheWorkspaceKicksEveryone) {
  auto [ca, va] = joined(a);
  auto [cb, vb] = joined(b);
  ASSERT_EQ(http(port(), "DELETE", "/api/workspaces/" + ws, std::nullopt, a.token).status, 200);
  EXPECT_TRUE(ca->nextOf("kicked"));
  EXPECT_TRUE(cb->nextOf("kicked"));
  EXPECT_EQ(ca->waitClosed(), 4003);
  EXPECT_EQ(cb->waitClosed(), 4003);
}

// Connect statuses: 401 for an unknown token, 404 for a non-member and 403 for a foreign Origin
// header. The desktop page's origin is accepted.
TEST_F(Sync, ConnectChecksTokenMembershipAndOrigin) {
  auto outsider = registerAccount(port(), "Estraneo");
  int status = 0;
  EXPECT_EQ(WsClient::connect(port(), "wrong-token", ws, &status), nullptr);
  EXPECT_EQ(status, 401);
  EXPECT_EQ(WsClient::connect(port(), outsider.token, ws, &status), nullptr);
  EXPECT_EQ(status, 404);
  EXPECT_EQ(WsClient::connect(port(), a.token, ws, &status, {{"Origin", "https://evil.example"}}), nullptr);
  EXPECT_EQ(status, 403);
  EXPECT_NE(WsClient::connect(port(), a.token, ws, &status, {{"Origin", "vorlin://app"}}), nullptr);
}

TEST_F(Sync, BadInputIsRefusedAndChangesNothing) {
  auto [ca, va] = joined(a);
  ca->sendRaw("this is not json");
  auto e1 = ca->nextOf("error");
  ASSERT_TRUE(e1);
  EXPECT_EQ(e1->at("code"), json::value("invalid_json"));

  // 501 ops exceed the per-push limit, so the whole push is refused with an error carrying its
  // reqId.
  json::array tooMany;
  for (int i = 0; i < 501; ++i) tooMany.push_back(cardOp("x" + std::to_string(i), "x"));
  ca->send(push("r-many", tooMany));
  auto e2 = ca->nextOf("error");
  ASSERT_TRUE(e2);
  EXPECT_EQ(e2->at("reqId"), json::value("r-many"));

  ca->send(json::object{{"type", "push"}, {"reqId", "r-type"}, {"ops", "not a list"}});
  EXPECT_TRUE(ca->nextOf("error"));
  // A push without a reqId, like one whose ops is not a list, is refused with an error.
  ca->send(json::object{{"type", "push"}, {"ops", json::array{cardOp("c", "no reqId")}}});
  EXPECT_TRUE(ca->nextOf("error"));

  // Per-operation faults are rejected with a reason; the good operation next to them is kept.
  auto ack = ackOf(
      *ca,
      push("r-mixed", {json::object{{"kind", "spaceship"}, {"id", "s1"}, {"data", json::object{}}},
                       json::object{{"kind", "card"}, {"id", 5}, {"data", json::object{}}},
                       json::object{{"kind", "card"}, {"id", "c-no-data"}},
                       json::object{{"kind", "card"}, {"id", "c-mismatch"}, {"data", json::object{{"id", "other"}}}},
                       cardOp("good", "ok")}));
  // The four faulty ops at indexes 0 to 3 are each rejected with their own index; only the op at
  // index 4 is stored.
  auto& rejected = ack.at("rejected").as_array();
  ASSERT_EQ(rejected.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rejected[i].at("index"), json::value(i));

  ca->send(json::object{{"type", "ping"}});
  ca->send(json::object{{"type", "teleport"}});
  auto e3 = ca->nextOf("error");
  ASSERT_TRUE(e3);
  EXPECT_EQ(e3->at("code"), json::value("unknown_type"));  // and ping got no answer before it

  // From everything above, only "good" reached storage.
  EXPECT_EQ(ids(allChanges(open(b)->hello(0))), std::vector<std::string>{"good"});

  // A frame over the limit ends the connection (1009, or a reset while the rest is still being
  // sent); nothing of it is stored.
  ca->send(push("r-huge", {cardOp("huge", std::string(300 * 1024, 'x'))}));
  // 300 * 1024 = 307200 bytes of title alone exceed the 262144-byte frame cap set for the suite.
  auto closed = ca->waitClosed();
  EXPECT_TRUE(closed == 1009 || closed == -2) << closed;
  EXPECT_EQ(ids(allChanges(open(b)->hello(0))), std::vector<std::string>{"good"});
}

// A push sent before hello is refused, and the error carries the push's reqId.
TEST_F(Sync, PushBeforeHelloIsRefused) {
  auto c = open(a);
  c->send(push("early", {cardOp("c1", "x")}));
  auto e = c->nextOf("error");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->at("reqId"), json::value("early"));
}

// a pushes its own person record with isMe true; the copy b receives has no isMe field.
TEST_F(Sync, PersonRecordsNeverCarryIsMe) {
  auto [ca, va] = joined(a);
  auto [cb, vb] = joined(b);
  ackOf(*ca, push("r1", {json::object{{"kind", "person"},
                                      {"id", "p_" + a.id},
                                      {"data", json::object{{"name", "Alice"}, {"isMe", true}, {"userId", a.id}}}}}));
  auto msg = cb->nextOf("changes");
  ASSERT_TRUE(msg);
  EXPECT_FALSE(msg->at("changes").as_array()[0].at("data").as_object().contains("isMe"));
}

// Several server processes serve one workspace together when they share a PostgreSQL database.
TEST_F(Sync, TwoProcessesShareOneWorkspace) {
  // Skipped without PostgreSQL. The second process is started on the first server's database.
  if (!usingPostgres()) GTEST_SKIP() << "needs VORLIN_TEST_DATABASE (PostgreSQL)";
  ServerProcess second({"--quiet"}, server->database());
  auto [ca, va] = joined(a);
  auto cb = WsClient::connect(second.port(), b.token, ws);
  ASSERT_TRUE(cb);
  auto pages = cb->hello(0);
  ASSERT_FALSE(pages.empty());
  // Presence spans the processes: each side lists both members.
  for (auto* c : {ca.get(), cb.get()}) {
    // Each side waits up to 5 seconds for a presence list with both users.
    std::optional<json::object> both;
    while ((both = c->nextOf("presence", 5s)) && both->at("users").as_array().size() != 2) {
    }
    EXPECT_TRUE(both);
  }
  ackOf(*ca, push("r1", {cardOp("across", "tra processi")}));
  auto msg = cb->nextOf("changes", 5s);
  ASSERT_TRUE(msg);
  EXPECT_EQ(ids(msg->at("changes").as_array()), std::vector<std::string>{"across"});

  // Pushes through both processes get versions in one order.
  auto ackB = ackOf(*cb, push("r2", {cardOp("from-b", "b")}));
  // Pushes through the two processes must not get the same version.
  auto ackA = ackOf(*ca, push("r3", {cardOp("from-a", "a")}));
  EXPECT_NE(ackA.at("version"), ackB.at("version"));

  // A removal through one process reaches a connection held by the other.
  ASSERT_EQ(http(port(), "DELETE", "/api/workspaces/" + ws + "/members/" + b.id, std::nullopt, a.token).status, 200);
  // The removal is made through the first server's HTTP port and must kick b's connection, which
  // is held by the second process.
  EXPECT_TRUE(cb->nextOf("kicked", 5s));
  EXPECT_EQ(cb->waitClosed(), 4003);
}

}  // namespace
