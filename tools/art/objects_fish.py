"""The fish: one parametric side-view fish drawer and a few special bodies (crab, squid, jellyfish,
octopus, turtle, ray, nautilus, pufferfish, seahorse). Every species is a row of parameters, so a
new species is a new row. Fish face right; frame `phase` (0..1) runs one swim beat."""

import math

import objects_draw as d
from objects_draw import OUTLINE

TAU = 2 * math.pi


# ---------------------------------------------------------------------------------- generic fish


class Body:
    """Shape and swim warp of a generic fish body for one frame."""

    def __init__(self, p, phase):
        self.p = p
        self.L = p["L"]
        self.Hh = p["H"] / 2.0
        self.phase = phase * TAU
        self.wave = p.get("wave", 0.22)
        self.wl = p.get("wl", 0.35)

    def half(self, t):
        p = self.p
        ta = p.get("apex", 0.55)
        tail = p.get("tail_h", 0.22) * self.Hh
        if t <= ta:
            s = math.sin(math.pi / 2 * max(t, 0.0) / ta) ** p.get("pt", 1.0)
            h = tail + (self.Hh - tail) * s
        else:
            u = min(1.0, (t - ta) / (1 - ta))
            h = self.Hh * max(0.0, 1 - u ** p.get("pe", 2.0)) ** p.get("pn", 0.5)
        return h * p.get("top", 1.0), h * p.get("bot", 1.0)

    def centre(self, t):
        ta = self.p.get("apex", 0.55)
        u = max(0.0, (t - ta) / (1 - ta))
        return self.p.get("nose_y", 0.0) * self.Hh * u * u

    def x(self, t):
        return -self.L / 2 + t * self.L

    def bend(self, x):
        s = min(1.0, max(0.0, (self.L / 2 - x) / self.L))
        return self.wave * self.Hh * s ** 1.6 * math.sin(self.phase - self.wl * TAU * s)

    def tail_angle(self):
        return self.p.get("swing", 0.28) * math.sin(self.phase - self.wl * TAU - 0.9)

    def w(self, x, y):
        """Warp a body point by the swim wave."""
        return (x, y + self.bend(x))

    def wt(self, px, py):
        """Warp a tail point given relative to the tail base (x < 0 behind it)."""
        a = self.tail_angle()
        bx, by = -self.L / 2, self.bend(-self.L / 2)
        return (bx + px * math.cos(a) - py * math.sin(a), by + px * math.sin(a) + py * math.cos(a))

    def top_pt(self, t, inset=0.0):
        top, _ = self.half(t)
        return self.w(self.x(t), self.centre(t) - top * (1 - inset))

    def bot_pt(self, t, inset=0.0):
        _, bot = self.half(t)
        return self.w(self.x(t), self.centre(t) + bot * (1 - inset))

    def outline_pts(self, n=64):
        top = [self.top_pt(i / n) for i in range(n + 1)]
        bot = [self.bot_pt(i / n) for i in range(n, -1, -1)]
        return top + bot[1:]


