// The voltchain page: the URL's parameters stand for the command line, the
// browser's animation frames drive the game's frame loop, a hidden page is
// paused and saved as a quit, and the end of an autoplayed session hands its
// summary to the page (app/web/page.js).
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/TerminalLog.h"
#include "app/UrlQuery.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/scene/Transform.h"
#include "framework/events/Singleton.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The save files' folder in memory, copied to IndexedDB by the page.
constexpr const char* kDataDir = "/voltchain";
constexpr const char* kSummaryFile = "/tmp/voltchain-summary.json";
// Headless, frames are simulated back to back for this long, then the page gets its turn.
constexpr double kHeadlessSliceMs = 12.0;

// clang-format off
EM_JS(int, PageQueryLength, (), { return lengthBytesUTF8(location.search) + 1; });
EM_JS(void, PageQuery, (char* out, int size), { stringToUTF8(location.search, out, size); });
EM_JS(int, PagePersist, (char* error, int size), {
  var e = Module.voltchainPersist();
  if (!e) return 0;
  stringToUTF8(e, error, size);
  return 1;
});
EM_JS(void, PageFinished, (int exitCode, const char* summary), {
  Module.voltchainFinished(exitCode, summary ? UTF8ToString(summary) : null);
});
EM_JS(void, PageFirstFrame, (), {
  Module.voltchainFirstFrameMs = performance.now();
  console.log('voltchain: first frame drawn ' + Math.round(performance.now()) + ' ms after navigation');
});
// clang-format on

std::string Query() {
  std::vector<char> text(static_cast<size_t>(PageQueryLength()));
  PageQuery(text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string PersistSaves() {
  char error[512] = {};
  return PagePersist(error, sizeof error) ? std::string(error) : std::string();
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Page {
  app::QuitSignals quitSignals;  // none arrive in a page; the game asks all the same
  std::unique_ptr<app::GameApp> game;
  bool headless = false;
  bool summary = false;
  bool drawnOnce = false;
  bool hidden = false;
  bool over = false;
};

void End(Page& page, int exitCode) {
  page.over = true;
  emscripten_cancel_main_loop();
  if (page.game) exitCode = page.game->Finish();
  // Finish has written the game's last values (the quit time among them); the store closes with the game.
  page.game.reset();
  const std::string summary = page.summary ? ReadFile(kSummaryFile) : std::string();
  PageFinished(exitCode, summary.empty() ? nullptr : summary.c_str());
}

void AnimationFrame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (page.over || page.hidden) return;
  app::GameApp::FrameOutcome outcome;
  if (page.headless) {
    const double until = emscripten_get_now() + kHeadlessSliceMs;
    do outcome = page.game->Frame();
    while (outcome.running && emscripten_get_now() < until);
  } else {
    outcome = page.game->Frame();
    if (!page.drawnOnce && outcome.running && outcome.idleSeconds == 0) {
      page.drawnOnce = true;
      PageFirstFrame();
    }
  }
  if (!outcome.running) End(page, 0);
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (page.over || !page.game) return EM_FALSE;
  const bool hidden = event->hidden != 0;
  if (hidden == page.hidden) return EM_FALSE;
  page.hidden = hidden;
  if (hidden) {
    page.game->Suspend();
  } else {
    page.game->Resume();
  }
  return EM_FALSE;
}

}  // namespace

// What the page's tests read of the game as it runs (Module._voltchain_probe()):
// the simulated seconds since start, how far the chain's first battery
// stands beside the road's centre line (null before a run) and whether
// progress is saved.
extern "C" EMSCRIPTEN_KEEPALIVE const char* voltchain_probe() {
  static std::string json;
  const double simulated = engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetClock().UnscaledTime() : 0;
  std::string offset = "null";
  if (!game::BatteryContainer::IsInstanceNull())
    if (const game::Battery* first = game::BatteryContainer::Instance().FirstBattery())
      offset = std::to_string(first->GetTransform().LocalPosition().x);
  const engine::PreferenceStore* store = engine::Preferences::Installed();
  json = "{\"sim_seconds\": " + std::to_string(simulated) + ", \"first_battery_x\": " + offset + ", \"progress_saved\": " +
         (store && store->Status().saved ? "true" : "false") + "}";
  return json.c_str();
}

int main() {
  static Page page;
  app::RouteLogToTerminal();  // the console, as quiet as the terminal
  const app::UrlArguments url = app::ArgumentsFromQuery(Query());
  for (const std::string& name : url.ignored)
    std::cerr << "voltchain: the URL parameter \"" << name << "\" means nothing to the game; ignored\n";
  std::vector<std::string> args = {"voltchain", "--data-dir", kDataDir};
  args.insert(args.end(), url.args.begin(), url.args.end());
  if (url.autoplay) {
    args.push_back("--summary");
    args.push_back(kSummaryFile);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  auto parsed = app::ParseOptions(static_cast<int>(args.size()), argv.data());
  if (!parsed.options) {
    End(page, parsed.exitCode);
    return 0;
  }
  page.headless = parsed.options->headless;
  page.summary = parsed.options->summary.has_value();
  page.game = std::make_unique<app::GameApp>(*parsed.options, page.quitSignals, app::AppPlatform{&PersistSaves});
  if (const std::optional<int> failed = page.game->Start()) {
    page.game.reset();
    End(page, *failed);
    return 0;
  }
  emscripten_set_visibilitychange_callback(&page, EM_FALSE, &VisibilityChanged);
  // 0: the browser's animation frames, which stop while the page is hidden.
  emscripten_set_main_loop_arg(&AnimationFrame, &page, 0, EM_FALSE);
  return 0;
}
