#pragma once

// What the program's exit status tells a caller of a run.
enum ExitStatus { Won = 0, Lost = 1, Failure = 2, Diverged = 3 };
