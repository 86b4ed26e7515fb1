/*
 * Checks migrateLegacyData, which copies data from a sibling legacy folder into the new data
 * folder. The document is copied under its new file name, and top-level workspace and backup files
 * come across, but nested folders do not. The legacy files stay where they are. Once the document
 * exists in the data folder, a later run copies nothing more, and files already there are never
 * overwritten. Without a legacy folder the data folder is not even created.
 */
#include "legacy_migration.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace vorlin {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

class LegacyMigrationTest : public ::testing::Test {
 protected:
  TempFolder temp_;
  // Both folders sit side by side in the same temporary parent. temp_ is declared first, so it
  // exists before these paths are built from it.
  fs::path data_ = temp_.path() / "com.vorlin.desktop";
  fs::path legacy_ = temp_.path() / "com.osmint.desktop";
};

TEST_F(LegacyMigrationTest, CopiesTheDocumentWorkspacesAndBackupsOnce) {
  writeText(legacy_ / "osmint-data.json", "{\"version\":1}");
  writeText(legacy_ / "workspaces" / "a.json", "{\"a\":1}");
  writeText(legacy_ / "workspaces" / "nested" / "deep.json", "{}");
  writeText(legacy_ / "backups" / "osmint-2025-01-02.json", "{\"b\":1}");

  migrateLegacyData(data_);
  EXPECT_EQ(readText(data_ / "vorlin-data.json"), "{\"version\":1}");
  EXPECT_EQ(readText(data_ / "workspaces" / "a.json"), "{\"a\":1}");
  EXPECT_EQ(readText(data_ / "backups" / "osmint-2025-01-02.json"), "{\"b\":1}");
  // Only plain files at the top of each subfolder are copied, so the nested workspace folder is
  // skipped.
  EXPECT_FALSE(fs::exists(data_ / "workspaces" / "nested"));
  EXPECT_FALSE(fs::exists(data_ / "vorlin-data.json.tmp"));
  EXPECT_TRUE(fs::exists(legacy_ / "osmint-data.json"));

  // Second start: the document exists, so a changed legacy folder is not copied again.
  writeText(legacy_ / "osmint-data.json", "{\"version\":1,\"changed\":true}");
  writeText(legacy_ / "backups" / "osmint-2025-01-03.json", "{}");
  migrateLegacyData(data_);
  EXPECT_EQ(readText(data_ / "vorlin-data.json"), "{\"version\":1}");
  // The new backup is not copied either, so the existing document stops the whole migration, not
  // just the document copy.
  EXPECT_FALSE(fs::exists(data_ / "backups" / "osmint-2025-01-03.json"));
}

// Backups come across even when the legacy folder has no document to copy.
TEST_F(LegacyMigrationTest, CopiesBackupsWithoutADocument) {
  writeText(legacy_ / "backups" / "osmint-2025-01-02.json", "{}");
  migrateLegacyData(data_);
  EXPECT_TRUE(fs::exists(data_ / "backups" / "osmint-2025-01-02.json"));
  EXPECT_FALSE(fs::exists(data_ / "vorlin-data.json"));
}

TEST_F(LegacyMigrationTest, NeverReplacesAFileAlreadyInTheDataFolder) {
  writeText(legacy_ / "workspaces" / "team.json", "old");
  writeText(data_ / "workspaces" / "team.json", "new");
  migrateLegacyData(data_);
  EXPECT_EQ(readText(data_ / "workspaces" / "team.json"), "new");
}

TEST_F(LegacyMigrationTest, WithoutAFormerFolderNothingHappens) {
  migrateLegacyData(data_);
  // With nothing to copy, the data folder is not created.
  EXPECT_FALSE(fs::exists(data_));
}

}  // namespace
}  // namespace vorlin
