/*
 * Builds a node from a skeleton file and its atlas, then poses the bones over time and draws one
 * textured quad per slot. Loading fixes each slot's texture, texture corners and bone-space
 * corners once; after that only the bone matrices change. Starting an animation or advancing the
 * clock runs applyPose(), which fills local_ and from it world_, and drawing and bone queries just
 * read world_. current_ points into data_, so data_ must stay unchanged once loaded.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Linear interpolation between the keys around t; the first and last keys hold outside them.
template <class Key, class Value, class Read>
Value sample(const std::vector<Key>& keys, float t, Value none, Read read) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return read(keys.front());
    if (t >= keys.back().time) return read(keys.back());
    // t lies strictly between the first and last key here, so next is neither begin() nor end().
    // Keys of 10 at 1 s and 50 at 3 s give f = 0.25 at 1.5 s, and so 20. Angles take no short way
    // round: halfway from 350 to 10 is 180.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Key& key) { return time < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    Value va = read(a), vb = read(b);
    return va + (vb - va) * f;
}

// translate(x, y) · rotate(counter-clockwise degrees) · scale(sx, sy)
AffineTransform boneMatrix(float x, float y, float degrees, float sx, float sy) {
    // Scale acts first, along the bone's own axes: with 90 degrees and sx = 2, the point (1, 0)
    // becomes (2, 0), then (0, 2), and is then moved by (x, y).
    float radians = degreesToRadians(degrees);
    float c = std::cos(radians), s = std::sin(radians);
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& jsonFile,
                                                      const std::string& atlasFile, float scale) {
    std::string jsonText, atlasText;
    if (!readAsset(jsonFile, jsonText)) {
        logf("SkeletonAnimation: skeleton file '%s' not found", jsonFile.c_str());
        return nullptr;
    }
    if (!readAsset(atlasFile, atlasText)) {
        logf("SkeletonAnimation: atlas file '%s' not found", atlasFile.c_str());
        return nullptr;
    }
    // Written as !(scale > 0) so that NaN is turned down too; scale <= 0 would let it through.
    if (!(scale > 0) || !std::isfinite(scale)) {
        logf("SkeletonAnimation: '%s' asked for scale %g", jsonFile.c_str(), double(scale));
        return nullptr;
    }
    SkeletonData data;
    std::string error;
    if (!parseSkeletonData(jsonText, scale, data, error)) {
        logf("SkeletonAnimation: '%s': %s", jsonFile.c_str(), error.c_str());
        return nullptr;
    }
    SkeletonAtlas atlas;
    if (!parseSkeletonAtlas(atlasText, atlas, error)) {
        logf("SkeletonAnimation: '%s': %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    // Both files are parsed by now, so the failure returns above have no node to release.
    auto* node = new SkeletonAnimation();
    node->load(std::move(data), atlas, atlasFile);
    node->autorelease();
    return node;
}

void SkeletonAnimation::load(SkeletonData data, const SkeletonAtlas& atlas,
                             const std::string& atlasFile) {
    data_ = std::move(data);
    std::string dir = assetFolderOf(atlasFile);
    for (const std::string& page : atlas.pages) {
        // TextureCache logs why the image does not load; this line says whose page it is.
        pages_.emplace_back(TextureCache::getInstance()->addImage(dir + page));
        if (!pages_.back()) {
            logf("SkeletonAnimation: '%s': page '%s' does not load; its slots draw nothing",
                 atlasFile.c_str(), page.c_str());
        }
    }
    size_t missing = 0;
    std::string firstMissing;
    for (const SkeletonSlotData& slotData : data_.slots) {
        SlotQuad quad;
        quad.bone = slotData.bone;
        const SkeletonAtlasRegion* region =
            slotData.region.empty() ? nullptr : atlas.findRegion(slotData.region);
        // Counts each slot whose named region is absent but keeps only the first name for the log.
        // A slot that names no region is not counted.
        if (!slotData.region.empty() && !region && missing++ == 0) firstMissing = slotData.region;
        if (region) {
            // A plain pointer is enough: pages_ holds the reference for as long as the node lives.
            quad.texture = pages_[static_cast<size_t>(region->page)].get();
            const Rect& r = region->rect;
            // Same corner order as below, with y turned over, since the atlas counts y downwards.
            // A region at (10, 20) of size 30 x 40 gives uv[0] = (10, 60) and uv[2] = (10, 20).
            quad.uv[0] = {r.minX(), r.maxY()};
            quad.uv[1] = {r.maxX(), r.maxY()};
            quad.uv[2] = {r.minX(), r.minY()};
            quad.uv[3] = {r.maxX(), r.minY()};
        }
        // The slot's own offset and rotation never change, so they are worked into the corners
        // once. A 4 x 2 slot at (10, 0) without rotation runs from (8, -1) to (12, 1).
        AffineTransform place = boneMatrix(slotData.x, slotData.y, slotData.rotation, 1, 1);
        float hw = slotData.width / 2, hh = slotData.height / 2;
        quad.corners[0] = place.apply({-hw, -hh});
        quad.corners[1] = place.apply({hw, -hh});
        quad.corners[2] = place.apply({-hw, hh});
        quad.corners[3] = place.apply({hw, hh});
        slots_.push_back(quad);
    }
    if (missing > 0) {
        logf("SkeletonAnimation: '%s' lacks region '%s' (%zu slot(s) draw nothing)",
             atlasFile.c_str(), firstMissing.c_str(), missing);
    }
    // Both must match the bone count before applyPose(), which indexes them together with
    // data_.bones. With no animation set yet, it gives the setup pose.
    local_.resize(data_.bones.size());
    world_.resize(data_.bones.size());
    applyPose();
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        logf("SkeletonAnimation: track %d asked for '%s'; only track 0 plays", track, name.c_str());
        return false;
    }
    const SkeletonAnimationData* animation = data_.findAnimation(name);
    if (!animation) {
        logf("SkeletonAnimation: no animation '%s'", name.c_str());
        return false;
    }
    current_ = animation;
    loop_ = loop;
    time_ = 0;
    // Posed at once, so a bone query or a draw before the next update() already sees the new
    // animation's start.
    applyPose();
    return true;
}

const std::string& SkeletonAnimation::getCurrentAnimationName() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimationData* animation = data_.findAnimation(name);
    return animation ? animation->duration : 0.0f;
}

bool SkeletonAnimation::findBoneWorldPosition(const std::string& boneName, Vec2& out) const {
    int bone = data_.findBone(boneName);
    if (bone < 0) return false;
    const AffineTransform& m = world_[static_cast<size_t>(bone)];
    out = {m.tx, m.ty};
    return true;
}

Vec2 SkeletonAnimation::boneWorldPosition(const std::string& boneName) const {
    Vec2 position;
    findBoneWorldPosition(boneName, position);
    return position;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (!current_) return;
    float duration = current_->duration;
    time_ += dt;
    // Wrapping here keeps the clock precise over long loops; a finished one-shot holds its end.
    if (loop_ && duration > 0) {
        // With a duration of 2, a clock going from 1.9 to 2.2 continues at 0.2. A looping
        // animation of zero length takes the other branch, as fmod by 0 would give NaN.
        time_ = std::fmod(time_, duration);
    } else {
        time_ = std::min(time_, duration);
    }
    applyPose();
}

void SkeletonAnimation::applyPose() {
    for (size_t i = 0; i < local_.size(); ++i) {
        const SkeletonBoneData& setup = data_.bones[i];
        // Each pose starts again from the setup values; otherwise the offsets below would pile up
        // from frame to frame.
        local_[i] = {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
    }
    if (current_) {
        for (const SkeletonBoneTimeline& timeline : current_->timelines) {
            BonePose& pose = local_[static_cast<size_t>(timeline.bone)];
            // Keys are relative to the setup pose: rotation and translation add to it, scale
            // multiplies it. A setup rotation of 30 with a sampled 15 gives 45, and an empty key
            // list yields the neutral 0 or 1.
            pose.rotation += sample(timeline.rotate, time_, 0.0f,
                                    [](const SkeletonRotateKey& k) { return k.angle; });
            Vec2 move = sample(timeline.translate, time_, Vec2(),
                               [](const SkeletonVectorKey& k) { return Vec2(k.x, k.y); });
            Vec2 grow = sample(timeline.scale, time_, Vec2(1, 1),
                               [](const SkeletonVectorKey& k) { return Vec2(k.x, k.y); });
            pose.x += move.x;
            pose.y += move.y;
            pose.scaleX *= grow.x;
            pose.scaleY *= grow.y;
        }
    }
    // Parents come before their children, so each parent's matrix is ready when needed.
    for (size_t i = 0; i < local_.size(); ++i) {
        const BonePose& p = local_[i];
        AffineTransform local = boneMatrix(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        int parent = data_.bones[i].parent;
        // Example: a parent at (10, 0) turned by 90 degrees puts a child with local position (5,
        // 0) at (10, 5).
        world_[i] = parent < 0 ? local : world_[static_cast<size_t>(parent)] * local;
    }
}

void SkeletonAnimation::draw(Renderer& renderer, const DrawState& self) {
    if (self.opacity == 0) return;
    Color4B color{self.color.r, self.color.g, self.color.b, self.opacity};
    for (const SlotQuad& slot : slots_) {
        if (!slot.texture) continue;
        // Corners go from bone space through skeleton space to the node's transform. Slots are
        // drawn in file order, so a later one is drawn over an earlier one.
        AffineTransform t = self.transform * world_[static_cast<size_t>(slot.bone)];
        Vec2 corners[4] = {t.apply(slot.corners[0]), t.apply(slot.corners[1]),
                           t.apply(slot.corners[2]), t.apply(slot.corners[3])};
        renderer.drawTexturedQuad(slot.texture, corners, slot.uv, color);
    }
}

void SkeletonAnimation::describe(PropertyList& out) const {
    out.emplace_back("animation", getCurrentAnimationName());
}

}  // namespace engine
