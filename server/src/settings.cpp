/*
 * Turns the .env text, the VORLIN_ environment and command-line options into one validated
 * Settings value. Values are collected into a map keyed by environment names, with later sources
 * overwriting earlier ones, and then each known key is parsed into its field. An unparsable number
 * or flag, a value out of range or an unknown assistant provider ends with a usage error.
 */
#include "settings.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

extern char** environ;

namespace vorlin {

namespace {

std::string trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// "--ai-key" -> "VORLIN_AI_KEY"
std::string optionToKey(std::string_view option) {
  std::string key = "VORLIN_";
  for (char c : option) key += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number that fits T, so 80x, -1 for an unsigned field, and 70000 for
  // the 16-bit port all fail.
  return ec == std::errc() && p == text.data() + text.size();
}

bool parseFlag(const std::string& text, bool& out) {
  std::string t = text;
  // Case does not matter, so TRUE and Off are accepted.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "1" || t == "true" || t == "yes" || t == "on") return out = true, true;
  if (t == "0" || t == "false" || t == "no" || t == "off") return out = false, true;
  return false;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Using <= lets the last item, after the final comma, be read; empty items are dropped, so "a,
  // ,b," gives a and b.
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    auto item = trim(text.substr(start, end - start));
    if (!item.empty()) out.push_back(item);
    start = end + 1;
  }
  return out;
}

}  // namespace

bool Settings::usesPostgres() const {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::map<std::string, std::string> parseEnvFile(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Blank lines, lines starting with # and lines without = are skipped; a repeated key keeps its
    // last value.
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("export ")) line = trim(line.substr(7));
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    // One pair of matching outer quotes is removed, so export VORLIN_PORT = "9000" yields
    // VORLIN_PORT and 9000; a value with mismatched quotes is kept as written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    out[key] = value;
  }
  return out;
}

std::map<std::string, std::string> currentEnvironment() {
  std::map<std::string, std::string> out;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    auto eq = entry.find('=');
    // Only VORLIN_ variables are taken, so no other variable can reach the settings.
    if (eq != std::string_view::npos && entry.starts_with("VORLIN_"))
      out.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
  return out;
}

Result<Settings> loadSettings(int argc, const char* const* argv, const std::map<std::string, std::string>& environment,
                              const std::string& envFileText) {
  std::map<std::string, std::string> values = parseEnvFile(envFileText);
  // Environment entries overwrite .env ones here, and the options below overwrite both.
  for (const auto& [k, v] : environment) values[k] = v;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!arg.starts_with("--")) return fail(2, "usage", "argomento non riconosciuto: " + std::string(arg));
    arg.remove_prefix(2);
    auto eq = arg.find('=');
    // There are three forms: --port=9000, --port 9000, and a bare --quiet that needs no value. A
    // trailing option with no value after it fails.
    if (eq != std::string_view::npos) {
      values[optionToKey(arg.substr(0, eq))] = std::string(arg.substr(eq + 1));
    } else if (arg == "quiet") {
      values["VORLIN_QUIET"] = "1";
    } else if (i + 1 < argc) {
      values[optionToKey(arg)] = argv[++i];
    } else {
      return fail(2, "usage", "manca il valore di --" + std::string(arg));
    }
  }

  Settings s;
  std::string bad;
  // bad keeps the last key that failed to parse; a field whose key is missing keeps its default.
  auto number = [&](const char* key, auto& field) {
    auto it = values.find(key);
    if (it != values.end() && !parseNumber(it->second, field)) bad = key;
  };
  auto flag = [&](const char* key, bool& field) {
    auto it = values.find(key);
    if (it != values.end() && !parseFlag(it->second, field)) bad = key;
  };
  auto text = [&](const char* key, std::string& field) {
    auto it = values.find(key);
    if (it != values.end()) field = it->second;
  };
  text("VORLIN_HOST", s.host);
  number("VORLIN_PORT", s.port);
  text("VORLIN_DATABASE", s.database);
  flag("VORLIN_SIGNUP", s.signup);
  if (auto it = values.find("VORLIN_CORS_ORIGINS"); it != values.end()) {
    s.corsOrigins = {"vorlin://app"};
    for (auto& o : splitList(it->second))
      if (std::find(s.corsOrigins.begin(), s.corsOrigins.end(), o) == s.corsOrigins.end()) s.corsOrigins.push_back(o);
  }
  number("VORLIN_THREADS", s.threads);
  number("VORLIN_TOKEN_TTL_SECONDS", s.tokenTtlSeconds);
  number("VORLIN_MAX_BODY_BYTES", s.maxBodyBytes);
  number("VORLIN_MAX_FRAME_BYTES", s.maxFrameBytes);
  number("VORLIN_CHANGES_PAGE_BYTES", s.changesPageBytes);
  number("VORLIN_CHANGES_PAGE_RECORDS", s.changesPageRecords);
  number("VORLIN_LOGIN_MAX_PER_ACCOUNT", s.loginMaxPerAccount);
  number("VORLIN_LOGIN_MAX_PER_ADDRESS", s.loginMaxPerAddress);
  number("VORLIN_LOGIN_WINDOW_SECONDS", s.loginWindowSeconds);
  number("VORLIN_INVITE_TTL_SECONDS", s.inviteTtlSeconds);
  number("VORLIN_INVITE_USES", s.inviteUses);
  text("VORLIN_AI_PROVIDER", s.aiProvider);
  text("VORLIN_AI_URL", s.aiUrl);
  text("VORLIN_AI_KEY", s.aiKey);
  text("VORLIN_AI_MODEL", s.aiModel);
  number("VORLIN_AI_DAILY_LIMIT", s.aiDailyLimit);
  number("VORLIN_AI_TIMEOUT_SECONDS", s.aiTimeoutSeconds);
  flag("VORLIN_QUIET", s.quiet);
  if (!bad.empty()) return fail(2, "usage", "valore non valido per " + bad);
  // A maxBodyBytes below 1024, or a zero thread, page-record or invite-use count, is refused.
  if (s.threads < 1 || s.changesPageRecords < 1 || s.inviteUses < 1 || s.maxBodyBytes < 1024)
    return fail(2, "usage", "impostazioni fuori intervallo");
  if (s.aiProvider != "auto" && s.aiProvider != "openai" && s.aiProvider != "test" && s.aiProvider != "off")
    return fail(2, "usage", "VORLIN_AI_PROVIDER deve essere auto, openai, test oppure off");
  while (s.aiUrl.ends_with('/')) s.aiUrl.pop_back();
  // Returned with any trailing slashes already stripped from the assistant URL, so a value ending
  // in /v1/ ends in /v1.
  return s;
}

}  // namespace vorlin
