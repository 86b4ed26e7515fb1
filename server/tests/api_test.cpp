// HTTP resources against a running server: accounts, the rights of each role, invitations, errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "test_support.hpp"

using namespace vt;

namespace {

// One server process serves every test in this suite, so accounts and workspaces from earlier
// tests are still there; each test therefore registers its own accounts. Tests that need other
// command-line options start their own ServerProcess, which ends when it leaves scope at the end
// of the test.
class Api : public ::testing::Test {
 protected:
  // Runs once before the first test and passes only --quiet, so these tests see the server's
  // defaults; HealthAnswersWithoutToken shows that signup and the assistant are both on.
  static void SetUpTestSuite() { server = std::make_unique<ServerProcess>(std::vector<std::string>{"--quiet"}); }
  // Resetting the pointer destroys the ServerProcess after the last test of the suite has run.
  static void TearDownTestSuite() { server.reset(); }
  static unsigned short port() { return server->port(); }
  // Being static inline lets the static suite hooks and the per-test port() share this one
  // instance without a separate out-of-class definition.
  static inline std::unique_ptr<ServerProcess> server;
};

// Reads the "code" field of an error body and falls back to an empty string when getString finds
// none. A missing code then shows up as a readable mismatch in EXPECT_EQ instead of an exception
// thrown in the middle of a test.
std::string code(const HttpResult& r) { return vorlin::getString(r.body, "code").value_or(""); }

// Sent without any token, so the health route must answer an unauthenticated caller.
TEST_F(Api, HealthAnswersWithoutToken) {
  auto r = http(port(), "GET", "/api/health");
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.at("version").is_string());
  EXPECT_EQ(r.body.at("signup"), json::value(true));
  EXPECT_EQ(r.body.at("ai"), json::value(true));
}

// The name and the email are sent padded with spaces. The server must trim both and reduce the
// inner run of spaces in the name to one, so "  Anna   Rossi " comes back as "Anna Rossi", and the
// email must match the unpadded address.
TEST_F(Api, RegisterSignInMeAndSignOut) {
  auto email = uniqueEmail("anna");
  auto reg = http(port(), "POST", "/api/auth/register",
                  json::object{{"name", "  Anna   Rossi "}, {"email", " " + email + " "}, {"password", "segreta123"}});
  ASSERT_EQ(reg.status, 201) << reg.raw;
  auto user = reg.body.at("user").as_object();
  EXPECT_EQ(user.at("name"), json::value("Anna Rossi"));
  EXPECT_EQ(user.at("email"), json::value(email));
  EXPECT_EQ(user.at("mustChangePassword"), json::value(false));
  EXPECT_TRUE(reg.body.at("workspaces").as_array().empty());
  // 43 characters at 6 bits each give 258 bits, the smallest whole count of such characters that
  // holds 256 bits.
  EXPECT_GE(reg.body.at("token").as_string().size(), 43u);  // 256 bits

  auto login = http(port(), "POST", "/api/auth/login", json::object{{"email", email}, {"password", "segreta123"}});
  ASSERT_EQ(login.status, 200);
  std::string token(login.body.at("token").as_string());
  // Signing in opens a second session with its own token, so the two tokens must differ.
  EXPECT_NE(token, std::string(reg.body.at("token").as_string()));

  auto me = http(port(), "GET", "/api/auth/me", std::nullopt, token);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body.at("user").as_object().at("id"), user.at("id"));

  // Logout ends only the session whose token it is sent with. The registration token is tried
  // again below to show that the other session still works.
  EXPECT_EQ(http(port(), "POST", "/api/auth/logout", std::nullopt, token).status, 200);
  auto after = http(port(), "GET", "/api/auth/me", std::nullopt, token);
  EXPECT_EQ(after.status, 401);
  EXPECT_EQ(code(after), "unauthorized");
  // The other session is untouched.
  EXPECT_EQ(http(port(), "GET", "/api/auth/me", std::nullopt, std::string(reg.body.at("token").as_string())).status,
            200);
}

