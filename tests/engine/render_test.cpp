#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

constexpr Color4B kBackground{20, 40, 80, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
Color4B mix(Color4B top, Color4B below, float alpha) {
    auto m = [&](uint8_t a, uint8_t b) { return uint8_t(a * alpha + b * (1 - alpha) + 0.5f); };
    return {m(top.r, below.r), m(top.g, below.g), m(top.b, below.b), 255};
}

Sprite* spriteAt(const char* frame, float x, float y, float scale, Vec2 anchor = {0.5f, 0.5f}) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
}

class RenderTest : public RenderFixture {
  protected:
    // The test scene: every feature at a place of its own over a dark blue background.
    void buildScene() {
        scene->addChild(LayerColor::create(kBackground), -10);
        // Opacity: half-transparent white over the background.
        scene->addChild(LayerColor::create({255, 255, 255, 128}, 200, 200));
        // Position, anchor and z order: red (z 2) covers green (z 1) where they overlap.
        scene->addChild(spriteAt("red.png", 300, 100, 4, {0, 0}), 2);
        scene->addChild(spriteAt("green.png", 364, 164, 4, {0, 0}), 1);
        // Cascaded opacity: a half-transparent parent fades its sprite.
        Node* faded = Node::create();
        faded->setOpacity(128);
        faded->addChild(spriteAt("quad.png", 100, 1050, 4));
        scene->addChild(faded);
        // Rotated and scaled: 45° clockwise turns the top-left quarter to the top.
        Sprite* turned = spriteAt("quad.png", 500, 700, 3);
        turned->setRotation(45);
        scene->addChild(turned);
        // Nested clipping: green only inside the outer window, red only where both overlap.
        auto* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
        outer->setPosition(100, 400);
        outer->addChild(spriteAt("green.png", 50, 50, 8));
        auto* inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
        inner->addChild(spriteAt("red.png", 50, 50, 8));
        outer->addChild(inner);
        scene->addChild(outer);
        // Lines and rectangles.
        DrawNode* shapes = DrawNode::create(6);
        shapes->drawSolidRect({20, 800}, {120, 900}, {0, 1, 0, 1});
        shapes->drawLine({20, 950}, {300, 950}, {1, 1, 0, 1});
        shapes->drawRect({150, 800}, {250, 900}, {1, 0, 1, 1});
        scene->addChild(shapes);
        // A label with an outline.
        Label* label = Label::createWithTTF("HH", kFont, 80);
        label->setTextColor(kWhite);
        label->enableOutline(kBlack, 6);
        label->setPosition(450, 1000);
        label->setName("label");
        scene->addChild(label);
    }
};

TEST_F(RenderTest, SceneShowsPositionAnchorOpacityZOrderAndTransforms) {
    buildScene();
    draw();
    EXPECT_TRUE(colorNear(kBackground, at(600, 300)));
    EXPECT_TRUE(colorNear(mix(kWhite, kBackground, 128 / 255.0f), at(100, 100)));
    // Anchor (0, 0): the sprite starts exactly at its position.
    EXPECT_TRUE(colorNear(kRed, at(302, 102)));
    EXPECT_TRUE(colorNear(kBackground, at(297, 97)));
    EXPECT_TRUE(colorNear(kRed, at(400, 200)));    // overlap: the higher z wins
    EXPECT_TRUE(colorNear(kGreen, at(470, 270)));  // green outside the overlap
    EXPECT_TRUE(colorNear(mix(kTopLeft, kBackground, 128 / 255.0f), at(68, 1082)));
    EXPECT_TRUE(colorNear(mix(kBottomRight, kBackground, 128 / 255.0f), at(132, 1018)));
    EXPECT_TRUE(colorNear(kTopLeft, at(500, 740)));
    EXPECT_TRUE(colorNear(kTopRight, at(540, 700)));
    EXPECT_TRUE(colorNear(kBottomRight, at(500, 660)));
    EXPECT_TRUE(colorNear(kBottomLeft, at(460, 700)));
}

TEST_F(RenderTest, NestedClippingShowsOnlyTheOverlaps) {
    buildScene();
    draw();
    EXPECT_TRUE(colorNear(kGreen, at(120, 420)));
    EXPECT_TRUE(colorNear(kRed, at(180, 480)));
    for (Vec2 outside : {Vec2(95, 450), Vec2(205, 450), Vec2(150, 395), Vec2(150, 505)}) {
        EXPECT_TRUE(colorNear(kBackground, at(outside.x, outside.y)))
            << outside.x << "," << outside.y;
    }
}

