#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Far beyond any effect of the game; keeps a broken file from asking for gigabytes.
constexpr size_t kParticleLimit = 10000;
// finishParticleSize of -1: particles keep their start size.
constexpr float kSizeUnchanged = -1;
// blendFuncDestination of GL_ONE: the effect adds light.
constexpr int kBlendOne = 1;

// The top-level dictionary of a property list: key -> the text of its value element
// ("true"/"false" for the boolean elements).
using PlistDict = std::unordered_map<std::string, std::string>;

bool readPlist(const std::string& text, PlistDict& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string name = value.name();
        out[key.text().get()] = (name == "true" || name == "false") ? name : value.text().get();
    }
    return true;
}

class PlistReader {
  public:
    explicit PlistReader(const PlistDict& dict) : dict_(dict) {}
    bool has(const char* key) const { return dict_.count(key) > 0; }
    // A number under the first of the keys present; fallback when none is or it is no number.
    float number(std::initializer_list<const char*> keys, float fallback = 0) const {
        for (const char* key : keys) {
            auto it = dict_.find(key);
            if (it == dict_.end()) continue;
            const char* text = it->second.c_str();
            char* end = nullptr;
            float value = std::strtof(text, &end);
            if (end == text || !std::isfinite(value)) {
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
    Color4F color(const char* prefix) const {
        std::string p = prefix;
        return {number({(p + "Red").c_str()}), number({(p + "Green").c_str()}),
                number({(p + "Blue").c_str()}), number({(p + "Alpha").c_str()})};
    }

  private:
    const PlistDict& dict_;
};

float randomMinus1To1() {
    return Random::shared().nextFloat() * 2 - 1;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(const Color4F& base, const Color4F& variance) {
    return {clamp01(base.r + variance.r * randomMinus1To1()),
            clamp01(base.g + variance.g * randomMinus1To1()),
            clamp01(base.b + variance.b * randomMinus1To1()),
            clamp01(base.a + variance.a * randomMinus1To1())};
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

uint8_t channel(float unit, uint8_t scale) {
    return static_cast<uint8_t>(clamp01(unit) * float(scale) + 0.5f);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    if (!system->load(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::load(const std::string& plistFile) {
    std::string text;
    if (!FileUtils::shared().readFile(plistFile, text)) {
        logf("ParticleSystem: '%s' not found", plistFile.c_str());
        return false;
    }
    PlistDict dict;
    if (!readPlist(text, dict)) {
        logf("ParticleSystem: '%s' is not a property list", plistFile.c_str());
        return false;
    }
    PlistReader plist(dict);
    float maxParticles = plist.number({"maxParticles"});
    if (!(maxParticles >= 1)) {
        logf("ParticleSystem: '%s' allows no particles", plistFile.c_str());
        return false;
    }
    if (maxParticles > float(kParticleLimit)) {
        logf("ParticleSystem: '%s' asks for %.0f particles; capped at %zu", plistFile.c_str(),
             double(maxParticles), kParticleLimit);
        maxParticles = float(kParticleLimit);
    }
    if (plist.number({"emitterType"}) != 0) {
        logf("ParticleSystem: '%s' uses radius mode; simulated in gravity mode", plistFile.c_str());
    }
    Config& c = config_;
    c.maxParticles = static_cast<size_t>(maxParticles);
    c.duration = plist.number({"duration"}, -1);
    c.life = plist.number({"particleLifespan"});
    c.lifeVar = plist.number({"particleLifespanVariance"});
    c.angle = plist.number({"angle"});
    c.angleVar = plist.number({"angleVariance"});
    c.speed = plist.number({"speed"});
    c.speedVar = plist.number({"speedVariance"});
    c.gravity = {plist.number({"gravityx"}), plist.number({"gravityy"})};
    c.radialAccel = plist.number({"radialAcceleration"});
    c.radialAccelVar = plist.number({"radialAccelVariance", "radialAccelerationVariance"});
    c.tangentialAccel = plist.number({"tangentialAcceleration"});
    c.tangentialAccelVar =
        plist.number({"tangentialAccelVariance", "tangentialAccelerationVariance"});
    c.startSize = plist.number({"startParticleSize"});
    c.startSizeVar = plist.number({"startParticleSizeVariance"});
    c.endSize = plist.number({"finishParticleSize"});
    c.endSizeVar = plist.number({"finishParticleSizeVariance"});
    c.startColor = plist.color("startColor");
    c.startColorVar = plist.color("startColorVariance");
    c.endColor = plist.color("finishColor");
    c.endColorVar = plist.color("finishColorVariance");
    c.startSpin = plist.number({"rotationStart"});
    c.startSpinVar = plist.number({"rotationStartVariance"});
    c.endSpin = plist.number({"rotationEnd"});
    c.endSpinVar = plist.number({"rotationEndVariance"});
    c.positionVar = {plist.number({"sourcePositionVariancex"}),
                     plist.number({"sourcePositionVariancey"})};
    c.additive = static_cast<int>(plist.number({"blendFuncDestination"})) == kBlendOne;
    emissionRate_ = c.life > 0 ? float(c.maxParticles) / c.life : 0;

    std::string textureFile = plist.text("textureFileName");
    if (!textureFile.empty()) {
        std::string beside = directoryOf(FileUtils::shared().fullPathFor(plistFile)) + textureFile;
        // TextureCache logs an image it cannot read; the particles are then plain quads.
        texture_ = TextureCache::getInstance()->addImage(
            FileUtils::shared().isFileExist(beside) ? beside : textureFile);
    } else if (plist.has("textureImageData")) {
        logf("ParticleSystem: '%s' embeds its texture; drawn as plain quads", plistFile.c_str());
    }
    particles_.reserve(c.maxParticles);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit(Vec2 emitterWorld) {
    const Config& c = config_;
    Particle p;
    p.life = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    p.position = {c.positionVar.x * randomMinus1To1(), c.positionVar.y * randomMinus1To1()};
    p.origin = emitterWorld;
    float perSecond = p.life > 0 ? 1 / p.life : 0;

    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    p.colorDelta = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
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
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    // Radial and tangential accelerations act about the emission point.
    Vec2 radial;
    float distance = p.position.length();
    if (distance > 0) radial = p.position * (1 / distance);
    Vec2 tangential(-radial.y, radial.x);
    Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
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
        Vec2 emitterWorld = convertToWorldSpace({0, 0});
        float interval = 1 / emissionRate_;
        if (particles_.size() < config_.maxParticles) emitCounter_ += dt;
        while (particles_.size() < config_.maxParticles && emitCounter_ > interval) {
            emit(emitterWorld);
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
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
    toNode.tx = toNode.ty = 0;
    toNode = toNode.inverse();
    Vec2 emitterWorld(self.transform.tx, self.transform.ty);
    bool free = positionType_ == PositionType::Free;

    Texture2D* texture = texture_.get();
    float tw = texture ? float(texture->getPixelsWide()) : 0;
    float th = texture ? float(texture->getPixelsHigh()) : 0;
    const Vec2 uv[4] = {{0, th}, {tw, th}, {0, 0}, {tw, 0}};
    BlendMode previous = renderer.blendMode();
    renderer.setBlendMode(config_.additive ? BlendMode::Additive : BlendMode::Alpha);
    for (const Particle& p : particles_) {
        Vec2 centre = p.position;
        if (free) centre += toNode.apply(p.origin - emitterWorld);
        float half = p.size / 2;
        // Clockwise turn of the corner offsets, y up.
        float radians = degreesToRadians(p.rotation);
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        Vec2 right(c, -s), up(s, c);
        Vec2 local[4] = {centre - right - up, centre + right - up, centre - right + up,
                         centre + right + up};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = self.transform.apply(local[i]);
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
    out.emplace_back("particles", double(particles_.size()));
    out.emplace_back("active", active_);
}

}  // namespace engine