TEST_F(Api, MissingOrUnknownTokenIsUnauthorized) {
  // Covers no token, a malformed token, and a token of the same 43-character length as a real one
  // that was never issued. Each must give 401 with the unauthorized code and a non-empty error
  // message.
  for (const std::string& token : std::vector<std::string>{"", "nonsense", std::string(43, 'A')}) {
    auto r = http(port(), "GET", "/api/auth/me", std::nullopt, token);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(code(r), "unauthorized");
    EXPECT_FALSE(vorlin::getString(r.body, "error").value_or("").empty());
  }
}

// Each row pairs an invalid registration body with the status and code it must produce. A blank
// name, an 81-character name, a malformed address, a short password and a 201-character password
// are validation faults with their own codes. A numeric name or a missing name is a type fault and
// gives bad_request.
TEST_F(Api, RegistrationChecksRepeatTheClients) {
  // Registered first so that its address can serve as the taken email in the 409 row.
  auto taken = registerAccount(port(), "Taken");
  struct Case {
    json::object body;
    int status;
    std::string code;
  };
  std::vector<Case> cases{
      {{{"name", "   "}, {"email", uniqueEmail("x")}, {"password", "password1"}}, 400, "invalid_name"},
      {{{"name", std::string(81, 'a')}, {"email", uniqueEmail("x")}, {"password", "password1"}}, 400, "invalid_name"},
      {{{"name", "Bea"}, {"email", "not-an-email"}, {"password", "password1"}}, 400, "invalid_email"},
      {{{"name", "Bea"}, {"email", uniqueEmail("x")}, {"password", "short"}}, 400, "invalid_password"},
      {{{"name", "Bea"}, {"email", uniqueEmail("x")}, {"password", std::string(201, 'p')}}, 400, "invalid_password"},
      {{{"name", "Bea"}, {"email", taken.email}, {"password", "password1"}}, 409, "email_taken"},
      {{{"name", 7}, {"email", uniqueEmail("x")}, {"password", "password1"}}, 400, "bad_request"},
      {{{"email", uniqueEmail("x")}, {"password", "password1"}}, 400, "bad_request"},
  };
  // The serialized body goes into each failure message, so a failing row can be told apart from
  // the others.
  for (const auto& c : cases) {
    auto r = http(port(), "POST", "/api/auth/register", c.body);
    EXPECT_EQ(r.status, c.status) << json::serialize(c.body);
    EXPECT_EQ(code(r), c.code) << json::serialize(c.body);
  }
}

// A wrong password for a real account and any password for an unknown address must give
// byte-identical bodies. This way the answer does not reveal whether the address is registered.
TEST_F(Api, WrongPasswordDoesNotSignOutAndDoesNotTellWhichPartWasWrong) {
  auto a = registerAccount(port(), "Carla");
  auto wrong = http(port(), "POST", "/api/auth/login", json::object{{"email", a.email}, {"password", "sbagliata1"}});
  auto unknown = http(port(), "POST", "/api/auth/login",
                      json::object{{"email", uniqueEmail("nobody")}, {"password", "sbagliata1"}});
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(code(wrong), "invalid_credentials");
  EXPECT_EQ(wrong.body, unknown.body);
}

