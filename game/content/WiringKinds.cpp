/*
 * Reads the wiring of a level, its raisers, actions, ids and channels, and checks that it can
 * work. The readers go through the JSON and report what is wrong within a single entry.
 * CheckLevelWiring runs on the finished LevelData, since targets and channels can be resolved only
 * when the whole level is known, and it ends by following the channel raises as a graph to find
 * runaway ones. CheckWiringTerms stands apart because it also needs the localization table. The
 * name lists are shared by readers and checks, so a new name usually needs a look at both.
 */
#include "game/content/WiringKinds.h"

#include "engine/localization/LocalizationTable.h"
#include "framework/events/GameEventBase.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace game {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

std::string OneOf(const std::vector<std::string>& list) { return fmt::format("{}", fmt::join(list, ", ")); }

// Searching backwards from position 0 can match only at the start, so this tests for a prefix. A
// new physics moment needs one of these two prefixes, or its tag and delay are not read.
bool IsPhysicsMoment(const std::string& on) { return on.rfind("trigger-", 0) == 0 || on.rfind("collision-", 0) == 0; }

// Reads only the settings that belong to the action's kind. An action with a mistake is returned
// all the same, and the later checks pass over its empty channel or terms so that one mistake is
// not reported twice.
WiringAction ReadAction(JsonReader& r) {
  WiringAction a;
  a.entry = r.Entry();
  a.kind = r.String("do", "");
  // Without a known kind there is no telling which settings belong to the action, so the reading
  // stops here.
  if (!Contains(WiringActionKinds(), a.kind)) {
    r.Error("do", a.kind.empty() ? fmt::format("an action needs \"do\": one of {}", OneOf(WiringActionKinds()))
                                 : fmt::format("unknown action '{}' (one of {})", a.kind, OneOf(WiringActionKinds())));
    r.Finish();
    return a;
  }
  if (a.kind == "raise") {
    a.channel = r.String("channel", "");
    if (a.channel.empty()) r.Error("channel", "a raise needs the channel to raise");
  } else if (a.kind == "play-sound") {
    a.sound = r.Choice("sound", "", WiringSounds());
    if (a.sound.empty()) r.Error("sound", fmt::format("a sound action needs \"sound\": one of {}", OneOf(WiringSounds())));
  } else {
    // The target may be left out: CheckLevelWiring then takes the piece that carries the raiser.
    // Every kind other than "raise" and "play-sound" comes through this branch, and so would a new
    // one.
    a.target = r.String("target", "");
    if (a.kind == "set-text") {
      a.terms.push_back(r.String("term", ""));
      if (a.terms[0].empty()) r.Error("term", "set-text needs the term of the text to show");
    } else if (a.kind == "random-text") {
      a.terms = r.StringArray("terms");
      if (a.terms.empty()) r.Error("terms", "random-text needs at least one term");
    }
  }
  r.Finish();
  return a;
}

// Unlike an action, a raiser with an unknown moment is read to the end, so mistakes in its actions
// are reported in the same pass.
WiringRaiser ReadRaiser(JsonReader& r) {
  WiringRaiser w;
  w.entry = r.Entry();
  w.on = r.String("on", "");
  if (!Contains(RaiserMoments(), w.on)) {
    r.Error("on", w.on.empty() ? fmt::format("a raiser needs \"on\": one of {}", OneOf(RaiserMoments()))
                               : fmt::format("unknown moment '{}' (one of {})", w.on, OneOf(RaiserMoments())));
  }
  if (IsPhysicsMoment(w.on)) {
    w.tag = r.String("tag", w.tag);
    if (!Contains(KnownTags(), w.tag)) r.Error("tag", fmt::format("unknown tag '{}'", w.tag));
  }
  // The other moments, such as "click" or "filled", do not take a delay, and theirs is not read.
  if (IsPhysicsMoment(w.on) || w.on == "after" || w.on == "channel") w.delay = r.Float("delay", 0.0f, 0.0f, 600.0f);
  if (w.on == "channel") {
    w.channel = r.String("channel", "");
    if (w.channel.empty()) r.Error("channel", "a channel raiser needs the channel it listens to");
    // Only "one" makes this true; without the setting all the actions run.
    w.pickOne = r.Choice("pick", "all", {"all", "one"}) == "one";
    w.repeat = r.Int("repeat", 0, 0, 100000);
    w.once = r.Bool("once", false);
  }
  for (auto& ar : r.ObjectArray("actions")) w.actions.push_back(ReadAction(ar));
  if (w.actions.empty()) r.Error("actions", "a raiser needs at least one action");
  r.Finish();
  return w;
}

}  // namespace

