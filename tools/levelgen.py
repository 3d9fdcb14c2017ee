#!/usr/bin/env python3
"""Writes the game's level content from the chapter descriptions in tools/levels/.

Outputs, under assets/init_data/ (or the directory given with --out):
  level/level_N.xml, map/level_N.tmx     arcade levels 1-120
  clevel/level_N.xml, cmap/level_N.tmx   classic levels 1-24
  tilesets/items.tsx + items.png         the item tiles the maps use
  newselectlevel.tmx, tilesets/select_level.tsx + select_level.png

Every level draws from its own random generator seeded by its name, so a run
gives the same files byte for byte. Python 3 standard library only.
"""

import argparse
import json
import math
import random
import struct
import sys
import zlib
from pathlib import Path

from relics import RELIC_LEVELS

TOOLS = Path(__file__).resolve().parent
REPO = TOOLS.parent
DESCRIPTIONS = TOOLS / "levels"

LEVELS_PER_CHAPTER = 20
CHAPTERS = 6
CLASSIC_LEVELS = 24

# Map grid of a level: 16-point cells over a 1600 x 768 world centred on the
# 1280-wide screen, so columns 10-89 are on screen.
MAP_COLUMNS = 100
MAP_ROWS = 48
CELL = 16
SCREEN_WIDTH = 1280.0
SCREEN_HEIGHT = 768.0
PIVOT = (SCREEN_WIDTH * 0.5, SCREEN_HEIGHT * 0.825)


# Rows (counted from the top) where each kind of item lies by default: valuable
# heavy gold deep, small things near the miner.
BANDS = {"high": (14, 22), "mid": (22, 33), "low": (32, 44), "floor": (40, 44), "any": (14, 44)}
DEFAULT_ROWS = {101: (18, 44), 102: (14, 36), 103: (20, 42), 104: (28, 44), 105: (14, 34),
                106: (16, 44), 107: (18, 44), 108: (14, 30), 109: (14, 30), 112: (22, 42),
                401: (16, 40), 301: (34, 44)}

# Approximate radius in points of each item's body: spacing on the map.
RADIUS = {101: 38, 102: 24, 103: 28, 104: 44, 105: 16, 106: 14, 107: 12, 108: 18, 109: 14,
          110: 40, 111: 40, 112: 34, 200: 22, 217: 18, 219: 18, 220: 30, 221: 30, 222: 34,
          223: 40, 224: 30, 225: 40, 301: 18, 302: 22, 303: 18, 304: 34, 305: 34, 306: 34,
          401: 22, 601: 18, 602: 18, 603: 22, 604: 16, 605: 40, 606: 30, 608: 36, 701: 50,
          702: 20}

ANIMALS = {601, 602, 603, 604, 605}
# Items the game draws no picture for and gives no body: a player would never see
# them nor catch them, yet the model bot counts their gold towards the target.
UNSEEN = {112}

# The level shop's offers: base price, quantity, English and Vietnamese lines.
SHOP = {int(key): (entry["price"], entry["quantity"], entry["en"], entry["vn"])
        for key, entry in json.loads((DESCRIPTIONS / "shop.json").read_text(encoding="utf-8"))["offers"].items()}


def crc_seed(name):
    return zlib.crc32(name.encode("utf-8"))


def interpolate(pair, position):
    a, b = pair
    return int(round(a + (b - a) * position))


def cell_point(column, row):
    return ((column + 0.5) * CELL - (1600.0 - SCREEN_WIDTH) * 0.5, 768.0 - (row + 0.5) * CELL)


class Recipe:
    """What one level holds before it is placed on the map."""

    def __init__(self, name):
        self.name = name
        self.entries = []  # dicts: id, rows, move, equip, bring, near
        self.seconds = 60
        self.touches = 0
        self.cart_moves = False
        self.laser = False
        self.look = {}
        self.rates = []
        self.buttons = []
        self.share = 0.5
        self.boss = None
        self.item_targets = {}


def add_entries(recipe, feature, count):
    if feature["id"] in UNSEEN:
        raise SystemExit(f"{recipe.name}: item {feature['id']} has no picture on screen")
    for _ in range(count):
        entry = {"id": feature["id"], "move": feature.get("move"), "equip": feature.get("equip"),
                 "bring": feature.get("bring"), "near": feature.get("near")}
        band = feature.get("band")
        entry["rows"] = BANDS[band] if band in BANDS else DEFAULT_ROWS.get(feature["id"], BANDS["any"])
        if band == "none":
            entry["rows"] = None
        recipe.entries.append(entry)


