/*
 * Drives DataCommands through its single run entry point, using command names and JSON arguments,
 * against a temporary data folder and downloads folder. The folder-opening callback is replaced by
 * one that records each folder it is asked to open and returns a settable error. This lets the
 * tests check reveal calls and reveal failures without starting a file manager. The cases cover
 * slot and file-name rules, saves that leave no temporary file, backup rotation, exports, and the
 * exact error texts for bad input and file-system failures.
 */
#include "data_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "temp_folder.hpp"

namespace vorlin {
namespace {

using nlohmann::json;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

// directory_iterator gives no fixed order, so the names are sorted to make comparisons stable.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataCommandsTest : public ::testing::Test {
 protected:
  // Members start in declaration order. temp_ exists before the paths are built from it, and
  // commands_ comes last, so the folders, opened_ and openError_ are ready before it captures
  // them.
  DataCommandsTest()
      : data_(temp_.path() / "share" / "com.vorlin.desktop"),
        downloads_(temp_.path() / "Downloads"),
        commands_({data_, downloads_}, [this](const fs::path& folder) {
          opened_.push_back(folder);
          return openError_;
        }) {}

  // An omitted argument set becomes an empty JSON object, so commands such as "load_data" run with
  // no slot.
  Result<json> run(const char* command, json args = json::object()) { return commands_.run(command, args); }

  TempFolder temp_;
  fs::path data_;
  fs::path downloads_;
  std::vector<fs::path> opened_;
  std::optional<std::string> openError_;
  DataCommands commands_;
};

// A null slot and a valid slot both answer null when nothing is stored, and each call creates the
// folder it would read from.
TEST_F(DataCommandsTest, LoadOnAFreshMachineCreatesTheFoldersAndFindsNothing) {
  EXPECT_EQ(run("load_data", {{"slot", nullptr}}), json(nullptr));
  EXPECT_TRUE(fs::is_directory(data_));
  EXPECT_EQ(run("load_data", {{"slot", "team-1_A"}}), json(nullptr));
  EXPECT_TRUE(fs::is_directory(data_ / "workspaces"));
}

// The valid cases use only letters, digits, '-' and '_', with lengths from 1 to 80. A length of
// 81, a dot, a non-ASCII letter, a slash or a space is refused, both by isValidSlot and by
// "save_data".
TEST_F(DataCommandsTest, SlotRule) {
  struct Case {
    std::string slot;
    bool valid;
  };
  const Case cases[] = {
      {"a", true},
      {"team-1_A", true},
      {std::string(80, 'x'), true},
      {"", false},
      {std::string(81, 'x'), false},
      {"ab.c", false},
      {"caffè", false},
      {"a/b", false},
      {"..", false},
      {"a b", false},
  };
  for (const auto& [slot, valid] : cases) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(isValidSlot(slot), valid);
    auto saved = run("save_data", {{"json", "{}"}, {"slot", slot}});
    if (valid) {
      EXPECT_TRUE(saved.has_value());
      EXPECT_EQ(readText(data_ / "workspaces" / (slot + ".json")), "{}");
    } else {
      ASSERT_FALSE(saved.has_value());
      EXPECT_EQ(saved.error(), "workspace non valido");
    }
  }
  // Rejected slots wrote nothing: only the valid ones are there.
  EXPECT_EQ(namesIn(data_ / "workspaces").size(), 3u);
  // A slot that is not a string, here the number 7, gets the same refusal text as a malformed one.
  EXPECT_EQ(run("load_data", {{"slot", 7}}).error(), "workspace non valido");
}

// "a..b.md" and "x.." fail, so a ".." anywhere in the name is refused, not just a leading one.
// Both slash kinds are refused as well.
TEST_F(DataCommandsTest, FileNameRule) {
  for (const char* name : {"report.md", "a.b", "vorlin-2025-03-04-1405.csv"})
    EXPECT_TRUE(isValidFileName(name)) << name;
  for (const char* name : {"", "..", "a..b.md", "..x", "a/b", "a\\b", "x.."})
    EXPECT_FALSE(isValidFileName(name)) << name;
}

