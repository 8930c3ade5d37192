#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

// What an effect's ".plist" in the common particle-designer format sets (gravity mode).
struct ParticleConfig {
    size_t maxParticles = 0;
    float duration = -1;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Vec2 positionVar;
    bool additive = false;
    std::string textureFileName;  // as the file names it; empty for none
};

// Reads the text of an effect's ".plist"; fileName only names it in log lines. Soft problems
// (too many particles, numbers too large for a finite simulation, radius mode, an embedded
// texture) log one line each and load; false with one log line when the text is no property
// list or allows no particles.
bool parseParticleConfig(std::string_view text, const std::string& fileName, ParticleConfig& out);

// A particle effect from a ".plist" in the common particle-designer format, gravity mode. It
// emits maxParticles / particleLifespan particles a second for its duration (-1: until
// stopped), never more than maxParticles alive at once, and draws them as quads of one texture.
// Random draws come from Random::shared(), so a seeded run repeats exactly. The simulation
// follows the director's frame time while the node is in the running scene.
class ParticleSystem : public Node {
  public:
    // Free: emitted particles stay where they are in the world when the emitter moves.
    // Relative: they move with the emitter.
    enum class PositionType { Free, Relative };

    // Null and one log line when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    // An effect from a config already read; without a texture its particles are plain quads.
    static ParticleSystem* createWithConfig(const ParticleConfig& config,
                                            Texture2D* texture = nullptr);
    const char* typeName() const override { return "ParticleSystem"; }

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Starts again from the beginning, without the particles alive now.
    void resetSystem();
    bool isActive() const { return active_; }
    // Removes the node from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool enabled) { autoRemove_ = enabled; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Seconds of emission; negative: forever.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    float getEmissionRate() const { return emissionRate_; }
    size_t getParticleCount() const { return particles_.size(); }
    size_t getTotalParticles() const { return config_.maxParticles; }
    bool isAdditive() const { return config_.additive; }
    // Null when the file named none or it could not be read: particles then draw as plain quads.
    Texture2D* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& self) override;
    void describe(PropertyList& out) const override;

  private:
    struct Particle {
        Vec2 position;  // from the emission point, in the emitter's space
        Vec2 origin;    // the emitter's world position at emission (free particles)
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        Color4F color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;  // degrees, clockwise
        float life;
    };

    explicit ParticleSystem(const ParticleConfig& config, Texture2D* texture);
    void emit(Vec2 emitterWorld);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
