// The assistant endpoints with the built-in test provider, and the daily limit.
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace vt;

namespace {

// Started with a daily limit of 7 and no provider option. Every answer must carry mock true,
// showing the built-in test provider answered.
TEST(Assistant, EveryKindAnswersAWellFormedMockResult) {
  ServerProcess s({"--quiet", "--ai-daily-limit", "7"});
  auto a = registerAccount(s.port(), "Ai");
  auto status = http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token);
  ASSERT_EQ(status.status, 200);
  EXPECT_EQ(status.body.at("enabled"), json::value(true));
  EXPECT_TRUE(status.body.at("model").is_string());
  EXPECT_EQ(status.body.at("used"), json::value(0));
  EXPECT_EQ(status.body.at("limit"), json::value(7));

  // Each row gives an assistant kind, a sample payload, and the fields its result object must
  // contain.
  struct Case {
    std::string kind;
    json::object payload;
    std::vector<std::string> fields;
  };
  std::vector<Case> cases{
      {"briefing",
       {{"today", "lunedì 1 giugno 2026"}, {"todos", json::array{json::object{{"title", "Chiamare"}}}}},
       {"headline", "focus", "watch"}},
      {"followup", {{"topic", "Contratto"}, {"waitingFor", "Luca"}, {"channel", "email"}}, {"subject", "message"}},
      {"report", {{"workstream", json::object{{"name", "Vendite"}}}}, {"title", "markdown"}},
      {"card",
       {{"title", "Login"}, {"description", ""}, {"board", "Prodotto"}},
       {"acceptanceCriteria", "checklist", "openQuestions", "points"}},
      {"ask",
       {{"question", "cosa abbiamo deciso?"}, {"sources", json::array{json::object{{"id", "n:1"}, {"title", "Call"}}}}},
       {"answer", "confidence", "sourceIds"}},
      {"transcript",
       {{"text", "Anna: partiamo lunedì"}, {"people", json::array{"Anna"}}, {"today", "2026-06-01"}},
       {"title", "summary", "decisions", "actionItems", "needInfo", "cardUpdates", "participants", "risks"}},
  };
  // A running count of successful calls; each response's usage.used must equal it, so the third
  // case must report 3.
  int used = 0;
  for (const auto& c : cases) {
    auto r = http(s.port(), "POST", "/api/ai/" + c.kind, json::object{{"payload", c.payload}}, a.token);
    ASSERT_EQ(r.status, 200) << c.kind << r.raw;
    EXPECT_EQ(r.body.at("mock"), json::value(true));
    EXPECT_EQ(r.body.at("usage").at("used"), json::value(++used));
    for (auto& f : c.fields) EXPECT_TRUE(r.body.at("result").as_object().contains(f)) << c.kind << "." << f;
  }
  // The six cases plus this ask make seven calls, exactly the limit. So the next briefing is
  // refused with 429 ai_limit, and status still reports 7 used, which shows the refused call was
  // not counted.
  auto ask = http(s.port(), "POST", "/api/ai/ask",
                  json::object{{"payload", json::object{{"question", "x"}, {"sources", json::array{}}}}}, a.token);
  EXPECT_EQ(ask.status, 200);
  auto over = http(s.port(), "POST", "/api/ai/briefing", json::object{{"payload", json::object{}}}, a.token);
  EXPECT_EQ(over.status, 429);
  EXPECT_EQ(over.body.at("code"), json::value("ai_limit"));
  EXPECT_EQ(http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token).body.at("used"), json::value(7));
  // The limit is per account.
  auto other = registerAccount(s.port(), "Ai2");
  EXPECT_EQ(http(s.port(), "POST", "/api/ai/briefing", json::object{{"payload", json::object{}}}, other.token).status,
            200);
}

// No call here reaches the provider. A missing token gives 401, an unknown kind 404 unknown_kind,
// and a string payload or an unparsable body 400. The counter must still read 0 afterwards.
TEST(Assistant, BadRequestsAreRefusedWithoutCounting) {
  ServerProcess s({"--quiet"});
  auto a = registerAccount(s.port(), "AiBad");
  EXPECT_EQ(http(s.port(), "POST", "/api/ai/briefing", json::object{{"payload", json::object{}}}).status, 401);
  auto unknown = http(s.port(), "POST", "/api/ai/horoscope", json::object{{"payload", json::object{}}}, a.token);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body.at("code"), json::value("unknown_kind"));
  EXPECT_EQ(http(s.port(), "POST", "/api/ai/card", json::object{{"payload", "text"}}, a.token).status, 400);
  EXPECT_EQ(http(s.port(), "POST", "/api/ai/card", std::string("{oops"), a.token).status, 400);
  EXPECT_EQ(http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token).body.at("used"), json::value(0));
}

// With the provider set to off, both health and status report it as off, and requests are refused
// with 503 ai_disabled.
TEST(Assistant, SwitchedOffServerSaysSo) {
  ServerProcess s({"--quiet", "--ai-provider", "off"});
  auto a = registerAccount(s.port(), "AiOff");
  EXPECT_EQ(http(s.port(), "GET", "/api/health").body.at("ai"), json::value(false));
  EXPECT_EQ(http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token).body.at("enabled"), json::value(false));
  auto r = http(s.port(), "POST", "/api/ai/card", json::object{{"payload", json::object{}}}, a.token);
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.body.at("code"), json::value("ai_disabled"));
}

}  // namespace