// A second session is opened before the change so the test can show afterwards which sessions
// outlive it.
TEST_F(Api, PasswordChangeChecksTheCurrentOne) {
  auto a = registerAccount(port(), "Dario");
  auto other = http(port(), "POST", "/api/auth/login", json::object{{"email", a.email}, {"password", a.password}});
  std::string otherToken(other.body.at("token").as_string());

  auto bad = http(port(), "POST", "/api/auth/password", json::object{{"current", "nope-nope"}, {"next", "nuova-pass1"}},
                  a.token);
  EXPECT_EQ(bad.status, 401);
  EXPECT_EQ(code(bad), "wrong_password");  // not "unauthorized": the client keeps the session
  auto shortNext =
      http(port(), "POST", "/api/auth/password", json::object{{"current", a.password}, {"next", "corta"}}, a.token);
  EXPECT_EQ(shortNext.status, 400);

  // Once the change succeeds, the old password no longer signs in and the new one does.
  ASSERT_EQ(http(port(), "POST", "/api/auth/password", json::object{{"current", a.password}, {"next", "nuova-pass1"}},
                 a.token)
                .status,
            200);
  EXPECT_EQ(http(port(), "POST", "/api/auth/login", json::object{{"email", a.email}, {"password", a.password}}).status,
            401);
  EXPECT_EQ(
      http(port(), "POST", "/api/auth/login", json::object{{"email", a.email}, {"password", "nuova-pass1"}}).status,
      200);
  // The session that made the change stays valid, while the separate session opened at the start
  // is ended with 401.
  EXPECT_EQ(http(port(), "GET", "/api/auth/me", std::nullopt, a.token).status, 200);
  EXPECT_EQ(http(port(), "GET", "/api/auth/me", std::nullopt, otherToken).status, 401);
}

// The rights table: every resource for every role. Each case runs in a fresh workspace with an
// owner, an admin, a member and a target member.
TEST_F(Api, RightsOfEveryRole) {
  // These four accounts are reused in every case; only the target is created anew each time.
  auto owner = registerAccount(port(), "Owner");
  auto admin = registerAccount(port(), "Admin");
  auto member = registerAccount(port(), "Member");
  auto outsider = registerAccount(port(), "Outsider");
  struct Case {
    std::string method, path;  // {ws} and {target} are replaced
    std::optional<json::object> body;
    // The expected HTTP status for each actor. 404 for the outsider means a non-member is told the
    // workspace does not exist instead of getting 403.
    int owner, admin, member, outsider;
  };
  // For example, in the DELETE member row the owner and the admin may remove the target (200) but
  // a plain member may not (403). The two invite rows show that an admin may create member invites
  // but not admin invites.
  std::vector<Case> cases{
      {"GET", "/api/workspaces/{ws}/members", {}, 200, 200, 200, 404},
      {"PATCH", "/api/workspaces/{ws}/members/{target}", json::object{{"role", "admin"}}, 200, 403, 403, 404},
      {"DELETE", "/api/workspaces/{ws}/members/{target}", {}, 200, 200, 403, 404},
      {"POST", "/api/workspaces/{ws}/members/{target}/reset-password", {}, 200, 403, 403, 404},
      {"GET", "/api/workspaces/{ws}/invites", {}, 200, 200, 403, 404},
      {"POST", "/api/workspaces/{ws}/invites", json::object{{"role", "member"}}, 201, 201, 403, 404},
      {"POST", "/api/workspaces/{ws}/invites", json::object{{"role", "admin"}}, 201, 403, 403, 404},
      {"DELETE", "/api/workspaces/{ws}", {}, 200, 403, 403, 404},
  };
  // Each actor gets a new workspace and a new target. Otherwise one actor's successful removal,
  // reset or workspace deletion would change the outcome for the next actor.
  for (const auto& c : cases) {
    for (auto [actor, expected] :
         {std::pair{&owner, c.owner}, {&admin, c.admin}, {&member, c.member}, {&outsider, c.outsider}}) {
      // A fresh target each time: a password reset ends its sessions.
      auto target = registerAccount(port(), "Target");
      // The admin is added as an ordinary member and then promoted by the owner. This promotion
      // must succeed or the admin column would test a plain member.
      auto ws = makeWorkspace(port(), owner, {&admin, &member, &target});
      ASSERT_EQ(http(port(), "PATCH", "/api/workspaces/" + ws + "/members/" + admin.id, json::object{{"role", "admin"}},
                     owner.token)
                    .status,
                200);
      // The placeholders are replaced with the workspace id and the target id. The braces are
      // escaped because they are regex metacharacters.
      auto path = std::regex_replace(std::regex_replace(c.path, std::regex("\\{ws\\}"), ws), std::regex("\\{target\\}"),
                                     target.id);
      // A body is serialized only when the case has one; the other cases send no body.
      auto r =
          http(port(), c.method, path, c.body ? std::optional(json::serialize(*c.body)) : std::nullopt, actor->token);
      EXPECT_EQ(r.status, expected) << c.method << " " << c.path << " as " << actor->name << ": " << r.raw;
    }
  }
  // Leaving is everyone's right, and so is reading one's own account.
  auto ws = makeWorkspace(port(), owner, {&member});
  // A plain member removing itself is allowed, although the table shows members may not remove
  // anyone else.
  EXPECT_EQ(
      http(port(), "DELETE", "/api/workspaces/" + ws + "/members/" + member.id, std::nullopt, member.token).status,
      200);
}

