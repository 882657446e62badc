#include <SDL_image.h>

#include <filesystem>

#include "engine/io/log.h"
#include "engine/render/picture_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;
using RenderTest::Rgb;

const Rgb BLACK{0, 0, 0};
const Rgb RED{255, 0, 0};

TEST_F(RenderFixture, ImagesFillTheirRectsInDrawOrder) {
    NewImage("Red", nullptr, 10, 20, 100, 50, {1, 0, 0, 1});
    NewImage("Blue", nullptr, 60, 20, 100, 50, {0, 0, 1, 1});  // later sibling: on top
    world.Tick();
    Draw();
    EXPECT_EQ(Pixel(5, 5), BLACK);
    EXPECT_EQ(Pixel(10, 20), RED);
    EXPECT_EQ(Pixel(59, 69), RED);
    EXPECT_EQ(Pixel(60, 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(159, 69), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(160, 20), BLACK);
    EXPECT_EQ(Pixel(10, 70), BLACK);
}

TEST_F(RenderFixture, FilledImageShowsItsFillFromTheLeft) {
    Image& bar = NewImage("Bar", nullptr, 0, 0, 200, 10, {0, 1, 0, 1});
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.25f);
    world.Tick();
    Draw();
    EXPECT_EQ(Pixel(49, 5), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(51, 5), BLACK);
    bar.SetFillOrigin(Image::FillOrigin::Right);
    Draw();
    EXPECT_EQ(Pixel(49, 5), BLACK);
    EXPECT_EQ(Pixel(151, 5), (Rgb{0, 255, 0}));
}

TEST_F(RenderFixture, CanvasGroupAlphaBlendsEverythingBelow) {
    RectTransform& groupRect = NewRect("Group", nullptr, 0, 0, 100, 100);
    groupRect.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    NewImage("Inside", &groupRect.GetGameObject(), 0, 0, 100, 100, {1, 1, 1, 1});
    world.Tick();
    Draw();
    Rgb half = Pixel(50, 50);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.g);
}

TEST_F(RenderFixture, ScrollViewClipsItsContent) {
    Image& view = NewImage("View", nullptr, 0, 100, 400, 200, {0, 0, 0, 1});
    view.GetGameObject().AddComponent<ScrollView>();
    // Taller than the view: it reaches above and below the view's rect.
    NewImage("Content", &view.GetGameObject(), 0, -100, 400, 400, {1, 0, 0, 1});
    view.GetGameObject().GetComponent<ScrollView>()->SetContent(
        view.GetGameObject().Find("Content")->GetComponent<RectTransform>());
    world.Tick();
    Draw();
    EXPECT_EQ(Pixel(200, 99), BLACK);
    EXPECT_EQ(Pixel(200, 100), RED);
    EXPECT_EQ(Pixel(200, 299), RED);
    EXPECT_EQ(Pixel(200, 300), BLACK);

    view.GetGameObject().GetComponent<ScrollView>()->SetClipping(false);
    Draw();
    EXPECT_NE(Pixel(200, 99), BLACK);
}

TEST_F(RenderFixture, PicturesAreDecodedOnceAndShared) {
    auto sprite = Sprite::FromPicture("pictures/demo/badge.png", 128, 128);
    for (int i = 0; i < 3; ++i) NewImage("Badge" + std::to_string(i), nullptr, i * 130.0f, 0, 128, 128, Color::White()).SetSprite(sprite);
    world.Tick();
    Draw();
    Draw();
    EXPECT_EQ(target->Renderer()->Pictures().DecodedCount(), 1);
    // The badge's red ring shows at the same place in each copy.
    EXPECT_EQ(Pixel(64, 20), Pixel(130 + 64, 20));
    EXPECT_GT(Pixel(64, 20).r, 150);
}

TEST_F(RenderFixture, ScaledAndFilledPictureKeepsItsOrientation) {
    // The landscape: sky at the top (blue), hills at the bottom (green).
    Image& image = NewImage("Landscape", nullptr, 0, 0, 240, 120, Color::White());
    image.SetSprite(Sprite::FromPicture("pictures/demo/landscape.png", 480, 240));
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.5f);
    world.Tick();
    Draw();
    Rgb sky = Pixel(10, 5), hill = Pixel(10, 115);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(hill.g, hill.b);
    EXPECT_GT(hill.g, 100);
    EXPECT_EQ(CountNot(BLACK, 121, 0, 119, 120), 0);  // the unfilled right half
    EXPECT_EQ(CountNot(BLACK, 0, 0, 120, 120), 120 * 120);  // the filled left half is all picture
}

