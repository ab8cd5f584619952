/*
 * Turns the raisers and actions in a level's piece data into live components, and builds the two
 * piece kinds made mainly for such wiring, the trigger volume and the sign. For each raiser the
 * builder first resolves its actions into plain callbacks, then attaches a component that calls
 * them when the raiser's moment comes. Channels and piece ids are gathered before the first action
 * is resolved, so a piece may refer to one that stands later in the level. The builder is gone
 * once wiring is done; the callbacks hold weak references to components and channels, so one whose
 * target has been destroyed does nothing.
 */
#include "game/level/LevelWiring.h"

#include "engine/core/Log.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/events/EventManager.h"
#include "framework/events/PhysicsEventRaisers.h"
#include "framework/events/RandomGameEventProxy.h"
#include "framework/events/RandomTextEventRaiser.h"
#include "framework/events/SceneRaisers.h"
#include "framework/events/SceneUtilities.h"
#include "game/art/PieceArt.h"
#include "game/art/Shapes.h"
#include "game/content/LevelData.h"
#include "game/content/PieceKinds.h"
#include "game/feedback/AudioManager.h"
#include "game/content/GameConfigsHandler.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/PoweredPieces.h"
#include "game/text/LocalizedText.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace game {
namespace {

using EventArchitecture::GameEvent;
using engine::SceneObject;
using Run = std::function<void()>;

// The level's own channels, and the private ones behind random texts.
class LevelChannels : public engine::Component {
 public:
  GameEvent* Declare(const std::string& name) {
    // Declaring a name twice gives the same channel: the lookup makes an empty slot only for a new
    // name.
    auto& slot = channels_[name];
    if (!slot) slot = std::make_unique<GameEvent>(name);
    return slot.get();
  }
  // A level channel, else one of the hub's that levels may listen to.
  GameEvent* Find(const std::string& name) const {
    // A level channel hides a hub channel of the same name.
    if (auto it = channels_.find(name); it != channels_.end()) return it->second.get();
    auto* hub = EventArchitecture::EventManager::Instance();
    if (!hub) return nullptr;
    // Only the hub events listed here can be reached from a level; any other name gives null, and
    // so does every hub name while there is no event manager.
    const std::map<std::string, GameEvent*> game = {
        {"OnGameStart", hub->OnGameStart},       {"OnGameWon", hub->OnGameWon},
        {"OnGameFail", hub->OnGameFail},         {"OnGameEnded", hub->OnGameEnded},
        {"OnSpeedIncreased", hub->OnSpeedIncreased}, {"OnSpeedDecreased", hub->OnSpeedDecreased},
        {"OnStartSpiralAnimation", hub->OnStartSpiralAnimation}};
    auto it = game.find(name);
    return it == game.end() ? nullptr : it->second;
  }
  std::string TypeName() const override { return "LevelChannels"; }

 private:
  // Held by pointer, so a channel handed out stays at its address while more are declared.
  std::map<std::string, std::unique_ptr<GameEvent>> channels_;
};

// The game's fonts, as the screens use them.
GameConfigs* Configs() {
  // Null without a handler; callers pass the result on as it is.
  GameConfigsHandler* handler = GameConfigsHandler::Instance();
  return handler ? handler->GetGameConfigs() : nullptr;
}

// Translates into the language current at the time of the call; the result does not follow a later
// language change.
std::string Translate(const std::string& term) { return engine::LocalizationTable::Current().GetTranslation(term); }

engine::Label* LabelOf(SceneObject& o) { return o.GetComponentInChildren<engine::Label>(true); }

// An unknown sound name, or a missing audio manager, plays nothing and is not reported.
void PlaySound(const std::string& sound) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (sound == "collect") audio->PlayCollectClip();
  else if (sound == "socket") audio->PlaySocketClip();
  else if (sound == "obstacle") audio->PlayObstacleClip();
  else if (sound == "coin") audio->PlayCoinClip();
  else if (sound == "jump") audio->PlayJumpClip();
}

// Lives only for the length of BuildLevelWiring, so no callback it makes may capture `this`; each
// captures its own values and weak references.
class WiringBuilder {
 public:
  WiringBuilder(SceneObject& root, const LevelData& level, const std::vector<SceneObject*>& pieces)
      : level_(level), channels_(root.AddComponent<LevelChannels>()) {
    for (const std::string& name : level.channels) channels_.Declare(name);
    // Pieces are matched to their data by index, and a null entry is a piece that was not built.
    // Its id stays unknown, so actions aimed at it are dropped. If two pieces share an id, the
    // later one is the target.
    for (size_t i = 0; i < level.pieces.size() && i < pieces.size(); ++i)
      if (pieces[i] && !level.pieces[i].wiring.id.empty()) ids_[level.pieces[i].wiring.id] = pieces[i];
  }

