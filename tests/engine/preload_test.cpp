/*
 * Checks that sheets loaded ahead by the preloader draw as sheets loaded on the spot. The fixture
 * encodes the test sheet again as lossless WebP with a matching frame list, so both versions give
 * the same pixels under the same frame names. The tests empty the shared sprite-frame and texture
 * caches, drive the preloader with poll() or finish(), then inspect the caches or the drawn frame.
 * Emptying comes first because a sheet that is already cached would hide what the preloader did.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include "RenderFixture.h"
#include "engine/SheetPreloader.h"
#include "engine/Sprite.h"

using namespace engine;

// Sheets loaded ahead through the preloader, beside the same sheet loaded on the spot.
class PreloadTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writeWebpCopy();
    }

    // The test sheet again as "sheet.webp" (lossless) with its frame list "webp.plist".
    void writeWebpCopy() {
        SDL_Surface* png = IMG_Load((dir / "sheet.png").c_str());
        ASSERT_NE(png, nullptr);
        // The encoder wants the bytes in the order B, G, R, A, which is how ARGB8888 pixels lie in
        // memory on a little-endian machine.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(png);
        uint8_t* encoded = nullptr;
        size_t size = WebPEncodeLosslessBGRA(static_cast<const uint8_t*>(argb->pixels), argb->w,
                                             argb->h, argb->pitch, &encoded);
        SDL_FreeSurface(argb);
        // The encoder reports failure as size 0.
        ASSERT_GT(size, 0u);
        // The length is passed explicitly because the encoded data may contain zero bytes, which
        // would end a C string early.
        writeText(dir / "sheet.webp", std::string(reinterpret_cast<char*>(encoded), size));
        WebPFree(encoded);
        std::string list;
        ASSERT_TRUE(readAsset("sheet.plist", list));
        // 9 is the length of "sheet.png". Only the first mention is replaced, and a list without
        // one makes replace throw.
        list.replace(list.find("sheet.png"), 9, "sheet.webp");
        writeText(dir / "webp.plist", list);
    }

    // Upright and flipped both ways, so every mirrored copy is asked for.
    void buildScene() {
        scene->removeAllChildren();
        for (int i = 0; i < 4; ++i) {
            Sprite* sprite = Sprite::createWithSpriteFrameName("quad.png");
            sprite->setPosition(100 + 120 * i, 500);
            sprite->setScale(3);
            // Bit 0 of i flips across and bit 1 flips down: 0 is upright, 1 and 2 are flipped one
            // way, 3 both ways.
            sprite->setFlippedX(i & 1);
            sprite->setFlippedY(i & 2);
            scene->addChild(sprite);
        }
    }

    // Lets go of users before what they use: sprites, then frames, then textures. Draining the
    // pool last destroys objects that only it still holds.
    void forgetSheets() {
        scene->removeAllChildren();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::drain();
    }
};

TEST_F(PreloadTest, PreloadedSheetsDrawAsSheetsLoadedOnTheSpot) {
    buildScene();
    // Kept by value, since the preloaded sheets drawn below are compared with it.
    FramePixels expected = draw();
    for (bool flippedX : {true, false}) {
        SCOPED_TRACE(flippedX ? "with a mirrored copy" : "flipped geometry");
        forgetSheets();
        SheetPreloader preloader({{"webp.plist", "sheet.webp", flippedX}});
        preloader.finish();
        EXPECT_TRUE(preloader.isFinished());
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey("sheet.webp");
        ASSERT_NE(texture, nullptr);
        // Uploaded ahead: the image in memory is gone, the device has it.
        EXPECT_EQ(texture->getSurface(), nullptr);
        EXPECT_EQ(texture->deviceTexture(device->sdlRenderer(), Texture2D::kMirrorX) != nullptr,
                  flippedX);
        buildScene();
        const FramePixels& got = draw();
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < got.argb.size(); ++i) {
            // The count goes up only for differing pixels, so first keeps the index of the
            // earliest one; the message turns it into column and row.
            if (got.argb[i] != expected.argb[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << "first at " << first % kWidth << "," << first / kWidth << ": "
                                 << std::hex << got.argb[first] << " instead of "
                                 << expected.argb[first];
    }
}

TEST_F(PreloadTest, WithoutARendererTheImageStaysInMemory) {
    forgetSheets();
    // With no renderer there is no device to upload to, so the decoded image must be kept.
    renderer.reset();
    SheetPreloader preloader({{"webp.plist", "sheet.webp", true}});
    preloader.finish();
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey("sheet.webp");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getSurface(), nullptr);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("quad.png"));
}

TEST_F(PreloadTest, OneSheetAPollAndAMissingImageIsLogged) {
    forgetSheets();
    LogCapture log;
    SheetPreloader preloader({{"webp.plist", "sheet.webp", false},
                              {"sheet.plist", "missing.webp", false},
                              {"sheet.plist", "sheet.png", false}});
    int polls = 0;
    // The limit turns a loader that never finishes into a failure instead of a hang.
    while (!preloader.isFinished() && polls < 100000) {
        preloader.poll();
        ++polls;
        SDL_Delay(0);
    }
    EXPECT_TRUE(preloader.isFinished());
    // A poll completes at most one sheet, so three requests take at least three.
    EXPECT_GE(polls, 3);
    EXPECT_GE(log.countContaining("missing.webp"), 1u);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);
}

TEST_F(PreloadTest, ALoaderGoneBeforeItsSheetsAreDoneLeavesNothingBehind) {
    forgetSheets();
    std::vector<SheetRequest> many(20, SheetRequest{"webp.plist", "sheet.webp", true});
    { SheetPreloader preloader(many); }
    // The loader above is destroyed before any poll, this one after a single poll with most
    // requests still waiting. The test passes if both destructors return cleanly.
    SheetPreloader preloader(many);
    preloader.poll();
}

// A draw before the upload is done finishes it first; a tall sheet goes up in several bands,
// and a frame in a later band shows its own pixels.
TEST_F(PreloadTest, DrawsDuringTheUploadAndFramesInLaterBandsShowRight) {
    forgetSheets();
    // 1000 × 4096 texels (the tallest picture the game decodes): 4 MB bands of 1048 rows, the
    // last one shorter.
    const int width = 1000, height = 4096;
    SDL_Surface* tall =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(tall, 0, 0, width, height, kRed);
    // Bands start at rows 0, 1048, 2096 and 3144, so row 3500 falls in the last one.
    fill(tall, 0, 3500, 32, 32, kGreen);
    uint8_t* encoded = nullptr;
    size_t size = WebPEncodeLosslessBGRA(static_cast<const uint8_t*>(tall->pixels), width, height,
                                         tall->pitch, &encoded);
    SDL_FreeSurface(tall);
    writeText(dir / "tall.webp", std::string(reinterpret_cast<char*>(encoded), size));
    WebPFree(encoded);
    std::string list;
    ASSERT_TRUE(readAsset("webp.plist", list));
    list.replace(list.find("sheet.webp"), 10, "tall.webp");
    // Moves the first frame onto the green patch. Its name stays "red.png", so red on screen would
    // mean pixels from the wrong place.
    list.replace(list.find("{{0,0},{32,32}}"), 15, "{{0,3500},{32,32}}");
    writeText(dir / "tall.plist", list);

    SheetPreloader preloader({{"tall.plist", "tall.webp", true}});
    for (int i = 0; i < 100000 && !TextureCache::getInstance()->getTextureForKey("tall.webp");
         ++i) {
        preloader.poll();
        SDL_Delay(0);
    }
    ASSERT_NE(TextureCache::getInstance()->getTextureForKey("tall.webp"), nullptr);
    preloader.poll();  // the device copy made, not yet filled
    EXPECT_FALSE(preloader.isFinished());
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(300, 300);
    sprite->setScale(4);
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    // Must complete the pending upload, mirrored copy included, before the flipped sprite can
    // show.
    draw();
    EXPECT_TRUE(colorNear(kGreen, at(300, 300)));
    preloader.finish();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("tall.webp")->getSurface(), nullptr);
    draw();
    EXPECT_TRUE(colorNear(kGreen, at(300, 300)));
}
