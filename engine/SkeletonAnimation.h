#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SkeletonData.h"

namespace engine {

class Texture2D;

// A skeleton posed by one animation on track 0 and drawn slot by slot. The skeleton's origin is
// the node's origin; bone positions are reported in the node's own space. The animation follows
// the director's frame time from the moment the node enters the running scene and pauses with
// the node.
class SkeletonAnimation : public Node {
  public:
    // Null and one log line when a file is missing or malformed. A missing page image only logs:
    // the skeleton still animates and reports bones, it just draws nothing.
    static SkeletonAnimation* createWithFiles(const std::string& jsonFile,
                                              const std::string& atlasFile, float scale = 1.0f);
    const char* typeName() const override { return "SkeletonAnimation"; }

    // Only track 0 exists. Starts the named animation from its beginning; an unknown name logs
    // one line and leaves the current animation and pose alone. False when nothing started.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Empty while the setup pose shows.
    const std::string& getCurrentAnimationName() const;
    bool isLooping() const { return loop_; }
    // Seconds; 0 for an unknown name.
    float getAnimationDuration(const std::string& name) const;

    // The bone's origin in the node's space (convertToWorldSpace gives the screen point).
    // Unknown bone: false, and out is left alone.
    bool findBoneWorldPosition(const std::string& boneName, Vec2& out) const;
    // Same, with the origin (0, 0) for an unknown bone.
    Vec2 boneWorldPosition(const std::string& boneName) const;

    // Two-colour tinting is accepted for the callers' sake; it changes nothing on screen.
    void setTwoColorTint(bool enabled) { twoColorTint_ = enabled; }
    bool isTwoColorTint() const { return twoColorTint_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& self) override;
    void describe(PropertyList& out) const override;

  protected:
    SkeletonAnimation() = default;

  private:
    struct SlotQuad {
        int bone = 0;
        Texture2D* texture = nullptr;  // null: nothing to draw
        Vec2 corners[4];               // in the bone's space
        Vec2 uv[4];
    };

    void load(SkeletonData data, const SkeletonAtlas& atlas, const std::string& atlasFile);
    // Setup pose plus the current animation at the current time; then the bones' world matrices.
    void applyPose();

    SkeletonData data_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<SlotQuad> slots_;
    const SkeletonAnimationData* current_ = nullptr;
    bool loop_ = false;
    float time_ = 0;
    bool twoColorTint_ = false;
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    // Per bone, reused every frame: the animated local values and the skeleton-space matrices.
    std::vector<BonePose> local_;
    std::vector<AffineTransform> world_;
};

}  // namespace engine