  void Piece(SceneObject& piece, const PieceData& data) {
    for (const WiringRaiser& r : data.wiring.raisers) Raiser(piece, r);
  }

 private:
  // An action without a target acts on the piece that carries it. Null means the id is unknown or
  // its piece was not built.
  SceneObject* TargetOf(SceneObject& piece, const WiringAction& a) {
    if (a.target.empty()) return &piece;
    auto it = ids_.find(a.target);
    return it == ids_.end() ? nullptr : it->second;
  }

  // Resolves one action now and returns what to do later. An empty Run means the action cannot
  // work here (no target, nothing playable, no label), and Actions leaves it out.
  Run Action(SceneObject& piece, const WiringAction& a) {
    if (a.kind == "raise") {
      // The channel is looked up once, here, so it must be declared before this point; the
      // constructor sees to that for the level's own.
      engine::Weak<GameEvent> channel(channels_.Find(a.channel));
      return [channel] {
        if (auto* c = channel.Get()) c->Raise();
      };
    }
    if (a.kind == "play-sound") return [sound = a.sound] { PlaySound(sound); };
    SceneObject* target = TargetOf(piece, a);
    if (!target) return {};
    if (a.kind == "play") {
      auto* playable = target->GetComponent<PlayablePiece>();
      // PlayablePiece is not a component itself, so the cast across to Component gives something a
      // weak reference can follow. `playable` is the same object and may be used only while that
      // reference is alive. The cast of a null pointer is null, so one check covers both cases.
      auto* component = dynamic_cast<engine::Component*>(playable);
      if (!component) return {};
      engine::Weak<engine::Component> weak(component);
      return [weak, playable] {
        if (weak.Get()) playable->Play();
      };
    }
    if (a.kind == "destroy") {
      // Several destroy actions on one target share a single component.
      auto* d = target->GetComponent<EventArchitecture::DestroySceneObject>();
      if (!d) d = &target->AddComponent<EventArchitecture::DestroySceneObject>();
      engine::Weak<EventArchitecture::DestroySceneObject> weak(d);
      return [weak] {
        if (auto* x = weak.Get()) x->Destroy();
      };
    }
    // Every kind not handled above is a text action and needs a label on the target or below it.
    engine::Label* label = LabelOf(*target);
    if (!label) return {};
    label->SetFont(ScreenFont(Configs(), engine::LocalizationTable::Current().CurrentLanguage()));
    if (a.kind == "set-text") {
      auto& text = target->AddComponent<EventArchitecture::Text>();
      text.text = label;
      engine::Weak<EventArchitecture::Text> weak(&text);
      // The text is translated while wiring and kept in the callback. `terms` must hold at least
      // one entry, since front() on an empty list is undefined.
      return [weak, shown = Translate(a.terms.front())] {
        if (auto* t = weak.Get()) t->SetText(shown);
      };
    }
    // random-text: the sign's own raiser, on a channel only this action raises.
    GameEvent* channel = channels_.Declare("random-text:" + a.entry);
    auto& raiser = target->AddComponent<EventArchitecture::RandomTextEventRaiser>();
    for (const std::string& term : a.terms) raiser.randomTexts.push_back(Translate(term));
    raiser.textMeshField = label;
    raiser.gameEvent = channel;
    engine::Weak<GameEvent> weak(channel);
    return [weak] {
      if (auto* c = weak.Get()) c->Raise();
    };
  }

  std::vector<Run> Actions(SceneObject& piece, const WiringRaiser& r) {
    std::vector<Run> out;
    // Empty runs are dropped here because calling an empty std::function throws, and All calls its
    // runs unchecked.
    for (const WiringAction& a : r.actions)
      if (Run run = Action(piece, a)) out.push_back(std::move(run));
    return out;
  }

  // Joins the runs into one that calls them in the order of the data; an empty list gives a
  // callback that does nothing.
  static Run All(std::vector<Run> runs) {
    return [runs = std::move(runs)] {
      for (const Run& run : runs) run();
    };
  }

