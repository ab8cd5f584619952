/*
 * Supplies the stock colours of the world, written as hex literals and unpacked by Hex. A field
 * added to Palette needs its own line in Default, since nothing else here gives it a colour.
 */
#include "game/art/Palette.h"

namespace game {

namespace {
// Takes 0xRRGGBB and masks out one byte per channel: 0x2ebfdc gives 46, 191, 220. Bits above the
// lowest 24 are dropped, so alpha cannot be passed this way.
engine::Color Hex(unsigned rgb) {
  return engine::Color::FromBytes(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                                  static_cast<int>(rgb & 0xff));
}
}  // namespace

Palette Palette::Default() {
  Palette p;
  p.sky = Hex(0x86d4fb);
  p.fog = Hex(0xc9ecff);
  p.water = Hex(0x2ebfdc);
  p.sunlight = Hex(0xfff1dc);
  p.ambient = Hex(0x8a9bb2);
  p.roadLine = Hex(0xf7f9fc);
  p.roadSide = Hex(0xe9edf5);
  p.curb = Hex(0xff5a5f);
  p.curbAlternate = Hex(0xffffff);
  p.startPad = Hex(0x4a5068);
  p.buoy = Hex(0xff8a3d);
  p.buoyAlternate = Hex(0xffffff);
  p.sand = Hex(0xf5d99a);
  p.foliage = Hex(0x5cc86a);
  p.trunk = Hex(0xa8744a);
  p.rock = Hex(0xa3adba);
  p.battery = Hex(0xffd23f);
  p.batteryCap = Hex(0x3b3f4c);
  p.gem = Hex(0xff4fa3);
  p.blade = Hex(0xdfe3ea);
  p.hazard = Hex(0xe63946);
  p.gateGood = Hex(0x3aa0ff);
  p.gateBad = Hex(0xff4d4d);
  p.multiplier = Hex(0x9b5de5);
  p.ramp = Hex(0xffa62b);
  p.speedUp = Hex(0x2ee6a6);
  p.speedDown = Hex(0xff7b5c);
  p.socket = Hex(0x2b2d42);
  p.marker = Hex(0xffd166);
  p.wall = Hex(0x8d99ae);
  p.bulb = Hex(0xfff3b0);
  return p;
}

}  // namespace game