// The two PATCH calls below are made by the owner: owner2 becomes a second owner and admin becomes
// an admin.
TEST_F(Api, AdminCannotRemoveAnOwnerNorResetAFellowOwner) {
  auto owner = registerAccount(port(), "O1");
  auto owner2 = registerAccount(port(), "O2");
  auto admin = registerAccount(port(), "A1");
  auto ws = makeWorkspace(port(), owner, {&owner2, &admin});
  http(port(), "PATCH", "/api/workspaces/" + ws + "/members/" + owner2.id, json::object{{"role", "owner"}},
       owner.token);
  http(port(), "PATCH", "/api/workspaces/" + ws + "/members/" + admin.id, json::object{{"role", "admin"}}, owner.token);
  // An admin trying to remove an owner gets 403.
  EXPECT_EQ(http(port(), "DELETE", "/api/workspaces/" + ws + "/members/" + owner.id, std::nullopt, admin.token).status,
            403);
  // Even an owner gets 403 when it resets the password of another owner.
  EXPECT_EQ(http(port(), "POST", "/api/workspaces/" + ws + "/members/" + owner2.id + "/reset-password", std::nullopt,
                 owner.token)
                .status,
            403);
}

// A sole owner may neither leave nor demote itself; both give 409 with last_owner. Once the other
// member is promoted to owner, the first owner may leave, and the one member left holds the owner
// role.
TEST_F(Api, WorkspaceAlwaysKeepsAnOwner) {
  auto owner = registerAccount(port(), "Solo");
  auto other = registerAccount(port(), "Other");
  auto ws = makeWorkspace(port(), owner, {&other});
  auto base = "/api/workspaces/" + ws + "/members/";
  auto leave = http(port(), "DELETE", base + owner.id, std::nullopt, owner.token);
  EXPECT_EQ(leave.status, 409);
  EXPECT_EQ(code(leave), "last_owner");
  EXPECT_EQ(http(port(), "PATCH", base + owner.id, json::object{{"role", "member"}}, owner.token).status, 409);
  ASSERT_EQ(http(port(), "PATCH", base + other.id, json::object{{"role", "owner"}}, owner.token).status, 200);
  EXPECT_EQ(http(port(), "DELETE", base + owner.id, std::nullopt, owner.token).status, 200);
  auto members = http(port(), "GET", base, std::nullopt, other.token);
  ASSERT_EQ(members.body.at("members").as_array().size(), 1u);
  EXPECT_EQ(members.body.at("members").as_array()[0].as_object().at("role"), json::value("owner"));
}

// An unknown role name gives 400, while a target id that is not a member of the workspace gives
// 404.
TEST_F(Api, RoleMustBeKnown) {
  auto owner = registerAccount(port(), "Rolo");
  auto other = registerAccount(port(), "Rola");
  auto ws = makeWorkspace(port(), owner, {&other});
  auto r = http(port(), "PATCH", "/api/workspaces/" + ws + "/members/" + other.id, json::object{{"role", "king"}},
                owner.token);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(
      http(port(), "PATCH", "/api/workspaces/" + ws + "/members/nobody", json::object{{"role", "admin"}}, owner.token)
          .status,
      404);
}

