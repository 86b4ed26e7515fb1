// The six commands the page may call: load, save and back up the document, report and reveal
// the data folder, export a file. Folders and the file manager come from outside, so tests
// run the commands against temporary folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.hpp"

namespace vorlin {

namespace fs = std::filesystem;

struct Folders {
  /** The data folder; empty when it could not be resolved. */
  std::optional<fs::path> data;
  /** The user's Downloads folder; empty when it could not be resolved. */
  std::optional<fs::path> downloads;
};

/** Opens a folder in the file manager without waiting; gives the error text on failure. */
using FolderOpener = std::function<std::optional<std::string>(const fs::path&)>;

inline constexpr const char* kDataFileName = "vorlin-data.json";
inline constexpr std::size_t kBackupsKept = 30;

/** Slot names: 1 to 80 ASCII letters, digits, `-` or `_`. */
bool isValidSlot(std::string_view slot);
/** File names for exports and backup stamps: not empty, no slash or backslash, no `..`. */
bool isValidFileName(std::string_view name);

class DataCommands {
 public:
  DataCommands(Folders folders, FolderOpener openFolder);

  /** Runs a command by name with its JSON arguments; the result is JSON (null for nothing). */
  Result<nlohmann::json> run(std::string_view command, const nlohmann::json& args);

  Result<std::optional<std::string>> loadData(const std::optional<std::string>& slot);
  Result<void> saveData(std::string_view json, const std::optional<std::string>& slot);
  Result<std::string> backupData(std::string_view json, std::string_view stamp);
  Result<std::string> dataLocation();
  Result<void> revealDataDir();
  Result<std::string> exportFile(std::string_view fileName, std::string_view content, bool reveal);

 private:
  Result<fs::path> dataFolder();
  Result<fs::path> documentFile(const std::optional<std::string>& slot);

  Folders folders_;
  FolderOpener openFolder_;
};

}  // namespace vorlin