def fish_tail(ctx, b, p, col):
    kind = p.get("tail", "fork")
    tl = p.get("tail_len", 0.32) * b.L
    th = p.get("tail_spread", 0.9) * b.Hh
    tb = p.get("tail_h", 0.22) * b.Hh * 0.9 + 2
    if kind == "none":
        return
    if kind == "fork":
        pts = [(4, -tb), (-tl * 0.6, -th * 0.8), (-tl, -th), (-tl * 0.72, -th * 0.35), (-tl * 0.5, 0),
               (-tl * 0.72, th * 0.35), (-tl, th), (-tl * 0.6, th * 0.8), (4, tb)]
    elif kind == "lunate":
        pts = [(4, -tb), (-tl * 0.5, -th * 0.7), (-tl, -th * 1.05), (-tl * 0.62, -th * 0.3), (-tl * 0.45, 0),
               (-tl * 0.62, th * 0.3), (-tl, th * 1.05), (-tl * 0.5, th * 0.7), (4, tb)]
    elif kind == "round":
        pts = [(4, -tb), (-tl * 0.45, -th * 0.85), (-tl * 0.9, -th * 0.7), (-tl, 0), (-tl * 0.9, th * 0.7),
               (-tl * 0.45, th * 0.85), (4, tb)]
    elif kind == "square":
        pts = [(4, -tb), (-tl * 0.7, -th * 0.9), (-tl, -th), (-tl * 0.92, 0), (-tl, th), (-tl * 0.7, th * 0.9), (4, tb)]
    elif kind == "shark":
        pts = [(4, -tb), (-tl * 0.55, -th * 0.9), (-tl, -th * 1.35), (-tl * 0.75, -th * 0.5), (-tl * 0.42, 0),
               (-tl * 0.62, th * 0.55), (-tl * 0.55, th * 0.75), (-tl * 0.1, th * 0.3), (4, tb)]
    elif kind == "pointed":
        pts = [(4, -tb), (-tl * 0.5, -tb * 0.6), (-tl, 0), (-tl * 0.5, tb * 0.6), (4, tb)]
    elif kind == "veil":
        f = math.sin(b.phase) * 0.15
        pts = [(4, -tb), (-tl * 0.5, -th * (0.9 + f)), (-tl * 1.05, -th * (1.2 - f)), (-tl * 0.9, -th * 0.5),
               (-tl * 0.55, 0), (-tl * 0.9, th * 0.5), (-tl * 1.05, th * (1.2 + f)), (-tl * 0.5, th * (0.9 - f)), (4, tb)]
    else:  # scalloped rudder (sunfish)
        pts = [(4, -tb), (-tl * 0.6, -th * 0.95), (-tl, -th * 0.6), (-tl * 0.85, -th * 0.2), (-tl * 1.02, th * 0.2),
               (-tl * 0.85, th * 0.6), (-tl * 0.6, th * 0.95), (4, tb)]
    wp = [b.wt(x, y) for x, y in pts]
    d.smooth(ctx, wp, closed=True, tension=0.9 if kind != "pointed" else 0.6)
    fill = d.linear(wp[0][0], 0, wp[0][0] - tl, 0, [(0, d.darker(col, 0.1)), (1, d.lighter(col, 0.15))])
    d.fill_stroke(ctx, fill, d.line_colour(col))
    # fin rays
    if kind not in ("pointed",):
        ctx.save()
        for k in (-0.55, -0.2, 0.2, 0.55):
            x0, y0 = b.wt(-tl * 0.1, k * tb)
            x1, y1 = b.wt(-tl * 0.7, k * th * 1.1)
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
        d.stroke(ctx, d.alpha(d.darker(col, 0.35), 0.55), 1.6)
        ctx.restore()


def fin_profile(shape, s):
    if shape == "round":
        return math.sin(math.pi * s) ** 0.6
    if shape == "long":
        return min(1.0, 4 * s, 4 * (1 - s)) ** 0.6
    if shape == "sail":
        return math.sin(math.pi * s) ** 0.35 * (0.6 + 0.4 * s)
    if shape == "shark":
        return (s / 0.62) ** 1.8 if s < 0.62 else ((1 - s) / 0.38) ** 0.5
    if shape == "spiky":
        return math.sin(math.pi * s) ** 0.5 * 0.55
    if shape == "crest":
        return (0.55 + 0.45 * s) * min(1.0, 6 * s, 12 * (1 - s)) ** 0.5
    # "tri": peak towards the front, sloping back
    return (s / 0.7) ** 1.1 if s < 0.7 else ((1 - s) / 0.3) ** 0.55


