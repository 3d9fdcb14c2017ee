#pragma once

namespace ozz::test {

// The shared director on a headless device of exactly the size asked for. A device
// an earlier test in the process made at another size is made anew: otherwise the
// size, and whether a test's golden frames are compared at all, would hang on
// which test ran first.
bool makeHeadlessDevice(int widthPixels, int heightPixels);

// The same over the shipped assets. A small surface keeps drawing cheap; the
// design area stays 1280 x 768 at any size.
bool openHeadlessDirector(int widthPixels = 320, int heightPixels = 192);

// The level's sprite sheets (the items, the miner and the level's dialogs).
void loadLevelSheets();

} // namespace ozz::test
