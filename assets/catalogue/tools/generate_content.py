#!/usr/bin/env python3
"""Writes the catalogue's pictures, its data file and the add-on texts table.

Run from anywhere: python3 assets/catalogue/tools/generate_content.py
The pictures are blocky landscapes in the look of the sandbox game, one theme
per add-on, written as small indexed-colour PNG files with zlib alone.
The output is deterministic: running it again gives the same bytes.
"""

import json
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE_DIR = os.path.dirname(HERE)
BLOCK = 16

# key, file key, versions text, screenshot sizes, theme
ADDONS = [
    ("Castle", "1.19\n1.20\n1.21", [(812, 449), (300, 449), (1024, 566)], "castle"),
    ("SkyIslands", "", [(960, 540), (640, 360), (360, 449), (812, 449)], "islands"),
    ("FurniturePack", "1.20.1", [(449, 300), (240, 400)], "house"),
    ("DragonRiders", "1.18 - 1.21\nBedrock and Java", [(450, 253), (1024, 566), (420, 300), (812, 449), (640, 360)], "dragon"),
    ("ModernHouse", "\n\n", [(812, 449), (320, 449), (960, 540)], "house"),
    ("ZombieSiege", "", [(400, 449), (812, 449)], "zombie"),
    ("RailwayExpress", "1.16\n1.17\n1.18\n1.19", [(1024, 566), (640, 360), (300, 400)], "rail"),
    ("PirateShip", "1.21", [(812, 449), (448, 449), (960, 540), (700, 400)], "ship"),
    ("MagicWands", "", [(280, 449), (812, 449), (449, 449)], "magic"),
    ("DesertTemple", "1.19.4\n1.20.6", [(960, 540), (360, 300)], "desert"),
    ("UnderwaterCity", "1.20", [(812, 449), (640, 360), (1024, 566), (330, 449)], "ocean"),
    ("SpaceStation", "", [(420, 449), (960, 540), (812, 449)], "space"),
    ("Farmland", "1.17 and newer", [(640, 360), (260, 449), (812, 449), (1024, 566), (450, 300)], "farm"),
    ("NeonLights", "1.21.1\n", [(812, 449), (380, 420), (960, 540)], "neon"),
]

THEMES = {
    #          sky top          sky bottom       ground top       ground        deep           accent          accent 2
    "castle":  ((88, 142, 214), (170, 210, 240), (92, 170, 72), (121, 85, 58), (110, 110, 110), (150, 150, 158), (200, 60, 50)),
    "islands": ((120, 170, 240), (220, 236, 250), (110, 190, 90), (130, 95, 65), (95, 80, 70), (240, 240, 250), (255, 210, 90)),
    "house":   ((96, 160, 220), (190, 225, 245), (96, 176, 80), (125, 90, 60), (105, 105, 105), (190, 140, 90), (230, 230, 225)),
    "dragon":  ((60, 40, 90), (210, 110, 80), (70, 120, 60), (90, 60, 45), (60, 55, 60), (150, 30, 40), (250, 170, 40)),
    "zombie":  ((30, 35, 60), (80, 90, 110), (60, 110, 60), (90, 70, 50), (70, 70, 75), (80, 140, 80), (120, 60, 140)),
    "rail":    ((110, 165, 225), (200, 225, 245), (100, 170, 80), (120, 90, 60), (100, 100, 100), (140, 100, 60), (180, 180, 190)),
    "ship":    ((100, 170, 230), (200, 230, 250), (230, 210, 150), (40, 90, 170), (30, 60, 130), (120, 80, 50), (240, 240, 240)),
    "magic":   ((40, 20, 80), (130, 70, 170), (80, 60, 140), (70, 50, 90), (50, 40, 60), (160, 90, 220), (250, 230, 120)),
    "desert":  ((120, 180, 235), (240, 220, 170), (230, 200, 130), (210, 170, 100), (180, 140, 80), (200, 160, 90), (60, 160, 150)),
    "ocean":   ((20, 70, 130), (60, 150, 200), (200, 190, 140), (60, 110, 120), (40, 80, 100), (80, 200, 190), (250, 130, 150)),
    "space":   ((5, 5, 20), (20, 25, 60), (120, 120, 130), (90, 90, 100), (60, 60, 70), (200, 200, 220), (80, 160, 255)),
    "farm":    ((110, 175, 235), (210, 235, 250), (110, 180, 70), (130, 95, 60), (105, 100, 95), (230, 200, 60), (200, 80, 50)),
    "neon":    ((10, 10, 25), (40, 20, 60), (40, 40, 60), (30, 30, 45), (20, 20, 30), (255, 60, 200), (60, 240, 255)),
}