def fish_fin(ctx, b, f, col, side):
    """A dorsal (side -1, on top) or anal/pelvic (side +1, underneath) fin along the body edge."""
    t0, t1 = f["from"], f["to"]
    hf = f.get("h", 0.5) * b.Hh
    sweep = f.get("sweep", 0.5)
    shape = f.get("shape", "tri")
    wob = f.get("wobble", 0.08) * math.sin(b.phase * 2 + t0 * 5)
    n = 14
    edge = b.top_pt if side < 0 else b.bot_pt
    pts = [edge(t1, 0.25)]
    for i in range(n + 1):
        s = 1 - i / n  # from the front (t1) to the rear (t0)
        t = t0 + (t1 - t0) * s
        g = fin_profile(shape, s)
        ex, ey = edge(t, 0.0)
        pts.append((ex - sweep * hf * g, ey + side * hf * g * (1 + wob)))
    pts.append(edge(t0, 0.25))
    # close along the inside of the body so the base hides under it
    for i in range(1, n):
        t = t0 + (t1 - t0) * i / n
        pts.append(edge(t, 0.35))
    d.smooth(ctx, pts, closed=True, tension=0.8)
    c2 = f.get("colour", col)
    y_in = edge((t0 + t1) / 2, 0)[1]
    fill = d.linear(0, y_in, 0, y_in + side * hf, [(0, d.darker(c2, 0.05)), (1, d.lighter(c2, 0.2))])
    d.fill_stroke(ctx, fill, d.line_colour(c2))
    if shape == "spiky" or f.get("spines"):
        ctx.save()
        for i in range(1, 8):
            s = i / 8.0
            t = t0 + (t1 - t0) * s
            ex, ey = edge(t, 0.1)
            ln = hf * (0.8 + 0.35 * math.sin(s * math.pi))
            ctx.move_to(ex, ey)
            ctx.line_to(ex - sweep * ln * 0.6, ey + side * ln)
        d.stroke(ctx, d.line_colour(c2), 2.6)
        for i in range(1, 8):
            s = i / 8.0
            t = t0 + (t1 - t0) * s
            ex, ey = edge(t, 0.1)
            ln = hf * (0.8 + 0.35 * math.sin(s * math.pi))
            ctx.move_to(ex, ey)
            ctx.line_to(ex - sweep * ln * 0.6, ey + side * ln)
        d.stroke(ctx, f.get("spine_colour", (1, 1, 1)), 1.2)
        ctx.restore()
    elif f.get("rays", True):
        ctx.save()
        for i in range(1, 5):
            s = i / 5.0
            t = t0 + (t1 - t0) * s
            ex, ey = edge(t, 0.1)
            g = fin_profile(shape, s) * 0.8
            ctx.move_to(ex, ey)
            ctx.line_to(ex - sweep * hf * g, ey + side * hf * g)
        d.stroke(ctx, d.alpha(d.darker(c2, 0.35), 0.5), 1.4)
        ctx.restore()


def pectoral(ctx, b, p, col):
    t = p.get("pec_t", 0.62)
    size = p.get("pec", 0.45) * b.Hh
    if size <= 0:
        return
    x0, y0 = b.w(b.x(t), b.centre(t) + b.half(t)[1] * 0.25)
    a = 0.5 + 0.35 * math.sin(b.phase * 2)
    ctx.save()
    ctx.translate(x0, y0)
    ctx.rotate(a)
    pts = [(0, 0), (-size * 0.5, -size * 0.35), (-size * 1.2, -size * 0.15), (-size * 1.25, size * 0.15),
           (-size * 0.5, size * 0.3)]
    d.smooth(ctx, pts, closed=True, tension=0.8)
    d.fill_stroke(ctx, d.alpha(d.lighter(p.get("pec_colour", col), 0.15), 0.92), d.line_colour(col), 2.5)
    ctx.move_to(-size * 0.15, 0)
    ctx.line_to(-size * 1.0, -size * 0.05)
    ctx.move_to(-size * 0.15, 0.05 * size)
    ctx.line_to(-size * 0.9, size * 0.18)
    d.stroke(ctx, d.alpha(d.darker(col, 0.35), 0.5), 1.2)
    ctx.restore()


