#pragma once
#include <vector>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

// Hands taps to the menu items among its children. A touch that begins on an enabled, visible
// item is claimed and swallowed (listeners behind never hear it); the item shows as selected
// while the finger stays on it and is activated when the finger lifts there. Touches that begin
// elsewhere fall through. Inside a scroll view the menu shares the touch with it: a drag scrolls
// and cancels the tap. Full screen at (0, 0) by default, placed by its lower-left corner.
class Menu : public Layer {
  public:
    static Menu* create() { return createWithArray({}); }
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray({first, rest...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under a touch now in progress, or null.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

    void onExit() override;

  private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void forgetTouch();
    // The front-most enabled, visible item under the point.
    MenuItem* itemAt(Vec2 worldPoint);

    EventListenerTouchOneByOne* listener_ = nullptr;
    RefPtr<MenuItem> tracked_;
    bool enabled_ = true;
};

}  // namespace engine
