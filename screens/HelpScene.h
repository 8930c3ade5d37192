#pragma once
#include <string>
#include <vector>

#include "screens/MenuScreen.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A slide show of the fourteen help pages: a picture and a caption box with the page number and
// one sentence. The first page comes up by itself; every tap shows the next; a tap after the last
// closes the screen. The close button and the back key end it early.
class HelpScene : public MenuScreen {
  public:
    static constexpr int kCloseTag = -99;
    static constexpr float kFirstPageDelay = 1.3f;
    static constexpr float kBoxLegSeconds = 0.2f;  // the box dips out, then comes back
    static constexpr float kBoxRestY = 230;
    static constexpr float kBoxHiddenY = -200;

    static engine::Scene* createScene() { return createMenuScene<HelpScene>(); }
    bool init() override;
    const char* typeName() const override { return "HelpScene"; }
    void describe(engine::PropertyList& out) const override;

    // The next page, or the end of the show after the last one.
    void nextHelp();
    // Starts the show at once on page `index` (0-based) instead of waiting for the first page.
    void startAt(int index);
    // Shows page `index` (0-based).
    void changeHelp(int index);
    // The close button and the back key.
    void closeIntro();
    int pageCount() const { return static_cast<int>(helpTexts.size()); }

    std::vector<std::string> helpTexts;
    int pageIndex = -1;
    engine::Sprite* helpPicture = nullptr;
    engine::Sprite* helpBox = nullptr;
    engine::Label* pageLabel = nullptr;
    engine::Label* helpText = nullptr;

  private:
    bool addPage();
    void fitPicture();
    void listenForTaps();
    std::string playsText() const;
};
