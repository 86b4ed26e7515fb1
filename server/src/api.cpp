/*
 * Turns a parsed HTTP request under /api into a status and JSON body. handle wraps route, turning
 * an error result or an escaped exception into an error body. route splits and decodes the path,
 * serves health, login and registration without a token, then confirms the route is known,
 * authenticates the bearer token and dispatches to Accounts, Assistant or Workspaces, handing
 * everything under workspaces to workspaceRoute. The body helpers read the JSON object and its
 * typed fields, and the Json helpers shape users, workspace summaries and invites for the answer.
 */
#include "api.hpp"

#include "crypto.hpp"

namespace vorlin {

namespace {

// The default body is {"ok": true} with status 200; creation routes pass 201.
ApiResponse ok(json::object body = {{"ok", true}}, int status = 200) { return {status, std::move(body)}; }

ApiError methodNotAllowed() { return {405, "method_not_allowed", "Metodo non consentito per questa risorsa."}; }

// Decodes a %XX escape only when two hex digits follow; anything else, such as a trailing "%4" or
// "%zz", is copied as is, and "+" is not turned into a space.
std::string urlDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      // Example: "%41" reads the two characters "41" as base 16, appends the byte 0x41, and the
      // loop then skips both digits.
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The body as an object; an empty body reads as {} for the calls that need none.
Result<json::object> bodyOf(const ApiRequest& r) {
  // A body of only spaces, tabs and line breaks counts as empty.
  if (r.body.find_first_not_of(" \t\r\n") == std::string::npos) return json::object{};
  auto o = parseObject(r.body);
  if (!o) return std::unexpected(errors::invalidJson());
  return *o;
}

// A missing or null field is an error when required and an empty string otherwise; a present field
// of another type is an error either way, so an optional field may be omitted but not sent as a
// number.
Result<std::string> textField(const json::object& body, std::string_view key, bool required = true) {
  auto it = body.find(key);
  if (it == body.end() || it->value().is_null()) {
    if (required) return fail(400, "bad_request", "Campo mancante: " + std::string(key) + ".");
    return std::string();
  }
  if (!it->value().is_string())
    return fail(400, "bad_request", "Il campo " + std::string(key) + " deve essere un testo.");
  return std::string(it->value().get_string());
}

// Missing or null gives an empty optional, which callers pass on as not given; a present value
// that getInt rejects is a 400.
Result<std::optional<std::int64_t>> intField(const json::object& body, std::string_view key) {
  auto it = body.find(key);
  if (it == body.end() || it->value().is_null()) return std::optional<std::int64_t>{};
  auto v = getInt(body, key);
  if (!v) return fail(400, "bad_request", "Il campo " + std::string(key) + " deve essere un numero intero.");
  return std::optional<std::int64_t>{*v};
}

// The code goes out through displayInviteCode rather than in its stored form.
json::object inviteJson(const Invite& i) {
  return {{"code", crypto::displayInviteCode(i.code)},
          {"role", roleName(i.role)},
          {"usesLeft", i.usesLeft},
          {"expiresAt", i.expiresAt}};
}

}  // namespace

// The body carries the readable message under "error" and the machine code under "code", with the
// error's own status.
ApiResponse errorResponse(const ApiError& e) { return {e.status, {{"error", e.message}, {"code", e.code}}}; }

// The scheme match is case-insensitive and needs at least one character after "bearer "; spaces
// around the token are trimmed. Example: "BEARER  abc " gives "abc", while "Basic abc" or "Bearer
// " gives an empty string, which authenticate refuses.
std::string bearerToken(std::string_view authorization) {
  constexpr std::string_view prefix = "bearer ";
  if (authorization.size() <= prefix.size()) return "";
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != prefix[i]) return "";
  auto token = authorization.substr(prefix.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  return std::string(token);
}

// Empty segments are dropped and each segment is decoded after splitting, so "/api//workspaces/"
// gives ["api", "workspaces"] and an encoded "%2F" stays inside one segment as a slash.
std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) out.push_back(urlDecode(path.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

Api::Api(const Settings& settings, Accounts& accounts, Workspaces& workspaces, Assistant& assistant, Hub& hub)
    : settings_(settings), accounts_(accounts), workspaces_(workspaces), assistant_(assistant), hub_(hub) {}

json::object Api::userJson(const User& u) {
  return {{"id", u.id}, {"name", u.name}, {"email", u.email}, {"mustChangePassword", u.mustChangePassword}};
}

json::object Api::summaryJson(const WorkspaceSummary& s) {
  return {{"id", s.id}, {"name", s.name}, {"role", roleName(s.role)}, {"members", s.members}};
}

json::array Api::workspacesJson(const std::vector<WorkspaceSummary>& list) {
  json::array out;
  for (const auto& s : list) out.push_back(summaryJson(s));
  return out;
}

// Any std::exception escaping route is logged and answered as the internal error, so the caller
// always gets a response.
ApiResponse Api::handle(const ApiRequest& request) {
  try {
    auto r = route(request);
    return r ? std::move(*r) : errorResponse(r.error());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "api: unexpected failure: %s\n", e.what());
    return errorResponse(errors::internal());
  }
}

Result<ApiResponse> Api::route(const ApiRequest& req) {
  auto seg = splitPath(req.path);
  const auto& m = req.method;
  // The path must begin with the api segment and have at least one more; "/api" alone is a 404.
  if (seg.size() < 2 || seg[0] != "api") return std::unexpected(errors::notFound());

  if (seg.size() == 2 && seg[1] == "health") {
    if (m != "GET") return std::unexpected(methodNotAllowed());
    // Health needs no token and reports the build version, whether signup is open and whether the
    // assistant is enabled.
    return ok({{"version", VORLIN_SERVER_VERSION}, {"signup", settings_.signup}, {"ai", assistant_.enabled()}});
  }

  // Both routes read email and password first; only registration also reads name, so a missing
  // name is reported after the other two.
  if (seg[1] == "auth" && seg.size() == 3 && (seg[2] == "login" || seg[2] == "register")) {
    if (m != "POST") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto email = textField(*body, "email");
    if (!email) return std::unexpected(email.error());
    auto password = textField(*body, "password");
    if (!password) return std::unexpected(password.error());
    Result<SignedIn> in;
    if (seg[2] == "login") {
      in = accounts_.signIn(*email, *password, req.address);
    } else {
      auto name = textField(*body, "name");
      if (!name) return std::unexpected(name.error());
      in = accounts_.registerAccount(*name, *email, *password, req.address);
    }
    if (!in) return std::unexpected(in.error());
    // Login answers 200 and registration 201, with the same token, user and workspaces body.
    return ok({{"token", in->token}, {"user", userJson(in->user)}, {"workspaces", workspacesJson(in->workspaces)}},
              seg[2] == "login" ? 200 : 201);
  }

  // Every other resource needs a signed-in account; the route must exist before that is checked,
  // so that an unknown address is a 404 for everyone.
  bool known =
      (seg[1] == "auth" && seg.size() == 3 && (seg[2] == "logout" || seg[2] == "me" || seg[2] == "password")) ||
      (seg[1] == "ai" && seg.size() == 3) || (seg[1] == "workspaces" && seg.size() >= 2 && seg.size() <= 6) ||
      (seg[1] == "invites" && seg.size() == 3 && seg[2] == "accept");
  if (!known) return std::unexpected(errors::notFound());
  // A missing or malformed header yields an empty token, which authenticate turns into the
  // unauthorized error.
  auto token = bearerToken(req.authorization);
  auto user = accounts_.authenticate(token);
  if (!user) return std::unexpected(user.error());

  // The known check guarantees seg[2] is logout, me or password here, so what is neither me nor
  // logout is the password change.
  if (seg[1] == "auth") {
    if (seg[2] == "me") {
      if (m != "GET") return std::unexpected(methodNotAllowed());
      auto list = workspaces_.mine(*user);
      if (!list) return std::unexpected(list.error());
      return ok({{"user", userJson(*user)}, {"workspaces", workspacesJson(*list)}});
    }
    if (m != "POST") return std::unexpected(methodNotAllowed());
    if (seg[2] == "logout") {
      // Sign-out deletes only the session of the token used for this request.
      if (auto r = accounts_.signOut(token); !r) return std::unexpected(r.error());
      return ok();
    }
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto current = textField(*body, "current");
    if (!current) return std::unexpected(current.error());
    auto next = textField(*body, "next");
    if (!next) return std::unexpected(next.error());
    // The current token is passed so that changePassword keeps this session while ending the
    // user's other ones.
    if (auto r = accounts_.changePassword(*user, token, *current, *next); !r) return std::unexpected(r.error());
    return ok();
  }

  if (seg[1] == "ai") {
    // Any other third segment is taken as an assistant kind; Assistant::run answers 404 for names
    // it does not know.
    if (seg[2] == "status") {
      if (m != "GET") return std::unexpected(methodNotAllowed());
      auto s = assistant_.status(*user);
      if (!s) return std::unexpected(s.error());
      return ok(std::move(*s));
    }
    if (m != "POST") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto r = assistant_.run(*user, seg[2], *body);
    if (!r) return std::unexpected(r.error());
    return ok(std::move(*r));
  }

  if (seg[1] == "invites") {
    // Only /api/invites/accept reaches here, since the known check allows no other invites path.
    if (m != "POST") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto code = textField(*body, "code");
    if (!code) return std::unexpected(code.error());
    auto s = workspaces_.acceptInvite(*user, *code);
    if (!s) return std::unexpected(s.error());
    return ok({{"workspace", summaryJson(*s)}});
  }

  // What remains are workspace paths of two to six segments.
  return workspaceRoute(req, *user, seg);
}

Result<ApiResponse> Api::workspaceRoute(const ApiRequest& req, const User& user, const std::vector<std::string>& seg) {
  const auto& m = req.method;
  // Path shapes: /api/workspaces creates, /api/workspaces/{id} deletes, .../members lists,
  // .../members/{user} changes role or removes, .../members/{user}/reset-password resets,
  // .../invites lists or creates and .../invites/{code} revokes; other shapes give 404.
  if (seg.size() == 2) {
    if (m != "POST") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto name = textField(*body, "name");
    if (!name) return std::unexpected(name.error());
    auto s = workspaces_.create(user, *name);
    if (!s) return std::unexpected(s.error());
    return ok({{"workspace", summaryJson(*s)}}, 201);
  }
  const auto& id = seg[2];
  if (seg.size() == 3) {
    if (m != "DELETE") return std::unexpected(methodNotAllowed());
    if (auto r = workspaces_.remove(user, id); !r) return std::unexpected(r.error());
    return ok();
  }
  if (seg[3] == "members") {
    if (seg.size() == 4) {
      if (m != "GET") return std::unexpected(methodNotAllowed());
      auto list = workspaces_.members(user, id);
      if (!list) return std::unexpected(list.error());
      // Presence comes from the hub's view of this workspace, not from the store, and is matched
      // against each member's user id.
      auto online = hub_.onlineUsers(id);
      json::array out;
      for (const auto& mb : *list)
        out.push_back(json::object{{"userId", mb.userId},
                                   {"name", mb.name},
                                   {"email", mb.email},
                                   {"role", roleName(mb.role)},
                                   {"online", online.contains(mb.userId)}});
      return ok({{"members", out}});
    }
    const auto& target = seg[4];
    if (seg.size() == 6) {
      // Six segments under members are valid only for reset-password.
      if (seg[5] != "reset-password") return std::unexpected(errors::notFound());
      if (m != "POST") return std::unexpected(methodNotAllowed());
      auto temporary = workspaces_.resetPassword(user, id, target);
      if (!temporary) return std::unexpected(temporary.error());
      return ok({{"temporaryPassword", *temporary}});
    }
    if (m == "DELETE") {
      if (auto r = workspaces_.removeMember(user, id, target); !r) return std::unexpected(r.error());
      return ok();
    }
    if (m != "PATCH") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    auto role = textField(*body, "role");
    if (!role) return std::unexpected(role.error());
    if (auto r = workspaces_.changeRole(user, id, target, *role); !r) return std::unexpected(r.error());
    return ok();
  }
  // The size limit makes a six-segment invites path fall through to the final 404 instead of a
  // method error.
  if (seg[3] == "invites" && seg.size() <= 5) {
    if (seg.size() == 5) {
      if (m != "DELETE") return std::unexpected(methodNotAllowed());
      if (auto r = workspaces_.revokeInvite(user, id, seg[4]); !r) return std::unexpected(r.error());
      return ok();
    }
    if (m == "GET") {
      auto list = workspaces_.invites(user, id);
      if (!list) return std::unexpected(list.error());
      json::array out;
      for (const auto& i : *list) out.push_back(inviteJson(i));
      return ok({{"invites", out}});
    }
    if (m != "POST") return std::unexpected(methodNotAllowed());
    auto body = bodyOf(req);
    if (!body) return std::unexpected(body.error());
    // The role is optional; absent, null or empty falls back to member in the createInvite call
    // below.
    auto role = textField(*body, "role", false);
    if (!role) return std::unexpected(role.error());
    // uses and expiresInHours are passed on as empty optionals when absent or null.
    auto uses = intField(*body, "uses");
    if (!uses) return std::unexpected(uses.error());
    auto hours = intField(*body, "expiresInHours");
    if (!hours) return std::unexpected(hours.error());
    auto invite = workspaces_.createInvite(user, id, role->empty() ? "member" : *role, *uses, *hours);
    if (!invite) return std::unexpected(invite.error());
    return ok({{"invite", inviteJson(*invite)}}, 201);
  }
  // Any fourth segment other than members or invites, and invites paths of six segments, end here.
  return std::unexpected(errors::notFound());
}

}  // namespace vorlin