def body_pattern(ctx, b, p, pat):
    kind = pat[0]
    o = pat[1] if len(pat) > 1 else {}
    col = o.get("colour", (0, 0, 0, 0.3))
    if kind == "bands":  # vertical bands at body positions t with width w
        for t, wdt in o["at"]:
            pts = []
            for i in range(9):
                s = i / 8.0
                y = -b.Hh * 1.3 + s * b.Hh * 2.6
                bulge = math.sin(s * math.pi) * wdt * b.L * 0.25
                pts.append(b.w(b.x(t + wdt / 2) + bulge, y))
            for i in range(8, -1, -1):
                s = i / 8.0
                y = -b.Hh * 1.3 + s * b.Hh * 2.6
                bulge = math.sin(s * math.pi) * wdt * b.L * 0.25
                pts.append(b.w(b.x(t - wdt / 2) + bulge, y))
            d.smooth(ctx, pts, closed=True)
            d.fill_stroke(ctx, col, o.get("edge"), o.get("edge_w", 3.0) if o.get("edge") else 0)
    elif kind == "vstripes":
        n = o.get("n", 6)
        t0, t1 = o.get("from", 0.1), o.get("to", 0.8)
        for i in range(n):
            t = t0 + (t1 - t0) * (i + 0.5) / n
            wdt = o.get("w", 0.035)
            pts = [b.w(b.x(t - wdt) + o.get("slant", 0) * b.Hh, -b.Hh * 1.4), b.w(b.x(t + wdt) + o.get("slant", 0) * b.Hh, -b.Hh * 1.4),
                   b.w(b.x(t + wdt) - o.get("slant", 0) * b.Hh, b.Hh * 1.4), b.w(b.x(t - wdt) - o.get("slant", 0) * b.Hh, b.Hh * 1.4)]
            d.polygon(ctx, pts)
            d.set_paint(ctx, col)
            ctx.fill()
    elif kind == "hstripe":
        y0, y1 = o.get("y", (-0.1, 0.1))
        pts = [b.w(b.x(t / 20.0), b.centre(t / 20.0) + y0 * b.Hh) for t in range(21)]
        pts += [b.w(b.x(t / 20.0), b.centre(t / 20.0) + y1 * b.Hh) for t in range(20, -1, -1)]
        d.polygon(ctx, pts)
        d.set_paint(ctx, col)
        ctx.fill()
    elif kind == "waves":  # dark wavy bars on the back (mackerel)
        n = o.get("n", 9)
        for i in range(n):
            t = 0.12 + 0.72 * i / n
            pts = []
            for k in range(7):
                s = k / 6.0
                y = -b.Hh * 1.2 + s * b.Hh * 0.95
                pts.append(b.w(b.x(t) + math.sin(s * 5 + i) * b.L * 0.018, y))
            ctx.save()
            d.polyline(ctx, pts)
            d.stroke(ctx, col, o.get("w", 3.0))
            ctx.restore()
    elif kind == "spots":
        rng = d.seeded(o.get("seed", "spots"), d.SEED_SALT)
        for _ in range(o.get("n", 12)):
            t = rng.uniform(*o.get("t", (0.1, 0.85)))
            top, bot = b.half(t)
            y = rng.uniform(-top * o.get("ytop", 0.85), bot * o.get("ybot", 0.5)) + b.centre(t)
            r = rng.uniform(*o.get("r", (2.0, 4.0)))
            x, yy = b.w(b.x(t), y)
            d.circle(ctx, x, yy, r)
            d.set_paint(ctx, col)
            ctx.fill()
            if o.get("glow"):
                d.glow(ctx, x, yy, r * 3, col, 0.5)
    elif kind == "scales":
        rows, cols = o.get("rows", 4), o.get("cols", 8)
        for r_ in range(rows):
            for c_ in range(cols):
                t = 0.12 + 0.62 * (c_ + 0.5 * (r_ % 2)) / cols
                top, bot = b.half(t)
                y = -top + (top + bot) * (r_ + 0.6) / rows + b.centre(t)
                x, yy = b.w(b.x(t), y)
                rr = b.L * 0.6 / cols * 0.55
                ctx.new_sub_path()
                ctx.arc(x, yy, rr, math.pi * 0.55, math.pi * 1.45)
                d.stroke(ctx, col, 1.4)
    elif kind == "eyeband":
        t = p.get("eye_t", 0.85)
        pts = [b.w(b.x(t - 0.05), -b.Hh * 1.3), b.w(b.x(t + 0.05), -b.Hh * 1.3),
               b.w(b.x(t + 0.04), b.Hh * 1.3), b.w(b.x(t - 0.07), b.Hh * 1.3)]
        d.polygon(ctx, pts)
        d.set_paint(ctx, col)
        ctx.fill()
    elif kind == "patch":  # a colour patch (ellipse) at body t, y
        t, y, rx, ry = o["at"]
        x, yy = b.w(b.x(t), y * b.Hh)
        d.ellipse(ctx, x, yy, rx * b.L, ry * b.Hh)
        d.set_paint(ctx, col)
        ctx.fill()
    elif kind == "facets":
        ctx.save()
        for i in range(6):
            t = 0.15 + i * 0.12
            a = b.top_pt(t, 0.05)
            c = b.bot_pt(t + 0.08, 0.05)
            ctx.move_to(*a)
            ctx.line_to(*c)
        d.stroke(ctx, col, 1.5)
        ctx.restore()


