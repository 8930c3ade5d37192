/*
 * Loads particle effects from property lists, then simulates and draws them. The XML becomes a
 * dictionary, the dictionary a bounded ParticleConfig, and create() builds a system from that with
 * an optional texture. Once the node has entered, update() emits new particles, checks the
 * effect's duration, then ages and moves the live ones; draw() turns them into quads. A particle's
 * position is an offset from its emission point in the node's units, and it also remembers the
 * emitter's world place so that a free particle can stay behind. Stopping ends emission only:
 * living particles play out.
 */
#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Far beyond any effect of the game; keeps a broken file from asking for gigabytes.
constexpr size_t kParticleLimit = 10000;
// finishParticleSize of -1: particles keep their start size.
constexpr float kSizeUnchanged = -1;
// blendFuncDestination of GL_ONE: the effect adds light.
constexpr float kBlendOne = 1;
// Far beyond any speed, size, angle or lifespan of an effect, and small enough that a particle's
// motion stays finite over any life a file can give it.
constexpr float kLargestValue = 1e6f;
// Deltas per second of particles shorter-lived than this are taken as if they lived this long:
// they vanish before they are drawn, and 1 / life would overflow.
constexpr float kShortestLife = 1e-6f;

// The top-level dictionary of a property list: key -> the text of its value element
// ("true"/"false" for the boolean elements).
using PlistDict = std::unordered_map<std::string, std::string>;

bool readPlist(std::string_view text, PlistDict& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    // Pairs a key with the node right after it. A repeated key keeps its last value, and a key
    // with nothing after it ends the reading without failing it.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string name = value.name();
        // Boolean elements carry no text, so their element name stands in as the value.
        out[key.text().get()] = (name == "true" || name == "false") ? name : value.text().get();
    }
    return true;
}

// Keeps a reference to the dictionary, which must outlive the reader. Missing keys give the
// fallback, so a sparse file still yields a full config.
class PlistReader {
  public:
    explicit PlistReader(const PlistDict& dict) : dict_(dict) {}
    bool has(const char* key) const { return dict_.count(key) > 0; }
    // A number under the first of the keys present; fallback when none is or it is no number.
    float number(std::initializer_list<const char*> keys, float fallback = 0) const {
        for (const char* key : keys) {
            auto it = dict_.find(key);
            if (it == dict_.end()) continue;
            float value = 0;
            // Only a number at the start is needed, so "12px" reads as 12. The first key present
            // decides: when its value is unreadable or not finite, later keys are not tried.
            if (readNumberPrefix(it->second, value) == 0 || !std::isfinite(value)) {
                if (it->second == "true") return 1;
                if (it->second == "false") return 0;
                return fallback;
            }
            return value;
        }
        return fallback;
    }
    std::string text(const char* key) const {
        auto it = dict_.find(key);
        return it == dict_.end() ? std::string() : it->second;
    }
    // A number of the effect's motion or look, held within ±kLargestValue.
    float bounded(std::initializer_list<const char*> keys, float fallback = 0) const {
        float value = number(keys, fallback);
        if (std::fabs(value) <= kLargestValue) return value;
        // A mutable flag, so the const readers can record it and the parser can log once per file
        // instead of once per number.
        held_ = true;
        return std::copysign(kLargestValue, value);
    }
    Color4F color(const char* prefix) const {
        std::string p = prefix;
        // The joined names are temporaries that live until the whole return expression ends, so
        // the pointers hold through the lookups. "startColor" leads to "startColorRed" and so on.
        return {bounded({(p + "Red").c_str()}), bounded({(p + "Green").c_str()}),
                bounded({(p + "Blue").c_str()}), bounded({(p + "Alpha").c_str()})};
    }
    // Whether bounded() met a number beyond the bounds.
    bool held() const { return held_; }

  private:
    const PlistDict& dict_;
    mutable bool held_ = false;
};

float randomMinus1To1() {
    return Random::shared().nextFloat() * 2 - 1;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The channels draw separate random numbers, so hue varies as well as brightness. Results are
// clamped: 0.9 with a variance of 0.3 can reach 1.2 and becomes 1.
Color4F varied(const Color4F& base, const Color4F& variance) {
    return {clamp01(base.r + variance.r * randomMinus1To1()),
            clamp01(base.g + variance.g * randomMinus1To1()),
            clamp01(base.b + variance.b * randomMinus1To1()),
            clamp01(base.a + variance.a * randomMinus1To1())};
}

// Adding 0.5 rounds to nearest: 0.5 at scale 255 gives 127.5 + 0.5 = 128. The clamp comes first
// because converting a float outside the byte's range is undefined.
uint8_t channel(float unit, uint8_t scale) {
    return static_cast<uint8_t>(clamp01(unit) * float(scale) + 0.5f);
}

}  // namespace

