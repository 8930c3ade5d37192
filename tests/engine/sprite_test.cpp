/*
 * Follows sprite frames from the sheet's text to pixels on the screen. Frame lists are parsed into
 * a shared cache, sprites pick frames from it by name, and the drawing tests place a sprite, draw
 * the scene and read back colours at chosen points. Broken or absent input must cost one log line
 * and leave the rest working. The animation tests add a running director, whose main loop is
 * stepped in sixtieths of a second to see which frame shows when.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

using SpriteTest = RenderFixture;

TEST_F(SpriteTest, SheetRegistersEveryFrameWithItsGeometry) {
    auto* cache = SpriteFrameCache::getInstance();
    // The list is complete and in alphabetical order, so a frame added to the fixture's sheet has
    // to be entered here at its place.
    EXPECT_EQ((std::vector<std::string>{"green.png", "quad.png", "red.png", "rot.png", "trim.png"}),
              cache->getSpriteFrameNames());
    SpriteFrame* rot = cache->getSpriteFrameByName("rot.png");
    ASSERT_NE(nullptr, rot);
    EXPECT_TRUE(rot->isRotated());
    EXPECT_EQ(Rect(32, 32, 32, 32), rot->getRect());
    SpriteFrame* trim = cache->getSpriteFrameByName("trim.png");
    ASSERT_NE(nullptr, trim);
    // The offset runs from the centre of the untrimmed picture to the centre of the part that was
    // kept: 8 right and 8 up within 32 by 32.
    EXPECT_EQ(Vec2(8, 8), trim->getOffset());
    EXPECT_EQ(Size(32, 32), trim->getOriginalSize());
    EXPECT_EQ(trim->getTexture(), rot->getTexture());

    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    // The sprite takes the untrimmed size, so trimming a picture in the sheet does not shift a
    // layout built on it.
    EXPECT_EQ(Size(32, 32), sprite->getContentSize());
    PropertyList facts;
    sprite->describe(facts);
    EXPECT_EQ((PropertyList{{"frame", std::string("trim.png")}}), facts);
}

TEST_F(SpriteTest, FormatThreeNamesAndAliases) {
    writeText(dir / "v3.plist",
              "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
              "<key>aliases</key><array><string>b.png</string></array>"
              "<key>spriteOffset</key><string>{-2,3}</string>"
              "<key>spriteSize</key><string>{10,20}</string>"
              "<key>spriteSourceSize</key><string>{30,40}</string>"
              "<key>textureRect</key><string>{{4,6},{10,20}}</string>"
              "<key>textureRotated</key><true/></dict></dict>"
              "<key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>"
              "</plist>");
    auto* cache = SpriteFrameCache::getInstance();
    // The result counts frames, not names: "a.png" and its alias "b.png" make one.
    ASSERT_EQ(1u, cache->addSpriteFramesWithFile("v3.plist", "sheet.png"));
    SpriteFrame* frame = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(nullptr, frame);
    // The alias leads to the very same frame object, not to a copy.
    EXPECT_EQ(frame, cache->getSpriteFrameByName("b.png"));
    // The rectangle keeps width and height as listed even though the frame is stored turned.
    // Unequal sides make this visible, which the square "rot.png" cannot.
    EXPECT_EQ(Rect(4, 6, 10, 20), frame->getRect());
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(Vec2(-2, 3), frame->getOffset());
    EXPECT_EQ(Size(30, 40), frame->getOriginalSize());

    // Removal by file takes the aliases along and leaves frames of other sheets in the cache.
    cache->removeSpriteFramesFromFile("v3.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("b.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("quad.png"));
}

// Which colour each quarter of a 128-unit sprite centred on the screen shows.
struct Orientation {
    const char* frame;
    // Flips act on the picture before the rotation. With flipX and 90 degrees the bottom-right
    // colour goes to the bottom left first and the turn then carries it to the top left.
    bool flipX, flipY;
    // Degrees, clockwise: at 90 the picture's bottom-left quarter shows at the top left.
    float rotation;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
    // Negative scales mirror like flips.
    float scaleX = 4, scaleY = 4;
};

TEST_F(SpriteTest, FramesDrawUprightFlippedAndTurned) {
    // The "rot.png" rows expect what "quad.png" would show under the same settings, since storage
    // in the sheet must not be visible. In the last row flipX and the negative scale cancel out,
    // leaving the picture upright.
    const Orientation cases[] = {
        {"quad.png", false, false, 0, kTopLeft, kTopRight, kBottomLeft, kBottomRight},
        {"quad.png", true, false, 0, kTopRight, kTopLeft, kBottomRight, kBottomLeft},
        {"quad.png", false, true, 0, kBottomLeft, kBottomRight, kTopLeft, kTopRight},
        {"quad.png", false, false, 90, kBottomLeft, kTopLeft, kBottomRight, kTopRight},
        {"quad.png", false, false, 180, kBottomRight, kBottomLeft, kTopRight, kTopLeft},
        {"rot.png", false, false, 0, kTopLeft, kTopRight, kBottomLeft, kBottomRight},
        {"rot.png", true, false, 0, kTopRight, kTopLeft, kBottomRight, kBottomLeft},
        {"rot.png", false, true, 0, kBottomLeft, kBottomRight, kTopLeft, kTopRight},
        {"rot.png", false, false, 90, kBottomLeft, kTopLeft, kBottomRight, kTopRight},
        {"rot.png", true, false, 180, kBottomLeft, kBottomRight, kTopLeft, kTopRight},
        {"quad.png", false, false, 270, kTopRight, kBottomRight, kTopLeft, kBottomLeft},
        {"quad.png", true, false, 90, kBottomRight, kTopRight, kBottomLeft, kTopLeft},
        {"quad.png", false, false, 0, kTopRight, kTopLeft, kBottomRight, kBottomLeft, -4, 4},
        {"quad.png", false, false, 0, kBottomLeft, kBottomRight, kTopLeft, kTopRight, 4, -4},
        {"quad.png", true, false, 0, kTopLeft, kTopRight, kBottomLeft, kBottomRight, -4, 4},
    };
    for (const Orientation& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " flipX " << c.flipX << " flipY " << c.flipY
                                        << " rotation " << c.rotation);
        // The previous case's sprite would otherwise still be drawn at the same place.
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        sprite->setPosition(320, 568);
        sprite->setScaleXY(c.scaleX, c.scaleY);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setRotation(c.rotation);
        scene->addChild(sprite);
        draw();
        // The sprite covers 64 units to either side of (320, 568). The four points lie 32 units
        // from the centre on both axes, in the middle of a quarter, so blending at the edges
        // cannot affect them.
        EXPECT_TRUE(colorNear(c.topLeft, at(288, 600)));
        EXPECT_TRUE(colorNear(c.topRight, at(352, 600)));
        EXPECT_TRUE(colorNear(c.bottomLeft, at(288, 536)));
        EXPECT_TRUE(colorNear(c.bottomRight, at(352, 536)));
    }
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsPlaceInTheOriginal) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
        sprite->setPosition(320, 568);
        sprite->setScale(4);
        sprite->setFlippedX(flipped);
        scene->addChild(sprite);
        draw();
        // The red square fills the top-right quarter (top-left when mirrored).
        Color4B black{0, 0, 0, 255};
        // Scaled by 4, the offset of 8 becomes 32, which puts the red square's centre at (352,
        // 600). Mirroring negates the horizontal part and moves it to (288, 600).
        EXPECT_TRUE(colorNear(flipped ? black : kRed, at(352, 600)));
        EXPECT_TRUE(colorNear(flipped ? kRed : black, at(288, 600)));
        EXPECT_TRUE(colorNear(black, at(288, 536)));
        EXPECT_TRUE(colorNear(black, at(352, 536)));
    }
}

// A way to ask for something that does not exist, with the text its one log line must contain.
struct MissingCase {
    const char* what;
    // A std::function because one case captures the fixture to write its file; a plain function
    // pointer could not carry that.
    std::function<Sprite*()> make;
    const char* logged;
};

TEST_F(SpriteTest, MissingFramesImagesAndSheetsLogOnceAndDrawNothing) {
    const MissingCase cases[] = {
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("nope.png"); },
         "no frame named 'nope.png'"},
        {"missing image", [] { return Sprite::create("missing.png"); },
         "image file 'missing.png' not found"},
        {"frame changed to an unknown one",
         [] {
             // Starts from a valid frame, so the checks also show that the old red picture is not
             // kept once the new name proves unknown.
             Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
             sprite->setSpriteFrame("gone.png");
             return sprite;
         },
         "no frame named 'gone.png'"},
        {"missing sheet",
         [] {
             // A failed sheet makes no sprite of its own, so an empty one is returned to go
             // through the same drawing checks.
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist");
             return Sprite::create();
         },
         "frame list 'absent.plist' not found"},
        {"broken sheet",
         [this] {
             writeText(dir / "broken.plist", "<plist><dict><key>frames</key><dict><key>");
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("broken.plist");
             return Sprite::create();
         },
         "is not a frame list"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        LogCapture log;
        Sprite* sprite = c.make();
        // Failure still gives a usable sprite, so callers can place it and add it without a null
        // check.
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(1u, log.lines.size());
        EXPECT_EQ(1u, log.countContaining(c.logged));
        sprite->setPosition(320, 568);
        scene->addChild(sprite);
        draw();
        // Nothing is submitted for drawing, not even a placeholder.
        EXPECT_EQ(0u, renderer->getQuadCount());
        EXPECT_TRUE(colorNear({0, 0, 0, 255}, at(320, 568)));
    }
}

struct BrokenGeometryCase {
    const char* what;
    const char* fields;  // the frame's dictionary entries
};

// Numbers a frame list may not hand on: sprites would be placed at infinite or NaN positions,
// which the renderers cannot turn into pixels.
TEST(SheetFrameListTest, FramesWithBrokenNumbersAreSkippedWithOneLineEach) {
    // In the last case both numbers fit a float, whose limit is about 3.4e38, but the centre 3e38
    // + 1.5e38 does not. Checking the listed numbers alone would let it through.
    const BrokenGeometryCase cases[] = {
        {"size beyond float range",
         "<key>frame</key><string>{{0,0},{16,16}}</string>"
         "<key>sourceSize</key><string>{321111111111111111111111111111111111111111,32}</string>"},
        {"not-a-number offset",
         "<key>frame</key><string>{{0,0},{16,16}}</string>"
         "<key>offset</key><string>{-nan,0}</string>"},
        {"infinite rectangle", "<key>frame</key><string>{{0,0},{inf,16}}</string>"},
        {"offset with one number",
         "<key>frame</key><string>{{0,0},{16,16}}</string>"
         "<key>offset</key><string>{3}</string>"},
        {"trim rectangle whose centre overflows",
         "<key>frame</key><string>{{0,0},{16,16}}</string>"
         "<key>sourceColorRect</key><string>{{3e38,0},{3e38,16}}</string>"},
    };
    for (const BrokenGeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad frame comes before the good one, so finding "good.png" proves that parsing went
        // on past the failure.
        std::string text = std::string("<plist><dict><key>frames</key><dict>") +
                           "<key>bad.png</key><dict>" + c.fields + "</dict>" +
                           "<key>good.png</key><dict><key>frame</key>"
                           "<string>{{1,2},{3,4}}</string></dict></dict>"
                           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                           "</dict></dict></plist>";
        LogCapture log;
        SheetFrameList list;
        // A skipped frame does not make the whole list fail; the call still reports success.
        ASSERT_TRUE(parseSheetFrameList(text, "broken.plist", list));
        ASSERT_EQ(1u, list.frames.size());
        EXPECT_EQ("good.png", list.frames[0].name);
        // Without a sourceSize entry the size of the frame's rectangle is used.
        EXPECT_EQ(Size(3, 4), list.frames[0].sourceSize);
        EXPECT_EQ(1u, log.lines.size());
        EXPECT_EQ(1u, log.countContaining("'bad.png' in 'broken.plist' has bad geometry"));
    }
}

// Puts the sprite under a running director so that actions advance. It starts on "red.png", which
// neither animation here contains, so that frame cannot be mistaken for a played one.
class AnimateTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        director->runWithScene(scene.get());
        // One turn with no time passing starts the scene, so the frames counted later begin at
        // zero.
        director->mainLoop(0);
        sprite = Sprite::createWithSpriteFrameName("red.png");
        scene->addChild(sprite);
    }
    // Advances n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(1.0f / 60.0f);
    }
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRepeats) {
    Animation* animation =
        Animation::createWithFrameNames({"green.png", "quad.png", "rot.png"}, 0.1f);
    EXPECT_FLOAT_EQ(0.3f, animation->getDuration());
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // The numbers are steps from the previous check, so the checks fall after 1, 6, 12, 18 and 30
    // frames. A delay of 0.1 s is 6 frames: "quad.png" appears at 6, "rot.png" at 12, and the
    // round starts again at 18. At 30 it is 12 frames into the second round.
    const std::pair<int, const char*> timeline[] = {
        {1, "green.png"}, {5, "quad.png"}, {6, "rot.png"}, {6, "green.png"}, {12, "rot.png"}};
    for (const auto& [advance, frame] : timeline) {
        frames(advance);
        EXPECT_EQ(frame, sprite->getSpriteFrameName()) << "frame " << director->getTotalFrames();
    }
}

TEST_F(AnimateTest, KeepsTheLastFrameWhenDone) {
    sprite->runAction(
        Animate::create(Animation::createWithFrameNames({"green.png", "quad.png"}, 0.05f, 2)));
    // Even played twice, two frames of 0.05 s take 0.2 s, or 12 main loop turns, so 30 are well
    // past the end.
    frames(30);
    // The finished action has been removed from the sprite, and the frame it showed last stays.
    EXPECT_EQ(0u, sprite->getNumberOfRunningActions());
    EXPECT_EQ("quad.png", sprite->getSpriteFrameName());
}

}  // namespace