def draw_generic(ctx, p, phase):
    b = Body(p, phase)
    back, belly = d.rgba(p["back"]), d.rgba(p["belly"])
    fin = d.rgba(p.get("fin", back))
    ol = p.get("outline", OUTLINE)
    # behind the body: snout extensions, tail and fins
    if p.get("bill"):
        nx, ny = b.w(b.x(1.0), b.centre(1.0))
        ln = p["bill"] * b.L
        ctx.move_to(nx - 6, ny - b.Hh * 0.16)
        ctx.line_to(nx + ln, ny + 1)
        ctx.line_to(nx - 6, ny + b.Hh * 0.16)
        ctx.close_path()
        d.fill_stroke(ctx, d.linear(0, ny - 6, 0, ny + 6, [(0, d.lighter(back, 0.2)), (1, d.darker(back, 0.2))]), ol, 3.0)
    if p.get("saw"):
        nx, ny = b.w(b.x(1.0), b.centre(1.0))
        ln = p["saw"] * b.L
        hw = b.Hh * 0.14
        d.rounded_rect(ctx, nx - 10, ny - hw, ln + 10, 2 * hw, hw)
        d.fill_stroke(ctx, d.linear(0, ny - hw, 0, ny + hw, [(0, d.lighter(back, 0.15)), (1, d.darker(back, 0.1))]), ol, 3.0)
        for i in range(7):
            x = nx + 6 + (ln - 10) * i / 6.0
            for sgn in (-1, 1):
                d.polygon(ctx, [(x - 3, ny + sgn * hw), (x, ny + sgn * (hw + 7)), (x + 3, ny + sgn * hw)])
                d.fill_stroke(ctx, (0.97, 0.95, 0.88), ol, 1.6)
    fish_tail(ctx, b, p, fin)
    if p.get("pec_below"):
        t = p.get("pec_t", 0.62)
        fish_fin(ctx, b, dict(**{"from": t - 0.1, "to": t + 0.02}, h=p.get("pec", 0.8), shape="shark", sweep=1.1,
                              rays=False, wobble=0.15), fin, 1)
    for f in p.get("fins", []):
        fish_fin(ctx, b, f, fin, -1 if f.get("top", True) else 1)
    # body
    pts = b.outline_pts()
    d.polygon(ctx, pts)
    body_fill = d.linear(0, -b.Hh, 0, b.Hh, [(0, d.darker(back, 0.08)), (0.35, back), (0.62, d.mix(back, belly, 0.7)), (1, belly)])
    d.set_paint(ctx, body_fill)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for pat in p.get("pattern", []):
        body_pattern(ctx, b, p, pat)
    gx, gy = b.w(b.L * 0.05, -b.Hh * 0.5)
    d.gloss(ctx, gx, gy, b.L * 0.3, b.Hh * 0.25, p.get("shine", 0.5))
    if p.get("glass"):
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.paint()
    ctx.restore()
    d.polygon(ctx, pts)
    d.stroke(ctx, ol, p.get("ow", d.OUTLINE_WIDTH))
    # gill line
    if p.get("gill", True):
        t = p.get("gill_t", 0.74)
        ctx.save()
        g0 = b.top_pt(t + 0.02, 0.45)
        g1 = b.w(b.x(t - 0.03), b.centre(t))
        g2 = b.bot_pt(t + 0.02, 0.35)
        d.smooth(ctx, [g0, g1, g2], closed=False)
        d.stroke(ctx, d.alpha(d.darker(back, 0.45), 0.6), 2.2)
        ctx.restore()
    if not p.get("pec_below"):
        pectoral(ctx, b, p, fin)
    # face
    et = p.get("eye_t", 0.86)
    top, _ = b.half(et)
    ex, ey = b.w(b.x(et), b.centre(et) - top * p.get("eye_y", 0.3))
    er = max(3.5, p.get("eye", 0.2) * b.Hh * 1.25)
    mouth(ctx, b, p)
    if p.get("eye", 0.2) > 0:
        d.eye(ctx, ex, ey, er, look=(0.3, 0.05), iris=p.get("iris"), lid=p.get("lid"))
    for extra in p.get("extras", []):
        EXTRAS[extra](ctx, b, p)


