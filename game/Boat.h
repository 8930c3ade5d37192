#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class ClippingRectangleNode;
class FiniteTimeAction;
class Label;
class LayerColor;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class WaterBackground;

// The boat on the water surface: its layer three screens wide that pans, the bears, the helm,
// the four signs and the two texts, and the strips of boat water around it. On a screen shorter
// than the design the boat shrinks until its signs and texts clear the top bar.
class Boat {
  public:
    static constexpr float kWidth = 2000;
    static constexpr float kHeight = 750;

    // Where a tap on the boat lands, by the sign it is in front of.
    enum class Zone { Cast, Gallery, Map, Offline };

    // Builds it into the water column, at its surface.
    explicit Boat(WaterBackground& water);
    Boat(const Boat&) = delete;
    Boat& operator=(const Boat&) = delete;

    // The boat layer's scale on a screen this high, with the water surface at surfaceY and the
    // boat's signs and texts reaching `reach` above it: on shorter screens than the design just
    // small enough to keep them below `ceiling`; from the design height up the room the design
    // gives them, less what a notch takes by pushing the ceiling down.
    static float scaleFor(float screenHeight, float surfaceY, float reach, float ceiling);
    // Shrinks the boat on a short screen; `surface` is the water surface on the screen.
    void fitToScreen(float surface);

    // The x the boat layer takes for a position given in screen widths (-2 is its far end):
    // scaled with the boat, so that the same part of the boat shows on every screen.
    float x(float screenWidths) const;
    float scale() const { return scale_; }
    // Pans the boat by dx between its two ends; its new x.
    float pan(float dx);
    // The part of the boat under a point of the screen.
    Zone zoneAt(engine::Vec2 screenPoint) const;
    // Moves the boat to a place along it (in screen widths), or to an x of its layer, in that
    // time. Each of the boat's journeys replaces the one under way, so that two never add up.
    void moveTo(float screenWidths, float seconds);
    void moveToX(float x, float seconds);
    // The celebration's lap: `start`, then the boat sails a screen width to the left and back
    // home in that time; then `done`.
    void sailLap(float seconds, std::function<void()> start, std::function<void()> done);

    // The texts and signs fade in (the signs in `seconds`, the texts in 0.5 s) or out; a fade
    // replaces the one under way.
    void fadeSigns(bool in, float seconds);
    void hideSigns();
    // Every bear and the helm stand.
    void stand();
    // The bears cheer, the rod bear first; Quillan begins and then loops his own.
    void cheer();
    // Quillan's dance over the offline catch while the boat sails back; then the boat returns
    // to its far end, where its offline text shows whole, and `done` runs.
    void danceOffline(std::function<void()> done);
    // The offline text with the coins earned so far.
    void showOfflineEarnings(int coins);

    // The intro: the boat small and far away crosses the screen, then sails in at full size;
    // `arrived` runs when it is home. The exit: it sails away in 2 s, then `gone` runs, and
    // `after` 1.5 s later.
    void sailIn(std::function<void()> arrived);
    void sailAway(std::function<void()> gone, std::function<void()> after);
    // The intro skipped: the boat home at once.
    void comeHome();

    engine::LayerColor* layer() const { return layer_; }
    engine::LayerColor* waterBack() const { return waterBack_; }
    engine::LayerColor* waterFront() const { return waterFront_; }
    engine::SkeletonAnimation* rodBear() const { return borlo_; }
    engine::Sprite* playSign() const { return playSign_; }
    engine::Sprite* gallerySign() const { return gallerySign_; }
    engine::Sprite* mapSign() const { return mapSign_; }
    engine::Sprite* cashSign() const { return cashSign_; }
    engine::Label* tapLabel() const { return tapLabel_; }
    engine::Label* offlineLabel() const { return offlineLabel_; }

  private:
    void buildSurface(WaterBackground& water);
    void buildBoatWater(WaterBackground& water);
    void buildBoat();
    void buildLabels();
    void travel(engine::FiniteTimeAction* journey);
    // The two texts and the four signs, which fade and hide together.
    std::array<engine::Node*, 6> signsAndTexts() const;

    engine::ClippingRectangleNode* surfaceClip_ = nullptr;
    engine::LayerColor* layer_ = nullptr;
    engine::LayerColor* waterBack_ = nullptr;
    engine::LayerColor* waterFront_ = nullptr;
    engine::Sprite* playSign_ = nullptr;
    engine::Sprite* gallerySign_ = nullptr;
    engine::Sprite* mapSign_ = nullptr;
    engine::Sprite* cashSign_ = nullptr;
    engine::Label* tapLabel_ = nullptr;
    engine::Label* offlineLabel_ = nullptr;
    engine::SkeletonAnimation* borlo_ = nullptr;
    engine::SkeletonAnimation* tibbet_ = nullptr;
    engine::SkeletonAnimation* quillan_ = nullptr;
    engine::SkeletonAnimation* helm_ = nullptr;
    // The boat layer's scale at rest: 1, or less on screens too short for its signs.
    float scale_ = 1;
};
