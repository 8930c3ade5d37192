"""Species looks, by the name column of the fish table. A row whose name is not here gets a
look made up from its id (seeded), so new rows always have a picture."""

import objects_draw as d

H = d.hexc

SPECIES = {
    "sardine": dict(L=88, H=26, apex=0.6, pn=0.7, tail="fork", tail_len=0.3, back=H("#3d7fc4"), belly=H("#eef4fb"),
                    fin=H("#9cc3e6"), eye=0.32, pattern=[("hstripe", dict(y=(-0.05, 0.12), colour=(1, 1, 1, 0.55))),
                                                          ("spots", dict(n=5, t=(0.55, 0.75), r=(1.5, 2.2), ytop=0.3, ybot=0.0, colour=H("#1f3f70")))],
                    fins=[dict(**{"from": 0.45, "to": 0.62}, h=0.55)], pec=0.4, swing=0.35),
    "clownfish": dict(L=84, H=40, apex=0.55, pn=0.55, tail="round", tail_len=0.26, back=H("#ff7a1a"), belly=H("#ffb055"),
                      fin=H("#ff8a2a"), eye=0.26, pattern=[("bands", dict(at=[(0.1, 0.09), (0.47, 0.12), (0.8, 0.1)], colour=(1, 1, 1), edge=d.OUTLINE, edge_w=2.5))],
                      fins=[dict(**{"from": 0.15, "to": 0.7}, h=0.45, shape="round"), dict(**{"from": 0.12, "to": 0.35}, h=0.35, shape="round", top=False)],
                      pec=0.5, extras=["cheek"]),
    "yellow tang": dict(L=82, H=66, apex=0.5, pn=0.55, pe=1.6, tail_h=0.16, tail="square", tail_len=0.24, tail_spread=0.55,
                        back=H("#ffd21c"), belly=H("#ffe978"), fin=H("#ffc400"), eye=0.15, eye_y=0.35,
                        fins=[dict(**{"from": 0.08, "to": 0.78}, h=0.35, shape="round"), dict(**{"from": 0.08, "to": 0.55}, h=0.3, shape="round", top=False)],
                        pattern=[("patch", dict(at=(0.05, 0.0, 0.05, 0.12), colour=(1, 1, 1, 0.9)))], nose_y=0.2, pec=0.35),
    "blue damsel": dict(L=72, H=34, apex=0.55, pn=0.6, tail="fork", tail_len=0.3, back=H("#1e6bff"), belly=H("#5ad1ff"),
                        fin=H("#2f8cff"), eye=0.3, shine=0.7, fins=[dict(**{"from": 0.2, "to": 0.72}, h=0.5, shape="round")],
                        pattern=[("spots", dict(n=6, r=(1.2, 2.0), colour=(0.7, 1, 1, 0.9), seed="dam"))], pec=0.45),
    "golden carp": dict(L=118, H=50, apex=0.55, pn=0.6, tail="veil", tail_len=0.45, tail_spread=1.1, back=H("#ffb40a"),
                        belly=H("#fff07a"), fin=H("#ffcf3a"), eye=0.22, shine=0.75,
                        pattern=[("scales", dict(rows=4, cols=8, colour=(0.8, 0.45, 0.0, 0.55)))],
                        fins=[dict(**{"from": 0.25, "to": 0.68}, h=0.6, shape="sail"), dict(**{"from": 0.18, "to": 0.36}, h=0.55, shape="round", top=False)],
                        pec=0.6, extras=["whiskers", "sparkles"]),
    "mackerel": dict(L=120, H=30, apex=0.55, pn=0.7, tail="fork", tail_len=0.28, back=H("#2b7f78"), belly=H("#e9f2f0"),
                     fin=H("#7fb5ad"), eye=0.3, pattern=[("waves", dict(n=10, colour=H("#123c3c"), w=2.6))],
                     fins=[dict(**{"from": 0.5, "to": 0.68}, h=0.6), dict(**{"from": 0.2, "to": 0.32}, h=0.4)], extras=["finlets"], pec=0.4),
    "butterflyfish": dict(L=86, H=68, apex=0.45, pn=0.8, pe=1.7, tail_h=0.18, tail="square", tail_len=0.22, tail_spread=0.5,
                          back=H("#ffd84a"), belly=H("#ffffff"), fin=H("#ffc21a"), eye=0.14, eye_y=0.2, nose_y=0.25,
                          pattern=[("eyeband", dict(colour=H("#202030"))), ("patch", dict(at=(0.25, -0.45, 0.07, 0.16), colour=H("#202030")))],
                          fins=[dict(**{"from": 0.08, "to": 0.7}, h=0.3, shape="round"), dict(**{"from": 0.08, "to": 0.45}, h=0.28, shape="round", top=False)], pec=0.3),
    "angelfish": dict(L=86, H=70, apex=0.5, pn=0.65, pe=1.7, tail_h=0.2, tail="round", tail_len=0.25, tail_spread=0.6,
                      back=H("#1d5fd1"), belly=H("#3d8cf0"), fin=H("#ffd21c"), eye=0.15,
                      pattern=[("vstripes", dict(n=5, w=0.035, colour=H("#ffd21c"), slant=0.15, **{"from": 0.15, "to": 0.82}))],
                      fins=[dict(**{"from": 0.1, "to": 0.6}, h=0.75, shape="sail", sweep=1.0), dict(**{"from": 0.1, "to": 0.5}, h=0.7, shape="sail", sweep=1.0, top=False)], pec=0.35),
    "parrotfish": dict(L=128, H=52, apex=0.55, pn=0.55, tail="lunate", tail_len=0.26, back=H("#1fbf8f"), belly=H("#7ef0d0"),
                       fin=H("#ff7ac2"), eye=0.2, mouth="beak",
                       pattern=[("scales", dict(rows=4, cols=9, colour=(0.0, 0.35, 0.35, 0.5))), ("patch", dict(at=(0.88, 0.1, 0.08, 0.35), colour=H("#ff8fd0")))],
                       fins=[dict(**{"from": 0.18, "to": 0.75}, h=0.35, shape="long", colour=H("#ff7ac2")), dict(**{"from": 0.15, "to": 0.4}, h=0.3, shape="long", top=False, colour=H("#ff7ac2"))], pec=0.45),
    "barracuda": dict(L=180, H=30, apex=0.6, pn=0.9, pe=1.3, tail="fork", tail_len=0.2, tail_spread=1.2, back=H("#5d7990"), belly=H("#eef3f6"),
                      fin=H("#7e95a8"), eye=0.33, mouth="teeth", mouth_w=0.12, mouth_h=0.5,
                      pattern=[("vstripes", dict(n=9, w=0.012, colour=(0.1, 0.15, 0.25, 0.35), **{"from": 0.1, "to": 0.7})), ("spots", dict(n=6, t=(0.1, 0.4), ytop=0.1, ybot=0.6, r=(2, 3), colour=(0.1, 0.1, 0.2, 0.6)))],
                      fins=[dict(**{"from": 0.3, "to": 0.38}, h=0.8), dict(**{"from": 0.6, "to": 0.7}, h=0.7), dict(**{"from": 0.26, "to": 0.34}, h=0.6, top=False)], pec=0.4),
    "lionfish": dict(L=110, H=48, apex=0.55, pn=0.55, tail="round", tail_len=0.25, back=H("#e23c2c"), belly=H("#ffe3d4"), fin=H("#f59a8a"),
                     eye=0.22, pattern=[("vstripes", dict(n=7, w=0.03, colour=(1, 1, 1, 0.9), slant=0.2, **{"from": 0.05, "to": 0.85}))],
                     fins=[dict(**{"from": 0.1, "to": 0.78}, h=1.3, shape="spiky", sweep=0.4, spine_colour=(1, 0.85, 0.8)),
                           dict(**{"from": 0.15, "to": 0.35}, h=0.7, shape="spiky", top=False)], pec=1.1, pec_t=0.6),
    "swordfish": dict(L=175, H=44, apex=0.6, pn=0.7, tail="lunate", tail_len=0.26, tail_spread=1.6, back=H("#233f7a"), belly=H("#c5d2e8"),
                      fin=H("#2f4d8f"), eye=0.25, bill=0.36, mouth="none",
                      fins=[dict(**{"from": 0.55, "to": 0.78}, h=1.3, shape="shark", sweep=0.7), dict(**{"from": 0.2, "to": 0.28}, h=0.5, top=False)], pec=0.55),
    "hammerhead": dict(L=190, H=48, apex=0.6, pn=0.8, tail="shark", tail_len=0.3, tail_spread=1.2, back=H("#7f8fa3"), belly=H("#eef1f5"),
                       fin=H("#7284a0"), eye=0, mouth="none", gill=False, pec_below=True,
                       fins=[dict(**{"from": 0.5, "to": 0.68}, h=1.2, shape="shark", sweep=0.8, rays=False), dict(**{"from": 0.22, "to": 0.28}, h=0.45, shape="shark", top=False, rays=False)],
                       pec=0.9, extras=["hammer"]),
    "bluefin tuna": dict(L=180, H=66, apex=0.5, pn=0.75, pe=1.8, pt=1.3, tail_h=0.12, tail="lunate", tail_len=0.3, tail_spread=1.05,
                         back=H("#1d3f73"), belly=H("#d9e3ee"), fin=H("#27497f"), eye=0.16,
                         pattern=[("hstripe", dict(y=(-0.08, 0.02), colour=(0.6, 0.8, 1.0, 0.3)))],
                         fins=[dict(**{"from": 0.45, "to": 0.62}, h=0.55), dict(**{"from": 0.28, "to": 0.4}, h=0.4, colour=H("#ffcc22")), dict(**{"from": 0.28, "to": 0.4}, h=0.4, top=False, colour=H("#ffcc22"))],
                         extras=["finlets"], pec=0.4),
    "sunfish": dict(L=120, H=118, apex=0.45, pn=0.6, pe=1.6, pt=0.6, tail_h=0.55, tail="rudder", tail_len=0.16, tail_spread=0.6, wave=0.05,
                    back=H("#8d9aa8"), belly=H("#dfe4e8"), fin=H("#7c8997"), eye=0.09, eye_y=0.15, swing=0.08,
                    pattern=[("spots", dict(n=14, r=(2.5, 5.0), colour=(1, 1, 1, 0.35), seed="mola"))],
                    fins=[dict(**{"from": 0.15, "to": 0.32}, h=0.62, shape="tri", sweep=0.5, wobble=0.25), dict(**{"from": 0.15, "to": 0.32}, h=0.62, shape="tri", sweep=0.5, top=False, wobble=0.25)],
                    pec=0.2, pec_t=0.68),
    "sawfish": dict(L=190, H=40, apex=0.55, pn=0.5, pe=1.5, tail="shark", tail_len=0.28, back=H("#9a7a52"), belly=H("#f2e6d2"), fin=H("#8a6a44"),
                    eye=0.22, saw=0.34, mouth="none", pec_below=True, fins=[dict(**{"from": 0.5, "to": 0.62}, h=1.0, shape="shark", sweep=0.6), dict(**{"from": 0.26, "to": 0.36}, h=0.8, shape="shark", sweep=0.6)],
                    pec=0.7),
    "oarfish": dict(L=250, H=30, apex=0.8, pn=0.6, pt=0.6, tail_h=0.2, tail="pointed", tail_len=0.1, wave=0.6, wl=1.0,
                    back=H("#c9d3dd"), belly=H("#ffffff"), fin=H("#ff3b3b"), eye=0.3, shine=0.8,
                    pattern=[("spots", dict(n=26, t=(0.05, 0.8), r=(1.5, 2.5), colour=(0.3, 0.35, 0.5, 0.5), seed="oar"))],
                    fins=[dict(**{"from": 0.02, "to": 0.95}, h=0.8, shape="crest", sweep=0.3, colour=H("#ff3b3b"))], pec=0.3),
    "coelacanth": dict(L=170, H=62, apex=0.5, pn=0.55, tail="round", tail_len=0.24, tail_spread=0.8, back=H("#1f4f8f"), belly=H("#3a70b0"),
                       fin=H("#2a5a9a"), eye=0.2, iris=H("#7fffd4"), lid=(0.25, H("#1f4f8f")),
                       pattern=[("spots", dict(n=18, r=(3, 6), colour=(1, 1, 1, 0.75), seed="coel", ybot=0.8))],
                       fins=[dict(**{"from": 0.5, "to": 0.62}, h=0.7, shape="round"), dict(**{"from": 0.12, "to": 0.25}, h=0.7, shape="round"),
                             dict(**{"from": 0.15, "to": 0.27}, h=0.7, shape="round", top=False), dict(**{"from": 0.45, "to": 0.55}, h=0.6, shape="round", top=False)], pec=0.8),
    "moray eel": dict(L=210, H=34, apex=0.85, pn=0.6, pt=0.5, tail_h=0.15, tail="pointed", tail_len=0.08, wave=0.75, wl=0.9,
                      back=H("#4d9a2a"), belly=H("#b9e27a"), fin=H("#4d9a2a"), eye=0.24, mouth="teeth", mouth_w=0.08, mouth_h=0.55,
                      pattern=[("spots", dict(n=40, t=(0.0, 0.9), r=(1.5, 3.0), colour=(0.15, 0.3, 0.05, 0.6), seed="moray", ybot=0.8))],
                      fins=[dict(**{"from": 0.0, "to": 0.8}, h=0.35, shape="long", sweep=0.1, rays=False), dict(**{"from": 0.0, "to": 0.5}, h=0.3, shape="long", sweep=0.1, top=False, rays=False)],
                      pec=0.0, gill=False),
    "gulper eel": dict(L=200, H=28, apex=0.85, pn=0.5, pt=0.4, tail_h=0.1, tail="pointed", tail_len=0.15, wave=0.75, wl=1.0,
                       back=H("#2a2440"), belly=H("#3e3560"), fin=H("#2a2440"), eye=0.18, iris=H("#ff5a9a"), mouth="gulp",
                       fins=[dict(**{"from": 0.05, "to": 0.7}, h=0.3, shape="long", rays=False)], pec=0.0, gill=False, extras=["glowtail"]),
    "viperfish": dict(L=140, H=34, apex=0.7, pn=0.5, tail="fork", tail_len=0.2, back=H("#2c3550"), belly=H("#4c5a82"), fin=H("#3a4566"),
                      eye=0.34, iris=H("#8fd8ff"), mouth="open", mouth_w=0.13, mouth_h=0.5, glow=(0.4, 0.9, 1.0),
                      pattern=[("spots", dict(n=12, t=(0.1, 0.8), r=(1.8, 2.2), ytop=-0.3, ybot=0.7, colour=(0.55, 0.95, 1.0, 1.0), glow=True, seed="viper"))],
                      fins=[dict(**{"from": 0.72, "to": 0.82}, h=0.9), dict(**{"from": 0.12, "to": 0.2}, h=0.6, top=False)], pec=0.5, extras=["fangs", "barbel"]),
    "anglerfish": dict(L=120, H=86, apex=0.55, pn=0.35, pe=1.6, pt=0.8, tail_h=0.25, tail="round", tail_len=0.22, tail_spread=0.6,
                       back=H("#4a3a52"), belly=H("#6d5877"), fin=H("#3d2f45"), eye=0.1, eye_y=0.55, iris=H("#ffe45a"), nose_y=-0.25,
                       mouth="teeth", mouth_w=0.3, mouth_h=0.6, glow=(1, 0.95, 0.45),
                       pattern=[("spots", dict(n=10, r=(2, 4), colour=(0.2, 0.13, 0.25, 0.5), seed="ang"))],
                       fins=[dict(**{"from": 0.12, "to": 0.3}, h=0.35, shape="round"), dict(**{"from": 0.12, "to": 0.28}, h=0.3, shape="round", top=False)],
                       pec=0.5, extras=["lure"]),
    "great white": dict(L=220, H=64, apex=0.55, pn=0.75, pe=1.7, tail_h=0.14, tail="shark", tail_len=0.3, tail_spread=1.1,
                        back=H("#6f7f92"), belly=H("#ffffff"), fin=H("#66768a"), eye=0.1, eye_y=0.1, mouth="teeth", mouth_w=0.16, mouth_h=0.55,
                        pattern=[("hstripe", dict(y=(0.05, 1.2), colour=(1, 1, 1, 0.95)))],
                        fins=[dict(**{"from": 0.5, "to": 0.66}, h=1.1, shape="shark", sweep=0.8, rays=False), dict(**{"from": 0.2, "to": 0.25}, h=0.35, shape="shark", rays=False),
                              dict(**{"from": 0.2, "to": 0.25}, h=0.3, shape="shark", top=False, rays=False)],
                        pec=1.0, pec_t=0.6, gill_t=0.72, pec_below=True),
    "crystal fish": dict(L=120, H=46, apex=0.55, pn=0.7, tail="veil", tail_len=0.38, back=H("#52e6ff", 0.8), belly=H("#d8fbff", 0.85),
                         fin=H("#9ff3ff", 0.8), eye=0.26, iris=H("#3affd4"), glass=True, shine=0.9,
                         pattern=[("facets", dict(colour=(1, 1, 1, 0.55)))],
                         fins=[dict(**{"from": 0.3, "to": 0.7}, h=0.8, shape="sail", sweep=0.8), dict(**{"from": 0.15, "to": 0.35}, h=0.6, shape="sail", sweep=0.8, top=False)],
                         pec=0.6, extras=["sparkles"]),
    # special bodies
    "pufferfish": dict(draw="puffer", L=86, H=78, back=H("#e8c77a"), belly=H("#fff4d2"), spots=H("#8a6a2a")),
    "seahorse": dict(draw="seahorse", L=64, H=112, back=H("#ff9a2a"), belly=H("#ffd27a")),
    "red crab": dict(draw="crab", L=120, H=80, back=H("#e5322a"), belly=H("#ff8a5a")),
    "squid": dict(draw="squid", L=130, H=44, back=H("#ff8fb0"), belly=H("#ffd0de"), spots=H("#d4456e")),
    "giant squid": dict(draw="squid", L=190, H=56, back=H("#c8202e"), belly=H("#ff7a70"), spots=H("#7a0f1e"), arms=1.3),
    "jellyfish": dict(draw="jelly", L=96, H=130, back=H("#b27cff", 0.75), belly=H("#f0d8ff", 0.7)),
    "octopus": dict(draw="octopus", L=120, H=120, back=H("#9a4fd6"), belly=H("#d7a8ff")),
    "sea turtle": dict(draw="turtle", L=160, H=96, back=H("#3f9a4a"), belly=H("#a7d96a"), shell=H("#7a5a2a")),
    "manta ray": dict(draw="ray", L=150, H=190, back=H("#2b3552"), belly=H("#ffffff")),
    "nautilus": dict(draw="nautilus", L=112, H=96, back=H("#fff1da"), belly=H("#ffffff"), stripes=H("#c0552a")),
}

