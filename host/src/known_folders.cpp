/*
 * Finds the folders the commands use through GLib's XDG lookups, and opens a folder through the
 * desktop's default handler for its file URI. The data folder is the user data directory plus the
 * app id. Downloads falls back to "Downloads" under the home folder. Either one stays empty when
 * nothing resolves.
 */
#include "known_folders.hpp"

#include <gio/gio.h>

#include <memory>

#include "app_info.hpp"

namespace vorlin {

Folders knownFolders() {
  Folders folders;
  const char* dataHome = g_get_user_data_dir();
  if (dataHome && *dataHome) folders.data = std::filesystem::path(dataHome) / app::kId;
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  const char* home = g_get_home_dir();
  if (downloads && *downloads) {
    folders.downloads = std::filesystem::path(downloads);
  } else if (home && *home) {
    folders.downloads = std::filesystem::path(home) / "Downloads";
  }
  return folders;
}

std::optional<std::string> openInFileManager(const std::filesystem::path& folder) {
  GError* error = nullptr;
  std::unique_ptr<char, decltype(&g_free)> uri(g_filename_to_uri(folder.c_str(), nullptr, &error), g_free);
  // The launch runs only when the URI conversion succeeded, so a single GError holds whichever of
  // the two steps failed.
  if (uri) g_app_info_launch_default_for_uri(uri.get(), nullptr, &error);
  if (!error) return std::nullopt;
  std::string text = error->message;
  g_error_free(error);
  return text;
}

}  // namespace vorlin
