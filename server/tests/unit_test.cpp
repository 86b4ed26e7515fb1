// The pure parts: input checks, settings, codes, sign-in limits, privacy rules and push parsing.
#include <gtest/gtest.h>

#include "assistant.hpp"
#include "crypto.hpp"
#include "rate_limiter.hpp"
#include "settings.hpp"
#include "sync_rules.hpp"
#include "validation.hpp"

using namespace vorlin;

// Each validator returns a falsy result for valid input and an error message otherwise. Names are
// trimmed, with inner whitespace collapsed to one space, before the 80-character limit applies.
TEST(Validation, NamesPasswordsAndEmails) {
  EXPECT_EQ(normalizeName("  Anna \t  Rossi \n"), "Anna Rossi");
  EXPECT_EQ(validateName("   "), "Inserisci il tuo nome.");
  EXPECT_FALSE(validateName(std::string(80, 'a')));
  // 81 characters is the first length refused.
  EXPECT_TRUE(validateName(std::string(81, 'a')));
  EXPECT_FALSE(validateName(std::string(80, 'a') + "   "));  // trimmed before counting

  EXPECT_EQ(validatePassword(""), "Inserisci la password.");
  EXPECT_EQ(validatePassword("1234567"), "La password deve avere almeno 8 caratteri.");
  EXPECT_FALSE(validatePassword("12345678"));
  EXPECT_FALSE(validatePassword(std::string(200, 'x')));
  // Passwords are accepted from 8 to 200 units inclusive.
  EXPECT_EQ(validatePassword(std::string(201, 'x')), "La password è troppo lunga.");
  // Counted in UTF-16 units like the client: "é" is one, an emoji two.
  EXPECT_EQ(utf16Length("é"), 1u);
  EXPECT_EQ(utf16Length("😀"), 2u);
  // Four emoji are eight UTF-16 units, so they meet the minimum even though they are only four
  // code points.
  EXPECT_FALSE(validatePassword("😀😀😀😀"));

  // Surrounding spaces and capitals pass validation, and a domain without a dot such as b is
  // accepted.
  for (auto ok : {"a@b", "anna.rossi@example.it", " Anna@Example.IT "}) EXPECT_FALSE(validateEmail(ok)) << ok;
  // Refused: empty input, a missing local or domain part, a doubled @, inner spaces, consecutive
  // dots, and a domain starting with a dot.
  for (auto bad : {"", "anna", "@example.it", "anna@", "a@@b", "a b@c.it", "a@b..it", "a@.b"})
    EXPECT_TRUE(validateEmail(bad)) << bad;
  EXPECT_EQ(normalizeEmail(" Anna@Example.IT "), "anna@example.it");
}

// The port shows precedence: 3000 from the command line beats 2000 from the environment, which
// beats 1000 from the file. Keys missing from higher sources fall through, so host and model come
// from the file despite its export prefix and quotes.
TEST(Settings, CommandLineBeatsEnvironmentBeatsEnvFile) {
  std::string envFile = "# comment\nVORLIN_PORT=1000\nexport VORLIN_HOST=\"0.0.0.0\"\nVORLIN_AI_MODEL='m1'\n";
  std::map<std::string, std::string> env{{"VORLIN_PORT", "2000"}, {"VORLIN_SIGNUP", "false"}};
  const char* argv[] = {"vorlin-server", "--port", "3000", "--cors-origins=http://a, http://b"};
  auto s = loadSettings(4, argv, env, envFile);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->port, 3000);
  EXPECT_EQ(s->host, "0.0.0.0");
  EXPECT_EQ(s->aiModel, "m1");
  EXPECT_FALSE(s->signup);
  EXPECT_EQ(s->corsOrigins, (std::vector<std::string>{"vorlin://app", "http://a", "http://b"}));

  const char* none[] = {"vorlin-server"};
  // With no arguments, environment or file, the built-in defaults apply.
  auto d = loadSettings(1, none, {}, "");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->host, "127.0.0.1");
  EXPECT_EQ(d->port, 8787);
  EXPECT_EQ(d->database, "./vorlin-server.db");
  EXPECT_FALSE(d->usesPostgres());

  // A non-numeric port, a non-boolean flag, an unknown provider or a stray positional argument
  // each make loading fail.
  for (auto bad : {"--port=abc", "--signup=maybe", "--ai-provider=magic", "stray"}) {
    const char* args[] = {"vorlin-server", bad};
    EXPECT_FALSE(loadSettings(2, args, {}, "")) << bad;
  }
}