TEST_F(RenderTest, DrawNodeFillsAndStrokes) {
    buildScene();
    draw();
    EXPECT_TRUE(colorNear(kGreen, at(70, 850)));
    EXPECT_TRUE(colorNear({255, 255, 0, 255}, at(160, 950)));
    EXPECT_TRUE(colorNear(kBackground, at(160, 958)));
    EXPECT_TRUE(colorNear({255, 0, 255, 255}, at(150, 850)));  // outline edge
    EXPECT_TRUE(colorNear(kBackground, at(200, 850)));         // hollow inside

    auto* shapes = dynamic_cast<DrawNode*>(scene->getChildren()[5]);
    ASSERT_NE(nullptr, shapes);
    shapes->clear();
    draw();
    EXPECT_TRUE(colorNear(kBackground, at(70, 850)));
}

TEST_F(RenderTest, LabelOutlineSurroundsTheLetters) {
    buildScene();
    draw();
    auto* label = dynamic_cast<Label*>(scene->getChildByName("label"));
    ASSERT_NE(nullptr, label);
    Rect box = label->getBoundingBox();
    int white = 0, black = 0;
    for (float y = box.minY(); y < box.maxY(); y += 2) {
        for (float x = box.minX(); x < box.maxX(); x += 2) {
            Color4B c = at(x, y);
            white += colorNear(kWhite, c, 10);
            black += colorNear(kBlack, c, 10);
        }
    }
    EXPECT_GT(white, 30);
    EXPECT_GT(black, 30);
    // A horizontal pass through the crossbar of the first H meets outline before fill.
    float y = box.midY();
    bool sawBlack = false;
    for (float x = box.minX(); x < box.maxX(); x += 1) {
        Color4B c = at(x, y);
        if (colorNear(kBlack, c, 10)) sawBlack = true;
        if (colorNear(kWhite, c, 10)) break;
    }
    EXPECT_TRUE(sawBlack);
}

// Upright quads of one texture; turned ones are single rotated copies on this renderer.
TEST_F(RenderTest, QuadsOfOneTextureShareOneGeometryCall) {
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = spriteAt(i % 2 ? "red.png" : "quad.png", 100 + i * 4, 500 + i, 2);
        scene->addChild(sprite);
    }
    draw();
    EXPECT_EQ(100u, renderer->getQuadCount());
    EXPECT_EQ(1u, renderer->getDrawCalls());

    // Something else in between splits the run.
    scene->addChild(LayerColor::create({1, 2, 3, 255}, 10, 10), 0);
    scene->getChildren()[50]->setLocalZOrder(1);
    draw();
    EXPECT_EQ(3u, renderer->getDrawCalls());
}

TEST_F(RenderTest, OffscreenSpritesCostNothing) {
    for (int i = 0; i < 10; ++i) scene->addChild(spriteAt("red.png", 50 + i * 50, 300, 1));
    // A tall column: only the first screen is visible.
    for (int i = 0; i < 1000; ++i) scene->addChild(spriteAt("green.png", 320, 2000 + i * 24, 1));
    draw();
    EXPECT_EQ(10u, renderer->getQuadCount());
    EXPECT_EQ(1u, renderer->getDrawCalls());
    EXPECT_EQ(1000u, renderer->getCulledCount());
}

// A sprite drawn at another size than its texels' in two frames running is drawn from then on
// from a copy baked at its pixel size, which looks as the stretched sprite did; one whose size
// changes every frame is never baked.
TEST_F(RenderTest, ScaledSpritesKeptAtOneSizeDrawFromBakedCopies) {
    scene->addChild(LayerColor::create(kBackground), -10);
    Sprite* moving = spriteAt("quad.png", 200.4f, 300.6f, 1.5f);
    moving->setOpacity(200);
    Sprite* growing = spriteAt("quad.png", 400, 300, 1.5f);
    scene->addChild(moving);
    scene->addChild(growing);
    FramePixels stretched = draw();
    EXPECT_EQ(0u, renderer->getBakedCount());
    for (int frame = 1; frame <= 10; ++frame) {
        moving->setPositionX(200.4f + 0.2f * float(frame % 2));
        growing->setScale(1.5f + 0.5f * float(frame));
        draw();
    }
    EXPECT_EQ(1u, renderer->getBakedCount());
    EXPECT_EQ(0u, renderer->getBakesThisFrame());

    moving->setPositionX(200.4f);
    growing->setScale(1.5f);
    FramePixels baked = draw();
    ASSERT_EQ(stretched.argb.size(), baked.argb.size());
    int largest = 0;
    for (size_t i = 0; i < baked.argb.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            int a = int(baked.argb[i] >> shift & 0xFF), b = int(stretched.argb[i] >> shift & 0xFF);
            largest = std::max(largest, std::abs(a - b));
        }
    }
    EXPECT_LE(largest, 2);
}

