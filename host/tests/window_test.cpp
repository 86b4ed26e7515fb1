// The real `vorlin` in a real window (under Xvfb): the page talks to the data commands through
// the bridge, a close right after an edit keeps the edit, unreadable data stays untouched, and a
// kill in the middle of saving never leaves a broken document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "temp_folder.hpp"
#include "vorlin_process.hpp"

namespace vorlin::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Helpers every page script starts with. The script runs before the page's own: it asks for the
// page's store and core, which the page hands over as it starts; it reports to the test by lines
// of output, and waits for states.
constexpr const char* kPrelude = R"js(
globalThis.vorlinAutomation = {};
const say = (text) => console.log('vorlin-test: ' + text);
const until = async (check, ms = 15000) => {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
};
const page = async () => {
  await until(() => globalThis.vorlinAutomation.store);
  return globalThis.vorlinAutomation;
};
const run = (body) => body().catch((error) => say('failed ' + error.message));
)js";

class WindowTest : public ::testing::Test {
 protected:
  fs::path dataFolder() const { return home_.path() / "data" / "com.vorlin.desktop"; }
  fs::path dataFile() const { return dataFolder() / "vorlin-data.json"; }

  std::unique_ptr<VorlinProcess> start(const std::string& script) {
    const fs::path file = home_.path() / ("script-" + std::to_string(++scripts_) + ".js");
    writeText(file, std::string(kPrelude) + script);
    return std::make_unique<VorlinProcess>(VORLIN_EXECUTABLE, home_.path(), file);
  }

  /** Waits for the page's report; fails the test with everything printed when it does not come. */
  std::string expectLine(VorlinProcess& vorlin, const std::string& marker) {
    auto line = vorlin.waitForLine("vorlin-test: " + marker, 30s);
    EXPECT_TRUE(line.has_value()) << "no \"" << marker << "\" from the page; output:\n" << vorlin.output();
    if (!line) return {};
    return line->substr(line->find("vorlin-test: " + marker) + 13 + marker.size());
  }

  void closeAndWait(VorlinProcess& vorlin) {
    ASSERT_TRUE(vorlin.requestClose(5s)) << vorlin.output();
    auto status = vorlin.waitForExit(20s);
    ASSERT_TRUE(status.has_value()) << "the window did not close; output:\n" << vorlin.output();
    EXPECT_EQ(*status, 0) << vorlin.output();
  }

  TempFolder home_;
  int scripts_ = 0;
};

TEST_F(WindowTest, AnEditJustBeforeClosingIsSaved) {
  auto vorlin = start(R"js(
run(async () => {
  const { store } = await page();
  await until(() => store.getState().ready);
  store.update('Nome', (d) => { d.settings.userName = 'Prima'; });
  await until(() => store.getState().saveStatus === 'saved');
  say('saved');
  store.update('Nome', (d) => { d.settings.userName = 'Ultima modifica'; });
  say('edited');
});
)js");
  expectLine(*vorlin, "saved");
  EXPECT_EQ(json::parse(readText(dataFile()))["settings"]["userName"], "Prima");
  expectLine(*vorlin, "edited");
  // The autosave waits 450 ms after an edit: only the flush on close can have written this one.
  closeAndWait(*vorlin);
  json saved = json::parse(readText(dataFile()));
  EXPECT_EQ(saved["settings"]["userName"], "Ultima modifica");
  EXPECT_EQ(saved["version"], 1);
  EXPECT_FALSE(fs::exists(dataFolder() / "vorlin-data.json.tmp"));
}

