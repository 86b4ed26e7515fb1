// Drives the real `vorlin` executable for the desktop-window tests: start it with its own data
// folder and an automation script, read what the page prints, close its window the way a window
// manager does, or kill it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vorlin::testing {

class VorlinProcess {
 public:
  /** Starts `vorlin` with XDG_DATA_HOME (and cache) under `home` and the page script `script`. */
  VorlinProcess(const std::filesystem::path& executable, const std::filesystem::path& home,
                const std::filesystem::path& script);
  VorlinProcess(const VorlinProcess&) = delete;
  VorlinProcess& operator=(const VorlinProcess&) = delete;
  ~VorlinProcess();

  /** Waits for a line of output that contains `marker`; gives the whole line. */
  std::optional<std::string> waitForLine(const std::string& marker, std::chrono::milliseconds timeout);

  /** Asks the window to close, as the window manager's close button does. */
  bool requestClose(std::chrono::milliseconds timeout);

  /** Waits for the process to end; its exit status, or nothing on timeout. */
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);

  void kill();

  /** Everything the process printed so far. */
  const std::string& output() const { return output_; }

 private:
  bool readMore(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  std::size_t scanned_ = 0;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace vorlin::testing