def chapter_recipe(chapter, k, rng, name, force_time=False):
    """The recipe of level k (1-20) of a chapter description."""
    recipe = Recipe(name)
    position = (k - 1) / (LEVELS_PER_CHAPTER - 1)
    recipe.look = chapter["look"]
    recipe.rates = chapter["rates"]
    recipe.buttons = list(chapter["buttons"])
    s0, s1 = chapter["target_share"]
    recipe.share = s0 + (s1 - s0) * position
    recipe.seconds = chapter.get("long_levels", {}).get(str(k), chapter["seconds"])
    if not force_time:
        recipe.touches = chapter.get("touch_levels", {}).get(str(k), 0)
    if "cart_moves_levels" in chapter:
        recipe.cart_moves = k in chapter["cart_moves_levels"]
    else:
        recipe.cart_moves = k >= chapter.get("cart_moves_from", 99)
    recipe.laser = k in chapter.get("laser_levels", [])
    recipe.item_targets = {int(i): n for i, n in chapter.get("item_targets", {}).get(str(k), {}).items()}

    for item_id, pair in chapter["base"].items():
        add_entries(recipe, {"id": int(item_id)}, interpolate(pair, position))
    for feature in chapter["features"]:
        start = feature["from"]
        if k < start or k > feature.get("to", LEVELS_PER_CHAPTER):
            continue
        span = max(1, LEVELS_PER_CHAPTER - start)
        count = interpolate(feature["count"], (k - start) / span)
        # The newest kinds always show; older ones come and go so that levels differ.
        if k - start >= 3 and not feature.get("always") and rng.random() < 0.3:
            continue
        add_entries(recipe, feature, count)
    for item_id, count in recipe.item_targets.items():
        have = sum(1 for e in recipe.entries if e["id"] == item_id)
        add_entries(recipe, {"id": item_id}, max(0, count + 1 - have))
    return recipe


def boss_recipe(chapter, name):
    boss = chapter["boss"]
    recipe = Recipe(name)
    recipe.look = chapter["look"]
    recipe.rates = chapter["rates"]
    recipe.buttons = list(chapter["buttons"])
    recipe.seconds = boss["seconds"]
    recipe.cart_moves = False
    recipe.boss = boss
    add_entries(recipe, {"id": 704, "band": "none"}, 1)
    add_entries(recipe, {"id": 608, "band": "mid"}, boss["targets"])
    for item_id, count in ((104, 2), (103, 3), (105, 4), (106, 2), (107, 1), (101, 2), (102, 3),
                           (401, 1)):
        add_entries(recipe, {"id": item_id}, count)
    return recipe


def place(recipe, rng):
    """Cells for every entry: (column, row, entry)."""
    placed = []

    def free(x, y, radius):
        for column, row, other in placed:
            ox, oy = cell_point(column, row)
            if math.hypot(ox - x, oy - y) < radius + RADIUS.get(other["id"], 20) + 6:
                return False
        return True

    mole_rows = []
    for entry in sorted(recipe.entries, key=lambda e: -RADIUS.get(e["id"], 20)):
        item_id = entry["id"]
        if entry["rows"] is None:
            placed.append((50, 46, entry))
            continue
        if item_id == 603:
            # Moles start off screen on a row of their own and dig across.
            side = rng.choice([2, 97])
            choices = [r for r in range(24, 42) if all(abs(r - m) > 3 for m in mole_rows)]
            row = rng.choice(choices)
            mole_rows.append(row)
            placed.append((side, row, entry))
            continue
        radius = RADIUS.get(item_id, 20)
        low, high = entry["rows"]
        anchor = None
        if entry.get("near"):
            anchors = [(c, r) for c, r, e in placed if e["id"] == entry["near"]]
            anchor = rng.choice(anchors) if anchors else None
        for attempt in range(400):
            if anchor and attempt < 200:
                column = anchor[0] + rng.randint(-6, 6)
                row = anchor[1] + rng.randint(-5, 5)
            else:
                column = rng.randint(14, 85)
                row = rng.randint(low, high)
            if not (12 <= column <= 87 and 14 <= row <= 45):
                continue
            x, y = cell_point(column, row)
            if free(x, y, radius):
                placed.append((column, row, entry))
                break
        else:
            raise SystemExit(f"{recipe.name}: no room for item {item_id}")
    return placed


def item_value(item_id):
    return VALUES.get(item_id, (0, 0))


