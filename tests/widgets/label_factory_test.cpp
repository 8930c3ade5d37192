/*
 * Checks which font and renderer Utils picks for a label, depending on the language. Each test
 * sets the language on the shared Utils, builds a label through it and compares the rendered size
 * with that of a label made directly by Label. Size stands in for the font here, because the same
 * text comes out differently wide in different fonts.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "engine/Label.h"
#include "tests/data/FreshInstall.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelFactoryTest : public FreshInstall {
  protected:
    void SetUp() override {
        FreshInstall::SetUp();
        // The reader has to be installed before the fonts are looked up. If one is absent, the
        // skip keeps the test body from running, but TearDown still runs.
        engine::FolderAssetReader::install({FISHING_ASSET_DIR});
        for (const char* font : {"fonts/A_Nefel_Botan.ttf", "fonts/Blogger_Sans.otf"}) {
            if (!engine::assetExists(font)) GTEST_SKIP() << font << " absent";
        }
    }
    void TearDown() override {
        // Labels still waiting in the pool are let go before the base fixture is taken down.
        engine::AutoreleasePool::drain();
        FreshInstall::TearDown();
    }
    // The size of the rendered text in design units.
    static Size renderedSize(Label* label) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(label->getTexture(), nullptr) << label->getString();
        const engine::Rect rect = label->getTextureRect();
        return {rect.size.width, rect.size.height};
    }
};

TEST_F(LabelFactoryTest, UsesTheFontAskedForOutsideArabic) {
    Utils* utils = Utils::sharedUtils();
    utils->language = "en";
    Label* label = utils->createWithTTF("COLLECT x5", "fonts/Blogger_Sans.otf", 30, Size(300, 60),
                                        TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "COLLECT x5");
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getDimensions().width, 300);
    EXPECT_EQ(label->getDimensions().height, 60);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);

    // An empty size means no box, so the width is that of the text alone and can be compared with
    // the direct label.
    Label* unboxed = utils->createWithTTF("COLLECT x5", "fonts/Blogger_Sans.otf", 30, Size(),
                                          TextHAlignment::LEFT, TextVAlignment::TOP);
    Label* direct = Label::createWithTTF("COLLECT x5", "fonts/Blogger_Sans.otf", 30);
    EXPECT_EQ(renderedSize(unboxed).width, renderedSize(direct).width);
}

TEST_F(LabelFactoryTest, ArabicTextGoesToTheSystemRendererWithItsFont) {
    const std::string text = "تحميل ...";
    Utils* utils = Utils::sharedUtils();
    utils->language = "ar";
    Label* label = utils->createWithTTF(text, "fonts/Blogger_Sans.otf", 30, Size(),
                                        TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);

    const Size arabic =
        renderedSize(Label::createWithSystemFont(text, "fonts/A_Nefel_Botan.ttf", 30));
    const Size asked = renderedSize(Label::createWithTTF(text, "fonts/Blogger_Sans.otf", 30));
    // If both fonts gave the same width, the comparisons below would pass whichever one was used.
    ASSERT_NE(arabic.width, asked.width) << "the two fonts must differ for this test";
    EXPECT_EQ(renderedSize(label).width, arabic.width);
    EXPECT_EQ(renderedSize(label).height, arabic.height);
}

}  // namespace
