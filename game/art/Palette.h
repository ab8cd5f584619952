#pragma once
// The colours of the world: sky, water and light, the road's trim and the
// props and placeholder pieces along it. One palette dresses every level, so
// the game reads as one toy set; a level chooses only its road surface.
#include "engine/core/Math.h"

namespace game {

struct Palette {
  // Sky and light.
  engine::Color sky;
  engine::Color fog;
  engine::Color water;
  engine::Color sunlight;
  engine::Color ambient;
  // The road's trim (the surface colour comes from each level).
  engine::Color roadLine;
  engine::Color roadSide;
  engine::Color curb;
  engine::Color curbAlternate;
  engine::Color startPad;
  // Props on the water.
  engine::Color buoy;
  engine::Color buoyAlternate;
  engine::Color sand;
  engine::Color foliage;
  engine::Color trunk;
  engine::Color rock;
  // Pieces (placeholders until a kind dresses itself).
  engine::Color battery;
  engine::Color batteryCap;
  engine::Color gem;
  engine::Color blade;
  engine::Color hazard;
  engine::Color gateGood;
  engine::Color gateBad;
  engine::Color multiplier;
  engine::Color ramp;
  engine::Color speedUp;
  engine::Color speedDown;
  engine::Color socket;
  engine::Color marker;
  engine::Color wall;
  engine::Color bulb;

  static Palette Default();
};

}  // namespace game
