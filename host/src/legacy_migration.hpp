// One-time copy of the data of the product's former name into the current data folder.
#pragma once

#include <filesystem>

namespace vorlin {

/**
 * Copies the former product's data file, workspace copies and backups beside `dataFolder` into
 * it, unless the data folder already holds a document. Silent: every failure is skipped, and
 * the former folder is never changed.
 */
void migrateLegacyData(const std::filesystem::path& dataFolder);

}  // namespace vorlin