# Names and descriptions shown in the list and on the add-on page, English and Russian.
TEXTS = {
    'Castle': ("Castle", "Замок",
          "A stone castle with towers, a drawbridge and a throne room, ready for your next siege.",
          "Каменный замок с башнями, подъёмным мостом и тронным залом, готовый к осаде."),
    'SkyIslands': ("Sky Islands", "Небесные острова",
          "Floating islands linked by rope bridges, with waterfalls that drop into the clouds.",
          "Парящие острова, связанные верёвочными мостами, с водопадами, падающими в облака."),
    'FurniturePack': ("Furniture Pack", "Набор мебели",
          "Over a hundred pieces of furniture: sofas, lamps, kitchens and bathrooms for any home.",
          "Больше сотни предметов мебели: диваны, лампы, кухни и ванные для любого дома."),
    'DragonRiders': ("Dragon Riders", "Всадники драконов",
          "Tame, saddle and ride dragons across the world, each with its own breath attack.",
          "Приручайте, седлайте и летайте на драконах, у каждого своё дыхание."),
    'ModernHouse': ("Modern House", "Современный дом",
          "A two-storey house with glass walls, a pool and a garage, furnished throughout.",
          "Двухэтажный дом со стеклянными стенами, бассейном и гаражом, полностью обставленный."),
    'ZombieSiege': ("Zombie Siege", "Осада зомби",
          "Hold the walls of your town for seven nights against ever larger hordes.",
          "Удержите стены своего города семь ночей против всё больших орд."),
    'RailwayExpress': ("Railway Express", "Железная дорога",
          "Working trains, stations and signals: build a line and ride it from town to town.",
          "Действующие поезда, станции и светофоры: постройте линию и катайтесь от города к городу."),
    'PirateShip': ("Pirate Ship", "Пиратский корабль",
          "A three-masted galleon with cannons, a captain's cabin and treasure in the hold.",
          "Трёхмачтовый галеон с пушками, каютой капитана и сокровищами в трюме."),
    'MagicWands': ("Magic Wands", "Волшебные палочки",
          "Twelve wands that cast fire, ice, lightning and healing spells.",
          "Двенадцать палочек с заклинаниями огня, льда, молнии и лечения."),
    'DesertTemple': ("Desert Temple", "Храм в пустыне",
          "An ancient temple buried in the sand, full of traps, puzzles and hidden rooms.",
          "Древний храм, занесённый песком, полный ловушек, загадок и тайных комнат."),
    'UnderwaterCity': ("Underwater City", "Подводный город",
          "Domes of glass on the ocean floor, joined by tunnels and lit by coral.",
          "Стеклянные купола на дне океана, соединённые туннелями и освещённые кораллами."),
    'SpaceStation': ("Space Station", "Космическая станция",
          "An orbital station with docking bays, a control room and low-gravity corridors.",
          "Орбитальная станция с причалами, пультом управления и коридорами с низкой гравитацией."),
    'Farmland': ("Farmland", "Ферма",
          "Fields, barns and windmills, with new crops and animals to raise.",
          "Поля, амбары и мельницы, с новыми культурами и животными."),
    'NeonLights': ("Neon Lights", "Неоновые огни",
          "Glowing signs and light strips in every colour for night-time builds.",
          "Светящиеся вывески и ленты всех цветов для ночных построек."),
}


