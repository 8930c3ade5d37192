"""The payout burst: "explosion.plist" (particle-designer format, gravity mode) and its texture, a
bright coin with a star glint. Tinted gold to white by the particle colours, the particles read
as flying coins and sparks; gravity pulls them down after the burst."""

import os
import plistlib

import objects_draw as d

TEXTURE = "explosion.png"

# Gravity mode, emitterType 0. The burst emits for a short moment; the payout removes it after 2 s,
# so every particle is dead by then (duration + lifespan + variance < 2). The emission rate of
# this format is maxParticles / particleLifespan: 560 / 1.0 s over the 0.25 s gives a burst of
# about 140 particles.
EMITTER = {
    "configName": "explosion",
    "emitterType": 0,
    "maxParticles": 560,
    "duration": 0.25,
    "particleLifespan": 1.0,
    "particleLifespanVariance": 0.45,
    "angle": 90.0,
    "angleVariance": 180.0,
    "speed": 430.0,
    "speedVariance": 170.0,
    "gravityx": 0.0,
    "gravityy": -720.0,
    "radialAcceleration": -60.0,
    "radialAccelVariance": 40.0,
    "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 80.0,
    "startParticleSize": 44.0,
    "startParticleSizeVariance": 18.0,
    "finishParticleSize": 18.0,
    "finishParticleSizeVariance": 8.0,
    "rotationStart": 0.0,
    "rotationStartVariance": 180.0,
    "rotationEnd": 360.0,
    "rotationEndVariance": 180.0,
    "startColorRed": 1.0,
    "startColorGreen": 0.86,
    "startColorBlue": 0.36,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0,
    "startColorVarianceGreen": 0.14,
    "startColorVarianceBlue": 0.4,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0,
    "finishColorGreen": 0.62,
    "finishColorBlue": 0.16,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0,
    "finishColorVarianceGreen": 0.12,
    "finishColorVarianceBlue": 0.1,
    "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770,
    "blendFuncDestination": 771,
    "sourcePositionx": 0.0,
    "sourcePositiony": 0.0,
    "sourcePositionVariancex": 24.0,
    "sourcePositionVariancey": 24.0,
    # radius mode values, unused in gravity mode but expected by readers of the format
    "maxRadius": 0.0,
    "maxRadiusVariance": 0.0,
    "minRadius": 0.0,
    "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0,
    "rotatePerSecondVariance": 0.0,
    "rotationIsDir": 0,
    "textureFileName": TEXTURE,
}


def texture():
    """A pale gold coin with a glint; pale so that the particle colours tint it."""
    surf, ctx = d.new_surface(64, 64)
    d.glow(ctx, 32, 32, 31, (1, 1, 0.85), 0.5)
    d.coin(ctx, 32, 32, 20, 1.0, "star", base=d.hexc("#ffe9a6"))
    d.sparkle(ctx, 44, 18, 13)
    surf.flush()
    return surf


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "explosion.plist"), "wb") as f:
        plistlib.dump(EMITTER, f, fmt=plistlib.FMT_XML, sort_keys=True)
    texture().write_to_png(os.path.join(out_dir, TEXTURE))