  // A piece meets the chain where its colliders are, and those are often parts
  // of it (a ramp's launch and deck, a crusher, a chain toy's sockets): a
  // physics raiser listens on every part that holds a collider of its sort.
  static std::vector<SceneObject*> PartsWith(SceneObject& piece, bool triggers) {
    std::vector<SceneObject*> parts;
    for (engine::Collider* c : piece.GetComponentsInChildren<engine::Collider>(true)) {
      SceneObject* part = &c->Owner();
      // A part with two matching colliders is listed once, otherwise it would get two raisers and
      // run the actions twice for one contact.
      if (c->IsTrigger() == triggers && std::find(parts.begin(), parts.end(), part) == parts.end())
        parts.push_back(part);
    }
    return parts;
  }

  // Each part gets a raiser of its own with the same tag, delay and callback, so the parts fire
  // independently of each other.
  template <class R>
  void Physics(SceneObject& piece, const WiringRaiser& r, Run run) {
    for (SceneObject* part : PartsWith(piece, r.on.rfind("trigger-", 0) == 0)) {
      auto& raiser = part->AddComponent<R>();
      raiser.tag = r.tag;
      raiser.startDuration = r.delay;
      // Accepts and ignores whatever arguments the event passes, so one template serves triggers
      // and collisions alike.
      raiser.OnHappened().Add([run](auto&&...) { run(); });
    }
  }

  // `repeat`, `once` and `pickOne` count only for channel raisers, and `tag` only for physics
  // ones. The delay is used by channel, physics and "after" raisers.
  void Raiser(SceneObject& piece, const WiringRaiser& r) {
    using namespace EventArchitecture;
    std::vector<Run> runs = Actions(piece, r);
    const std::string& on = r.on;
    if (on == "channel") {
      GameEvent* channel = channels_.Find(r.channel);
      if (!channel) {
        // Only this raiser is given up; the piece's others are still wired.
        engine::Log::Warning("level {}: {} listens to '{}', which this scene does not have", level_.id, r.entry,
                             r.channel);
        return;
      }
      auto& proxy = piece.AddComponent<RandomGameEventProxy>();
      proxy.gameEvent = channel;
      proxy.delay = r.delay;
      proxy.eventRepeatCount = r.repeat;
      proxy.raiseOnce = r.once;
      // With `pickOne` each action is a callback of its own for the proxy, otherwise they go in as
      // one: three actions make three entries or a single one.
      if (r.pickOne) {
        for (Run& run : runs) proxy.OnGameEventTriggered().Add(std::move(run));
      } else {
        proxy.OnGameEventTriggered().Add(All(std::move(runs)));
      }
      return;
    }
    Run run = All(std::move(runs));
    if (on == "trigger-enter") Physics<TriggerEnter>(piece, r, run);
    else if (on == "trigger-stay") Physics<TriggerStay>(piece, r, run);
    else if (on == "trigger-exit") Physics<TriggerExit>(piece, r, run);
    else if (on == "collision-enter") Physics<CollisionEnter>(piece, r, run);
    else if (on == "collision-stay") Physics<CollisionStay>(piece, r, run);
    else if (on == "collision-exit") Physics<CollisionExit>(piece, r, run);
    else if (on == "created") piece.AddComponent<CreatedRaiser>().onHappened.Add(run);
    else if (on == "activated") piece.AddComponent<ActivatedRaiser>().onHappened.Add(run);
    else if (on == "deactivated") piece.AddComponent<DeactivatedRaiser>().onHappened.Add(run);
    else if (on == "first-frame") piece.AddComponent<FirstFrameRaiser>().onHappened.Add(run);
    else if (on == "click") piece.AddComponent<OnClick>().onClicked.Add(run);
    else if (on == "filled") {
      // A piece without sockets to fill gets no callback.
      if (auto* filling = piece.GetComponent<FillingPiece>()) filling->OnFilled().Add(run);
    }
    else if (on == "level-loaded")
      piece.AddComponent<SceneLoaded>().onHappened.Add([run](engine::Scene&, engine::LoadSceneMode) { run(); });
    else if (on == "after") {
      auto& after = piece.AddComponent<StartAfter>();
      after.delay = r.delay;
      after.OnDelayPassed().Add(run);
    }
  }

  const LevelData& level_;
  // A component on the level's root, so the channels outlive this builder and go with the level.
  LevelChannels& channels_;
  std::map<std::string, SceneObject*> ids_;
};