def png_indexed(width, height, rows, palette):
    """rows: list of bytes objects, one palette index per pixel."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", plte)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    """A grid of blocks; each block is one colour, drawn BLOCK pixels wide."""

    def __init__(self, cols, rows):
        self.cols, self.rows = cols, rows
        self.cells = [[(0, 0, 0)] * cols for _ in range(rows)]

    def set(self, x, y, color):
        if 0 <= x < self.cols and 0 <= y < self.rows:
            self.cells[y][x] = color

    def fill(self, x0, y0, x1, y1, color):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, color)

    def to_png(self, width, height, block):
        palette, index = [], {}
        for row in self.cells:
            for c in row:
                if c not in index:
                    index[c] = len(palette)
                    palette.append(c)
        assert len(palette) <= 256
        rows, cache = [], {}
        for py in range(height):
            cy = min(py // block, self.rows - 1)
            if cy not in cache:
                line = bytearray()
                for px in range(width):
                    line.append(index[self.cells[cy][min(px // block, self.cols - 1)]])
                cache[cy] = bytes(line)
            rows.append(cache[cy])
        return png_indexed(width, height, rows, palette)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def landscape(theme, cols, rows, rng):
    sky0, sky1, top, ground, deep, accent, accent2 = THEMES[theme]
    cv = Canvas(cols, rows)
    for y in range(rows):
        cv.fill(0, y, cols, y + 1, mix(sky0, sky1, y / max(1, rows - 1)))
    if theme in ("space", "neon", "magic", "zombie"):
        for _ in range(cols * rows // 12):
            cv.set(rng.randrange(cols), rng.randrange(rows * 2 // 3), (250, 250, 230))
    else:
        for _ in range(max(1, cols // 10)):
            cx, cy = rng.randrange(cols), rng.randrange(max(1, rows // 3))
            w = rng.randrange(3, 7)
            cv.fill(cx, cy, cx + w, cy + 1, (245, 248, 252))
            cv.fill(cx + 1, cy - 1, cx + w - 1, cy, (245, 248, 252))
    base = rows * 2 // 3
    heights, h = [], base
    for _ in range(cols):
        h = max(rows // 2, min(rows - 3, h + rng.choice((-1, 0, 0, 0, 1))))
        heights.append(h)
    if theme == "islands":
        for i in range(3):
            x0 = rng.randrange(0, max(1, cols - 8))
            y0 = rng.randrange(rows // 4, rows // 2 + 1)
            w = rng.randrange(5, 9)
            cv.fill(x0, y0, x0 + w, y0 + 1, top)
            for d in range(1, 4):
                cv.fill(x0 + d, y0 + d, x0 + w - d, y0 + d + 1, ground)
        return cv
    for x, h in enumerate(heights):
        cv.set(x, h, top)
        for y in range(h + 1, rows):
            cv.set(x, y, ground if y < h + 3 else deep)
    structure(theme, cv, heights, rng, accent, accent2)
    return cv


def structure(theme, cv, heights, rng, accent, accent2):
    cols, rows = cv.cols, cv.rows
    x0 = rng.randrange(1, max(2, cols // 2))
    ground = heights[min(x0, cols - 1)]
    if theme == "castle":
        w = min(14, cols - x0 - 1)
        cv.fill(x0, ground - 6, x0 + w, ground, accent)
        for t in (x0, x0 + w - 3):
            cv.fill(t, ground - 10, t + 3, ground, shade(accent, 0.85))
            cv.set(t, ground - 11, shade(accent, 0.85))
            cv.set(t + 2, ground - 11, shade(accent, 0.85))
        cv.fill(x0 + w // 2 - 1, ground - 3, x0 + w // 2 + 1, ground, (70, 45, 30))
        cv.set(x0 + 1, ground - 13, accent2)
        cv.fill(x0 + 1, ground - 12, x0 + 2, ground - 10, (60, 60, 60))
    elif theme in ("house", "farm"):
        w = min(10, cols - x0 - 1)
        cv.fill(x0, ground - 5, x0 + w, ground, accent)
        for d in range(0, w // 2 + 1):
            cv.fill(x0 - 1 + d, ground - 6 - d, x0 + w + 1 - d, ground - 5 - d, accent2 if theme == "farm" else (90, 60, 50))
        cv.fill(x0 + 2, ground - 3, x0 + 4, ground - 1, (150, 210, 240))
        cv.fill(x0 + w - 3, ground - 3, x0 + w - 1, ground, (90, 60, 40))
        if theme == "farm":
            for x in range(x0 + w + 2, cols, 2):
                cv.set(x, heights[x] - 1, (240, 210, 80))
    elif theme == "dragon":
        y = rows // 4
        cv.fill(x0, y, x0 + 8, y + 2, accent)
        cv.fill(x0 + 8, y - 1, x0 + 10, y + 1, accent)
        cv.set(x0 + 10, y - 1, accent2)
        cv.set(x0 + 11, y - 1, accent2)
        for d in range(4):
            cv.fill(x0 + 2 + d, y - 1 - d, x0 + 4 + d, y - d, shade(accent, 0.8))
        cv.fill(x0 - 3, y + 1, x0, y + 2, accent)
    elif theme == "zombie":
        for i in range(4):
            zx = min(cols - 2, x0 + i * 3)
            g = heights[zx]
            cv.fill(zx, g - 3, zx + 1, g, accent)
            cv.set(zx, g - 4, shade(accent, 1.2))
        cv.fill(0, rows // 6, 3, rows // 6 + 3, (230, 230, 200))
    elif theme == "rail":
        y = rows * 2 // 3 - 1
        cv.fill(0, y, cols, y + 1, accent)
        for x in range(0, cols, 2):
            cv.set(x, y + 1, shade(accent, 0.7))
        cv.fill(x0, y - 4, x0 + 6, y, accent2)
        cv.fill(x0 + 6, y - 3, x0 + 14, y, (180, 40, 40))
        cv.fill(x0 + 1, y - 6, x0 + 2, y - 4, (50, 50, 50))
    elif theme == "ship":
        y = rows * 2 // 3
        cv.fill(x0, y - 2, x0 + 14, y, accent)
        cv.fill(x0 + 1, y, x0 + 13, y + 1, shade(accent, 0.8))
        for m in (x0 + 3, x0 + 7, x0 + 11):
            cv.fill(m, y - 10, m + 1, y - 2, (80, 55, 35))
            cv.fill(m - 2, y - 9, m + 3, y - 5, accent2)
        cv.set(x0 + 7, y - 11, (20, 20, 20))
    elif theme == "magic":
        for i in range(6):
            sx, sy = rng.randrange(cols), rng.randrange(rows // 2)
            cv.set(sx, sy, accent2)
            cv.set(sx + 1, sy, accent)
            cv.set(sx - 1, sy, accent)
            cv.set(sx, sy + 1, accent)
            cv.set(sx, sy - 1, accent)
        cv.fill(x0, ground - 8, x0 + 1, ground, (120, 80, 50))
        cv.set(x0, ground - 9, accent2)
    elif theme == "desert":
        w = min(16, (cols - x0) // 2 * 2)
        for d in range(w // 2):
            cv.fill(x0 + d, ground - 1 - d, x0 + w - d, ground - d, shade(accent, 1.0 - 0.02 * d))
        cv.fill(x0 + w // 2 - 1, ground - 2, x0 + w // 2 + 1, ground, (60, 40, 30))
        cx = min(cols - 2, x0 + w + 3)
        cv.fill(cx, heights[cx] - 4, cx + 1, heights[cx], accent2)
    elif theme == "ocean":
        for i in range(2):
            dx = min(cols - 9, x0 + i * 10)
            g = heights[max(0, dx)]
            for d in range(4):
                cv.fill(dx + 3 - d, g - 4 + d, dx + 5 + d, g - 3 + d, shade(accent, 1 - 0.1 * d))
        for i in range(8):
            bx, by = rng.randrange(cols), rng.randrange(rows // 2)
            cv.set(bx, by, (180, 220, 250))
        cx = rng.randrange(cols)
        cv.fill(cx, heights[cx] - 3, cx + 1, heights[cx], accent2)
    elif theme == "space":
        y = rows // 3
        cv.fill(x0, y, x0 + 16, y + 2, accent)
        cv.fill(x0 + 6, y - 3, x0 + 10, y + 5, shade(accent, 0.8))
        cv.fill(x0 - 4, y - 1, x0, y + 3, accent2)
        cv.fill(x0 + 16, y - 1, x0 + 20, y + 3, accent2)
        cv.fill(cols - 5, 2, cols - 2, 5, (200, 120, 80))
    elif theme == "neon":
        for i in range(5):
            bx = min(cols - 3, x0 + i * 4)
            bh = rng.randrange(4, 10)
            g = heights[bx]
            cv.fill(bx, g - bh, bx + 3, g, (35, 30, 55))
            cv.fill(bx, g - bh, bx + 3, g - bh + 1, accent if i % 2 else accent2)
            cv.set(bx + 1, g - bh // 2, accent2 if i % 2 else accent)


def icon(theme, rng):
    sky0, sky1, top, ground, deep, accent, accent2 = THEMES[theme]
    cv = Canvas(16, 16)
    cv.fill(0, 0, 16, 16, mix(sky0, sky1, 0.5))
    cv.fill(0, 0, 16, 1, shade(sky0, 0.7))
    cv.fill(0, 15, 16, 16, shade(sky0, 0.7))
    cv.fill(0, 0, 1, 16, shade(sky0, 0.7))
    cv.fill(15, 0, 16, 16, shade(sky0, 0.7))
    cv.fill(1, 11, 15, 12, top)
    cv.fill(1, 12, 15, 15, ground)
    colors = [accent, accent2, shade(accent, 0.75)]
    # A mirrored emblem, the same for every run of the generator.
    for y in range(3, 11):
        for x in range(3, 8):
            if rng.random() < 0.55:
                c = rng.choice(colors)
                cv.set(x, y, c)
                cv.set(15 - x, y, c)
    return cv.to_png(128, 128, 8)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def snake(key):
    out = ""
    for i, ch in enumerate(key):
        if ch.isupper() and i:
            out += "_"
        out += ch.lower()
    return out


def main():
    entries = []
    for n, (key, versions, sizes, theme) in enumerate(ADDONS):
        name = snake(key)
        rng = random.Random(1000 + n)
        icon_path = f"icons/{name}.png"  # relative to the catalogue folder
        write(os.path.join(CATALOGUE_DIR, "icons", f"{name}.png"), icon(theme, rng))
        shots = []
        for i, (w, h) in enumerate(sizes):
            cv = landscape(theme, (w + BLOCK - 1) // BLOCK, (h + BLOCK - 1) // BLOCK, rng)
            rel = f"screenshots/{name}_{i + 1}.png"
            write(os.path.join(CATALOGUE_DIR, "screenshots", f"{name}_{i + 1}.png"), cv.to_png(w, h, BLOCK))
            shots.append(rel)
        entries.append({
            "key": key,
            "versions": versions,
            "icon": icon_path,
            "screenshots": shots,
            "fileKey": f"addons/{name}.addonpkg",
        })
    with open(os.path.join(CATALOGUE_DIR, "addons.json"), "w", encoding="utf-8") as f:
        json.dump({"addons": entries}, f, ensure_ascii=False, indent=2)
        f.write("\n")
    # The table "AddonDataTable": <Key>Name and <Key>Description per locale.
    localisation = os.path.join(os.path.dirname(CATALOGUE_DIR), "localisation")
    for code, (name_at, text_at) in (("en", (0, 2)), ("ru", (1, 3))):
        table = {}
        for key, _, _, _ in ADDONS:
            table[key + "Name"] = TEXTS[key][name_at]
            table[key + "Description"] = TEXTS[key][text_at]
        os.makedirs(os.path.join(localisation, code), exist_ok=True)
        with open(os.path.join(localisation, code, "AddonDataTable.json"), "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