// A sheet uploaded ahead keeps no image to mirror: a flipped, scaled sprite of it is drawn
// flipped all the same, from its first frame and from its baked copy later.
TEST_F(RenderTest, FlippedScaledSpritesOfASheetWithoutMirroredCopyShowEachQuarterInItsPlace) {
    scene->addChild(LayerColor::create(kBackground), -10);
    Texture2D* texture =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("quad.png")->getTexture();
    SDL_Surface* noMirrors[4] = {};
    ASSERT_TRUE(texture->beginUploadAhead(noMirrors));
    while (texture->stepUploadAhead()) {
    }
    ASSERT_EQ(texture->getSurface(), nullptr);
    Sprite* sprite = spriteAt("quad.png", 300, 500, 2.5f);
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    scene->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        draw();
        // Turned over both ways, the bottom-right quarter shows at the top left.
        EXPECT_TRUE(colorNear(kBottomRight, at(300 - 30, 500 + 30)));
        EXPECT_TRUE(colorNear(kBottomLeft, at(300 + 30, 500 + 30)));
        EXPECT_TRUE(colorNear(kTopRight, at(300 - 30, 500 - 30)));
        EXPECT_TRUE(colorNear(kTopLeft, at(300 + 30, 500 - 30)));
    }
    EXPECT_EQ(1u, renderer->getBakedCount());
}

// Upright quads reach the software renderer as geometry, which it turns into copies itself;
// single copies must give the very same pixels, at fractional places and flipped too.
TEST_F(RenderTest, GeometryAndCopiesDrawTheSamePixels) {
    buildScene();
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = spriteAt(i % 2 ? "quad.png" : "trim.png", 40.3f + i * 47.45f,
                                  250.7f + i * 3.3f, 1 + 0.25f * (i % 4));
        sprite->setFlippedX(i % 3 == 0);
        sprite->setOpacity(uint8_t(255 - i * 10));
        scene->addChild(sprite);
    }
    FramePixels geometry = draw();
    renderer->setPlainCopiesEnabled(true);
    FramePixels copies = draw();
    ASSERT_EQ(geometry.argb.size(), copies.argb.size());
    size_t differing = 0;
    for (size_t i = 0; i < geometry.argb.size(); ++i) {
        differing += geometry.argb[i] != copies.argb[i];
    }
    EXPECT_EQ(0u, differing);
}

// Rectangles side by side at fractional positions, like a curtain of six strips a sixth of the
// screen wide, or a row of sprites sliding: every column between them is covered, in every
// position of the slide.
TEST_F(RenderTest, AdjacentQuadsMeetWithoutGapsAtAnyPosition) {
    scene->addChild(LayerColor::create(kBlack), -10);
    const float stripWidth = 640.0f / 6 + 1;
    Node* curtain = Node::create();
    for (int i = 0; i < 6; ++i) {
        DrawNode* strip = DrawNode::create();
        strip->drawSolidRect({0, 0}, {stripWidth, 500}, {1, 1, 1, 1});
        strip->setPosition(stripWidth * i, 600);
        curtain->addChild(strip);
    }
    scene->addChild(curtain);
    Node* row = Node::create();
    for (int i = 0; i < 8; ++i) row->addChild(spriteAt("red.png", i * 32 * 1.3f, 0, 1.3f, {0, 0}));
    row->setPosition(0, 200);
    scene->addChild(row);
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        float shift = step * 0.37f;
        curtain->setPositionX(-shift);
        row->setPositionX(3 + shift);
        draw();
        int curtainGaps = 0, rowGaps = 0;
        for (float x = 2; x < 620; x += 0.5f) {
            curtainGaps += at(x, 800) == kBlack;
        }
        for (float x = 6 + shift; x < 3 + shift + 8 * 32 * 1.3f - 2; x += 0.5f) {
            rowGaps += at(x, 210) == kBlack;
        }
        EXPECT_EQ(curtainGaps, 0);
        EXPECT_EQ(rowGaps, 0);
    }
}

// Turned sprites, flipped or not, in every quarter of the circle: each quarter of the picture
// lands where the sprite's transform puts it.
TEST_F(RenderTest, TurnedAndFlippedSpritesShowEachQuarterInItsPlace) {
    scene->addChild(LayerColor::create(kBackground), -10);
    struct Case {
        float rotation;
        bool flipX, flipY;
    };
    const Case cases[] = {{30, false, false}, {135, true, false}, {250, false, true},
                          {320, true, true},  {90, false, false}, {200, true, false}};
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Sprite* sprite =
            spriteAt("quad.png", 110 + 210 * float(i % 3), 300 + 400 * float(i / 3), 4);
        sprite->setRotation(cases[i].rotation);
        sprite->setFlippedX(cases[i].flipX);
        sprite->setFlippedY(cases[i].flipY);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    draw();
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(cases[i].rotation);
        AffineTransform t = sprites[i]->getNodeToWorldTransform();
        // Node space: the picture's quarters, mirrored as the sprite is flipped.
        auto quarter = [&](float x, float y) {
            return t.apply({cases[i].flipX ? 32 - x : x, cases[i].flipY ? 32 - y : y});
        };
        Vec2 topLeft = quarter(8, 24), topRight = quarter(24, 24);
        Vec2 bottomLeft = quarter(8, 8), bottomRight = quarter(24, 8);
        EXPECT_TRUE(colorNear(kTopLeft, at(topLeft.x, topLeft.y)));
        EXPECT_TRUE(colorNear(kTopRight, at(topRight.x, topRight.y)));
        EXPECT_TRUE(colorNear(kBottomLeft, at(bottomLeft.x, bottomLeft.y)));
        EXPECT_TRUE(colorNear(kBottomRight, at(bottomRight.x, bottomRight.y)));
    }
}