ORDER = list(SPECIES)


def look(name, fish_id):
    """The parameters of a species; unknown names get a seeded look of their own."""
    if name in SPECIES:
        p = dict(SPECIES[name])
    else:
        p = made_up(fish_id)
    p["name"] = name or "fish%02d" % fish_id
    return p


def made_up(fish_id):
    rng = d.seeded("species%d" % fish_id, d.SEED_SALT)
    back = d.hexc(rng.choice(["#ff6f3c", "#2fb5e0", "#8ad13a", "#ff4f8b", "#ffc62a", "#7a5cff", "#20c0a0"]))
    belly = d.lighter(back, 0.6)
    L = rng.randint(80, 170)
    p = dict(L=L, H=L * rng.uniform(0.28, 0.55), apex=rng.uniform(0.45, 0.6), pn=rng.uniform(0.5, 0.8),
             tail=rng.choice(["fork", "round", "lunate", "square"]), tail_len=rng.uniform(0.22, 0.32),
             back=back, belly=belly, fin=d.darker(back, 0.1), eye=rng.uniform(0.18, 0.3),
             fins=[dict(**{"from": 0.3, "to": 0.7}, h=rng.uniform(0.4, 0.8), shape=rng.choice(["tri", "round", "sail"]))],
             pattern=[rng.choice([("vstripes", dict(n=rng.randint(3, 6), colour=d.alpha(d.darker(back, 0.4), 0.6))),
                                  ("spots", dict(n=10, colour=(1, 1, 1, 0.6), seed="made%d" % fish_id)),
                                  ("hstripe", dict(y=(-0.1, 0.1), colour=(1, 1, 1, 0.5)))])], pec=0.45)
    return p