// The second save gives no slot, which writes the main document just as a null slot does. Only the
// document is left in the folder afterwards.
TEST_F(DataCommandsTest, SavesReplaceTheDocumentAndLeaveNoTemporaryFile) {
  ASSERT_TRUE(run("save_data", {{"json", "{\"v\":1}"}, {"slot", nullptr}}));
  ASSERT_TRUE(run("save_data", {{"json", "{\"v\":2,\"t\":\"è\"}"}}));
  EXPECT_EQ(run("load_data"), json("{\"v\":2,\"t\":\"è\"}"));
  EXPECT_EQ(namesIn(data_), std::vector<std::string>{"vorlin-data.json"});
}

// A lone 0xFF byte is never valid UTF-8, so loading has to fail with a non-empty message rather
// than hand back the text.
TEST_F(DataCommandsTest, LoadRefusesTextThatIsNotUtf8) {
  writeText(data_ / "vorlin-data.json", "{\"t\":\"\xff\"}");
  auto loaded = run("load_data");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_FALSE(loaded.error().empty());
}

TEST_F(DataCommandsTest, FileSystemFailuresCarryTheSystemText) {
  // A file where the data folder should be: creating the folder fails.
  writeText(data_, "not a folder");
  // Each call passes both "json" and "stamp", so every command gets what it needs and fails only
  // on the folder. The error must be non-blank and must differ from the validation text.
  for (const char* command : {"load_data", "save_data", "data_location", "backup_data"}) {
    auto result = run(command, {{"json", "{}"}, {"stamp", "2025-03-04"}});
    ASSERT_FALSE(result.has_value()) << command;
    EXPECT_NE(result.error(), "workspace non valido");
    EXPECT_NE(result.error().find_first_not_of(' '), std::string::npos);
  }
  EXPECT_EQ(readText(data_), "not a folder");
}

// 29 dated backups plus the former-name one plus the new backup make 31 ".json" files, and the
// rotation must cut that to 30. The ".tmp" leftover is not counted.
TEST_F(DataCommandsTest, BackupKeepsTheThirtyNewest) {
  const fs::path backups = data_ / "backups";
  for (int day = 1; day <= 29; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "vorlin-2025-02-%02d.json", day);
    writeText(backups / name, "{}");
  }
  writeText(backups / "osmint-2025-01-02.json", "{}");    // a former-name backup counts as well
  writeText(backups / "vorlin-2025-03-01.json.tmp", "");  // a leftover temporary file does not

  auto path = run("backup_data", {{"json", "{\"day\":4}"}, {"stamp", "2025-03-04"}});
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, json((backups / "vorlin-2025-03-04.json").string()));
  EXPECT_EQ(readText(backups / "vorlin-2025-03-04.json"), "{\"day\":4}");

  auto names = namesIn(backups);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".json"); }), 30);
  // Byte order puts the former-name backup first: it is the one that goes.
  EXPECT_FALSE(fs::exists(backups / "osmint-2025-01-02.json"));
  EXPECT_TRUE(fs::exists(backups / "vorlin-2025-02-01.json"));
  EXPECT_TRUE(fs::exists(backups / "vorlin-2025-03-01.json.tmp"));

  // The second backup brings the count back to 31. With the former-name file already gone, the
  // oldest dated file is the one removed.
  ASSERT_TRUE(run("backup_data", {{"json", "{}"}, {"stamp", "2025-03-05"}}));
  EXPECT_FALSE(fs::exists(backups / "vorlin-2025-02-01.json"));
}

// A second backup with the same stamp writes to the same name, so the later content replaces the
// earlier one.
TEST_F(DataCommandsTest, BackupWithTheSameStampReplacesIt) {
  ASSERT_TRUE(run("backup_data", {{"json", "1"}, {"stamp", "2025-03-04"}}));
  ASSERT_TRUE(run("backup_data", {{"json", "2"}, {"stamp", "2025-03-04"}}));
  EXPECT_EQ(namesIn(data_ / "backups"), std::vector<std::string>{"vorlin-2025-03-04.json"});
  EXPECT_EQ(readText(data_ / "backups" / "vorlin-2025-03-04.json"), "2");
}

