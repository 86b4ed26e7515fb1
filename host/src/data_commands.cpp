/*
 * Checks and carries out the page's file commands inside the data folder and the Downloads folder.
 * run picks a command by name, checks the type of each argument, calls the matching member, and
 * turns the outcome into JSON or the error text. Every step that touches the data folder goes
 * through dataFolder, which creates the folder on each call. Slot documents go through
 * documentFile, which keeps them in a workspaces subfolder under the slot rules. The document and
 * backups are written atomically through file_ops; exports are plain writes.
 */
#include "data_commands.hpp"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "file_ops.hpp"

namespace vorlin {

namespace {

// These texts reach the page unchanged, as the error of the command's Promise.
constexpr const char* kInvalidSlot = "workspace non valido";
constexpr const char* kInvalidFileName = "nome file non valido";
constexpr const char* kNoDataFolder = "Impossibile trovare la cartella dei dati dell'utente";
constexpr const char* kNoDownloads = "Impossibile trovare la cartella Download";

using nlohmann::json;

/** A required text argument; a missing or non-text value is the page's mistake, said plainly. */
Result<std::string> textArgument(const json& args, const char* key) {
  auto found = args.find(key);
  if (found == args.end() || !found->is_string()) {
    return fail(std::string("argomento non valido: ") + key);
  }
  return found->get<std::string>();
}

/** The slot argument: absent or null means the local document; anything else must be a valid slot. */
Result<std::optional<std::string>> slotArgument(const json& args) {
  auto found = args.find("slot");
  // Absent and null both select the local document. An empty string passes here and is rejected
  // later by isValidSlot.
  if (found == args.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return fail(kInvalidSlot);
  return std::optional<std::string>(found->get<std::string>());
}

}  // namespace

bool isValidSlot(std::string_view slot) {
  // "team_1" passes, while "a.b" or "x/y" fail on the dot or slash. A slot therefore can never add
  // a path separator or step out of the workspaces folder.
  if (slot.empty() || slot.size() > 80) return false;
  return std::all_of(slot.begin(), slot.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool isValidFileName(std::string_view name) {
  // Any occurrence of ".." is refused, so "a..b" fails too, not only a bare "..".
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

DataCommands::DataCommands(Folders folders, FolderOpener openFolder)
    : folders_(std::move(folders)), openFolder_(std::move(openFolder)) {}

Result<fs::path> DataCommands::dataFolder() {
  if (!folders_.data) return fail(kNoDataFolder);
  // Making the folder on every call recreates it if it was removed while the program runs.
  if (auto made = files::makeFolders(*folders_.data); !made) return fail(made.error());
  return *folders_.data;
}

Result<fs::path> DataCommands::documentFile(const std::optional<std::string>& slot) {
  auto folder = dataFolder();
  if (!folder) return folder;
  // With no slot the path is <data>/vorlin-data.json. The slot "abc" gives
  // <data>/workspaces/abc.json.
  if (!slot) return *folder / kDataFileName;
  if (!isValidSlot(*slot)) return fail(kInvalidSlot);
  const fs::path workspaces = *folder / "workspaces";
  if (auto made = files::makeFolders(workspaces); !made) return fail(made.error());
  return workspaces / (*slot + ".json");
}

Result<std::optional<std::string>> DataCommands::loadData(const std::optional<std::string>& slot) {
  auto file = documentFile(slot);
  if (!file) return fail(file.error());
  auto content = files::readIfExists(*file);
  // A read failure or a missing file (nullopt) is passed back unchanged. Only real content is
  // checked.
  if (!content || !*content) return content;
  // Content that is not UTF-8 could not become a JSON string for the page, so it is reported with
  // the system's text for EILSEQ.
  if (!g_utf8_validate((*content)->data(), static_cast<gssize>((*content)->size()), nullptr)) {
    return fail(files::systemError(EILSEQ));
  }
  return content;
}

Result<void> DataCommands::saveData(std::string_view json, const std::optional<std::string>& slot) {
  auto file = documentFile(slot);
  if (!file) return fail(file.error());
  return files::writeAtomically(*file, json);
}

Result<std::string> DataCommands::backupData(std::string_view json, std::string_view stamp) {
  auto folder = dataFolder();
  if (!folder) return fail(folder.error());
  const fs::path backups = *folder / "backups";
  if (auto made = files::makeFolders(backups); !made) return fail(made.error());
  // The backups folder is created before the stamp is checked, so a refused stamp still leaves
  // that folder in place.
  if (!isValidFileName(stamp)) return fail(kInvalidFileName);

  // The stamp "x" gives backups/vorlin-x.json. The same stamp again replaces the earlier backup.
  const fs::path file = backups / ("vorlin-" + std::string(stamp) + ".json");
  if (auto written = files::writeAtomically(file, json); !written) return fail(written.error());

  auto names = files::listFolder(backups);
  if (!names) return fail(names.error());
  // Every `.json` counts, former-name backups included; `.tmp` leftovers do not.
  std::vector<std::string> kept;
  for (const auto& name : *names) {
    if (fs::path(name).extension() == ".json") kept.push_back((backups / name).string());
  }
  // Full paths are sorted as strings, so the names that sort first are the ones removed. With 33
  // .json files, i runs from 0 to 2 and deletes three, keeping the last 30.
  std::sort(kept.begin(), kept.end());
  for (std::size_t i = 0; i + kBackupsKept < kept.size(); ++i) {
    std::error_code ignored;
    // A failed removal is ignored, because the new backup is already safely written.
    fs::remove(kept[i], ignored);
  }
  // The path of the new backup is returned even when some older backups could not be removed.
  return file.string();
}

Result<std::string> DataCommands::dataLocation() {
  auto folder = dataFolder();
  if (!folder) return fail(folder.error());
  // The path is reported whether or not the document file exists yet.
  return (*folder / kDataFileName).string();
}

Result<void> DataCommands::revealDataDir() {
  auto folder = dataFolder();
  if (!folder) return fail(folder.error());
  // The opener returns text only on failure; nullopt means the folder was shown.
  if (auto error = openFolder_(*folder)) return fail(*error);
  return {};
}

Result<std::string> DataCommands::exportFile(std::string_view fileName, std::string_view content, bool reveal) {
  if (!folders_.downloads) return fail(kNoDownloads);
  if (!isValidFileName(fileName)) return fail(kInvalidFileName);
  const fs::path& downloads = *folders_.downloads;
  // A fresh account may not have a Downloads folder yet.
  if (auto made = files::makeFolders(downloads); !made) return fail(made.error());
  const fs::path file = downloads / std::string(fileName);
  // A plain write: an existing file with the same name in Downloads is truncated and overwritten.
  if (auto written = files::writePlain(file, content); !written) return fail(written.error());
  if (reveal) openFolder_(downloads);  // the file is written; failing to show it changes nothing
  return file.string();
}

Result<json> DataCommands::run(std::string_view command, const json& args) {
  // Non-object arguments count as empty, so each required argument then fails with its own
  // message.
  const json& given = args.is_object() ? args : json::object();
  if (command == "load_data") {
    auto slot = slotArgument(given);
    if (!slot) return fail(slot.error());
    auto text = loadData(*slot);
    if (!text) return fail(text.error());
    // null tells the page that no document exists yet for this slot.
    return *text ? json(**text) : json(nullptr);
  }
  if (command == "save_data") {
    // "json" is checked before "slot", so when both are bad the error names "json".
    auto text = textArgument(given, "json");
    if (!text) return fail(text.error());
    auto slot = slotArgument(given);
    if (!slot) return fail(slot.error());
    if (auto saved = saveData(*text, *slot); !saved) return fail(saved.error());
    return json(nullptr);
  }
  if (command == "backup_data") {
    auto text = textArgument(given, "json");
    if (!text) return fail(text.error());
    auto stamp = textArgument(given, "stamp");
    if (!stamp) return fail(stamp.error());
    auto path = backupData(*text, *stamp);
    if (!path) return fail(path.error());
    return json(*path);
  }
  if (command == "data_location") {
    auto path = dataLocation();
    if (!path) return fail(path.error());
    return json(*path);
  }
  if (command == "reveal_data_dir") {
    if (auto revealed = revealDataDir(); !revealed) return fail(revealed.error());
    return json(nullptr);
  }
  if (command == "export_file") {
    auto name = textArgument(given, "fileName");
    if (!name) return fail(name.error());
    auto content = textArgument(given, "content");
    if (!content) return fail(content.error());
    auto reveal = given.find("reveal");
    // Only a JSON true asks for the folder to be shown; a string such as "true" counts as false.
    auto path = exportFile(*name, *content, reveal != given.end() && reveal->is_boolean() && reveal->get<bool>());
    if (!path) return fail(path.error());
    return json(*path);
  }
  // Any other name fails with the name included in the error text.
  return fail("comando sconosciuto: " + std::string(command));
}

}  // namespace vorlin
