#pragma once

namespace ozz::test {

// Puts back what a screen test may have changed in the process: no scene on the
// director, no leave handlers or scene factory, no loaded level, an empty frame
// pool, no shop, record, settings store, database connection or sound engine
// (the next use reads them afresh: a test's own catalogue or held counts never
// reach the next) and no device-language question. Caches of pictures stay, as
// they do between screens in the game.
void resetGameState();

} // namespace ozz::test