TEST_F(RenderFixture, MissingPictureLogsOnceAndShowsAPlaceholder) {
    LogCapture log;
    NewImage("Missing", nullptr, 0, 0, 64, 64, Color::White())
        .SetSprite(Sprite::FromPicture("pictures/nothing_here.png", 64, 64));
    world.Tick();
    Draw();
    Draw();
    EXPECT_EQ(log.Count("Picture not found: "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Pixel(4, 4), (Rgb{255, 0, 255}));
    EXPECT_EQ(Pixel(20, 4), BLACK);  // the black squares of the checker
}

TEST_F(RenderFixture, TextDrawsLatinAndCyrillicAndIsCachedUntilItChanges) {
    RectTransform& rect = NewRect("Label", nullptr, 0, 0, 400, 100);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("Привет");
    text.SetFontSize(40);
    world.Tick();
    Draw();
    const TextCache& cache = target->Renderer()->Texts();
    EXPECT_EQ(cache.RenderCount(), 1);
    EXPECT_GT(CountNot(BLACK, 0, 0, 400, 100), 100);
    // Only glyph pixels: the last line of the rect stays empty (upper-left alignment).
    EXPECT_EQ(CountNot(BLACK, 0, 95, 400, 5), 0);

    Draw();
    text.SetColor({1, 0, 0, 1});  // a colour change needs no new texture
    Draw();
    EXPECT_EQ(cache.RenderCount(), 1);
    int reddish = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (Pixel(x, y).r > 200 && Pixel(x, y).g < 30) ++reddish;
    EXPECT_GT(reddish, 20);

    text.SetText("Hello");
    Draw();
    text.SetFontSize(20);
    Draw();
    EXPECT_EQ(cache.RenderCount(), 3);
}

TEST_F(RenderFixture, TextAlignmentPlacesTheBlock) {
    RectTransform& rect = NewRect("Label", nullptr, 0, 0, 400, 200);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("X");
    text.SetFontSize(40);
    text.SetAlignment(TextAnchor::LowerRight);
    world.Tick();
    Draw();
    EXPECT_EQ(CountNot(BLACK, 0, 0, 300, 200), 0);
    EXPECT_GT(CountNot(BLACK, 350, 150, 50, 50), 50);
    text.SetAlignment(TextAnchor::MiddleCenter);
    Draw();
    EXPECT_EQ(CountNot(BLACK, 300, 0, 100, 200), 0);
    EXPECT_GT(CountNot(BLACK, 170, 70, 60, 60), 50);
}

TEST_F(RenderFixture, WrappedTextBreaksAtTheRectWidth) {
    RectTransform& rect = NewRect("Label", nullptr, 0, 0, 150, 400);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("one two three four five six");
    text.SetFontSize(30);
    world.Tick();
    Draw();
    EXPECT_EQ(CountNot(BLACK, 150, 0, 250, 400), 0);  // nothing past the width
    EXPECT_GT(CountNot(BLACK, 0, 100, 150, 50), 0);   // more than two lines
}

TEST_F(RenderFixture, HiddenAndTransparentThingsAreNotDrawn) {
    Image& off = NewImage("Off", nullptr, 0, 0, 50, 50, {1, 0, 0, 1});
    off.GetGameObject().SetActive(false);
    NewImage("Clear", nullptr, 50, 0, 50, 50, {1, 0, 0, 0});
    Image& disabled = NewImage("Disabled", nullptr, 100, 0, 50, 50, {1, 0, 0, 1});
    disabled.SetEnabled(false);
    world.Tick();
    Draw();
    EXPECT_EQ(CountNot(BLACK, 0, 0, 150, 50), 0);
}

TEST(RenderFontTest, MissingFontLogsOnceAndOutlinesTheLabel) {
    SdlSession sdl(SdlSession::Mode::Headless);
    TestSupport::TestWorld test;
    test.world.GetScreen().SetSize(200, 200);
    GameObject& canvas = test.world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = test.world.CreateObject("Label", &canvas);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().SetText("no font");
    test.world.Tick();
    LogCapture log;
    OffscreenTarget target((test.dataDir.Path() / "empty-assets").string());
    std::string error;
    ASSERT_TRUE(target.Draw(test.world, error));
    ASSERT_TRUE(target.Draw(test.world, error));
    EXPECT_EQ(log.Count("Font not found: "), 1);
    // The default 100x100 rect in the middle: its outline is drawn.
    SDL_Surface* s = target.Surface();
    Uint32 corner = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + 50 * s->pitch + 50 * 4);
    Uint8 r, g, b;
    SDL_GetRGB(corner, s->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
}

TEST_F(RenderFixture, SavesThePngOfTheScreen) {
    NewImage("Red", nullptr, 0, 0, 400, 400, {1, 0, 0, 1});
    world.Tick();
    std::string path = test.dataDir / "shot.png";
    std::string error;
    ASSERT_TRUE(target->SavePng(world, path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 400);
    EXPECT_EQ(loaded->h, 800);
    SDL_FreeSurface(loaded);
}

}  // namespace