namespace {

namespace beast = boost::beast;
namespace net = boost::asio;

// A stand-in for an OpenAI-compatible provider: answers each request with the next canned status
// and content, and remembers what it was sent.
class FakeProvider {
 public:
  // Binding to port 0 on the loopback address lets the system pick a free port. The answers are
  // then served on a separate thread, in order.
  explicit FakeProvider(std::vector<std::pair<int, std::string>> answers)
      : acceptor_(ioc_, {net::ip::make_address("127.0.0.1"), 0}), answers_(std::move(answers)) {
    thread_ = std::thread([this] { serve(); });
  }
  // Closing the acceptor makes a pending accept fail, which ends serve() so that join() can
  // return. If every answer was already used, the thread has ended on its own.
  ~FakeProvider() {
    acceptor_.close();
    thread_.join();
  }
  // Reports the port the system picked when the acceptor was bound.
  unsigned short port() const { return acceptor_.local_endpoint().port(); }
  // Filled by the serving thread with one entry per request it read. The test reads them only
  // after the server's answer to that request has come back.
  std::vector<std::string> authorizations, bodies;

 private:
  // Handles one connection per canned answer. It reads one request, records its Authorization
  // header and body, and replies with the canned status. The reply body wraps the canned content
  // as the assistant message of a single choice, and the socket closes when it leaves scope.
  void serve() {
    for (auto& [status, content] : answers_) {
      beast::error_code ec;
      net::ip::tcp::socket socket(ioc_);
      acceptor_.accept(socket, ec);
      // An accept error, such as the one caused by close() in the destructor, stops serving at
      // once.
      if (ec) return;
      beast::flat_buffer buffer;
      beast::http::request<beast::http::string_body> req;
      beast::http::read(socket, buffer, req, ec);
      authorizations.emplace_back(req[beast::http::field::authorization]);
      bodies.push_back(req.body());
      // 11 is how the library writes HTTP/1.1 as a version number.
      beast::http::response<beast::http::string_body> res{static_cast<beast::http::status>(status), 11};
      res.set(beast::http::field::content_type, "application/json");
      res.body() = json::serialize(json::object{
          {"choices",
           json::array{json::object{{"message", json::object{{"role", "assistant"}, {"content", content}}}}}}});
      res.prepare_payload();
      beast::http::write(socket, res, ec);
    }
  }
  net::io_context ioc_;
  net::ip::tcp::acceptor acceptor_;
  std::vector<std::pair<int, std::string>> answers_;
  std::thread thread_;
};

// The first answer wraps its JSON in a fenced code block, which the server must unwrap to produce
// the result. The second answer is a 500 that drives the failure path below.
TEST(Assistant, OpenAiCompatibleProviderGetsTheKeyWhichNeverReachesTheLog) {
  FakeProvider fake({{200, R"(```json
{"message": "Ciao Luca, novità sul contratto?"}
```)"},
                     {500, "{}"}});
  // Started without --quiet so that the log exists and can be searched for the key at the end.
  ServerProcess s({"--ai-provider", "openai", "--ai-url", "http://127.0.0.1:" + std::to_string(fake.port()) + "/v1/",
                   "--ai-key", "sk-test-very-secret", "--ai-model", "modello-x"});
  auto a = registerAccount(s.port(), "Real");
  auto status = http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token);
  EXPECT_EQ(status.body.at("model"), json::value("modello-x"));

  auto r = http(s.port(), "POST", "/api/ai/followup",
                json::object{{"payload", json::object{{"topic", "Contratto"}, {"channel", "teams"}}}}, a.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.body.at("mock"), json::value(false));
  EXPECT_EQ(r.body.at("result").at("message"), json::value("Ciao Luca, novità sul contratto?"));
  // Exactly one request reached the fake. It carried the key as a bearer token, and its body held
  // both the model name and the payload's topic.
  ASSERT_EQ(fake.authorizations.size(), 1u);
  EXPECT_EQ(fake.authorizations[0], "Bearer sk-test-very-secret");
  EXPECT_NE(fake.bodies[0].find("modello-x"), std::string::npos);
  EXPECT_NE(fake.bodies[0].find("Contratto"), std::string::npos);

  // A failing provider is a clear refusal that does not count against the day.
  auto failed = http(s.port(), "POST", "/api/ai/card", json::object{{"payload", json::object{}}}, a.token);
  // This call gets the fake's second, failing answer and ends in 502 ai_failed. used stays at 1
  // from the followup call.
  EXPECT_EQ(failed.status, 502);
  EXPECT_EQ(failed.body.at("code"), json::value("ai_failed"));
  EXPECT_EQ(http(s.port(), "GET", "/api/ai/status", std::nullopt, a.token).body.at("used"), json::value(1));
  // The key must appear nowhere in the server's error output, even with logging on.
  EXPECT_EQ(s.errorOutput().find("sk-test-very-secret"), std::string::npos);
}

}  // namespace