TEST_F(WindowTest, UnreadableDataStopsAtTheSplashAndIsNeverWritten) {
  const std::string broken = "{\"version\": 1, \"people\": [";
  writeText(dataFile(), broken);
  auto vorlin = start(R"js(
run(async () => {
  let expected = '';
  try { JSON.parse('{"version": 1, "people": ['); } catch (error) { expected = error.message; }
  await until(() => document.body?.innerText.includes('Impossibile leggere i dati'));
  say('splash ' + JSON.stringify({ text: document.body.innerText, expected }));
  const { store } = await page();
  store.update('Nome', (d) => { d.settings.userName = 'Non deve arrivare al file'; });
  say('edited');
});
)js");
  json splash = json::parse(expectLine(*vorlin, "splash "), nullptr, false);
  ASSERT_TRUE(splash.is_object());
  const std::string text = splash["text"];
  EXPECT_NE(text.find("Il file dei dati esiste ma non è leggibile."), std::string::npos) << text;
  EXPECT_FALSE(splash["expected"].get<std::string>().empty());
  EXPECT_NE(text.find(splash["expected"].get<std::string>()), std::string::npos) << text;
  expectLine(*vorlin, "edited");
  closeAndWait(*vorlin);
  EXPECT_EQ(readText(dataFile()), broken);
}

/** Waits until some file in the folder is opened, for writing or otherwise. */
bool waitForFileOpen(const fs::path& folder, std::chrono::milliseconds timeout) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_OPEN) < 0) return false;
  bool opened = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  alignas(inotify_event) char buffer[4096];
  while (!opened && std::chrono::steady_clock::now() < deadline) {
    pollfd entry{watch, POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) continue;
    const ssize_t count = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) opened = true;  // a file inside, not the folder itself
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  return opened;
}

TEST_F(WindowTest, AKillWhileSavingNeverLeavesABrokenDocument) {
  // Saves follow each other without pause; the document is large enough that writing it takes a
  // while. Half of the kills land the moment a save opens its file, half at random moments.
  const std::string script = R"js(
run(async () => {
  const { store, core } = await page();
  await until(() => store.getState().ready);
  const body = '<p>' + 'testo della nota '.repeat(80) + '</p>';
  store.update('Carico', (d) => {
    d.notes = Array.from({ length: 3000 }, (_, i) => ({ ...core.noteDefaults(0), id: 'n' + i, title: 'Nota ' + i, content: body }));
  });
  for (let round = 0; ; round += 1) {
    store.update('Titolo', (d) => { d.notes[0].title = 'Giro ' + round; });
    await core.flushSave();
    if (round === 1) say('saving');
  }
});
)js";
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 6; ++attempt) {
    SCOPED_TRACE(attempt);
    auto vorlin = start(script);
    expectLine(*vorlin, "saving");
    if (attempt % 2 == 0) {
      ASSERT_TRUE(waitForFileOpen(dataFolder(), 10s));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
    }
    vorlin->kill();
    ASSERT_TRUE(vorlin->waitForExit(10s).has_value());
    json saved = json::parse(readText(dataFile()), nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << "vorlin-data.json does not parse after a kill";
    EXPECT_EQ(saved["notes"].size(), 3000u);
  }
}

TEST_F(WindowTest, LocalStorageSurvivesARestart) {
  auto first = start(R"js(
run(async () => {
  await page();
  localStorage.setItem('vorlin-test-mark', 'conservato');
  say('marked');
});
)js");
  expectLine(*first, "marked");
  closeAndWait(*first);
  auto second =
      start(R"js(run(async () => { await page(); say('mark ' + localStorage.getItem('vorlin-test-mark')); });)js");
  EXPECT_EQ(expectLine(*second, "mark "), "conservato");
  closeAndWait(*second);
}

TEST_F(WindowTest, OtherAddressesNeverReplaceThePage) {
  auto vorlin = start(R"js(
run(async () => {
  if (!location.href.startsWith('vorlin://')) return say('replaced ' + location.href);
  await page();
  setTimeout(() => say('still ' + location.href), 1000);
  location.href = 'https://example.invalid/';
});
)js");
  EXPECT_EQ(expectLine(*vorlin, "still "), "vorlin://app/index.html");
  closeAndWait(*vorlin);
}

}  // namespace
}  // namespace vorlin::testing
