#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "errors.hpp"

namespace vorlin {

struct Settings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8787;
  std::string database = "./vorlin-server.db";  // a file path, or a postgresql:// address
  bool signup = true;
  std::vector<std::string> corsOrigins{"vorlin://app"};
  int threads = 2;
  std::int64_t tokenTtlSeconds = 30LL * 24 * 3600;
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  std::size_t maxFrameBytes = 8 * 1024 * 1024;
  std::size_t changesPageBytes = 512 * 1024;
  int changesPageRecords = 500;
  int loginMaxPerAccount = 10;
  int loginMaxPerAddress = 50;
  int loginWindowSeconds = 15 * 60;
  std::int64_t inviteTtlSeconds = 7LL * 24 * 3600;
  int inviteUses = 10;
  // "auto" picks the OpenAI-compatible provider when a key is set, else the test provider.
  std::string aiProvider = "auto";
  std::string aiUrl = "https://api.openai.com/v1";
  std::string aiKey;
  std::string aiModel = "gpt-4o-mini";
  int aiDailyLimit = 50;
  int aiTimeoutSeconds = 60;
  bool quiet = false;  // no request log lines

  bool usesPostgres() const;
};

// Command line beats the environment, which beats the .env file, which beats the defaults.
// Keys are the environment names (VORLIN_PORT) or their option forms (--port).
Result<Settings> loadSettings(int argc, const char* const* argv, const std::map<std::string, std::string>& environment,
                              const std::string& envFileText);

std::map<std::string, std::string> parseEnvFile(const std::string& text);
std::map<std::string, std::string> currentEnvironment();

}  // namespace vorlin