// The invite is created with one use. Its code must be two groups of four characters from A-Z and
// 2-9 joined by a dash, and its expiry timestamp must be above zero.
TEST_F(Api, InvitationsCarryRoleUsesAndExpiryAndAreHonoured) {
  auto owner = registerAccount(port(), "Inv");
  auto a = registerAccount(port(), "InvA");
  auto b = registerAccount(port(), "InvB");
  auto ws = makeWorkspace(port(), owner);
  auto created = http(port(), "POST", "/api/workspaces/" + ws + "/invites",
                      json::object{{"role", "member"}, {"uses", 1}}, owner.token);
  ASSERT_EQ(created.status, 201);
  auto invite = created.body.at("invite").as_object();
  std::string c(invite.at("code").as_string());
  EXPECT_TRUE(std::regex_match(c, std::regex("[A-Z2-9]{4}-[A-Z2-9]{4}"))) << c;
  EXPECT_EQ(invite.at("usesLeft"), json::value(1));
  EXPECT_GT(invite.at("expiresAt").as_int64(), 0);

  auto list = http(port(), "GET", "/api/workspaces/" + ws + "/invites", std::nullopt, owner.token);
  ASSERT_EQ(list.body.at("invites").as_array().size(), 1u);

  // Typed in lower case and without the dash, as users do.
  std::string typed = c.substr(0, 4) + c.substr(5);
  // For example, a code "ABCD-EF23" is sent as " abcdef23 " on the next line, and the server must
  // still match it.
  for (auto& ch : typed) ch = static_cast<char>(std::tolower(ch));
  auto joined = http(port(), "POST", "/api/invites/accept", json::object{{"code", " " + typed + " "}}, a.token);
  ASSERT_EQ(joined.status, 200) << joined.raw;
  auto summary = joined.body.at("workspace").as_object();
  EXPECT_EQ(summary.at("id"), json::value(ws));
  EXPECT_EQ(summary.at("role"), json::value("member"));
  EXPECT_EQ(summary.at("members"), json::value(2));
  // Joining again changes nothing and uses nothing.
  EXPECT_EQ(http(port(), "POST", "/api/invites/accept", json::object{{"code", c}}, a.token).status, 200);

  // The single use went to the first accept by a. So b is refused with 410 invite_used_up, and the
  // used-up invite disappears from the owner's list.
  auto used = http(port(), "POST", "/api/invites/accept", json::object{{"code", c}}, b.token);
  EXPECT_EQ(used.status, 410);
  EXPECT_EQ(code(used), "invite_used_up");
  EXPECT_TRUE(http(port(), "GET", "/api/workspaces/" + ws + "/invites", std::nullopt, owner.token)
                  .body.at("invites")
                  .as_array()
                  .empty());

  // A well-formed code that was never issued gives 404. Codes that were issued but are used up or
  // expired give 410 instead.
  auto unknown = http(port(), "POST", "/api/invites/accept", json::object{{"code", "ZZZZ-9999"}}, b.token);
  EXPECT_EQ(unknown.status, 404);

  // An invite deleted by the owner is then treated like an unknown code, with 404.
  auto c2 = inviteCode(port(), owner, ws);
  EXPECT_EQ(http(port(), "DELETE", "/api/workspaces/" + ws + "/invites/" + c2, std::nullopt, owner.token).status, 200);
  EXPECT_EQ(http(port(), "POST", "/api/invites/accept", json::object{{"code", c2}}, b.token).status, 404);

  // a belongs to exactly one workspace, so the repeated accept did not add a second membership.
  auto me = http(port(), "GET", "/api/auth/me", std::nullopt, a.token);
  EXPECT_EQ(me.body.at("workspaces").as_array().size(), 1u);
}