TEST(Crypto, TokensCodesAndPasswords) {
  ASSERT_TRUE(crypto::init());
  auto t1 = crypto::newToken(), t2 = crypto::newToken();
  EXPECT_EQ(t1.size(), 43u);
  EXPECT_NE(t1, t2);
  EXPECT_EQ(crypto::tokenHash(t1).size(), 64u);
  EXPECT_NE(crypto::tokenHash(t1), t1);

  auto code = crypto::newInviteCode();
  EXPECT_EQ(code.size(), 8u);
  // The display form adds one separator character. The canonical form trims, drops the dash and
  // uppercases, so codes typed in either form match.
  EXPECT_EQ(crypto::displayInviteCode(code).size(), 9u);
  EXPECT_EQ(crypto::canonicalInviteCode(" abcd-1234 "), "ABCD1234");

  auto hash = crypto::hashPassword("segreta123");
  ASSERT_TRUE(hash);
  // Hashes use the argon2id encoded format, and verification rejects a password that differs by
  // one character.
  EXPECT_TRUE(hash->starts_with("$argon2id$"));
  EXPECT_TRUE(crypto::verifyPassword(*hash, "segreta123"));
  EXPECT_FALSE(crypto::verifyPassword(*hash, "segreta124"));
}

TEST(RateLimiter, RefusesWithinTheWindowAndForgetsAfterIt) {
  // Two failures within 60 s block a key. Other keys are unaffected, the block lifts once the
  // failures are older than the window, and reset clears a key at once.
  RateLimiter limiter(2, std::chrono::seconds(60));
  auto t0 = RateLimiter::Clock::now();
  limiter.recordFailure("k", t0);
  EXPECT_TRUE(limiter.allowed("k", t0));
  limiter.recordFailure("k", t0);
  EXPECT_FALSE(limiter.allowed("k", t0));
  EXPECT_TRUE(limiter.allowed("other", t0));
  // 61 s after t0, both failures fall outside the 60 s window.
  EXPECT_TRUE(limiter.allowed("k", t0 + std::chrono::seconds(61)));
  limiter.recordFailure("k", t0);
  limiter.reset("k");
  EXPECT_TRUE(limiter.allowed("k", t0));
}

TEST(SyncRules, WhatEachMemberReceives) {
  struct Case {
    const char* name;
    StoredRecord record;
    const char* viewer;
    enum Want { whole, deletion, nothing } expected;
  };
  // Builds note n1 authored by alice; a deleted record carries no data.
  auto rec = [](bool priv, bool everShared, bool deleted) {
    return StoredRecord{
        "note", "n1",       "alice", "", deleted ? std::nullopt : std::optional<std::string>(R"({"id":"n1"})"),
        priv,   everShared, 1};
  };
  // A private record reaches only its author. Once it has been shared, others get a deletion so
  // they drop their copy; if it was never shared, they get nothing at all, even when it is
  // deleted.
  std::vector<Case> cases{
      {"public to another", rec(false, true, false), "bob", Case::whole},
      {"private to its author", rec(true, false, false), "alice", Case::whole},
      {"private to another", rec(true, false, false), "bob", Case::nothing},
      {"turned private, to another", rec(true, true, false), "bob", Case::deletion},
      {"deleted private, to another", rec(true, false, true), "bob", Case::nothing},
      {"deleted public, to another", rec(false, true, true), "bob", Case::deletion},
  };
  for (const auto& c : cases) {
    auto out = sync::changeFor(c.record, c.viewer);
    if (c.expected == Case::nothing) {
      EXPECT_FALSE(out) << c.name;
      continue;
    }
    ASSERT_TRUE(out) << c.name;
    // A whole change carries data and no deleted marker; a deletion carries the reverse.
    EXPECT_EQ(out->contains("data"), c.expected == Case::whole) << c.name;
    EXPECT_EQ(out->contains("deleted"), c.expected == Case::deletion) << c.name;
  }
}

