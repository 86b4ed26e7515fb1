// vorlin: the desktop program. One window, the page inside it, the data on this machine.
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

#include "app_info.hpp"
#include "data_commands.hpp"
#include "known_folders.hpp"
#include "legacy_migration.hpp"
#include "main_window.hpp"

namespace {

struct Program {
  std::unique_ptr<vorlin::DataCommands> commands;
  std::unique_ptr<vorlin::MainWindow> window;
};

void onActivate(GtkApplication* application, gpointer data) {
  auto* program = static_cast<Program*>(data);
  // A second start only brings the open window forward.
  if (program->window) {
    program->window->present();
    return;
  }
  const vorlin::Folders folders = vorlin::knownFolders();
  // Before the page exists, so no command can run while data is being copied.
  if (folders.data) vorlin::migrateLegacyData(*folders.data);

  GdkDisplay* display = gdk_display_get_default();
  if (display) gtk_icon_theme_add_resource_path(gtk_icon_theme_get_for_display(display), "/com/vorlin/desktop/icons");

  program->commands = std::make_unique<vorlin::DataCommands>(folders, vorlin::openInFileManager);
  program->window = std::make_unique<vorlin::MainWindow>(application, *program->commands, folders);
  program->window->present();
}

gint onLocalOptions(GApplication*, GVariantDict* options, gpointer) {
  if (g_variant_dict_contains(options, "version")) {
    std::printf("%s %s\n", vorlin::app::kName, vorlin::app::kVersion);
    return 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  g_set_application_name(vorlin::app::kName);
  GtkApplication* application = gtk_application_new(vorlin::app::kId, G_APPLICATION_DEFAULT_FLAGS);
  g_application_add_main_option(G_APPLICATION(application), "version", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE,
                                "Mostra la versione", nullptr);
  Program program;
  g_signal_connect(application, "activate", G_CALLBACK(onActivate), &program);
  g_signal_connect(application, "handle-local-options", G_CALLBACK(onLocalOptions), nullptr);
  const int status = g_application_run(G_APPLICATION(application), argc, argv);
  // The window and its web view go before the application that holds them.
  program.window.reset();
  g_object_unref(application);
  return status;
}
