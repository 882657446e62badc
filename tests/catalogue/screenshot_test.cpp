/*
 * Checks the size rules of the screenshot gallery and the conversion of a texture to a sprite. A
 * screenshot's width comes from its picture's pixel width times a fixed factor, up to a cap, while
 * its height is constant. The layout padding centres one full-width screenshot in its view and is
 * computed on the first frame, so that test has to tick before it reads the result.
 */
#include <gtest/gtest.h>

#include "catalogue/responsive_screenshots_layout_padding.h"
#include "catalogue/screenshot.h"
#include "catalogue/texture_2d_converter_to_sprite.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace {

TEST(Screenshot, SizeFollowsThePixelWidthUpToTheFullWidth) {
    struct Case {
        int pixelWidth;
        float shownWidth;
    };
    // The factor is 812 / 449, about 1.80846. A width of 300 gives 542.54 and 448 gives 810.19,
    // just under the cap; 449 reaches 812 and wider pictures stay there.
    const Case cases[] = {
        {1, 1.8084632f}, {300, 542.53896f}, {448, 810.19152f}, {449, 812.0f}, {450, 812.0f}, {1024, 812.0f}, {4000, 812.0f},
    };
    TestSupport::TestWorld tw;
    auto& canvas = tw.world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    for (const auto& c : cases) {
        auto& item = tw.world.CreateObject("Screenshot", &canvas);
        // An odd starting size, so the sizes read below can only come from Initialize.
        Engine::RectTransform::Of(item).SetSizeDelta({5, 5});
        auto& image = item.AddComponent<Engine::Image>();
        auto& screenshot = item.AddComponent<Screenshot>(&image);
        // The picture's height is never consulted.
        auto sprite = Engine::Sprite::FromPicture("shot.png", c.pixelWidth, 17);
        screenshot.Initialize(sprite);
        EXPECT_EQ(image.GetSprite(), sprite);
        Engine::Vector2 size = image.Rect().Size();
        EXPECT_FLOAT_EQ(size.x, c.shownWidth) << c.pixelWidth;
        EXPECT_FLOAT_EQ(size.y, Screenshot::SCREENSHOT_HEIGHT) << c.pixelWidth;
    }
}

// Compared exactly, not within a tolerance: the division is done in double and then rounded once
// to float.
TEST(Screenshot, ScaleFactorIsTheFullSizeRatioAtSinglePrecision) {
    EXPECT_EQ(Screenshot::SCALE_FACTOR, static_cast<float>(812.0 / 449.0));
}

TEST(ResponsiveScreenshotsLayoutPadding, PadsBothSidesByAQuarterOfTheRoomTruncated) {
    struct Case {
        float viewWidth;
        int padding;
    };
    // The padding is (view width - 812) / 4, cut towards zero: 1080 gives 268 / 4 = 67 and 817
    // gives 1.25, so 1. A narrower view gives a negative padding, and 807 gives -1.25, which
    // becomes -1 and not -2.
    const Case cases[] = {{1080, 67}, {812, 0}, {700, -28}, {815, 0}, {817, 1}, {809, 0}, {807, -1}, {2000, 297}};
    for (const auto& c : cases) {
        TestSupport::TestWorld tw;
        auto& canvas = tw.world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& view = tw.world.CreateObject("ScreenshotsView", &canvas);
        Engine::RectTransform::Of(view).SetSizeDelta({c.viewWidth, 449});
        auto& content = tw.world.CreateObject("Content", &view);
        Engine::RectTransform::Of(content);
        auto& group = content.AddComponent<Engine::HorizontalLayoutGroup>();
        // Values unlike the result on all four sides, so the check after the tick also shows that
        // top and bottom are set to 0.
        group.SetPadding({5, 5, 9, 9});
        view.AddComponent<ResponsiveScreenshotsLayoutPadding>(812.0f, &group);
        EXPECT_EQ(group.Padding(), (Engine::RectOffset{5, 5, 9, 9})) << "set on the first frame, not at creation";
        tw.world.Tick();
        EXPECT_EQ(group.Padding(), (Engine::RectOffset{c.padding, c.padding, 0, 0})) << c.viewWidth;
    }
}

TEST(Texture2DConverterToSprite, CoversTheWholeTextureFromItsCentre) {
    // Unequal sides, one of them odd, so swapped or rounded dimensions would show in the
    // rectangle.
    auto texture = std::make_shared<Engine::Texture2D>(Engine::Texture2D{"native/ad_image.png", 640, 333});
    auto sprite = Texture2DConverterToSprite::Convert(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_EQ(sprite->GetRect(), (Engine::Rect{0, 0, 640, 333}));
    EXPECT_EQ(sprite->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
    EXPECT_NE(Texture2DConverterToSprite::Convert(texture), sprite) << "a new sprite each time";
    // A missing texture is an error to the caller and does not give a null sprite.
    EXPECT_THROW(Texture2DConverterToSprite::Convert(nullptr), Engine::NullReferenceException);
}

}  // namespace