def estimate(recipe, placed, lava):
    """Gold a careful player can bring in: the best value per second first."""
    candidates = []
    for column, row, entry in placed:
        item_id = entry["id"]
        x, y = cell_point(column, row)
        distance = max(40.0, math.hypot(x - PIVOT[0], y - PIVOT[1]) - 40.0)
        coin, weight = item_value(item_id)
        extra = 1.6
        if item_id == 109:
            coin *= 0.75
        elif item_id == 305:
            coin *= 0.5
            extra += 1.5
        elif item_id == 306:
            coin = max(0.0, coin - 15)
            extra += 2.0
        elif item_id == 304:
            extra += 4.0
        elif item_id == 302:
            extra += 2.0 * distance / 514.0 + 1.0
        elif item_id == 401:
            coin = 100.0
            weight = 275.0
        elif item_id == 701:
            for _ in range(int(recipe.seconds / 12)):
                candidates.append((170.0, 3.0))
            continue
        elif item_id in (606, 303, 608, 704, 702, 217, 219, 200) or coin <= 0:
            continue
        if entry.get("equip") == 1:
            coin += 600
            weight += 20
        if item_id in ANIMALS or entry.get("move"):
            extra += 1.5
        if lava and y < 227:
            coin *= 0.5
        seconds = distance / 514.0 + distance * (70.0 + weight) / 36000.0 + extra
        candidates.append((coin, seconds))
    if recipe.touches:
        values = sorted((c for c, _ in candidates), reverse=True)
        return sum(values[: recipe.touches])
    budget = float(recipe.seconds)
    total = 0.0
    for coin, seconds in sorted(candidates, key=lambda c: -c[0] / c[1]):
        if budget <= 0:
            break
        share = min(1.0, budget / seconds)
        total += coin * share
        budget -= seconds
    return total


def present(placed):
    ids = {entry["id"] for _, _, entry in placed}
    ids |= {entry["bring"] for _, _, entry in placed if entry.get("bring")}
    return ids


def useful_offers(recipe, placed, buttons):
    ids = present(placed)
    has_diamond = 107 in ids or 701 in ids or any(e.get("equip") == 1 for _, _, e in placed)
    useful = {
        201: 201 in buttons,
        203: 203 in buttons,
        204: 204 in buttons,
        205: recipe.touches == 0,
        206: bool(ids & {104, 105, 106, 107}),
        207: True,
        208: True,
        209: True,
        210: recipe.cart_moves,
        211: has_diamond,
        212: 401 in ids and any(r["lucky"] > 0 for r in recipe.rates),
        216: bool(ids & {223, 225}),
    }
    return [item for item, ok in useful.items() if ok]


def level_xml(recipe, placed, target, shop, buttons, price_factor):
    ids = present(placed)
    lines = ['<?xml version="1.0" encoding="utf-8"?>']
    lines.append(f'<!-- {recipe.name}: generated by tools/levelgen.py from tools/levels/ -->')
    lines.append('<level bonus_coin="%d" vehicle_moving="%s" laser="%s">'
                 % (recipe.bonus, "true" if recipe.cart_moves else "false",
                    "true" if recipe.laser else "false"))
    lines.append("  <bg>")
    lines.append(f"    <above>{recipe.look['above']}</above>")
    lines.append(f"    <under>{recipe.look['under']}</under>")
    lines.append("  </bg>")
    lines.append("  <challenges>")
    if recipe.touches:
        lines.append(f'    <item id="505" target="{recipe.touches}"/>')
    else:
        lines.append(f'    <item id="501" target="{recipe.seconds}"/>')
    lines.append(f'    <item id="502" target="{target}"/>')
    if recipe.boss:
        lines.append(f'    <item id="608" target="{recipe.boss["hits"]}"/>')
    for item_id, count in sorted(recipe.item_targets.items()):
        lines.append(f'    <item id="{item_id}" target="{count}"/>')
    lines.append("  </challenges>")
    lines.append("  <shop>")
    for item_id in shop:
        price, quantity, en, vn = SHOP[item_id]
        lines.append('    <item id="%d" price="%d" quantity="%d" en="%s" vn="%s"/>'
                     % (item_id, int(round(price * price_factor / 5.0)) * 5, quantity, en, vn))
    lines.append("  </shop>")
    if 401 in ids:
        lines.append("  <rates>")
        for rate in recipe.rates:
            lines.append('    <item id="%d" normal_rate="%g" lucky_rate="%g" reuse="%d"/>'
                         % (rate["id"], rate["normal"], rate["lucky"], rate["reuse"]))
        lines.append("  </rates>")
    lines.append("  <button_items>")
    for item_id in buttons:
        lines.append(f'    <item id="{item_id}"/>')
    lines.append("  </button_items>")
    lines.append("</level>")
    return "\n".join(lines) + "\n"