// Returns a fresh list by value, from which PieceKinds moves the entries into its own table. The
// sign's term is empty by default, and CheckWiringTerms lets an empty term pass.
std::vector<PieceKind> WiringPieceKinds() {
  auto flt = [](std::string name, double def, double min, double max) {
    return ParamSpec{std::move(name), ParamType::Float, def, min, max, {}};
  };
  return {
      {"trigger-volume",
       "Untagged",
       "an invisible box across the road for raisers to watch",
       {flt("width", 6, 0.2, 40), flt("length", 1, 0.1, 60), flt("height", 2, 0.1, 20)}},
      {"sign",
       "Untagged",
       "a sign beside the road showing a text (a term of localization/terms.json)",
       {ParamSpec{"term", ParamType::String, "", 0, 0, {}}, flt("width", 3.2, 0.5, 12), flt("height", 1.1, 0.3, 6)}},
  };
}

// The readers and checks test for "after", "channel", "filled" and the two physics prefixes by
// spelling, so renaming a moment here means renaming it there too.
const std::vector<std::string>& RaiserMoments() {
  static const std::vector<std::string> v = {"trigger-enter",   "trigger-stay",   "trigger-exit", "collision-enter",
                                             "collision-stay",  "collision-exit", "created",      "activated",
                                             "deactivated",     "first-frame",    "level-loaded", "click",
                                             "after",           "channel",
                                             "filled"};
  return v;
}

const std::vector<std::string>& WiringActionKinds() {
  static const std::vector<std::string> v = {"raise", "destroy", "set-text", "play-sound", "random-text", "play"};
  return v;
}

// The kinds on which CheckLevelWiring accepts the moment "filled"; the names must match those in
// PieceKinds.
const std::vector<std::string>& FillingKinds() {
  static const std::vector<std::string> v = {"toy", "chain-toy"};
  return v;
}

// The kinds CheckLevelWiring accepts as the target of "play", again by their names in PieceKinds.
const std::vector<std::string>& PlayableKinds() {
  static const std::vector<std::string> v = {"helicopter", "battery-lights"};
  return v;
}

const std::vector<std::string>& WiringSounds() {
  static const std::vector<std::string> v = {"collect", "socket", "obstacle", "coin", "jump"};
  return v;
}

// A level may listen to these channels but may neither declare nor raise them.
const std::vector<std::string>& GameChannelNames() {
  static const std::vector<std::string> v = {"OnGameStart",      "OnGameWon",         "OnGameFail",
                                             "OnGameEnded",      "OnSpeedIncreased",  "OnSpeedDecreased",
                                             "OnStartSpiralAnimation"};
  return v;
}

const std::vector<std::string>& KnownTags() {
  static const std::vector<std::string> v = {
      "Battery",    "FinishBattery", "Untagged", "Collectable", "Socket",  "ChainSocket",  "Gem",
      "EndCollider", "IncreaseSpeed", "DecreaseSpeed", "Slicer", "JumpRamp", "JumpButton", "Overpass", "Turn"};
  return v;
}

