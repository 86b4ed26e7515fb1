// N members in one workspace pushing cards: accepted operations per second, the delay from a
// push to its arrival at the other members (p50, p99), and server memory per idle connection.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.hpp"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

// Defaults used when a flag is missing; only clients is clamped later, the other counts are used
// as given.
struct Options {
  int clients = 10, batches = 50, opsPerBatch = 20, idle = 500;
  std::string database;
};

// Reads flag and value pairs. An unknown flag is skipped along with its value, and a final flag
// with no value is ignored. atoi turns a non-number into 0.
Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--clients")
      o.clients = std::atoi(argv[i + 1]);
    else if (k == "--batches")
      o.batches = std::atoi(argv[i + 1]);
    else if (k == "--ops")
      o.opsPerBatch = std::atoi(argv[i + 1]);
    else if (k == "--idle")
      o.idle = std::atoi(argv[i + 1]);
    else if (k == "--database")
      o.database = argv[i + 1];
  }
  return o;
}

// Reads the server's resident memory in kB from the number after the "VmRSS:" prefix in /proc. It
// gives 0 when the file cannot be read or the line is missing.
long rssKb(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Sorts the caller's vector in place and takes the rank rounded from p·(n−1). With 100 samples and
// p = 0.99, 98.01 + 0.5 truncates to index 98. An empty vector gives 0.
double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

// The clock is read once per message. The return counts every change, including changes without a
// sentAt, so the caller's received totals changes rather than samples.
std::size_t collect(const json::object& msg, std::vector<double>& latencies) {
  auto now = nowNs();
  auto& changes = msg.at("changes").as_array();
  for (auto& c : changes) {
    auto& o = c.as_object();
    if (auto d = o.find("data"); d != o.end() && d->value().is_object())
      if (auto t = vorlin::getInt(d->value().as_object(), "sentAt")) latencies.push_back((now - *t) / 1e6);
  }
  return changes.size();
}

}  // namespace

