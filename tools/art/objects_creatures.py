"""Sea creatures that are not fish-shaped: pufferfish, seahorse, crab, squid, jellyfish, octopus,
turtle, manta ray and nautilus. Each draws around the origin, facing right, for a swim phase 0..1."""

import math

import objects_draw as d
from objects_draw import OUTLINE

TAU = 2 * math.pi


def tapered(ctx, pts, w0, w1):
    """Path of a band along the points whose width goes from w0 to w1 (arms, threads, tails)."""
    n = len(pts)
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        ax, ay = pts[max(0, i - 1)]
        bx, by = pts[min(n - 1, i + 1)]
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / float(n - 1)) / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    d.smooth(ctx, left + right[::-1], closed=True, tension=0.7)


def curve(fn, n=16):
    return [fn(i / float(n - 1)) for i in range(n)]


def body_fill(y0, y1, p):
    return d.linear(0, y0, 0, y1, [(0, d.lighter(p["back"], 0.15)), (0.55, p["back"]), (1, p["belly"])])


# ---------------------------------------------------------------------------------- pufferfish


def puffer(ctx, p, phase):
    ph = phase * TAU
    r = p["L"] / 2.0 * (1 + 0.03 * math.sin(ph))
    back = p["back"]
    # tail fan and fins behind the ball
    sw = 0.3 * math.sin(ph)
    ctx.save()
    ctx.translate(-r * 0.9, 0)
    ctx.rotate(sw)
    d.smooth(ctx, [(6, -6), (-r * 0.45, -r * 0.42), (-r * 0.55, 0), (-r * 0.45, r * 0.42), (6, 6)], tension=0.9)
    d.fill_stroke(ctx, d.lighter(back, 0.1), OUTLINE, 3)
    ctx.restore()
    d.smooth(ctx, [(-r * 0.3, -r * 0.8), (-r * 0.55, -r * 1.15), (-r * 0.1, -r * 1.0), (r * 0.05, -r * 0.85)], tension=0.8)
    d.fill_stroke(ctx, d.lighter(back, 0.1), OUTLINE, 3)
    # spikes
    for i in range(22):
        a = TAU * i / 22 + 0.07
        ca, sa = math.cos(a), math.sin(a)
        ln = r * (1.22 if sa < 0 else 1.15)
        w = 0.09
        d.polygon(ctx, [(math.cos(a - w) * r * 0.9, math.sin(a - w) * r * 0.9), (ca * ln, sa * ln),
                        (math.cos(a + w) * r * 0.9, math.sin(a + w) * r * 0.9)])
        d.fill_stroke(ctx, (1, 0.98, 0.9), OUTLINE, 2.2)
    d.circle(ctx, 0, 0, r)
    d.set_paint(ctx, d.linear(0, -r, 0, r, [(0, d.darker(back, 0.05)), (0.5, back), (0.62, p["belly"]), (1, p["belly"])]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    rng = d.seeded("puffer", d.SEED_SALT)
    for _ in range(14):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        rr = rng.uniform(0.2, 0.85) * r
        d.circle(ctx, math.cos(a) * rr - r * 0.1, math.sin(a) * rr, rng.uniform(2.5, 4.5))
        d.set_paint(ctx, d.alpha(p["spots"], 0.8))
        ctx.fill()
    d.gloss(ctx, -r * 0.1, -r * 0.55, r * 0.55, r * 0.28, 0.55)
    ctx.restore()
    d.circle(ctx, 0, 0, r)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    # pectoral fin flapping
    ctx.save()
    ctx.translate(r * 0.25, r * 0.2)
    ctx.rotate(0.4 + 0.4 * math.sin(ph * 2))
    d.smooth(ctx, [(0, 0), (-r * 0.35, -r * 0.2), (-r * 0.45, r * 0.1), (-r * 0.2, r * 0.2)], tension=0.9)
    d.fill_stroke(ctx, d.alpha(d.lighter(back, 0.25), 0.95), OUTLINE, 2.5)
    ctx.restore()
    # face: big eyes, pouty mouth
    d.eye(ctx, r * 0.42, -r * 0.32, r * 0.27, look=(0.3, 0.0))
    d.eye(ctx, r * 0.72, -r * 0.28, r * 0.2, look=(0.3, 0.0))
    d.ellipse(ctx, r * 0.97, r * 0.12, r * 0.1, r * 0.12)
    d.fill_stroke(ctx, (0.95, 0.45, 0.45), OUTLINE, 2.2)
    d.ellipse(ctx, r * 0.6, r * 0.05, r * 0.1, r * 0.06)
    ctx.set_source_rgba(1, 0.45, 0.5, 0.45)
    ctx.fill()


# ---------------------------------------------------------------------------------- seahorse


def seahorse(ctx, p, phase):
    ph = phase * TAU
    bob = 2 * math.sin(ph)
    ctx.translate(0, bob)
    back = p["back"]
    # spine from the neck down to the curled tail tip
    key = [(2, -28), (14, -10), (14, 12), (2, 30), (-6, 42), (-4, 52), (6, 54), (8, 46), (2, 42)]
    spine = []
    for i in range(len(key) - 1):
        (x0, y0), (x1, y1) = key[i], key[i + 1]
        for k in range(4):
            s = k / 4.0
            spine.append((x0 + (x1 - x0) * s, y0 + (y1 - y0) * s))
    spine.append(key[-1])
    # dorsal fin on the back, fluttering
    fl = math.sin(ph * 3) * 3
    d.smooth(ctx, [(0, -6), (-16 + fl, -2), (-18 - fl, 10), (-2, 18)], tension=0.8)
    d.fill_stroke(ctx, d.alpha(d.lighter(back, 0.35), 0.95), OUTLINE, 2.5)
    for k in range(3):
        ctx.move_to(-2, -2 + k * 8)
        ctx.line_to(-15 + fl * (1 - k * 0.5), 1 + k * 5)
    d.stroke(ctx, d.alpha(d.darker(back, 0.3), 0.6), 1.3)
    n = len(spine)
    # outline pass then fill pass, so the ridged body has one clean outer line
    for pas in (0, 1):
        for i in range(n - 1, -1, -1):
            x, y = spine[i]
            s = i / float(n - 1)
            r = 15 * (1 - s) ** 0.9 + 2.5
            if i < 8:
                r = 12 + 5 * math.sin(math.pi * i / 8.0)
            d.circle(ctx, x, y, r + (d.OUTLINE_WIDTH * 0.5 if pas == 0 else 0))
            if pas == 0:
                d.set_paint(ctx, OUTLINE)
                ctx.fill()
            else:
                d.set_paint(ctx, d.linear(x - r, 0, x + r, 0, [(0, d.darker(back, 0.1)), (0.6, back), (1, p["belly"])]))
                ctx.fill()
    # ridges
    for i in range(2, n - 6, 2):
        x, y = spine[i]
        s = i / float(n - 1)
        r = 15 * (1 - s) ** 0.9 + 2.5 if i >= 8 else 12 + 5 * math.sin(math.pi * i / 8.0)
        ctx.move_to(x - r * 0.8, y - 1)
        ctx.curve_to(x - r * 0.2, y + 3, x + r * 0.3, y + 3, x + r * 0.8, y - 1)
    d.stroke(ctx, d.alpha(d.darker(back, 0.35), 0.6), 1.6)
    # head: crown, skull, long snout
    d.smooth(ctx, [(-6, -40), (-2, -52), (4, -44)], closed=True, tension=0.6)
    d.fill_stroke(ctx, d.darker(back, 0.05), OUTLINE, 2.5)
    d.rounded_rect(ctx, 6, -38, 28, 11, 5.5)
    d.fill_stroke(ctx, d.linear(0, -38, 0, -27, [(0, back), (1, p["belly"])]), OUTLINE, 3)
    d.ellipse(ctx, 2, -34, 13, 11, -0.3)
    d.fill_stroke(ctx, d.linear(0, -45, 0, -23, [(0, d.lighter(back, 0.2)), (1, p["belly"])]), OUTLINE, 3)
    d.gloss(ctx, 0, -40, 7, 4, 0.6)
    d.eye(ctx, 5, -36, 5.5, look=(0.3, 0))
    d.ellipse(ctx, 1, -29, 3.5, 2)
    ctx.set_source_rgba(1, 0.4, 0.45, 0.5)
    ctx.fill()


# ---------------------------------------------------------------------------------- crab


def crab(ctx, p, phase):
    ph = phase * TAU
    back, belly = p["back"], p["belly"]
    bw, bh = p["L"] * 0.36, p["H"] * 0.3
    # legs, alternating
    for side in (-1, 1):
        for k in range(3):
            lift = math.sin(ph + k * 2.1 + (0 if side > 0 else math.pi)) * 5
            x0 = side * bw * (0.45 + 0.18 * k)
            y0 = bh * 0.3
            kx, ky = x0 + side * (16 + 4 * k), y0 + 4 + lift * 0.4
            fx, fy = kx + side * 10, ky + 18 + lift
            for w, c in ((8, OUTLINE), (4.5, d.darker(back, 0.05))):
                ctx.move_to(x0, y0)
                ctx.line_to(kx, ky)
                ctx.line_to(fx, fy)
                d.stroke(ctx, c, w)
    # claws raised, snapping
    for side in (-1, 1):
        snap = 0.25 + 0.2 * math.sin(ph * 2 + (0 if side > 0 else 1.5))
        ax, ay = side * bw * 0.8, -bh * 0.2
        ex, ey = side * bw * 1.25, -bh * 1.2
        for w, c in ((11, OUTLINE), (7, back)):
            ctx.move_to(ax, ay)
            ctx.line_to(ex, ey)
            d.stroke(ctx, c, w)
        ctx.save()
        ctx.translate(ex, ey - 6)
        ctx.scale(side, 1)
        # lower finger
        ctx.save()
        ctx.rotate(snap)
        d.smooth(ctx, [(-4, 2), (12, -2), (22, -10), (14, 2), (0, 8)], tension=0.8)
        d.fill_stroke(ctx, back, OUTLINE, 3)
        ctx.restore()
        d.ellipse(ctx, 0, 0, 13, 11, -0.5)
        d.fill_stroke(ctx, d.linear(0, -11, 0, 11, [(0, d.lighter(back, 0.2)), (1, back)]), OUTLINE, 3)
        ctx.save()
        ctx.rotate(-snap)
        d.smooth(ctx, [(0, -8), (16, -20), (24, -14), (12, -4)], tension=0.8)
        d.fill_stroke(ctx, d.lighter(back, 0.1), OUTLINE, 3)
        ctx.restore()
        d.gloss(ctx, -2, -5, 6, 3, 0.6)
        ctx.restore()
    # eye stalks
    for side in (-1, 1):
        x = side * 9
        for w, c in ((7, OUTLINE), (3.5, back)):
            ctx.move_to(x, -bh * 0.6)
            ctx.line_to(x * 1.3, -bh * 1.35)
            d.stroke(ctx, c, w)
        d.eye(ctx, x * 1.3, -bh * 1.45, 6.5, look=(0.15, 0.1))
    # shell
    d.smooth(ctx, [(-bw, 0), (-bw * 0.8, -bh * 0.75), (0, -bh * 1.0), (bw * 0.8, -bh * 0.75), (bw, 0), (bw * 0.6, bh * 0.7),
                   (0, bh * 0.85), (-bw * 0.6, bh * 0.7)], tension=0.9)
    d.set_paint(ctx, d.linear(0, -bh, 0, bh, [(0, d.lighter(back, 0.15)), (0.6, back), (1, belly)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for sx, sy, r in ((-bw * 0.4, -bh * 0.35, 4), (bw * 0.35, -bh * 0.4, 3.5), (0, -bh * 0.6, 3), (-bw * 0.6, 0, 2.5), (bw * 0.6, -bh * 0.05, 3)):
        d.circle(ctx, sx, sy, r)
        ctx.set_source_rgba(1, 0.85, 0.7, 0.7)
        ctx.fill()
    d.gloss(ctx, 0, -bh * 0.55, bw * 0.55, bh * 0.3, 0.5)
    ctx.restore()
    ctx.new_path()
    d.smooth(ctx, [(-bw, 0), (-bw * 0.8, -bh * 0.75), (0, -bh * 1.0), (bw * 0.8, -bh * 0.75), (bw, 0), (bw * 0.6, bh * 0.7),
                   (0, bh * 0.85), (-bw * 0.6, bh * 0.7)], tension=0.9)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    ctx.move_to(-8, bh * 0.15)
    ctx.curve_to(-3, bh * 0.4, 3, bh * 0.4, 8, bh * 0.15)
    d.stroke(ctx, OUTLINE, 2.2)


# ---------------------------------------------------------------------------------- squid


def squid(ctx, p, phase):
    ph = phase * TAU
    L = p["L"]
    H = p["H"]
    k = p.get("arms", 1.0)
    back, belly = p["back"], p["belly"]
    mx0, mx1 = -L * 0.12, L * 0.5  # mantle from the head to its tip
    # arms trailing behind the head
    for i in range(8):
        off = (i - 3.5) / 3.5
        ln = L * 0.42 * k * (1 - abs(off) * 0.25)
        pts = curve(lambda s: (mx0 - 4 - s * ln, off * H * (0.22 + 0.25 * s) + math.sin(ph + s * 4 + i) * 5 * s))
        tapered(ctx, pts, 8 * k, 2)
        d.fill_stroke(ctx, d.mix(back, belly, 0.3 + 0.1 * (i % 2)), OUTLINE, 2.5)
    for sgn in (-1, 1):
        ln = L * 0.62 * k
        pts = curve(lambda s: (mx0 - 4 - s * ln, sgn * H * (0.1 + 0.25 * s) + math.sin(ph + s * 3 + sgn) * 8 * s))
        tapered(ctx, pts, 5 * k, 3)
        d.fill_stroke(ctx, d.mix(back, belly, 0.2), OUTLINE, 2.5)
        ex, ey = pts[-1]
        d.ellipse(ctx, ex - 4, ey, 8 * k, 4.5 * k)
        d.fill_stroke(ctx, back, OUTLINE, 2.5)
    # fins at the mantle tip, flapping
    fl = math.sin(ph * 2) * 0.25
    for sgn in (-1, 1):
        d.smooth(ctx, [(mx1 - L * 0.05, 0), (mx1 - L * 0.3, sgn * H * (0.75 + fl)), (mx1 - L * 0.2, sgn * H * 0.3)], tension=0.6)
        d.fill_stroke(ctx, d.lighter(back, 0.1), OUTLINE, 3)
    # mantle (torpedo) and head
    pts = [(mx0, -H * 0.42), (mx0 + L * 0.2, -H * 0.5), (mx1 - L * 0.12, -H * 0.3), (mx1, 0), (mx1 - L * 0.12, H * 0.3),
           (mx0 + L * 0.2, H * 0.5), (mx0, H * 0.42), (mx0 - L * 0.05, 0)]
    d.smooth(ctx, pts, tension=0.9)
    d.set_paint(ctx, body_fill(-H * 0.5, H * 0.5, p))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    rng = d.seeded(p.get("name", "squid"), d.SEED_SALT)
    for _ in range(16):
        d.circle(ctx, rng.uniform(mx0, mx1), rng.uniform(-H * 0.45, H * 0.2), rng.uniform(1.5, 3.5))
        d.set_paint(ctx, d.alpha(p["spots"], 0.6))
        ctx.fill()
    d.gloss(ctx, (mx0 + mx1) / 2, -H * 0.25, L * 0.25, H * 0.14, 0.55)
    ctx.restore()
    d.smooth(ctx, pts, tension=0.9)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    d.eye(ctx, mx0 + 2, -H * 0.08, H * 0.2 + 2, look=(-0.1, 0.05))


# ---------------------------------------------------------------------------------- jellyfish


def jelly(ctx, p, phase):
    ph = phase * TAU
    pulse = math.sin(ph)
    w = p["L"] / 2.0 * (1 + 0.08 * pulse)
    h = p["H"] * 0.36 * (1 - 0.08 * pulse)
    top = -p["H"] * 0.45
    rim = top + h
    back = p["back"]
    # threads
    for i in range(7):
        x = -w * 0.8 + w * 1.6 * i / 6.0
        pts = curve(lambda s: (x + math.sin(ph + s * 5 + i) * 6 * s - s * 6, rim + s * p["H"] * 0.62))
        d.smooth(ctx, pts, closed=False)
        d.stroke(ctx, d.alpha(d.darker(back, 0.2), 0.8), 2.2)
    # frilly oral arms
    for i in range(4):
        x = -w * 0.35 + w * 0.7 * i / 3.0
        pts = curve(lambda s: (x + math.sin(ph * 1 + s * 6 + i * 1.7) * 7 * s, rim - 4 + s * p["H"] * 0.45))
        tapered(ctx, pts, 11, 3)
        d.fill_stroke(ctx, d.alpha(d.lighter(back, 0.3), 0.9), OUTLINE, 2.4)
    # bell with scalloped rim
    pts = []
    for i in range(21):
        a = math.pi + math.pi * i / 20.0
        pts.append((math.cos(a) * w, rim + math.sin(a) * h))
    scallops = 6
    for i in range(scallops * 2 + 1):
        s = 1 - i / float(scallops * 2)
        x = -w + 2 * w * s
        dy = 5 if i % 2 == 1 else 0
        pts.append((x, rim + dy))
    d.smooth(ctx, pts, tension=0.7)
    d.set_paint(ctx, d.linear(0, top, 0, rim + 5, [(0, d.lighter(back, 0.35)), (0.7, back), (1, d.alpha(d.darker(back, 0.1), 0.85))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k in range(4):
        a = -0.9 + 0.6 * k
        d.ellipse(ctx, math.sin(a) * w * 0.5, rim - h * 0.35, w * 0.12, h * 0.22)
        ctx.set_source_rgba(1, 0.8, 1, 0.55)
        ctx.fill()
    d.gloss(ctx, -w * 0.25, top + h * 0.3, w * 0.35, h * 0.22, 0.75)
    ctx.restore()
    d.smooth(ctx, pts, tension=0.7)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    # a sleepy smile
    d.eye(ctx, -w * 0.25, rim - h * 0.45, 4.5, look=(0.2, 0.1))
    d.eye(ctx, w * 0.25, rim - h * 0.45, 4.5, look=(0.2, 0.1))
    ctx.move_to(-5, rim - h * 0.25)
    ctx.curve_to(-2, rim - h * 0.12, 2, rim - h * 0.12, 5, rim - h * 0.25)
    d.stroke(ctx, OUTLINE, 2)


# ---------------------------------------------------------------------------------- octopus


def octopus(ctx, p, phase):
    ph = phase * TAU
    back, belly = p["back"], p["belly"]
    R = p["L"] * 0.3
    hy = -p["H"] * 0.22
    # arms, curling below
    for i in range(8):
        sx = (i - 3.5) / 3.5
        ln = p["H"] * 0.55
        curl = 1 if sx >= 0 else -1
        def arm(s, sx=sx, i=i, curl=curl, ln=ln):
            ang = s * (2.2 + 0.4 * math.sin(ph + i)) * curl
            r = ln * (1 - s * 0.55)
            return (sx * R * 0.7 + math.sin(ang) * r * 0.55 * s + math.sin(ph + i * 0.8 + s * 3) * 4,
                    hy + R * 0.6 + s * ln * 0.75 - (1 - math.cos(ang)) * r * 0.3 * s)
        pts = curve(arm, 18)
        tapered(ctx, pts, 14, 3)
        d.fill_stroke(ctx, d.linear(0, hy, 0, hy + ln, [(0, back), (1, d.lighter(back, 0.15))]), OUTLINE, 3)
        for s in (0.3, 0.5, 0.7):
            x, y = arm(s)
            d.circle(ctx, x + 2 * curl, y, 2.2 * (1.2 - s))
            d.set_paint(ctx, belly)
            ctx.fill()
    # mantle
    pts = [(-R, hy + R * 0.5), (-R * 1.05, hy - R * 0.3), (-R * 0.5, hy - R * 1.2), (R * 0.4, hy - R * 1.25),
           (R * 1.05, hy - R * 0.3), (R, hy + R * 0.5), (0, hy + R * 0.8)]
    d.smooth(ctx, pts, tension=0.9)
    d.set_paint(ctx, d.linear(0, hy - R, 0, hy + R, [(0, d.lighter(back, 0.2)), (1, back)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    rng = d.seeded("octo", d.SEED_SALT)
    for _ in range(9):
        d.circle(ctx, rng.uniform(-R, R), rng.uniform(hy - R, hy), rng.uniform(2, 4))
        d.set_paint(ctx, d.alpha(belly, 0.6))
        ctx.fill()
    d.gloss(ctx, -R * 0.2, hy - R * 0.75, R * 0.5, R * 0.25, 0.6)
    ctx.restore()
    d.smooth(ctx, pts, tension=0.9)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    d.eye(ctx, R * 0.05, hy + R * 0.1, R * 0.26, look=(0.3, 0.1))
    d.eye(ctx, R * 0.6, hy + R * 0.05, R * 0.22, look=(0.3, 0.1))
    ctx.move_to(R * 0.2, hy + R * 0.5)
    ctx.curve_to(R * 0.3, hy + R * 0.62, R * 0.45, hy + R * 0.62, R * 0.55, hy + R * 0.48)
    d.stroke(ctx, OUTLINE, 2.2)


# ---------------------------------------------------------------------------------- turtle


def turtle(ctx, p, phase):
    ph = phase * TAU
    back, belly = p["back"], p["belly"]
    sw, sh = p["L"] * 0.36, p["H"] * 0.32
    # back flipper and far front flipper
    ctx.save()
    ctx.translate(-sw * 0.8, sh * 0.35)
    ctx.rotate(0.3 + 0.25 * math.sin(ph + 1))
    d.smooth(ctx, [(0, -5), (-sw * 0.4, 0), (-sw * 0.45, 10), (0, 6)], tension=0.8)
    d.fill_stroke(ctx, back, OUTLINE, 3)
    ctx.restore()
    ctx.save()
    ctx.translate(sw * 0.45, sh * 0.25)
    ctx.rotate(-0.6 + 0.6 * math.sin(ph + 2.5))
    d.smooth(ctx, [(0, -6), (-sw * 0.4, -sh * 0.5), (-sw * 0.85, -sh * 0.35), (-sw * 0.3, 6)], tension=0.8)
    d.fill_stroke(ctx, d.darker(back, 0.15), OUTLINE, 3)
    ctx.restore()
    # head
    hx = sw * 1.05
    d.smooth(ctx, [(sw * 0.6, -sh * 0.25), (hx, -sh * 0.55), (hx + sw * 0.4, -sh * 0.35), (hx + sw * 0.42, sh * 0.05),
                   (hx, sh * 0.2), (sw * 0.6, sh * 0.3)], tension=0.9)
    d.fill_stroke(ctx, d.linear(0, -sh * 0.55, 0, sh * 0.3, [(0, d.lighter(back, 0.2)), (1, belly)]), OUTLINE)
    d.eye(ctx, hx + sw * 0.12, -sh * 0.25, 7, look=(0.3, 0.0))
    ctx.move_to(hx + sw * 0.42, -sh * 0.02)
    ctx.curve_to(hx + sw * 0.33, sh * 0.08, hx + sw * 0.2, sh * 0.06, hx + sw * 0.12, sh * 0.0)
    d.stroke(ctx, OUTLINE, 2.2)
    # plastron and shell dome
    d.ellipse(ctx, 0, sh * 0.22, sw * 1.0, sh * 0.35)
    d.fill_stroke(ctx, d.lighter(belly, 0.3), OUTLINE)
    shell = [(-sw * 1.05, sh * 0.2), (-sw * 0.9, -sh * 0.45), (-sw * 0.2, -sh * 0.95), (sw * 0.5, -sh * 0.85),
             (sw * 1.0, -sh * 0.3), (sw * 1.0, sh * 0.2), (0, sh * 0.34)]
    d.smooth(ctx, shell, tension=0.85)
    d.set_paint(ctx, d.linear(0, -sh, 0, sh * 0.3, [(0, d.lighter(p["shell"], 0.25)), (1, d.darker(p["shell"], 0.1))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for cx, cy, r in ((-sw * 0.05, -sh * 0.4, sh * 0.3), (-sw * 0.62, -sh * 0.25, sh * 0.26), (sw * 0.52, -sh * 0.3, sh * 0.26),
                      (-sw * 0.3, sh * 0.05, sh * 0.2), (sw * 0.25, sh * 0.05, sh * 0.2)):
        pts = [(cx + math.cos(TAU * i / 6) * r, cy + math.sin(TAU * i / 6) * r * 0.85) for i in range(6)]
        d.polygon(ctx, pts)
        d.fill_stroke(ctx, d.alpha(d.lighter(p["shell"], 0.35), 0.9), d.darker(p["shell"], 0.45), 2.2)
    d.gloss(ctx, -sw * 0.2, -sh * 0.7, sw * 0.5, sh * 0.2, 0.5)
    ctx.restore()
    d.smooth(ctx, shell, tension=0.85)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    # near front flipper, paddling
    ctx.save()
    ctx.translate(sw * 0.5, sh * 0.3)
    ctx.rotate(-0.5 + 0.7 * math.sin(ph))
    d.smooth(ctx, [(0, -7), (-sw * 0.45, -sh * 0.1), (-sw * 1.0, sh * 0.25), (-sw * 0.35, sh * 0.35), (0, 8)], tension=0.8)
    d.fill_stroke(ctx, d.linear(0, -7, 0, sh * 0.35, [(0, d.lighter(back, 0.15)), (1, back)]), OUTLINE, 3)
    for k in range(3):
        d.circle(ctx, -sw * (0.25 + 0.2 * k), sh * (0.05 + 0.08 * k), 2.5)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------------------------- manta ray


def ray(ctx, p, phase):
    ph = phase * TAU
    back, belly = p["back"], p["belly"]
    L, H = p["L"], p["H"]
    flap = math.sin(ph)
    span = H * 0.5 * (0.82 + 0.18 * flap)
    sweep = L * 0.12 * flap
    # tail
    pts = curve(lambda s: (-L * 0.2 - s * L * 0.55, math.sin(ph + s * 3) * 6 * s))
    tapered(ctx, pts, 7, 1.5)
    d.fill_stroke(ctx, back, OUTLINE, 2.5)
    wing = [(L * 0.32, -H * 0.08), (L * 0.05 + sweep * 0.3, -span * 0.6), (-L * 0.12 + sweep, -span),
            (-L * 0.18, -span * 0.5), (-L * 0.28, -H * 0.05), (-L * 0.28, H * 0.05), (-L * 0.18, span * 0.5),
            (-L * 0.12 + sweep, span), (L * 0.05 + sweep * 0.3, span * 0.6), (L * 0.32, H * 0.08)]
    d.smooth(ctx, wing, tension=0.75)
    d.set_paint(ctx, d.radial(0, 0, span, [(0, d.lighter(back, 0.2)), (1, d.darker(back, 0.1))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for sgn in (-1, 1):
        # white shoulder patches and a pale wing edge (its white belly shows at the rim)
        d.ellipse(ctx, L * 0.0, sgn * span * 0.38, L * 0.07, span * 0.1, sgn * 0.6)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
        d.ellipse(ctx, -L * 0.12 + sweep, sgn * span * 1.02, L * 0.14, span * 0.16)
        d.set_paint(ctx, d.alpha(belly, 0.9))
        ctx.fill()
    d.gloss(ctx, L * 0.05, -span * 0.25, L * 0.15, span * 0.15, 0.35)
    ctx.restore()
    d.smooth(ctx, wing, tension=0.75)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    # cephalic fins
    for sgn in (-1, 1):
        d.smooth(ctx, [(L * 0.28, sgn * H * 0.05), (L * 0.42, sgn * H * 0.1), (L * 0.4, sgn * H * 0.16), (L * 0.26, sgn * H * 0.12)], tension=0.8)
        d.fill_stroke(ctx, back, OUTLINE, 2.5)
        d.eye(ctx, L * 0.24, sgn * H * 0.1, 5, look=(0.3, 0))
    ctx.move_to(L * 0.33, -4)
    ctx.curve_to(L * 0.35, 0, L * 0.35, 0, L * 0.33, 4)
    d.stroke(ctx, OUTLINE, 2)


# ---------------------------------------------------------------------------------- nautilus


def nautilus(ctx, p, phase):
    ph = phase * TAU
    R = p["H"] * 0.46
    cx = -p["L"] * 0.08
    # tentacles out of the opening (front, right)
    for i in range(9):
        off = (i - 4) / 4.0
        ln = p["L"] * 0.32 * (1 - abs(off) * 0.3)
        pts = curve(lambda s: (cx + R * 0.7 + s * ln, R * 0.15 + off * R * 0.4 + math.sin(ph + i + s * 3) * 4 * s), 10)
        tapered(ctx, pts, 5, 2)
        d.fill_stroke(ctx, (1, 0.82, 0.7), OUTLINE, 2)
    # hood and eye
    d.ellipse(ctx, cx + R * 0.7, R * 0.05, R * 0.38, R * 0.42)
    d.fill_stroke(ctx, (0.78, 0.45, 0.35), OUTLINE, 3)
    d.eye(ctx, cx + R * 0.85, -R * 0.02, R * 0.16, look=(0.3, 0))
    # spiral shell
    d.circle(ctx, cx, 0, R)
    d.set_paint(ctx, d.radial(cx - R * 0.3, -R * 0.3, R * 1.3, [(0, (1, 1, 1)), (0.6, p["back"]), (1, d.darker(p["back"], 0.12))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for i in range(9):
        a = -math.pi * 0.9 + i * 0.42 + ph * 0.0
        ctx.save()
        ctx.translate(cx, 0)
        ctx.rotate(a)
        ctx.move_to(R * 0.25, 0)
        ctx.curve_to(R * 0.5, -R * 0.2, R * 0.8, -R * 0.1, R * 1.1, -R * 0.25)
        ctx.line_to(R * 1.1, -R * 0.05)
        ctx.curve_to(R * 0.8, R * 0.1, R * 0.5, R * 0.02, R * 0.25, 0)
        d.set_paint(ctx, d.alpha(p["stripes"], 0.9))
        ctx.fill()
        ctx.restore()
    d.gloss(ctx, cx - R * 0.2, -R * 0.6, R * 0.5, R * 0.22, 0.6)
    ctx.restore()
    d.circle(ctx, cx, 0, R)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    # spiral line
    pts = []
    for i in range(40):
        a = i * 0.2
        r = R * 0.55 * (1 - i / 46.0)
        pts.append((cx + R * 0.12 + math.cos(a) * r, R * 0.05 + math.sin(a) * r))
    d.polyline(ctx, pts)
    d.stroke(ctx, d.alpha(OUTLINE, 0.7), 2.5)


DRAWERS = {
    "puffer": puffer,
    "seahorse": seahorse,
    "crab": crab,
    "squid": squid,
    "jelly": jelly,
    "octopus": octopus,
    "turtle": turtle,
    "ray": ray,
    "nautilus": nautilus,
}