def mouth(ctx, b, p):
    kind = p.get("mouth", "smile")
    nx, ny = b.w(b.x(1.0), b.centre(1.0))
    H = b.Hh
    if kind == "smile":
        ctx.move_to(nx - 2, ny + H * 0.06)
        ctx.curve_to(nx - b.L * 0.03, ny + H * 0.2, nx - b.L * 0.06, ny + H * 0.18, nx - b.L * 0.075, ny + H * 0.08)
        d.stroke(ctx, OUTLINE, 2.2)
    elif kind in ("teeth", "fangs", "open"):
        mw = b.L * p.get("mouth_w", 0.16)
        mh = H * p.get("mouth_h", 0.35)
        pts = [(nx + 2, ny - mh * 0.15), (nx - mw, ny + mh * 0.15), (nx + 1, ny + mh)]
        d.smooth(ctx, pts, closed=True, tension=0.5)
        d.fill_stroke(ctx, (0.45, 0.08, 0.15), OUTLINE, 2.5)
        if kind != "open":
            n = 4 if kind == "teeth" else 3
            ln = mh * (0.35 if kind == "teeth" else 0.9)
            for i in range(n):
                s = (i + 0.5) / n
                x = nx - mw * (1 - s) * 0.9
                y_top = ny - mh * 0.15 + (mh * 0.3) * (1 - s)
                d.polygon(ctx, [(x - 2.5, y_top), (x + 2.5, y_top), (x, y_top + ln)])
                d.fill_stroke(ctx, (1, 1, 0.95), OUTLINE, 1.2)
                y_bot = ny + mh - (mh * 0.85) * (1 - s) * 0.6
                d.polygon(ctx, [(x - 2.5 + 2, y_bot), (x + 2.5 + 2, y_bot), (x + 2, y_bot - ln)])
                d.fill_stroke(ctx, (1, 1, 0.95), OUTLINE, 1.2)
    elif kind == "beak":
        d.smooth(ctx, [(nx + 3, ny - H * 0.05), (nx - b.L * 0.05, ny - H * 0.12), (nx - b.L * 0.08, ny + H * 0.08),
                       (nx - b.L * 0.02, ny + H * 0.16)], closed=True, tension=0.7)
        d.fill_stroke(ctx, (0.95, 0.95, 0.9), OUTLINE, 2.2)
        ctx.move_to(nx + 2, ny + H * 0.03)
        ctx.line_to(nx - b.L * 0.06, ny + H * 0.03)
        d.stroke(ctx, OUTLINE, 1.5)
    elif kind == "gulp":
        jaw = b.L * 0.3
        drop = H * 2.6 * (0.85 + 0.15 * math.sin(b.phase))
        pts = [(nx + 4, ny - H * 0.1), (nx - jaw * 0.4, ny + drop * 0.2), (nx - jaw, ny + H * 0.2), (nx - jaw * 0.6, ny + drop),
               (nx + jaw * 0.05, ny + drop * 0.7)]
        d.smooth(ctx, pts, closed=True, tension=0.8)
        d.fill_stroke(ctx, d.linear(0, ny, 0, ny + drop, [(0, (0.35, 0.05, 0.12)), (1, (0.15, 0.02, 0.08))]), OUTLINE, 3.0)
        lip = [(nx + 4, ny - H * 0.1), (nx - jaw * 0.6, ny + drop), (nx + jaw * 0.05, ny + drop * 0.7)]
        d.smooth(ctx, lip, closed=False, tension=0.8)
        d.stroke(ctx, d.lighter(p["back"], 0.25), 3.0)