TEST(SyncRules, WhoMayWriteWhat) {
  StoredRecord privateTodo{"todo", "t1", "alice", "", "{}", true, false, 1};
  StoredRecord publicNote{"note", "n1", "alice", "", "{}", false, true, 1};
  IncomingOp plain{"note", "n1", "{}", false}, makePrivate{"note", "n1", "{}", true}, del{"todo", "t1", std::nullopt};
  EXPECT_FALSE(sync::writeRefusal(std::nullopt, "bob", plain));
  EXPECT_FALSE(sync::writeRefusal(privateTodo, "alice", del));
  EXPECT_TRUE(sync::writeRefusal(privateTodo, "bob", del));
  EXPECT_FALSE(sync::writeRefusal(publicNote, "bob", plain));
  EXPECT_TRUE(sync::writeRefusal(publicNote, "bob", makePrivate));
  EXPECT_FALSE(sync::writeRefusal(publicNote, "alice", makePrivate));
}

TEST(SyncRules, ParsePush) {
  auto parse = [](const std::string& text) { return sync::parsePush(*parseObject(text)); };
  // A push is refused without a string reqId or with an empty ops list.
  EXPECT_FALSE(parse(R"({"ops":[]})"));
  EXPECT_FALSE(parse(R"({"reqId":"r","ops":[]})"));
  EXPECT_FALSE(parse(R"({"reqId":5,"ops":[{"kind":"card","id":"c"}]})"));
  auto p = parse(R"({"reqId":"r","ops":[
      {"kind":"todo","id":"t","data":{"title":"x"}},
      {"kind":"note","id":"n","data":{"private":true}},
      {"kind":"person","id":"p","data":{"isMe":true,"name":"A"}},
      {"kind":"card","id":"c","deleted":true},
      {"kind":"card","id":"c2","deleted":"yes"}]})");
  ASSERT_TRUE(p);
  // The op whose deleted is not a boolean is left out of ops and reported as malformed by its
  // position in the array, so four of the five remain.
  ASSERT_EQ(p->ops.size(), 4u);
  EXPECT_TRUE(p->ops[0].isPrivate);
  EXPECT_EQ(*p->ops[0].data, R"({"title":"x","id":"t"})");
  EXPECT_TRUE(p->ops[1].isPrivate);
  // isMe is stripped from person data.
  EXPECT_EQ(p->ops[2].data->find("isMe"), std::string::npos);
  // A deletion has no data.
  EXPECT_FALSE(p->ops[3].data);
  ASSERT_EQ(p->malformed.size(), 1u);
  EXPECT_EQ(p->malformed[0].index, 4u);
}

TEST(Assistant, ShapeFillsMissingFieldsWithTheirTypes) {
  // Fields are coerced to the briefing shape: the wrongly typed headline becomes an empty string,
  // the missing list an empty array, and the unknown field is kept.
  auto shaped = shapeResult("briefing", *parseObject(R"({"headline": 3, "focus": ["a"], "extra": 1})"));
  EXPECT_EQ(shaped.at("headline"), json::value(""));
  EXPECT_EQ(shaped.at("focus").as_array().size(), 1u);
  EXPECT_TRUE(shaped.at("watch").as_array().empty());
  EXPECT_EQ(shaped.at("extra"), json::value(1));
  // Day 0 is the Unix epoch.
  EXPECT_EQ(utcDay(0), "1970-01-01");
}
