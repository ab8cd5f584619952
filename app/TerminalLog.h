#pragma once
// What reaches the terminal from the game's log: warnings and errors, one
// line each after "voltchain:", and the notices that end an error. The
// developers' trace (start-up steps, singletons found) stays out of it, so a
// session where all is well prints nothing but its run lines.
namespace app {

void RouteLogToTerminal();

}  // namespace app