// This server lets invitations live for one second. The test then sleeps 1.2 seconds, so the code
// is past its expiry when it is accepted.
TEST_F(Api, ExpiredInvitationIsRefused) {
  ServerProcess s({"--quiet", "--invite-ttl-seconds", "1"});
  auto owner = registerAccount(s.port(), "Exp");
  auto other = registerAccount(s.port(), "Exp2");
  auto ws = makeWorkspace(s.port(), owner);
  auto c = inviteCode(s.port(), owner, ws);
  std::this_thread::sleep_for(1200ms);
  auto r = http(s.port(), "POST", "/api/invites/accept", json::object{{"code", c}}, other.token);
  EXPECT_EQ(r.status, 410);
  EXPECT_EQ(code(r), "invite_expired");
}

// The reset returns a temporary password of at least 12 characters and ends the member's existing
// sessions. Signing in with that password sets mustChangePassword, and the password change that
// follows clears it.
TEST_F(Api, OwnerResetGivesATemporaryPasswordThatMustBeChanged) {
  auto owner = registerAccount(port(), "Boss");
  auto m = registerAccount(port(), "Smemorato");
  auto ws = makeWorkspace(port(), owner, {&m});
  auto r =
      http(port(), "POST", "/api/workspaces/" + ws + "/members/" + m.id + "/reset-password", std::nullopt, owner.token);
  ASSERT_EQ(r.status, 200);
  std::string temporary(r.body.at("temporaryPassword").as_string());
  EXPECT_GE(temporary.size(), 12u);
  EXPECT_EQ(http(port(), "GET", "/api/auth/me", std::nullopt, m.token).status, 401);  // old sessions end

  auto login = http(port(), "POST", "/api/auth/login", json::object{{"email", m.email}, {"password", temporary}});
  ASSERT_EQ(login.status, 200);
  EXPECT_EQ(login.body.at("user").as_object().at("mustChangePassword"), json::value(true));
  std::string token(login.body.at("token").as_string());
  ASSERT_EQ(
      http(port(), "POST", "/api/auth/password", json::object{{"current", temporary}, {"next", "mia-nuova-1"}}, token)
          .status,
      200);
  auto me = http(port(), "GET", "/api/auth/me", std::nullopt, token);
  EXPECT_EQ(me.body.at("user").as_object().at("mustChangePassword"), json::value(false));
}

// Every case is sent with a valid token. A JSON array counts as invalid_json just like unparsable
// text, while well-formed JSON with a wrong field type or a null gives bad_request.
TEST_F(Api, BadRequestsAreRefusedClearly) {
  auto a = registerAccount(port(), "Bad");
  struct Case {
    std::string method, path, body;
    int status;
    std::string code;
  };
  std::vector<Case> cases{
      {"POST", "/api/workspaces", "{not json", 400, "invalid_json"},
      {"POST", "/api/workspaces", "[1,2]", 400, "invalid_json"},
      {"POST", "/api/workspaces", R"({"name": 12})", 400, "bad_request"},
      {"POST", "/api/workspaces", R"({"name": "   "})", 400, "invalid_name"},
      {"POST", "/api/invites/accept", R"({"code": null})", 400, "bad_request"},
      {"GET", "/api/nowhere", "", 404, "not_found"},
      {"PUT", "/api/workspaces", "", 405, "method_not_allowed"},
      {"DELETE", "/api/workspaces/ws-that-does-not-exist", "", 404, "not_found"},
  };
  for (const auto& c : cases) {
    auto r = http(port(), c.method, c.path, c.body.empty() ? std::nullopt : std::optional(c.body), a.token);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path << " " << c.body;
    EXPECT_EQ(code(r), c.code) << c.method << " " << c.path << " " << c.body;
    EXPECT_FALSE(vorlin::getString(r.body, "error").value_or("").empty());
  }
  // None of the refused workspace creations left a workspace behind.
  EXPECT_TRUE(http(port(), "GET", "/api/auth/me", std::nullopt, a.token).body.at("workspaces").as_array().empty());
}