def extra_lure(ctx, b, p):
    hx, hy = b.top_pt(0.86, 0.0)
    sway = math.sin(b.phase) * 4
    tipx, tipy = hx + b.L * 0.42, hy - b.Hh * 0.55 + sway
    ctx.move_to(hx, hy)
    ctx.curve_to(hx + b.L * 0.08, hy - b.Hh * 1.1, tipx - b.L * 0.05, tipy - b.Hh * 0.6, tipx, tipy)
    d.stroke(ctx, OUTLINE, 5.0)
    ctx.move_to(hx, hy)
    ctx.curve_to(hx + b.L * 0.08, hy - b.Hh * 1.1, tipx - b.L * 0.05, tipy - b.Hh * 0.6, tipx, tipy)
    d.stroke(ctx, d.lighter(p["back"], 0.2), 2.2)
    glow_c = p.get("glow", (1, 0.95, 0.45))
    d.glow(ctx, tipx, tipy + 6, 22 + 3 * math.sin(b.phase * 2), glow_c, 0.85)
    d.circle(ctx, tipx, tipy + 6, 7.5)
    d.fill_stroke(ctx, d.radial(tipx - 2, tipy + 4, 8, [(0, (1, 1, 1)), (1, glow_c)]), OUTLINE, 2.0)


def extra_barbel(ctx, b, p):
    nx, ny = b.bot_pt(0.96, 0.3)
    sway = math.sin(b.phase) * 5
    ex, ey = nx + b.L * 0.05 + sway, ny + b.Hh * 1.1
    ctx.move_to(nx, ny)
    ctx.curve_to(nx + 10, ny + 18, ex - 10, ey - 10, ex, ey)
    d.stroke(ctx, OUTLINE, 3.5)
    glow_c = p.get("glow", (0.5, 1, 0.9))
    d.glow(ctx, ex, ey, 14, glow_c, 0.8)
    d.circle(ctx, ex, ey, 4.5)
    d.fill_stroke(ctx, glow_c, OUTLINE, 1.5)