// A setting of the piece, or its kind's default when the piece left it out.
nlohmann::json Setting(const PieceData& data, const std::string& name) {
  // The piece's own value wins over the kind's default. A name found in neither gives a null json,
  // on which the callers' get<float>() or get<std::string>() throws.
  if (data.settings.Values().contains(name)) return data.settings.Values().at(name);
  if (const PieceKind* kind = FindPieceKind(data.kind))
    for (const ParamSpec& p : kind->params)
      if (p.name == name) return p.defaultValue;
  return {};
}

void BuildTriggerVolume(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const engine::Vec3 size{Setting(data, "width").get<float>(), Setting(data, "height").get<float>(),
                          Setting(data, "length").get<float>()};
  // Raised by half its height so the box stands on the piece's origin: a height of 4 puts the
  // centre at 2 and the box from 0 to 4.
  piece.AddComponent<engine::BoxCollider>(size, engine::Vec3{0, size.y * 0.5f, 0}).SetTrigger(true);
}

// Gives the sign a bounce whenever its text changes, so a change is seen.
class SignBounce : public engine::Component {
 public:
  engine::Weak<engine::Label> label;
  void OnCreate() override {
    rest_ = GetTransform().LocalScale();
    // The label is read anew at each check because BuildSign assigns it only after adding this
    // component; until then the text counts as empty. The first value seen causes no bounce.
    engine::streams::EveryValueChanged<std::string>([this] {
      const engine::Label* l = label.Get();
      return l ? l->Text() : std::string();
    })
        .Skip(1)
        .Subscribe([this] {
          GetTransform().SetLocalScale(rest_);  // a bounce still running starts over from rest
          // The punch is a share of the resting scale, so signs of different scale bounce alike: a
          // rest of 2 is punched by 0.7.
          engine::tweens::PunchScale(GetTransform(), rest_ * 0.35f, 0.45f, 6, 0.6f);
        })
        .AddTo(*this);
  }
  std::string TypeName() const override { return "SignBounce"; }

 private:
  engine::Vec3 rest_{1, 1, 1};
};

void BuildSign(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = Setting(data, "width").get<float>(), height = Setting(data, "height").get<float>();
  const float postHeight = 1.6f;
  const Shapes& s = Shapes::Get();
  // Static, so all signs share the one post material made with the first of them.
  static const engine::MaterialPtr post = art::Paint("SignPost", {0.28f, 0.3f, 0.36f, 1});
  AddVisual(piece, "Post", s.box, {post}, {0, postHeight * 0.5f, 0.05f}, {0.14f, postHeight, 0.14f});
  // The board sits on top of the post: with a height of 1 its centre is at 2.1 and it spans 1.6 to
  // 2.6, which is also where the collider below ends.
  art::Sign sign = art::MakeSign(piece, {width, height}, {0, postHeight + height * 0.5f, 0}, {0.12f, 0.5f, 0.95f, 1},
                                 "");
  // Put on the canvas, not the piece, so the post and the collider keep their size during a
  // bounce.
  sign.canvas->AddComponent<SignBounce>().label = sign.label;
  // With an empty term no LocalizedText is added, and the label's text is left to the wiring's
  // text actions.
  if (const std::string term = Setting(data, "term").get<std::string>(); !term.empty()) {
    auto& localized = sign.label->Owner().AddComponent<LocalizedText>();
    localized.term = term;
    localized.gameConfigs = Configs();
  }
  // Taps and passing bodies find the sign; it stops nothing.
  piece.AddComponent<engine::BoxCollider>(engine::Vec3{width, postHeight + height, 0.3f},
                                          engine::Vec3{0, (postHeight + height) * 0.5f, 0})
      .SetTrigger(true);
}

}  // namespace

// Must run before a level scene is built: the level builder leaves out pieces whose kind has no
// registered behaviour.
void RegisterWiringPieces() {
  RegisterPieceBehaviour("trigger-volume", BuildTriggerVolume);
  RegisterPieceBehaviour("sign", BuildSign);
}

// `pieces` must run parallel to `level.pieces`, with null for those not built, and must be
// complete, since ids, sockets and colliders are looked up here once.
void BuildLevelWiring(SceneObject& root, const LevelData& level, const std::vector<SceneObject*>& pieces) {
  WiringBuilder builder(root, level, pieces);
  for (size_t i = 0; i < level.pieces.size() && i < pieces.size(); ++i)
    if (pieces[i]) builder.Piece(*pieces[i], level.pieces[i]);
}

}  // namespace game