// A node that draws its children with additive blending.
class Glow : public Node {
  public:
    static Glow* create() { return createAutoreleased<Glow>(); }
    void visit(Renderer& renderer, const DrawState& parent) override {
        renderer.setBlendMode(BlendMode::Additive);
        Node::visit(renderer, parent);
        renderer.setBlendMode(BlendMode::Alpha);
    }
};

TEST_F(RenderTest, AdditiveBlendingAddsLight) {
    scene->addChild(LayerColor::create({0, 0, 200, 255}), -1);
    Glow* glow = Glow::create();
    glow->addChild(spriteAt("red.png", 200, 500, 4));
    scene->addChild(glow);
    scene->addChild(spriteAt("red.png", 400, 500, 4));
    draw();
    EXPECT_TRUE(colorNear({255, 0, 200, 255}, at(200, 500)));
    EXPECT_TRUE(colorNear(kRed, at(400, 500)));
    EXPECT_EQ(BlendMode::Alpha, renderer->blendMode());
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    buildScene();
    draw();
    std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(device->saveScreenshot(file));
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(nullptr, image);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    ASSERT_EQ(kWidth, argb->w);
    ASSERT_EQ(kHeight, argb->h);
    FramePixels reread{argb->w, argb->h, {}};
    auto* p = static_cast<uint32_t*>(argb->pixels);
    reread.argb.assign(p, p + argb->w * argb->h);
    SDL_FreeSurface(argb);
    EXPECT_EQ(pixels.argb, reread.argb);

    LogCapture log;
    EXPECT_FALSE(device->saveScreenshot((dir / "no-such-dir" / "shot.png").string()));
    EXPECT_EQ(1u, log.countContaining("screenshot: cannot write"));
}

}  // namespace

// A frame whose middle rows are opaque is drawn in three bands, the middle one without
// blending; on screen it is the frame drawn whole, at any position and scale.
TEST_F(RenderTest, OpaqueRowsDrawnApartLookLikeTheWholeFrame) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 96, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 200; ++y) {
        // Fading in over 40 rows, opaque, fading out over the last 40; colours change by row.
        int alpha = y < 40 ? y * 6 : y >= 160 ? (199 - y) * 6 : 255;
        fill(image, 0, y, 96, 1, {uint8_t(y), uint8_t(255 - y), 90, uint8_t(alpha)});
    }
    Texture2D* texture = Texture2D::createWithSurface(image);
    Rect rect(0, 0, 96, 200);
    SpriteFrame* banded = SpriteFrame::create(texture, rect, false, {}, {96, 200});
    banded->findOpaqueRows();
    EXPECT_EQ(banded->getOpaqueTop(), 40);
    EXPECT_EQ(banded->getOpaqueBottom(), 160);
    SpriteFrame* whole = SpriteFrame::create(texture, rect, false, {}, {96, 200});
    scene->addChild(LayerColor::create(kBackground), -10);
    Sprite* sprite = Sprite::createWithSpriteFrame(whole);
    scene->addChild(sprite);
    for (float scale : {1.0f, 2.0f, 1.37f}) {
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(scale);
            sprite->setScale(scale);
            sprite->setFlippedY(flipped);
            sprite->setPosition(200.3f, 500.6f);
            sprite->setSpriteFrame(whole);
            FramePixels expected = draw();
            sprite->setSpriteFrame(banded);
            draw();
            int largest = 0;
            for (size_t i = 0; i < pixels.argb.size(); ++i) {
                for (int shift : {0, 8, 16}) {
                    int a = int(pixels.argb[i] >> shift & 0xFF);
                    int b = int(expected.argb[i] >> shift & 0xFF);
                    largest = std::max(largest, std::abs(a - b));
                }
            }
            // A band stretched apart samples its rows at its own phase: a texel row or two
            // apart, which this picture's steep fades (6 levels of alpha a row) turn into a
            // dozen levels at most.
            EXPECT_LE(largest, scale == 1.37f ? 16 : 0);
        }
    }
}