def extra_fangs(ctx, b, p):
    nx, ny = b.w(b.x(1.0), b.centre(1.0))
    for i, (dx, ln) in enumerate(((-4, 16), (-11, 12), (-18, 9))):
        x = nx + dx
        d.polygon(ctx, [(x - 2.5, ny - 1), (x + 2.5, ny - 1), (x + 1.5, ny + ln)])
        d.fill_stroke(ctx, (1, 1, 0.92), OUTLINE, 1.4)
        d.polygon(ctx, [(x - 6, ny + b.Hh * 0.35), (x - 1, ny + b.Hh * 0.35), (x - 4.5, ny + b.Hh * 0.35 - ln * 0.8)])
        d.fill_stroke(ctx, (1, 1, 0.92), OUTLINE, 1.4)


def extra_whiskers(ctx, b, p):
    nx, ny = b.w(b.x(0.98), b.centre(0.98) + b.Hh * 0.1)
    for k, (dx, dy) in enumerate(((18, 14), (10, 22), (22, 4))):
        s = math.sin(b.phase + k) * 3
        ctx.move_to(nx, ny)
        ctx.curve_to(nx + dx * 0.5, ny + dy * 0.2, nx + dx, ny + dy * 0.6 + s, nx + dx * 1.2, ny + dy + s)
        d.stroke(ctx, OUTLINE, 2.2)


def extra_hammer(ctx, b, p):
    nx, ny = b.w(b.x(0.97), b.centre(0.97))
    hh = b.Hh * 1.25
    d.rounded_rect(ctx, nx - 16, ny - hh, 26, 2 * hh, 12)
    back = d.rgba(p["back"])
    d.fill_stroke(ctx, d.linear(nx - 16, 0, nx + 10, 0, [(0, d.darker(back, 0.05)), (1, d.lighter(back, 0.2))]), OUTLINE)
    for sgn in (-1, 1):
        d.eye(ctx, nx, ny + sgn * (hh - 8), 6, look=(0.3, 0))
    ctx.move_to(nx + 4, ny + 4)
    ctx.curve_to(nx - 2, ny + 10, nx - 8, ny + 10, nx - 12, ny + 6)
    d.stroke(ctx, OUTLINE, 2.2)


def extra_glowtail(ctx, b, p):
    x, y = b.wt(-p.get("tail_len", 0.3) * b.L, 0)
    d.glow(ctx, x, y, 18 + 4 * math.sin(b.phase * 2), (1, 0.4, 0.7), 0.9)
    d.circle(ctx, x, y, 4.5)
    d.fill_stroke(ctx, (1, 0.75, 0.9), OUTLINE, 1.5)


def extra_finlets(ctx, b, p):
    for i in range(5):
        t = 0.06 + i * 0.055
        for edge, sgn in ((b.top_pt, -1), (b.bot_pt, 1)):
            x, y = edge(t, 0.05)
            d.polygon(ctx, [(x - 3, y), (x + 3, y), (x - 4, y + sgn * 6)])
            d.fill_stroke(ctx, (1, 0.85, 0.15), OUTLINE, 1.3)


def extra_sparkles(ctx, b, p):
    rng = d.seeded(p["name"] + "sparkle", d.SEED_SALT)
    for i in range(3):
        t = rng.uniform(0.15, 0.8)
        a = 0.5 + 0.5 * math.sin(b.phase + i * 2.1)
        x, y = b.w(b.x(t), -b.Hh * rng.uniform(0.0, 0.6))
        d.sparkle(ctx, x, y, 5 + 5 * a, a)


def extra_cheek(ctx, b, p):
    t = p.get("eye_t", 0.86) - 0.06
    x, y = b.w(b.x(t), b.centre(t) + b.Hh * 0.25)
    d.ellipse(ctx, x, y, b.Hh * 0.16, b.Hh * 0.09)
    ctx.set_source_rgba(1, 0.45, 0.5, 0.45)
    ctx.fill()


EXTRAS = {
    "lure": extra_lure,
    "barbel": extra_barbel,
    "fangs": extra_fangs,
    "whiskers": extra_whiskers,
    "hammer": extra_hammer,
    "glowtail": extra_glowtail,
    "finlets": extra_finlets,
    "sparkles": extra_sparkles,
    "cheek": extra_cheek,
}