// One number per kind is enough, because the result is always the first so many moments of the
// ordered list. With 2, "fail-area" brings trigger-enter and trigger-stay; with 6, "socket" brings
// them all; with 0, "wall" brings none.
ChainMoments PhysicsMomentsOn(const std::string& kind) {
  // Each step takes in the one before it: enter, then stay, then exit, then the solid parts' three.
  static const std::vector<std::string> kInOrder = {"trigger-enter",   "trigger-stay",   "trigger-exit",
                                                    "collision-enter", "collision-stay", "collision-exit"};
  struct Reach {
    size_t moments;
    // Completes the message for a moment the kind does not bring. It is empty where all six come,
    // since no such message can arise there.
    const char* why;
  };
  static const std::map<std::string, Reach> kinds = {
      {"collectable", {0, "the battery that touches it takes it away before it hears anything"}},
      {"gem", {0, "the battery that touches it takes it away before it hears anything"}},
      {"key", {0, "the battery that touches it takes it away before it hears anything"}},
      {"wall", {0, "it has no trigger, and steering keeps the chain a unit off it"}},
      {"socket-road", {0, "it is only the ground of its groups: wire the pieces in them"}},
      {"socket-wide-road", {0, "it is only the ground of its groups: wire the pieces in them"}},
      {"slicer", {1, "the battery that enters it is destroyed inside it"}},
      {"animated-trap", {1, "the battery that enters it is destroyed inside it"}},
      {"battery-gate", {1, "it closes as the first battery passes"}},
      {"jump-ramp", {1, "its launch switches off as the first battery enters it"}},
      {"jump-button", {1, "it switches off as the first battery enters it"}},
      {"overpass", {1, "it switches off as the first battery enters it"}},
      {"turn", {1, "it switches off as the first battery enters it"}},
      {"ads-area", {1, "it switches off as the first battery enters it"}},
      {"fail-area", {2, "the run is lost with the chain inside it"}},
      {"socket", {6, ""}},
      {"chain-toy", {6, ""}},
  };
  const auto it = kinds.find(kind);
  // Any other kind: triggers that stay on, and nothing solid the chain touches.
  const Reach reach = it == kinds.end() ? Reach{3, "nothing of it is solid to the chain"} : it->second;
  // Cuts the list by position, so reordering kInOrder would change the answer for the kinds that
  // bring only some of the moments.
  return {{kInOrder.begin(), kInOrder.begin() + static_cast<std::ptrdiff_t>(reach.moments)}, reach.why};
}

PieceWiring ReadPieceWiring(JsonReader& piece, int count) {
  PieceWiring w;
  w.id = piece.String("id", "");
  // An action's target names a single piece, so an id shared by a row would not say which one is
  // meant.
  if (!w.id.empty() && count > 1) piece.Error("id", "a row of pieces cannot share one id; give each its own entry");
  for (auto& rr : piece.ObjectArray("raisers")) w.raisers.push_back(ReadRaiser(rr));
  return w;
}

// Faulty names are reported but stay in the returned list, so it can hold empty or repeated ones.
std::vector<std::string> ReadLevelChannels(JsonReader& level) {
  std::vector<std::string> channels = level.StringArray("channels");
  std::set<std::string> seen;
  for (const auto& c : channels) {
    if (c.empty()) level.Error("channels", "a channel needs a name");
    else if (Contains(GameChannelNames(), c)) level.Error("channels", fmt::format("'{}' is a channel of the game", c));
    else if (!seen.insert(c).second) level.Error("channels", fmt::format("channel '{}' is declared twice", c));
  }
  return channels;
}

