/*
 * Makes a fixed pool of hidden flakes once, then throws them all on each burst with one tween per
 * flake. Size, path, duration and spin come from the flake's index, so no random state is touched.
 * The end time and the tweens both run on unscaled time, which keeps IsFalling in step with what
 * is on screen.
 */
#include "game/ui/Confetti.h"

#include "engine/scene/SceneObject.h"
#include "framework/events/GameEventBase.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

#include <cmath>

namespace game {

namespace {

constexpr engine::Color kColors[] = {ui::palette::kVolt,  ui::palette::kBlue,   ui::palette::kGreen,
                                     ui::palette::kOrange, ui::palette::kPurple, ui::palette::kRed};

// Where flake i goes, as fractions of the screen, from a low-discrepancy
// sequence: spread evenly without a random draw.
float Spread(int i, float step) {
  // Keeps the fractional part of i * step, so the result is at least 0 and below 1. For i = 2 and
  // step 0.618034, 1.236068 becomes 0.236068.
  const float v = static_cast<float>(i) * step;
  return v - std::floor(v);
}

float Eased(engine::Ease ease, float t) { return engine::ApplyEase(ease, t); }

}  // namespace

void Confetti::OnCreate() {
  // The component must sit on an object that has a RectTransform, since it is dereferenced without
  // a test.
  auto& rect = *Owner().GetComponent<engine::RectTransform>();
  for (int i = 0; i < kFlakes; ++i) {
    engine::RectTransform& flake = engine::CreateUiElement("Flake", rect);
    // Anchored to the lower left corner, so the positions in Burst are measured from there.
    flake.SetAnchor({0, 0});
    const float w = 10 + 8 * Spread(i, 0.7548777f), h = 16 + 10 * Spread(i, 0.5698403f);
    flake.SetSizeDelta({w, h});
    auto& image = flake.Owner().AddComponent<engine::Image>(engine::Sprite{});
    image.SetColor(kColors[i % std::size(kColors)]);
    image.SetRaycastTarget(false);
    flake.Owner().SetActive(false);
    flakes_.emplace_back(&flake);
  }
}

void Confetti::OnFirstFrame() {
  // AddConfetti assigns burstOn after adding the component, so the channel is read on the first
  // frame and not in OnCreate. Without a channel, only direct calls start a burst.
  if (burstOn) burstOn->Subscribe([this] { Burst(); }).AddTo(*this);
}

bool Confetti::IsFalling() const { return endsAt_ >= 0 && engine::Time::UnscaledTime() < endsAt_; }

void Confetti::Burst() {
  auto* layer = Owner().GetComponent<engine::RectTransform>();
  if (!layer) return;
  const engine::Vec2 size = layer->Size();
  endsAt_ = engine::Time::UnscaledTime() + kSeconds;
  // Old tweens must go first: they would fight the new ones over the same flakes, and their
  // completion would hide a flake in mid-flight.
  for (engine::Tween& t : tweens_) t.Kill();
  tweens_.clear();
  for (int i = 0; i < static_cast<int>(flakes_.size()); ++i) {
    engine::RectTransform* flake = flakes_[i].Get();
    if (!flake) continue;
    flake->Owner().SetActive(true);
    // Half from each bottom corner, thrown up and inwards, then falling.
    const bool left = i % 2 == 0;
    const float reach = Spread(i, 0.618034f), lift = Spread(i, 0.4142136f), sway = Spread(i, 0.3247180f);
    const engine::Vec2 from{left ? -20.0f : size.x + 20.0f, size.y * 0.1f};
    // On a 1000 by 2000 layer, flake 0 has reach and lift 0 and peaks at (100, 1240). Left flakes
    // peak between 0.1 and 0.85 of the width, right ones mirror that.
    const engine::Vec2 peak{left ? size.x * (0.1f + 0.75f * reach) : size.x * (0.9f - 0.75f * reach),
                            size.y * (0.62f + 0.33f * lift)};
    const engine::Vec2 land{peak.x + (sway - 0.5f) * size.x * 0.3f, -60.0f};
    const float rise = 0.2f + 0.12f * lift;  // share of the flight spent going up
    // Ranges from 1.76 to just under 2.2 seconds, so no flight outlasts endsAt_.
    const float seconds = kSeconds * (0.8f + 0.2f * sway);
    const float spin = (left ? -1.0f : 1.0f) * (360 + 540 * reach), tilt = 360 * sway;
    flake->SetAnchoredPosition(from);
    engine::Weak<engine::RectTransform> weak = flake;
    tweens_.push_back(engine::tweens::Float(0, 1, seconds,
                                            [weak, from, peak, land, rise, spin, tilt](float k) {
                                              engine::RectTransform* f = weak.Get();
                                              if (!f) return;
                                              // Each leg is rescaled to 0..1 before easing. With
                                              // rise 0.2, k = 0.6 is halfway through the fall, and
                                              // InQuad puts the flake a quarter of the way down.
                                              // OutQuad ends and InQuad starts at rest, so the
                                              // peak has no jolt.
                                              const engine::Vec2 p =
                                                  k < rise ? glm::mix(from, peak, Eased(engine::Ease::OutQuad, k / rise))
                                                           : glm::mix(peak, land, Eased(engine::Ease::InQuad, (k - rise) / (1 - rise)));
                                              f->SetAnchoredPosition(p);
                                              f->GetTransform().SetLocalEulerAngles({0, 0, tilt + spin * k});
                                            })
                          .WithEase(engine::Ease::Linear)
                          .WithUpdate(engine::TweenUpdate::Unscaled)
                          .BoundTo(*this)
                          .OnComplete([weak] {
                            if (auto* f = weak.Get()) f->Owner().SetActive(false);
                          }));
  }
}

namespace ui {

Confetti& AddConfetti(engine::RectTransform& parent, EventArchitecture::GameEventBase* burstOn) {
  engine::RectTransform& layer = Fill(parent, "Confetti");
  auto& confetti = layer.Owner().AddComponent<Confetti>();
  confetti.burstOn = burstOn;
  return confetti;
}

}  // namespace ui
}  // namespace game