bool parseParticleConfig(std::string_view text, const std::string& fileName, ParticleConfig& out) {
    // Reset first, so a failed parse leaves the defaults and nothing from an earlier file.
    out = ParticleConfig();
    PlistDict dict;
    if (!readPlist(text, dict)) {
        logf("ParticleSystem: '%s' is not a property list", fileName.c_str());
        return false;
    }
    PlistReader plist(dict);
    float maxParticles = plist.number({"maxParticles"});
    // A missing key reads as 0 and is refused here; so is 0.5, which the cast to size_t would cut
    // to zero.
    if (!(maxParticles >= 1)) {
        logf("ParticleSystem: '%s' allows no particles", fileName.c_str());
        return false;
    }
    if (maxParticles > float(kParticleLimit)) {
        logf("ParticleSystem: '%s' asks for %.0f particles; capped at %zu", fileName.c_str(),
             double(maxParticles), kParticleLimit);
        maxParticles = float(kParticleLimit);
    }
    if (plist.number({"emitterType"}) != 0) {
        logf("ParticleSystem: '%s' uses radius mode; simulated in gravity mode", fileName.c_str());
    }
    ParticleConfig& c = out;
    c.maxParticles = static_cast<size_t>(maxParticles);
    // A file without a duration gets -1, which update() takes as endless.
    c.duration = plist.bounded({"duration"}, -1);
    c.life = plist.bounded({"particleLifespan"});
    c.lifeVar = plist.bounded({"particleLifespanVariance"});
    c.angle = plist.bounded({"angle"});
    c.angleVar = plist.bounded({"angleVariance"});
    c.speed = plist.bounded({"speed"});
    c.speedVar = plist.bounded({"speedVariance"});
    c.gravity = {plist.bounded({"gravityx"}), plist.bounded({"gravityy"})};
    c.radialAccel = plist.bounded({"radialAcceleration"});
    // Both spellings of the key are accepted; the first one present wins.
    c.radialAccelVar = plist.bounded({"radialAccelVariance", "radialAccelerationVariance"});
    c.tangentialAccel = plist.bounded({"tangentialAcceleration"});
    c.tangentialAccelVar =
        plist.bounded({"tangentialAccelVariance", "tangentialAccelerationVariance"});
    c.startSize = plist.bounded({"startParticleSize"});
    c.startSizeVar = plist.bounded({"startParticleSizeVariance"});
    // A missing key gives 0, so particles shrink to nothing over their life. A file's -1 passes
    // through bounded() unchanged, and emit() compares for exactly that value.
    c.endSize = plist.bounded({"finishParticleSize"});
    c.endSizeVar = plist.bounded({"finishParticleSizeVariance"});
    c.startColor = plist.color("startColor");
    c.startColorVar = plist.color("startColorVariance");
    c.endColor = plist.color("finishColor");
    c.endColorVar = plist.color("finishColorVariance");
    c.startSpin = plist.bounded({"rotationStart"});
    c.startSpinVar = plist.bounded({"rotationStartVariance"});
    c.endSpin = plist.bounded({"rotationEnd"});
    c.endSpinVar = plist.bounded({"rotationEndVariance"});
    c.positionVar = {plist.bounded({"sourcePositionVariancex"}),
                     plist.bounded({"sourcePositionVariancey"})};
    c.additive = plist.number({"blendFuncDestination"}) == kBlendOne;
    // Must follow the last bounded() call, or numbers held after it would go unlogged.
    if (plist.held()) {
        logf("ParticleSystem: '%s' has numbers beyond %g; held at that bound", fileName.c_str(),
             double(kLargestValue));
    }
    c.textureFileName = plist.text("textureFileName");
    if (c.textureFileName.empty() && plist.has("textureImageData")) {
        logf("ParticleSystem: '%s' embeds its texture; drawn as plain quads", fileName.c_str());
    }
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    std::string text;
    if (!readAsset(plistFile, text)) {
        logf("ParticleSystem: '%s' not found", plistFile.c_str());
        return nullptr;
    }
    ParticleConfig config;
    if (!parseParticleConfig(text, plistFile, config)) return nullptr;
    Texture2D* texture = nullptr;
    if (!config.textureFileName.empty()) {
        // An image beside the property list is preferred; otherwise the name is used as written.
        std::string beside = assetFolderOf(plistFile) + config.textureFileName;
        // TextureCache logs an image it cannot read; the particles are then plain quads.
        texture = TextureCache::getInstance()->addImage(
            assetExists(beside) ? beside : config.textureFileName);
    }
    return createWithConfig(config, texture);
}

