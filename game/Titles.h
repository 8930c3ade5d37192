#pragma once

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

// The titles of the intro, the maker's logo and the game's title, and the white curtain of six
// strips that opens on the screen and closes before it is rebuilt.
class Titles {
  public:
    // Builds the two titles on the screen, hidden.
    explicit Titles(engine::Layer& screen);
    Titles(const Titles&) = delete;
    Titles& operator=(const Titles&) = delete;

    // The logo and the title glide in, stay and fade away.
    void playIntro();
    // The intro skipped: both gone at once.
    void skip();
    // The curtain opens (direction > 0) or closes, a strip every t / 2 seconds, each in t.
    void curtain(int direction, float t);

    engine::Sprite* logo() const { return logo_; }
    engine::Sprite* title() const { return title_; }

  private:
    engine::Layer& screen_;
    engine::Sprite* logo_ = nullptr;
    engine::Sprite* title_ = nullptr;
};
