#pragma once
// Designer wiring in level files: a piece may carry an `id` (so actions can
// name it) and `raisers`, each turning a moment (a battery entering its
// trigger, a tap, a delay, a channel raise, ...) into a list of actions
// (raise a channel, destroy, set a text, play a sound, show a random text).
// A level declares its own `channels`. This file holds the vocabulary, the
// reading and the checks; game/level/LevelWiring builds the components.
#include "game/content/ContentErrors.h"
#include "game/content/PieceKinds.h"

#include <string>
#include <vector>

namespace engine {
class LocalizationTable;
}

namespace game {

class JsonReader;
struct LevelData;

struct WiringAction {
  std::string kind;    // "raise", "destroy", "set-text", "play-sound", "random-text", "play"
  std::string channel;  // raise
  std::string target;   // destroy, set-text, random-text, play: a piece id; empty: the piece itself
  std::vector<std::string> terms;  // set-text (one), random-text (one or more)
  std::string sound;    // play-sound
  std::string entry;    // for messages
};

struct WiringRaiser {
  std::string on;  // one of RaiserMoments()
  std::string tag = "Battery";  // physics moments: the other object's tag
  float delay = 0;              // physics moments, "after", "channel"
  std::string channel;          // "channel": the channel listened to
  bool pickOne = false;         // "channel": one action at random instead of all
  int repeat = 0;               // "channel": act from this raise on (0 and 1: every raise)
  bool once = false;            // "channel": act once, then the piece is removed
  std::vector<WiringAction> actions;
  std::string entry;
};

struct PieceWiring {
  std::string id;
  std::vector<WiringRaiser> raisers;
  bool Empty() const { return id.empty() && raisers.empty(); }
};

// The two kinds that exist for wiring: an invisible trigger volume across the
// road and a sign beside it that shows a text.
std::vector<PieceKind> WiringPieceKinds();

// What `on` may name. Physics moments need a collider on the piece.
const std::vector<std::string>& RaiserMoments();
const std::vector<std::string>& WiringActionKinds();
const std::vector<std::string>& WiringSounds();
// Kinds whose sockets fill ("filled" moment) and kinds a "play" action starts.
const std::vector<std::string>& FillingKinds();
const std::vector<std::string>& PlayableKinds();
// Channels of the game a "channel" raiser may listen to (never raise).
const std::vector<std::string>& GameChannelNames();
// Tags a physics raiser may wait for.
const std::vector<std::string>& KnownTags();
// The physics moments a chain running over a piece of `kind` brings on it
// (trigger-* on its trigger volumes, collision-* on its solid parts), and
// when that is not all six, why not; the check refuses the others.
struct ChainMoments {
  std::vector<std::string> moments;
  std::string why;
};
ChainMoments PhysicsMomentsOn(const std::string& kind);

// Reads `id` and `raisers` of one piece entry; `count` is the piece's row length.
PieceWiring ReadPieceWiring(JsonReader& piece, int count);
// The level's own channels.
std::vector<std::string> ReadLevelChannels(JsonReader& level);
// Cross-checks of one level once all its pieces are read: ids are unique,
// targets and channels exist.
void CheckLevelWiring(const JsonReader& level, const LevelData& data);
// Wiring whose raises can grow without bound (a channel its own raisers raise
// again more than once a raise) or fan out past what one frame takes.
void CheckRunawayWiring(const LevelData& data, ContentErrors& errors);
// Every term a level's wiring shows must be in the localization table.
void CheckWiringTerms(const LevelData& level, const engine::LocalizationTable& terms, ContentErrors& errors);

}  // namespace game
