#pragma once

namespace ozz::test {

// Puts back what a screen test may have changed in the process: no scene on the
// director, no leave handlers or scene factory, no loaded level, an empty frame
// pool, no record, settings store, database connection or sound engine (the next use reads them
// afresh) and no device-language question. Caches of pictures and the shop
// catalogue stay, as they do between screens in the game.
void resetGameState();

} // namespace ozz::test
