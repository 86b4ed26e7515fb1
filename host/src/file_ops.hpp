// File-system steps with the system's own error text on failure (localised, as the user's
// other programs show it).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace vorlin::files {

namespace fs = std::filesystem;

/** The system's description of an errno value. */
std::string systemError(int error);

/** Creates the folder with every missing parent. */
Result<void> makeFolders(const fs::path& folder);

/** Whole file as bytes; nullopt when it does not exist. */
Result<std::optional<std::string>> readIfExists(const fs::path& file);

/**
 * Replaces the file so that a reader (or a crash) sees either the old or the new content:
 * write `<name>.tmp`, flush it to the disk, rename it over the target, flush the folder.
 */
Result<void> writeAtomically(const fs::path& file, std::string_view bytes);

/** Creates or truncates the file and writes the bytes; no rename dance. */
Result<void> writePlain(const fs::path& file, std::string_view bytes);

/** Names of the entries of a folder, without `.` and `..`. */
Result<std::vector<std::string>> listFolder(const fs::path& folder);

/** The temporary file an atomic write of `file` goes through. */
fs::path temporaryFor(const fs::path& file);

}  // namespace vorlin::files
