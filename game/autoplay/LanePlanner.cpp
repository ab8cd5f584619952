#include "game/autoplay/LanePlanner.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kLookAhead = 28.0f;
constexpr float kLookBehind = 3.0f;
// A battery lies across the road: half its length plus its radius reaches out from the lane's centre.
constexpr float kBatteryHalfWidth = 0.75f;
}  // namespace

float LanePlanner::Value(const PieceData& p) {
  if (p.kind == "collectable") return 3.0f;
  if (p.kind == "gem") return 1.0f;
  if (p.kind == "key") return 4.0f;
  // A blade or crusher takes the first battery, then the next that rides into it: met by the head, it shreds
  // the chain.
  if (p.kind == "slicer" || p.kind == "animated-trap") return -60.0f;
  if (p.kind == "jump-button") return 1.5f;  // a launch worth taking
  if (p.kind == "socket") return -2.0f;
  if (p.kind == "fail-area") return -40.0f;
  if (p.kind == "chain-toy") return 2.5f;  // lighting it up is the fun of it
  if (p.kind == "battery-gate") {
    const float v = static_cast<float>(p.settings.Int("value"));
    return p.settings.String("type") == "increase" ? 2.0f + 2.0f * v : -3.0f - 4.0f * v;
  }
  if (p.kind == "multiplier-gate") return 1.0f + static_cast<float>(p.settings.Int("value"));
  return 0.0f;
}

float LanePlanner::HalfWidth(const PieceData& p) {
  const auto& v = p.settings.Values();
  // A sliding trap covers its whole sweep: the player passes where it never comes.
  if (p.kind == "animated-trap") return v["range"].get<float>() + v["width"].get<float>() * 0.5f;
  if (v.contains("width")) return v["width"].get<float>() * 0.5f;
  if (p.kind == "collectable" || p.kind == "gem" || p.kind == "key" || p.kind == "socket") return 0.35f;
  if (p.kind == "chain-toy") return 0.65f;
  return 0.5f;
}

LanePlanner::LanePlanner(const std::vector<PieceData>& pieces, float halfWidth, const SocketGroupPlaces& groups)
    : halfWidth_(halfWidth) {
  for (const auto& p : pieces) {
    const float value = Value(p);
    if (value == 0.0f) continue;
    float x = p.x;
    if (p.InSocketGroup())
      if (auto it = groups.find({p.socketRoad, p.socketGroup}); it != groups.end()) x += it->second;
    spots_.push_back({p.at, x, HalfWidth(p), value});
  }
}

float LanePlanner::TargetX(float at, float currentX) const {
  const int lanes = 9;
  float bestX = currentX;
  float bestScore = -1e9f;
  for (int i = 0; i < lanes; ++i) {
    const float x = -halfWidth_ + 2.0f * halfWidth_ * static_cast<float>(i) / static_cast<float>(lanes - 1);
    float score = -0.05f * std::fabs(x - currentX);  // a little inertia: no dithering between equal lanes
    for (const Spot& s : spots_) {
      const float ahead = s.at - at;
      if (ahead < -kLookBehind || ahead > kLookAhead) continue;
      if (std::fabs(x - s.x) > s.halfWidth + kBatteryHalfWidth) continue;
      // Nearer pieces matter more: they are the ones the chain meets first.
      const float weight = 1.0f / (1.0f + std::max(0.0f, ahead) * 0.12f);
      score += s.value * weight;
    }
    if (score > bestScore) {
      bestScore = score;
      bestX = x;
    }
  }
  return bestX;
}

}  // namespace game