// Expects the pieces, their wiring and the channels to be read already. The ids are gathered in a
// pass of their own, so an action may target a piece that comes later in the file.
void CheckLevelWiring(const JsonReader& level, const LevelData& data) {
  ContentErrors& errors = level.Errors();
  std::map<std::string, const PieceData*> ids;
  for (const PieceData& p : data.pieces) {
    if (p.wiring.id.empty()) continue;
    // The first piece keeps the id and later ones are reported; actions that target the id are
    // checked against the first.
    if (!ids.emplace(p.wiring.id, &p).second)
      errors.Add(data.file, p.entry + ".id", fmt::format("id '{}' is used by another piece", p.wiring.id));
  }
  std::set<std::string> reported;  // a row repeats its raisers: one message per entry
  auto error = [&](const std::string& entry, const std::string& message) {
    if (reported.insert(entry + message).second) errors.Add(data.file, entry, message);
  };
  for (const PieceData& p : data.pieces) {
    for (const WiringRaiser& r : p.wiring.raisers) {
      if (IsPhysicsMoment(r.on)) {
        const ChainMoments meets = PhysicsMomentsOn(p.kind);
        if (!Contains(meets.moments, r.on))
          error(r.entry + ".on",
                meets.moments.empty()
                    ? fmt::format("'{}' never comes on a {}: {}", r.on, p.kind, meets.why)
                    : fmt::format("'{}' never comes on a {} ({}); it brings only {}", r.on, p.kind, meets.why,
                                  OneOf(meets.moments)));
      }
      if (r.on == "filled" && !Contains(FillingKinds(), p.kind))
        error(r.entry + ".on", fmt::format("only a {} fills; a {} does not", OneOf(FillingKinds()), p.kind));
      // Listening is allowed on the level's own channels and on the game's. An empty name was
      // already reported by ReadRaiser.
      if (r.on == "channel" && !r.channel.empty() && !Contains(data.channels, r.channel) &&
          !Contains(GameChannelNames(), r.channel))
        error(r.entry + ".channel", fmt::format("unknown channel '{}' (declare it in \"channels\")", r.channel));
      for (const WiringAction& a : r.actions) {
        if (a.kind == "raise" && !a.channel.empty() && !Contains(data.channels, a.channel)) {
          error(a.entry + ".channel", Contains(GameChannelNames(), a.channel)
                                          ? fmt::format("'{}' is the game's own channel; levels only listen to it", a.channel)
                                          : fmt::format("unknown channel '{}' (declare it in \"channels\")", a.channel));
        }
        // Without a target the action falls on the piece that carries the raiser.
        const PieceData* target = &p;
        if (!a.target.empty()) {
          auto it = ids.find(a.target);
          if (it == ids.end()) {
            error(a.entry + ".target", fmt::format("no piece has the id '{}'", a.target));
            // There is no piece whose kind could be checked, so the rest is skipped for this
            // action.
            continue;
          }
          target = it->second;
        }
        // The message points at the target when one is named, otherwise at the action itself,
        // because then the carrying piece is of the wrong kind.
        if (a.kind == "play" && !Contains(PlayableKinds(), target->kind))
          error(a.entry + (a.target.empty() ? ".do" : ".target"),
                fmt::format("play needs a piece to play ({}), not a {}", OneOf(PlayableKinds()), target->kind));
        if ((a.kind == "set-text" || a.kind == "random-text") && target->kind != "sign")
          error(a.entry + (a.target.empty() ? ".do" : ".target"),
                fmt::format("{} needs a sign to show its text on, not a {}", a.kind, target->kind));
      }
    }
  }
  CheckRunawayWiring(data, errors);
}

namespace {

// The level's channels as a graph: how many raises of each channel one raise
// of a channel makes its listening raisers cause. A raiser that picks one
// action causes at most one; one that acts once cannot keep anything going.
struct RaiseGraph {
  std::map<std::string, std::map<std::string, int>> out;  // channel -> raised channel -> raises
  std::map<std::string, std::string> entry;               // channel -> a raiser that raises on from it

  // Say one raiser on "a" raises "b" twice and another on "a" picks one of "b" and "c": out["a"]
  // becomes 3 for "b" and 1 for "c".
  explicit RaiseGraph(const LevelData& data) {
    for (const PieceData& p : data.pieces)
      for (const WiringRaiser& r : p.wiring.raisers) {
        if (r.on != "channel" || r.once) continue;
        std::map<std::string, int> raised;
        for (const WiringAction& a : r.actions)
          if (a.kind == "raise" && !a.channel.empty()) ++raised[a.channel];
        // A raiser that raises nothing ends the chain of raises, so its channel gets no node on
        // its account.
        if (raised.empty()) continue;
        // Keeps the first such raiser of the channel, the entry at which the messages will point.
        entry.emplace(r.channel, r.entry);
        for (auto& [to, n] : raised) {
          // Picking one, the raiser raises one of them: count each as a possible one.
          if (r.pickOne) n = 1;
          out[r.channel][to] += n;
        }
      }
  }

  // The channels from which `from` can be raised again, itself included when it can.
  std::set<std::string> Reachable(const std::string& from) const {
    // Starts empty rather than with `from`, so `from` appears only if some path leads back to it.
    // With a to b and b to a the result for "a" is both; with a to b alone it is only "b". Queuing
    // a channel just once also ends the walk on a ring.
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      if (auto it = out.find(at); it != out.end())
        for (const auto& [to, n] : it->second)
          if (seen.insert(to).second) todo.push_back(to);
    }
    return seen;
  }
};

}  // namespace

