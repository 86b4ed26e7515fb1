#include "legacy_migration.hpp"

#include <sys/stat.h>

#include "app_info.hpp"
#include "data_commands.hpp"
#include "file_ops.hpp"

namespace vorlin {

namespace {

namespace fs = std::filesystem;

bool present(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

/**
 * Copies one plain file, never over an existing one: a newer file already in the data folder
 * must not be replaced by an older copy. The copy goes through a temporary file, so an
 * interrupted start never leaves half a document behind.
 */
void copyFile(const fs::path& from, const fs::path& to) {
  if (present(to)) return;
  std::error_code error;
  if (!fs::is_regular_file(from, error)) return;
  auto content = files::readIfExists(from);
  if (!content || !*content) return;
  (void)files::writeAtomically(to, **content);
}

}  // namespace

void migrateLegacyData(const fs::path& dataFolder) {
  if (present(dataFolder / kDataFileName)) return;
  const fs::path legacy = dataFolder.parent_path() / app::kLegacyId;
  if (!present(legacy)) return;
  (void)files::makeFolders(dataFolder);
  copyFile(legacy / "osmint-data.json", dataFolder / kDataFileName);
  for (const char* sub : {"workspaces", "backups"}) {
    auto names = files::listFolder(legacy / sub);
    if (!names) continue;
    (void)files::makeFolders(dataFolder / sub);
    for (const auto& name : *names) copyFile(legacy / sub / name, dataFolder / sub / name);
  }
}

}  // namespace vorlin
