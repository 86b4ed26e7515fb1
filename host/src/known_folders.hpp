// Where things live on this system: the XDG data folder and the Downloads folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data_commands.hpp"

namespace vorlin {

/** `$XDG_DATA_HOME/com.vorlin.desktop` and the XDG download folder (else `~/Downloads`). */
Folders knownFolders();

/** Opens a folder in the system's file manager, not waiting for it. */
std::optional<std::string> openInFileManager(const std::filesystem::path& folder);

}  // namespace vorlin