// Works in two steps: rings that multiply first, then the fan-out of channels that are on no ring.
// A ring that raises itself just once per raise is accepted.
void CheckRunawayWiring(const LevelData& data, ContentErrors& errors) {
  const RaiseGraph graph(data);
  // A channel raised again by its own raisers more than once per raise (two
  // raises, two raisers, or a ring where one channel raises two) doubles
  // without end: the ring multiplies.
  std::map<std::string, std::set<std::string>> reach;
  // Holds only channels that raise something on, so the lookups below must test for a channel
  // before calling at().
  for (const auto& [from, to] : graph.out) reach[from] = graph.Reachable(from);
  std::set<std::string> reported;
  for (const auto& [channel, reachable] : reach) {
    if (!reachable.count(channel)) continue;
    int intoRing = 0;  // raises of channels on the ring one raise of `channel` causes
    // Raises that leave the ring do not count. If "a" raises "b" twice and "b" raises "a" once,
    // "a" gets 2 and is reported, while "b" gets 1 and is not.
    for (const auto& [to, n] : graph.out.at(channel))
      if (to == channel || (reach.count(to) && reach.at(to).count(channel))) intoRing += n;
    if (intoRing > 1 && reported.insert(channel).second)
      errors.Add(data.file, graph.entry.at(channel),
                 fmt::format("channel '{}' is raised again by its own raisers {} times for each raise: the raises "
                             "would multiply without end",
                             channel, intoRing));
  }
  // Without a ring, one raise still fans out: it must stay within what the
  // game takes in one frame.
  std::map<std::string, double> caused;  // raises one raise of a channel causes, itself included
  // If "a" raises "b" twice and "b" raises "c" three times, "c" counts 1, "b" 1 + 3 = 4 and "a" 1
  // + 2 * 4 = 9. Results are kept in `caused`, so shared branches are worked out once. A double
  // holds products that would overflow an int, and the depth limit bounds the recursion.
  std::function<double(const std::string&, int)> count = [&](const std::string& c, int depth) -> double {
    if (reach.count(c) && reach.at(c).count(c)) return 1;  // a ring: bounded by the check above, one a time
    if (auto it = caused.find(c); it != caused.end()) return it->second;
    double n = 1;
    if (auto it = graph.out.find(c); it != graph.out.end() && depth < 64)
      for (const auto& [to, raises] : it->second) n += raises * count(to, depth + 1);
    return caused[c] = n;
  };
  // Reaching the limit exactly is allowed; only more than it is reported.
  const double limit = EventArchitecture::GameEventBase::kMaxRaisesPerFrame;
  for (const auto& [channel, to] : graph.out)
    if (const double n = count(channel, 0); n > limit && !reported.count(channel))
      errors.Add(data.file, graph.entry.at(channel),
                 fmt::format("one raise of channel '{}' leads to {:.0f} raises, more than the {:.0f} the game takes in "
                             "one frame",
                             channel, n, limit));
}

// Looks up the terms that signs show and those that actions set. Empty terms pass, since
// ReadAction already reports an empty one where set-text needs it, and a repeated raiser gives one
// message per entry and term.
void CheckWiringTerms(const LevelData& level, const engine::LocalizationTable& terms, ContentErrors& errors) {
  std::set<std::string> reported;
  auto check = [&](const std::string& term, const std::string& entry) {
    if (!term.empty() && !terms.HasTerm(term) && reported.insert(entry + term).second)
      errors.Add(level.file, entry, fmt::format("term '{}' is not in localization/terms.json", term));
  };
  for (const PieceData& p : level.pieces) {
    if (p.kind == "sign") check(p.settings.String("term"), p.entry + ".term");
    // Only set-text and random-text fill `terms`, so other actions add nothing here. The path ends
    // in ".term" or ".terms" after the setting each of the two reads.
    for (const WiringRaiser& r : p.wiring.raisers)
      for (const WiringAction& a : r.actions)
        for (const std::string& t : a.terms) check(t, a.entry + (a.kind == "set-text" ? ".term" : ".terms"));
  }
}

}  // namespace game