def tile_key(entry):
    return (entry["id"], entry.get("move") or 0, entry.get("equip") or 0, entry.get("bring") or 0)


def map_tmx(placed, tiles, tileset_source):
    grid = [[0] * MAP_COLUMNS for _ in range(MAP_ROWS)]
    for column, row, entry in placed:
        key = tile_key(entry)
        if key not in tiles:
            raise SystemExit(f"no tile in tools/levels/tileset.json for {key}")
        grid[row][column] = tiles[key] + 1
    rows = [",".join(str(g) for g in line) for line in grid]
    data = ",\n".join(rows)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
            f'renderorder="right-down" width="{MAP_COLUMNS}" height="{MAP_ROWS}" tilewidth="{CELL}" '
            f'tileheight="{CELL}" infinite="0" nextlayerid="2" nextobjectid="1">\n'
            f' <tileset firstgid="1" source="{tileset_source}"/>\n'
            f' <layer id="1" name="items" width="{MAP_COLUMNS}" height="{MAP_ROWS}">\n'
            f'  <data encoding="csv">\n{data}\n</data>\n'
            f' </layer>\n'
            f'</map>\n')


def write_png(path, width, height, pixel):
    """A truecolour PNG; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def category_colour(item_id):
    if item_id in (103, 104, 105, 112, 304, 305, 306):
        return (230, 190, 40)
    if item_id in (106, 107, 110, 111):
        return (200, 60, 160)
    if item_id in (101, 102, 221, 222, 224):
        return (120, 110, 100)
    if 600 <= item_id < 700:
        return (90, 170, 90)
    if 700 <= item_id < 800:
        return (220, 90, 40)
    return (80, 140, 220)


def item_tiles():
    described = json.loads((DESCRIPTIONS / "tileset.json").read_text())
    keys = [(i, 0, 0, 0) for i in described["plain"]]
    for move, ids in described["moving"].items():
        keys += [(i, int(move), 0, 0) for i in ids]
    keys += [(i, 0, 1, 0) for i in described["equipped"]]
    keys += [(603, 0, 0, b) for b in described["moles_bringing"]]
    return keys


def write_item_tileset(out, keys):
    columns = 16
    rows = (len(keys) + columns - 1) // columns
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.10" tiledversion="1.10.2" name="items" tilewidth="{CELL}" '
             f'tileheight="{CELL}" tilecount="{len(keys)}" columns="{columns}">',
             f' <image source="items.png" width="{columns * CELL}" height="{rows * CELL}"/>']
    for index, (item_id, move, equip, bring) in enumerate(keys):
        lines.append(f' <tile id="{index}">')
        lines.append("  <properties>")
        lines.append(f'   <property name="item_id" type="int" value="{item_id}"/>')
        if move:
            lines.append(f'   <property name="type_move" type="int" value="{move}"/>')
        if equip:
            lines.append(f'   <property name="type_equip" type="int" value="{equip}"/>')
        if bring:
            lines.append(f'   <property name="type_bring" type="int" value="{bring}"/>')
        lines.append("  </properties>")
        lines.append(" </tile>")
    lines.append("</tileset>")
    (out / "tilesets").mkdir(parents=True, exist_ok=True)
    (out / "tilesets" / "items.tsx").write_text("\n".join(lines) + "\n")

    def pixel(x, y):
        index = (y // CELL) * columns + x // CELL
        if index >= len(keys):
            return (0, 0, 0, 0)
        item_id, move, equip, bring = keys[index]
        lx, ly = x % CELL, y % CELL
        if lx in (0, CELL - 1) or ly in (0, CELL - 1):
            return (30, 30, 30, 255)
        r, g, b = category_colour(item_id)
        # Marks for moving, carrying and pushing tiles, so they read apart in Tiled.
        if move and ly < 1 + move * 2 and lx > CELL - 6:
            return (255, 255, 255, 255)
        if (equip or bring) and lx < 5 and ly > CELL - 6:
            return (255, 40, 40, 255)
        shade = 0.75 + 0.25 * ((item_id % 7) / 6.0)
        return (int(r * shade), int(g * shade), int(b * shade), 255)

    write_png(out / "tilesets" / "items.png", columns * CELL, rows * CELL, pixel)


def select_map(out):
    """Six chapter pages of 20 buttons along a winding path."""
    cell = 12
    columns = 107  # one 1280-point page
    rows = 64      # the 768-point visible height
    main_levels = {5, 10, 15, 20}
    layers = []
    for chapter in range(1, CHAPTERS + 1):
        rng = random.Random(crc_seed(f"select-{chapter}"))
        grid = [[0] * columns for _ in range(rows)]
        phase = rng.random() * math.pi
        for k in range(LEVELS_PER_CHAPTER):
            lane, step = divmod(k, 5)
            if lane % 2 == 1:
                step = 4 - step
            # the top lane keeps clear of the home and shop buttons in the page's corners
            left, spacing = (270, 185) if lane == 3 else (150, 245)
            x = left + step * spacing + 40 * math.sin(phase + k)
            y = 150 + lane * 150 + 35 * math.sin(phase * 2 + k * 1.3)
            column = int(x / cell)
            row = int((768 - y) / cell)
            level = LEVELS_PER_CHAPTER * (chapter - 1) + k + 1
            grid[row][column] = level
        data = ",\n".join(",".join(str(g) for g in line) for line in grid)
        layers.append(f' <layer id="{chapter}" name="chap{chapter}" width="{columns}" height="{rows}">\n'
                      f'  <data encoding="csv">\n{data}\n</data>\n </layer>\n')
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
            f'width="{columns}" height="{rows}" tilewidth="{cell}" tileheight="{cell}" infinite="0" '
            f'nextlayerid="{CHAPTERS + 1}" nextobjectid="1">\n'
            f' <tileset firstgid="1" source="tilesets/select_level.tsx"/>\n' + "".join(layers) + "</map>\n")
    (out / "newselectlevel.tmx").write_text(text)

    total = LEVELS_PER_CHAPTER * CHAPTERS
    tile_columns = 12
    tile_rows = total // tile_columns
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.10" tiledversion="1.10.2" name="select_level" tilewidth="{cell}" '
             f'tileheight="{cell}" tilecount="{total}" columns="{tile_columns}">',
             f' <image source="select_level.png" width="{tile_columns * cell}" height="{tile_rows * cell}"/>']
    for index in range(total):
        level = index + 1
        lines.append(f' <tile id="{index}">')
        lines.append("  <properties>")
        lines.append(f'   <property name="id" type="int" value="{level}"/>')
        if (level - 1) % LEVELS_PER_CHAPTER + 1 in main_levels:
            lines.append('   <property name="main" type="bool" value="true"/>')
        lines.append("  </properties>")
        lines.append(" </tile>")
    lines.append("</tileset>")
    (out / "tilesets" / "select_level.tsx").write_text("\n".join(lines) + "\n")

    def pixel(x, y):
        index = (y // cell) * tile_columns + x // cell
        main = index % LEVELS_PER_CHAPTER + 1 in main_levels
        lx, ly = x % cell, y % cell
        if math.hypot(lx - 5.5, ly - 5.5) > 5.5:
            return (0, 0, 0, 0)
        return (240, 170, 30, 255) if main else (70, 150, 230, 255)

    write_png(out / "tilesets" / "select_level.png", tile_columns * cell, tile_rows * cell, pixel)


def load_values():
    import xml.etree.ElementTree as ET
    table = ET.parse(REPO / "assets" / "init_data" / "value_table.xml").getroot()
    return {int(i.get("id")): (float(i.get("coin")), float(i.get("weight"))) for i in table}


VALUES = {}


def build_level(recipe, rng, tiles, tileset_source, price_factor, bonus, key, measured):
    recipe.bonus = bonus
    placed = place(recipe, rng)
    lava = any(e["id"] == 704 for _, _, e in placed)
    tmx = map_tmx(placed, tiles, tileset_source)
    # The gold the test bot brought in on this very map, when it has been measured;
    # otherwise a rough estimate of what a careful player can reach.
    reachable = estimate(recipe, placed, lava)
    known = measured.get(key)
    if known and known["map"] == crc_seed(tmx):
        reachable = known["gold"]
    if recipe.boss:
        target = recipe.boss["gold"]
    else:
        target = max(100, int(round(recipe.share * reachable / 10.0)) * 10)
    ids = present(placed)
    buttons = list(recipe.buttons)
    if 306 in ids and 203 not in buttons and recipe.name.startswith("arcade"):
        buttons.append(203)
    if 304 in ids and 204 not in buttons and recipe.name.startswith("arcade"):
        buttons.append(204)
    offers = useful_offers(recipe, placed, buttons)
    first = [o for o in offers if o in (205, 207)]
    rest = [o for o in offers if o not in first]
    rng.shuffle(rest)
    shop = sorted(first[:1] + rest[: rng.randint(2, 4)])
    return level_xml(recipe, placed, target, shop, buttons, price_factor), tmx, target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(REPO / "assets" / "init_data"))
    parser.add_argument("--calibrate", metavar="TEST_OUTPUT", nargs="+",
                        help="outputs of runs of the level winnability test: the lowest of their "
                             "'measured' figures per level go to tools/levels/measured.json, "
                             "from which the gold targets are set")
    args = parser.parse_args()
    out = Path(args.out)
    measured_file = DESCRIPTIONS / "measured.json"
    measured = json.loads(measured_file.read_text()) if measured_file.exists() else {}
    if args.calibrate:
        maps = {}
        generate(out, {}, maps)
        # Every play follows its seed, so runs of one build agree; runs of builds
        # that play differently give the lowest figure, within reach of them all.
        lowest = {}
        for output in args.calibrate:
            for line in Path(output).read_text().splitlines():
                words = line.split()
                if len(words) == 4 and words[0] == "measured":
                    key = f"{words[1]} {words[2]}"
                    lowest[key] = min(lowest.get(key, int(words[3])), int(words[3]))
        for key, gold in lowest.items():
            if key in maps:
                measured[key] = {"gold": gold, "map": maps[key]}
        measured_file.write_text(json.dumps(dict(sorted(measured.items())), indent=1) + "\n")
    generate(out, measured, {})


def generate(out, measured, maps):
    VALUES.update(load_values())
    keys = item_tiles()
    tiles = {key: index for index, key in enumerate(keys)}
    write_item_tileset(out, keys)
    select_map(out)
    for folder in ("level", "map", "clevel", "cmap"):
        (out / folder).mkdir(parents=True, exist_ok=True)

    chapters = {c: json.loads((DESCRIPTIONS / f"chapter{c}.json").read_text())
                for c in range(1, CHAPTERS + 1)}
    summary = []
    for c, chapter in chapters.items():
        for k in range(1, LEVELS_PER_CHAPTER + 1):
            n = LEVELS_PER_CHAPTER * (c - 1) + k
            name = f"arcade level {n}"
            rng = random.Random(crc_seed(name))
            boss = chapter.get("boss")
            if boss and boss["level"] == k:
                recipe = boss_recipe(chapter, name)
            else:
                recipe = chapter_recipe(chapter, k, rng, name)
            if n in RELIC_LEVELS[c]:
                add_entries(recipe, {"id": 301}, 1)
            key = f"arcade {n}"
            bonus = interpolate(chapter["bonus_coins"], (k - 1) / (LEVELS_PER_CHAPTER - 1))
            xml, tmx, target = build_level(recipe, rng, tiles, "../tilesets/items.tsx",
                                           chapter["price_factor"], bonus, key, measured)
            maps[key] = crc_seed(tmx)
            (out / "level" / f"level_{n}.xml").write_text(xml)
            (out / "map" / f"level_{n}.tmx").write_text(tmx)
            summary.append((name, target))

    classic = json.loads((DESCRIPTIONS / "classic.json").read_text())
    n = 0
    for p, phase in enumerate(classic["phases"], start=1):
        chapter = dict(chapters[phase["like_chapter"]])
        chapter["target_share"] = [phase["target_share"], phase["target_share"]]
        chapter["buttons"] = classic["buttons"]
        chapter["cart_moves_levels"] = []
        chapter["laser_levels"] = []
        chapter["long_levels"] = {}
        chapter["item_targets"] = {}
        chapter["seconds"] = classic["seconds"]
        for depth in phase["depth"]:
            n += 1
            name = f"classic level {n}"
            rng = random.Random(crc_seed(name))
            recipe = chapter_recipe(chapter, depth, rng, name, force_time=True)
            key = f"classic {n}"
            xml, tmx, target = build_level(recipe, rng, tiles, "../tilesets/items.tsx",
                                           phase["price_factor"], phase["bonus_coins"], key,
                                           measured)
            maps[key] = crc_seed(tmx)
            (out / "clevel" / f"level_{n}.xml").write_text(xml)
            (out / "cmap" / f"level_{n}.tmx").write_text(tmx)
            summary.append((name, target))
    for name, target in summary:
        print(f"{name}: gold target {target}")


if __name__ == "__main__":
    main()
