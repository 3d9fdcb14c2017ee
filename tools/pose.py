"""Poses and draws a Spine 3.x skeleton of the built root with PIL, for the contact sheets:
bones with rotate, translate and scale timelines, slot attachment and colour timelines,
region attachments. Enough to see that an animation moves what it should."""

import json
import math
import os

from PIL import Image


def mat(a, b, c, d, tx, ty):
    return (a, b, c, d, tx, ty)


def mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + b * g, a * f + b * h, c * e + d * g, c * f + d * h, a * ux + b * uy + tx, c * ux + d * uy + ty)


def local(x, y, rot, sx, sy):
    r = math.radians(rot)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, -sn * sy, sn * sx, cs * sy, x, y)


def inv(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ib * ty), -(ic * tx + id_ * ty))


def sample(keys, t, field):
    """Linear interpolation of one timeline field at time t (angles the short way round)."""
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return keys[0][field]
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t <= k1["time"]:
            u = (t - k0["time"]) / max(1e-9, k1["time"] - k0["time"])
            v0, v1 = k0[field], k1[field]
            if field == "angle":
                dv = (v1 - v0 + 180) % 360 - 180
                return v0 + dv * u
            return v0 + (v1 - v0) * u
    return keys[-1][field]


def step(keys, t, field):
    out = None
    for k in keys:
        if k["time"] <= t:
            out = k[field]
    return out


def color_at(keys, t):
    if not keys:
        return None
    cs = [dict(time=k["time"], **{c: int(k["color"][i * 2:i * 2 + 2], 16) for i, c in enumerate("rgba")}) for k in keys]
    return tuple(sample(cs, t, c) / 255 for c in "rgba")


class Skeleton:
    def __init__(self, root, json_path, atlas_path):
        with open(os.path.join(root, json_path), encoding="utf-8") as fh:
            self.doc = json.load(fh)
        from check_assets import parse_atlas
        apath = os.path.join(root, atlas_path)
        pages, self.regions = parse_atlas(apath)
        self.pages = {p: Image.open(os.path.join(os.path.dirname(apath), p)).convert("RGBA") for p in pages}

    def draw(self, anim=None, t=0.0, skin=None, scale=0.25, size=(220, 220), origin=(0.5, 0.88)):
        doc = self.doc
        tl = doc["animations"].get(anim, {}) if anim else {}
        world = {}
        for b in doc["bones"]:
            rot, x, y = b.get("rotation", 0), b.get("x", 0), b.get("y", 0)
            sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
            bt = tl.get("bones", {}).get(b["name"], {})
            if "rotate" in bt:
                rot += sample(bt["rotate"], t, "angle")
            if "translate" in bt:
                x += sample(bt["translate"], t, "x")
                y += sample(bt["translate"], t, "y")
            if "scale" in bt:
                sx *= sample(bt["scale"], t, "x")
                sy *= sample(bt["scale"], t, "y")
            m = local(x, y, rot, sx, sy)
            world[b["name"]] = mul(world[b["parent"]], m) if b.get("parent") else m
        canvas = Image.new("RGBA", size, (0, 0, 0, 0))
        view = (scale, 0, 0, -scale, size[0] * origin[0], size[1] * origin[1])
        skins = doc["skins"]
        for slot in doc["slots"]:
            st = tl.get("slots", {}).get(slot["name"], {})
            att = slot.get("attachment")
            if "attachment" in st:
                got = step(st["attachment"], t, "name")
                att = got if st["attachment"][0]["time"] <= t else att
            if not att:
                continue
            a = (skins.get(skin, {}).get(slot["name"], {}).get(att)
                 or skins["default"].get(slot["name"], {}).get(att))
            if a is None:
                continue
            page, rx, ry, rw, rh = self.regions[a.get("path", att)]
            im = self.pages[page].crop((rx, ry, rx + rw, ry + rh))
            col = color_at(st.get("color"), t)
            if col:
                r, g, b_, al = im.split()
                im = Image.merge("RGBA", [ch.point(lambda v, k=k: int(v * k)) for ch, k in
                                          zip((r, g, b_, al), col)])
            m = mul(world[slot["bone"]], local(a.get("x", 0), a.get("y", 0), a.get("rotation", 0),
                                               a.get("scaleX", 1) * a["width"] / rw, a.get("scaleY", 1) * a["height"] / rh))
            m = mul(view, mul(m, (1, 0, 0, -1, -rw / 2, rh / 2)))
            a_, b_, c_, d_, tx, ty = inv(m)
            layer = im.transform(size, Image.AFFINE, (a_, b_, tx, c_, d_, ty), resample=Image.BILINEAR)
            canvas.alpha_composite(layer)
        return canvas


class Armature:
    """Poses an armature export at a frame of one movement: every bone's picture centred on
    the bone, moved, scaled, turned and faded by the movement's keys (linear between keys)."""

    def __init__(self, root, export):
        import plistlib
        import re
        path = os.path.join(root, export)
        with open(path, encoding="utf-8") as fh:
            self.doc = json.load(fh)
        self.frames = {}
        for sheet in self.doc.get("config_file_path", []):
            sp = os.path.join(os.path.dirname(path), sheet)
            with open(sp, "rb") as fh:
                pl = plistlib.load(fh)
            page = Image.open(os.path.join(os.path.dirname(sp), pl["metadata"]["textureFileName"])).convert("RGBA")
            for name, fr in pl["frames"].items():
                x, y, w, h = map(int, re.findall(r"-?\d+", fr["frame"]))
                self.frames[name] = page.crop((x, y, x + w, y + h))

    def draw(self, movement, frame, size=(300, 300), scale=1.0):
        arm = self.doc["armature_data"][0]
        mov = self.doc["animation_data"][0]["mov_data"][movement]
        tracks = {mb["name"]: mb["frame_data"] for mb in mov["mov_bone_data"]}
        canvas = Image.new("RGBA", size, (0, 0, 0, 0))
        for bone in sorted(arm["bone_data"], key=lambda b: b.get("z", 0)):
            keys = tracks.get(bone["name"])
            if not keys:
                continue
            ks = [dict(time=k["fi"], x=k["x"], y=k["y"], cX=k["cX"], cY=k["cY"], kX=k["kX"], a=k["color"]["a"],
                       dI=k["dI"]) for k in keys]
            if step(ks, frame, "dI") == -1 or (frame < ks[0]["time"] and ks[0]["dI"] == -1):
                continue
            x, y = sample(ks, frame, "x"), sample(ks, frame, "y")
            sx, sy, rot, alpha = sample(ks, frame, "cX"), sample(ks, frame, "cY"), sample(ks, frame, "kX"), \
                sample(ks, frame, "a")
            im = self.frames[bone["display_data"][0]["name"]]
            if alpha < 255:
                r, g, b, a = im.split()
                im = Image.merge("RGBA", (r, g, b, a.point(lambda v: int(v * alpha / 255))))
            m = (scale, 0, 0, -scale, size[0] / 2, size[1] / 2)
            m = mul(m, local(x, y, -math.degrees(rot), sx, sy))
            m = mul(m, (1, 0, 0, -1, -im.width / 2, im.height / 2))
            if abs(sx * sy) <= 1e-6:
                continue
            a_, b_, c_, d_, tx, ty = inv(m)
            canvas.alpha_composite(im.transform(size, Image.AFFINE, (a_, b_, tx, c_, d_, ty), resample=Image.BILINEAR))
        return canvas