// The system comes back autoreleased, so the caller must add it to a parent or retain it to keep
// it.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystem(config, texture);
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, Texture2D* texture)
    : config_(config), texture_(texture) {
    // The rate that just fills the cap when particles live their mean life: 100 particles living 2
    // seconds means 50 a second. A life of 0 or less gives rate 0, and update() then emits
    // nothing.
    emissionRate_ = config_.life > 0 ? float(config_.maxParticles) / config_.life : 0;
    particles_.reserve(config_.maxParticles);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Comes after Node::onEnter, which marks the node running, so the update is not registered as
    // paused. Scheduling on entry also brings back a system that was removed with cleanup and
    // added again.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Unlike stopSystem, this drops the living particles at once and starts the duration over.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit(Vec2 emitterWorld) {
    const ParticleConfig& c = config_;
    Particle p;
    // Variance can push the life below zero, so it is held at 0. Such a particle is still added,
    // and the ageing loop of the same update() removes it.
    p.life = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    p.position = {c.positionVar.x * randomMinus1To1(), c.positionVar.y * randomMinus1To1()};
    p.origin = emitterWorld;
    // Turns a whole-life change into a per-second one: with a life of 2 it is 0.5, so a channel
    // going from 1 to 0 changes by -0.5 a second.
    float perSecond = p.life > 0 ? 1 / std::max(p.life, kShortestLife) : 0;

    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    p.colorDelta = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // The unchanged case copies the start size after its variance, so the size delta becomes
    // exactly 0.
    float endSize = c.endSize == kSizeUnchanged
                        ? startSize
                        : std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) * perSecond;

    float startSpin = c.startSpin + c.startSpinVar * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.rotationDelta = (endSpin - startSpin) * perSecond;

    float angle = degreesToRadians(c.angle + c.angleVar * randomMinus1To1());
    float speed = c.speed + c.speedVar * randomMinus1To1();
    // The angle runs counterclockwise from the x axis, so 90 degrees shoots up. Variance may turn
    // the speed negative, which sends the particle the opposite way.
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    // Radial and tangential accelerations act about the emission point.
    Vec2 radial;
    float distance = p.position.length();
    // At the emission point itself there is no outward direction; skipping the division leaves
    // gravity as the only pull for that step.
    if (distance > 0) radial = p.position * (1 / distance);
    // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity changes first, and the position then moves by the new velocity, so acceleration
    // already tells in a particle's first step.
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // The node's lower-left corner in the world, shared by the particles emitted in this
        // update. draw() measures the emitter's movement from the same corner.
        Vec2 emitterWorld = convertToWorldSpace({0, 0});
        float interval = 1 / emissionRate_;
        // Time builds up only while there is room; otherwise a full system would store it and
        // release a burst once particles die.
        if (particles_.size() < config_.maxParticles) emitCounter_ += dt;
        // The remainder carries over between frames: at 50 a second the interval is 0.02, so a
        // step of 0.05 emits two and keeps 0.01.
        while (particles_.size() < config_.maxParticles && emitCounter_ > interval) {
            emit(emitterWorld);
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so the update that passes the duration still emits its share. A
        // negative duration never ends the effect.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is aged in its turn.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
    // Waits until emission has stopped and the last particle has died, so the effect is not cut
    // off midway.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // The parent may hold the last reference: let the frame's end release it.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& self) {
    if (particles_.empty() || self.opacity == 0) return;
    // Free particles keep their world place: undo the emitter's movement since each emission.
    AffineTransform toNode = self.transform;
    // With the translation cleared, the inverse converts a world offset, not a world point, into
    // the node's units.
    toNode.tx = toNode.ty = 0;
    toNode = toNode.inverse();
    Vec2 emitterWorld(self.transform.tx, self.transform.ty);
    bool free = positionType_ == PositionType::Free;

    Texture2D* texture = texture_.get();
    float tw = texture ? float(texture->getPixelsWide()) : 0;
    float th = texture ? float(texture->getPixelsHigh()) : 0;
    // Texture corners in pixels, in the same order as local below: lower-left, lower-right,
    // upper-left, upper-right. The image's rows count from the top, so the lower corners take th.
    const Vec2 uv[4] = {{0, th}, {tw, th}, {0, 0}, {tw, 0}};
    // Remembered and put back after the loop, so that nodes drawn later do not inherit this
    // effect's blending.
    BlendMode previous = renderer.blendMode();
    renderer.setBlendMode(config_.additive ? BlendMode::Additive : BlendMode::Alpha);
    for (const Particle& p : particles_) {
        Vec2 centre = p.position;
        // Emitted at world x 100 with the emitter now at 130, a particle gets an offset of -30 and
        // appears where it was born. Other position types skip this and follow the emitter.
        if (free) centre += toNode.apply(p.origin - emitterWorld);
        float half = p.size / 2;
        // Clockwise turn of the corner offsets, y up.
        float radians = degreesToRadians(p.rotation);
        // Both axes are half a side long. At 0 degrees right is (half, 0); at 90 it is (0, -half),
        // pointing down.
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        Vec2 right(c, -s), up(s, c);
        Vec2 local[4] = {centre - right - up, centre + right - up, centre - right + up,
                         centre + right + up};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = self.transform.apply(local[i]);
        // The node's displayed colour and opacity serve as the scales, so tinting or fading the
        // node affects its living particles at once.
        Color4B color{channel(p.color.r, self.color.r), channel(p.color.g, self.color.g),
                      channel(p.color.b, self.color.b), channel(p.color.a, self.opacity)};
        if (texture) {
            renderer.drawTexturedQuad(texture, corners, uv, color);
        } else {
            renderer.drawSolidQuad(corners, color);
        }
    }
    renderer.setBlendMode(previous);
}

void ParticleSystem::describe(PropertyList& out) const {
    // PropertyValue holds no integer type, so the count is reported as a double.
    out.emplace_back("particles", double(particles_.size()));
    out.emplace_back("active", active_);
}

}  // namespace engine