// Stamps go through the file-name rule, so an empty stamp, a slash or a ".." is refused with the
// file-name text.
TEST_F(DataCommandsTest, BackupRefusesBadStampsAndWritesNothing) {
  for (const char* stamp : {"..x", "a/b", ""}) {
    auto result = run("backup_data", {{"json", "{}"}, {"stamp", stamp}});
    ASSERT_FALSE(result.has_value()) << stamp;
    EXPECT_EQ(result.error(), "nome file non valido");
  }
  EXPECT_TRUE(namesIn(data_ / "backups").empty());
}

// A failing reveal does not fail the export, and "reveal" set to false opens nothing. That leaves
// two opens, both of the downloads folder. Refused names write nothing there.
TEST_F(DataCommandsTest, ExportWritesIntoDownloadsAndOpensTheFolder) {
  auto path = run("export_file", {{"fileName", "report.md"}, {"content", "# Titolo"}, {"reveal", true}});
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, json((downloads_ / "report.md").string()));
  EXPECT_EQ(readText(downloads_ / "report.md"), "# Titolo");
  EXPECT_EQ(opened_, std::vector<fs::path>{downloads_});

  openError_ = "nessun file manager";
  EXPECT_TRUE(run("export_file", {{"fileName", "b.csv"}, {"content", "a;b"}, {"reveal", true}}).has_value());
  EXPECT_TRUE(run("export_file", {{"fileName", "c.csv"}, {"content", ""}, {"reveal", false}}).has_value());
  EXPECT_EQ(opened_.size(), 2u);

  for (const char* name : {"..", "a..b.md", "../x.md"}) {
    auto refused = run("export_file", {{"fileName", name}, {"content", "x"}, {"reveal", true}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "nome file non valido");
  }
  EXPECT_EQ(namesIn(downloads_), (std::vector<std::string>{"b.csv", "c.csv", "report.md"}));
}

// "data_location" answers with the document's path without opening anything. The callback's error
// text reaches the page unchanged.
TEST_F(DataCommandsTest, DataLocationAndReveal) {
  EXPECT_EQ(run("data_location"), json((data_ / "vorlin-data.json").string()));
  EXPECT_EQ(run("reveal_data_dir"), json(nullptr));
  EXPECT_EQ(opened_, std::vector<fs::path>{data_});
  openError_ = "Impossibile avviare il file manager";
  EXPECT_EQ(run("reveal_data_dir").error(), "Impossibile avviare il file manager");
}

// The command name goes into the unknown-command text. A missing "json" and a non-string "json"
// give the same refusal. Arguments given as an array still load with no slot, and none of the
// failed saves created the document.
TEST_F(DataCommandsTest, MalformedRequestsAreRefusedPlainly) {
  EXPECT_EQ(run("format_disk").error(), "comando sconosciuto: format_disk");
  EXPECT_EQ(run("save_data", {{"slot", nullptr}}).error(), "argomento non valido: json");
  EXPECT_EQ(run("save_data", {{"json", 5}}).error(), "argomento non valido: json");
  EXPECT_EQ(commands_.run("load_data", json::array()), json(nullptr));
  EXPECT_FALSE(fs::exists(data_ / "vorlin-data.json"));
}

// With empty folder paths, both reading and exporting report failure.
TEST(DataCommandsWithoutFolders, ReportWhatIsMissing) {
  DataCommands commands({}, [](const fs::path&) { return std::nullopt; });
  EXPECT_FALSE(commands.run("load_data", json::object()).has_value());
  EXPECT_FALSE(commands.run("export_file", {{"fileName", "a"}, {"content", ""}}).has_value());
}

}  // namespace
}  // namespace vorlin