int main(int argc, char** argv) {
  auto opt = parse(argc, argv);
  // At least two clients, so that someone receives the pushes. At most 256, the size of lastAck.
  opt.clients = std::clamp(opt.clients, 2, 256);
  ServerProcess server({"--quiet", "--threads", "2"}, opt.database);
  auto port = server.port();

  std::vector<Account> accounts;
  for (int i = 0; i < opt.clients; ++i) accounts.push_back(registerAccount(port, "Bench" + std::to_string(i)));
  std::vector<const Account*> others;
  for (int i = 1; i < opt.clients; ++i) others.push_back(&accounts[i]);
  auto ws = makeWorkspace(port, accounts[0], others);

  std::vector<std::unique_ptr<WsClient>> clients;
  for (auto& a : accounts) {
    clients.push_back(WsClient::connect(port, a.token, ws));
    clients.back()->hello(0);
  }
  // Draining for 200 ms throws away what the hello calls brought back, so it is not counted as
  // benchmark traffic.
  for (auto& c : clients) c->drain(200ms);

  // Every member pushes its batches one after another, each waiting for its ack, all at once, and
  // keeps reading until the others' operations have all reached it.
  const std::size_t expected = static_cast<std::size_t>(opt.clients - 1) * opt.batches * opt.opsPerBatch;
  // Each client expects the operations of all the others. With 10 clients, 50 batches and 20 ops,
  // that is 9·50·20 = 9000.
  Clock::time_point lastAck[256];
  std::vector<std::vector<double>> latencies(opt.clients);
  std::vector<std::size_t> accepted(opt.clients, 0);
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < opt.clients; ++i) {
    // Each thread writes only to its own index in latencies, accepted and lastAck, so the threads
    // need no locking.
    threads.emplace_back([&, i] {
      auto& c = *clients[i];
      std::size_t received = 0;
      for (int b = 0; b < opt.batches; ++b) {
        json::array ops;
        for (int k = 0; k < opt.opsPerBatch; ++k) {
          auto id = "c" + std::to_string(i) + "-" + std::to_string(b) + "-" + std::to_string(k);
          auto op = cardOp(id, "bench");
          // sentAt is taken from the same steady clock that collect reads, in the same process, so
          // their difference is the delivery delay.
          op["data"].as_object()["sentAt"] = nowNs();
          ops.push_back(op);
        }
        c.send(push("r" + std::to_string(b), ops));
        // Changes from other members arrive interleaved with this client's ack and are counted
        // here. A 30 s silence ends the wait without counting the batch as accepted.
        while (auto msg = c.next(30s)) {
          auto type = vorlin::getString(*msg, "type");
          if (type == "changes") received += collect(*msg, latencies[i]);
          if (type == "ack") {
            // The ops accepted in a push are opsPerBatch minus the number of entries in
            // "rejected".
            accepted[i] += opt.opsPerBatch - msg->at("rejected").as_array().size();
            break;
          }
        }
      }
      // The time of the last ack is taken before the catch-up reading, so the throughput time
      // leaves out that tail.
      lastAck[i] = Clock::now();
      // After its own pushes, the client reads only changes messages until it reaches the expected
      // count. A 10 s silence stops it short.
      while (received < expected)
        if (auto msg = c.nextOf("changes", 10s))
          received += collect(*msg, latencies[i]);
        else
          break;
    });
  }
  for (auto& t : threads) t.join();
  // The elapsed time runs from start to the latest last ack among the clients.
  double seconds = std::chrono::duration<double>(*std::max_element(lastAck, lastAck + opt.clients) - start).count();

  std::vector<double> all;
  std::size_t total = 0;
  for (int i = 0; i < opt.clients; ++i) {
    all.insert(all.end(), latencies[i].begin(), latencies[i].end());
    total += accepted[i];
  }
  // Closing the benchmark connections first keeps them out of the idle memory measurement.
  clients.clear();

  // Idle connections: joined, caught up, and quiet.
  std::this_thread::sleep_for(300ms);
  // The 300 ms pause lets the server settle before the baseline is read.
  long before = rssKb(server.pid());
  std::vector<std::unique_ptr<WsClient>> idle;
  for (int i = 0; i < opt.idle; ++i) {
    // Accounts are reused in turn; with 10 clients, connection 12 uses account 2.
    idle.push_back(WsClient::connect(port, accounts[i % opt.clients].token, ws));
    idle.back()->send(json::object{{"type", "hello"}, {"since", 1LL << 40}});
  }
  std::this_thread::sleep_for(1s);
  // Memory is read again 1 s after the hellos. For example, 500 connections with a rise of 25000
  // kB give 50.0 KiB each.
  long after = rssKb(server.pid());
  idle.clear();

  // The label reads postgresql when usingPostgres() says so or when a database was given, and
  // sqlite otherwise.
  std::printf("\nvorlin-server benchmark (%s)\n", usingPostgres() || !opt.database.empty() ? "postgresql" : "sqlite");
  std::printf("| %-34s | %14s |\n", "measure", "value");
  std::printf("|%s|%s|\n", std::string(36, '-').c_str(), std::string(16, '-').c_str());
  std::printf("| %-34s | %14d |\n", "clients in one workspace", opt.clients);
  std::printf("| %-34s | %14d |\n", "operations per push", opt.opsPerBatch);
  std::printf("| %-34s | %14zu |\n", "accepted operations", total);
  std::printf("| %-34s | %14.0f |\n", "accepted operations per second", total / seconds);
  // Every client sends the same number of batches, so clients·batches/seconds counts the pushes,
  // acked or not.
  std::printf("| %-34s | %14.0f |\n", "pushes (acks) per second", opt.clients * opt.batches / seconds);
  std::printf("| %-34s | %14zu |\n", "deliveries to other members", all.size());
  std::printf("| %-34s | %14.2f |\n", "push to other member p50 (ms)", percentile(all, 0.50));
  std::printf("| %-34s | %14.2f |\n", "push to other member p99 (ms)", percentile(all, 0.99));
  std::printf("| %-34s | %14d |\n", "idle connections opened", opt.idle);
  std::printf("| %-34s | %14.1f |\n", "server memory per idle conn (KiB)",
              opt.idle ? static_cast<double>(after - before) / opt.idle : 0.0);
  return 0;
}