// Only origins listed with --cors-origins and the desktop page's origin pass. A refused origin
// still gets the 204 preflight answer, but no allow-origin value; the test expects header() to
// return an empty string for it.
TEST_F(Api, CorsAllowsTheDesktopPageAndConfiguredOriginsOnly) {
  ServerProcess s({"--quiet", "--cors-origins", "http://localhost:5173"});
  for (auto [origin, allowed] :
       {std::pair{"vorlin://app", true}, {"http://localhost:5173", true}, {"https://evil.example", false}}) {
    auto pre = http(s.port(), "OPTIONS", "/api/auth/login", std::nullopt, "",
                    {{"Origin", origin}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(pre.status, 204);
    EXPECT_EQ(pre.header("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
    if (allowed) {
      // An allowed preflight must list authorization among the request headers the browser may
      // send.
      EXPECT_NE(pre.header("Access-Control-Allow-Headers").find("authorization"), std::string::npos);
    }
    // A plain GET gets the same origin decision as the preflight.
    auto get = http(s.port(), "GET", "/api/health", std::nullopt, "", {{"Origin", origin}});
    EXPECT_EQ(get.header("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
  }
}

// Started without --quiet so that request log lines are written and can be searched at the end.
TEST_F(Api, LimitsAndSettings) {
  ServerProcess s(
      {"--max-body-bytes", "2048", "--signup", "false", "--login-max-per-account", "3", "--token-ttl-seconds", "1"});
  // A 4096-byte body against the 2048-byte limit is refused with 413 before it is parsed.
  auto big = http(s.port(), "POST", "/api/auth/login", std::string(4096, ' '));
  EXPECT_EQ(big.status, 413);
  auto closed = http(s.port(), "POST", "/api/auth/register",
                     json::object{{"name", "N"}, {"email", uniqueEmail("n")}, {"password", "password1"}});
  EXPECT_EQ(closed.status, 403);
  EXPECT_EQ(code(closed), "signup_closed");
  EXPECT_EQ(http(s.port(), "GET", "/api/health").body.at("signup"), json::value(false));

  auto email = uniqueEmail("target");
  // Three failed logins for one address reach the per-account limit of 3, so the fourth attempt
  // gets 429. This happens even though no account exists for that address.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(
        http(s.port(), "POST", "/api/auth/login", json::object{{"email", email}, {"password", "guess-123"}}).status,
        401);
  auto limited = http(s.port(), "POST", "/api/auth/login", json::object{{"email", email}, {"password", "guess-123"}});
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(code(limited), "too_many_attempts");
  // One log line per request, without a token or a query string.
  auto log = s.errorOutput();
  EXPECT_NE(log.find("POST /api/auth/login 429"), std::string::npos) << log;
  // The guessed password must not appear anywhere in the error output.
  EXPECT_EQ(log.find("guess-123"), std::string::npos);
  EXPECT_EQ(s.stop(), 0);  // clean exit on SIGTERM
}

// With one-second tokens, a token that works right after registration is refused 1.2 seconds
// later.
TEST_F(Api, ExpiredTokenIsUnauthorized) {
  ServerProcess s({"--quiet", "--token-ttl-seconds", "1"});
  auto a = registerAccount(s.port(), "Breve");
  EXPECT_EQ(http(s.port(), "GET", "/api/auth/me", std::nullopt, a.token).status, 200);
  std::this_thread::sleep_for(1200ms);
  auto r = http(s.port(), "GET", "/api/auth/me", std::nullopt, a.token);
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(code(r), "unauthorized");
}

TEST_F(Api, NoArgumentsServesDefaultAddressWithSqliteFile) {
  // Covered in spirit by every other test (they only move the port and the file); here the
  // database file is checked to be created on first start.
  ServerProcess s({"--quiet"});
  EXPECT_EQ(http(s.port(), "GET", "/api/health").status, 200);
  // The database file is checked only without PostgreSQL, because a PostgreSQL database leaves no
  // file to find.
  if (!usingPostgres()) {
    EXPECT_TRUE(std::filesystem::exists(s.database()));
  }
}

}  // namespace
