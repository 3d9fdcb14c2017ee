"""The relic levels of each chapter, from tools/levels/relics.json: the one copy the level
generator and the art templates share. A game test holds it against the game's own table."""

import json
from pathlib import Path

_FILE = Path(__file__).resolve().parent / "levels" / "relics.json"

# Chapter number -> its relic levels, in play order.
RELIC_LEVELS = {int(chapter): levels for chapter, levels in json.loads(_FILE.read_text()).items()}

# Every relic level of the campaign, chapter after chapter.
RELICS = [level for chapter in sorted(RELIC_LEVELS) for level in RELIC_LEVELS[chapter]]
