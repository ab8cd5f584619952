#pragma once
// The page's URL parameters (`?seed=S&autoplay=1&levels=N&language=L&cohort=C`,
// and `headless=1`) as the command-line options they stand for, so that the
// browser build checks and reports them exactly as the desktop does.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct UrlArguments {
  std::vector<std::string> args;     // e.g. {"--seed", "5", "--autoplay"}
  std::vector<std::string> ignored;  // parameter names that mean nothing to the game
  bool autoplay = false;
};

// `query` as location.search gives it, with or without the leading '?'.
// Values are percent-decoded ('+' is a space). A switch (autoplay,
// headless) is on when empty or "1", "true", "yes", "on"; "0", "false",
// "no", "off" leave it off; any other value is handed on as the switch's
// value, so the parser names it.
UrlArguments ArgumentsFromQuery(std::string_view query);

}  // namespace app
