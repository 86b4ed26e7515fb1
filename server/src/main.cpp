/*
 * Loads settings from the command line, the VORLIN_ environment and an optional .env file in the
 * working directory, then creates and runs the server; bad settings exit with 2 and a failed start
 * with 1.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "server.hpp"

int main(int argc, char** argv) {
  std::string envText;
  if (std::ifstream env(".env"); env) {
    std::stringstream ss;
    ss << env.rdbuf();
    envText = ss.str();
  }
  auto settings = vorlin::loadSettings(argc, argv, vorlin::currentEnvironment(), envText);
  if (!settings) {
    std::fprintf(stderr, "vorlin-server: %s\n", settings.error().message.c_str());
    return 2;
  }
  auto server = vorlin::Server::create(std::move(*settings));
  if (!server) {
    std::fprintf(stderr, "vorlin-server: %s\n", server.error().message.c_str());
    return 1;
  }
  return (*server)->run();
}
