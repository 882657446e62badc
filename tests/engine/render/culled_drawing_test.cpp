// Drawing a long list asks only for what shows: labels and pictures of
// rows outside the scroll view are neither rendered nor decoded, and rows
// scrolled in are drawn like the first ones.
#include <string>

#include "engine/render/picture_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;
using RenderTest::Rgb;

const Rgb BLACK{0, 0, 0};
const Rgb GREEN{0, 255, 0};

// A clipped view over the screen's rows 100..500 (from the top) holding 300
// rows of 50 pixels: a green bar with a label each, and from row 200 on a
// picture nobody else shows.
struct CulledDrawingTest : RenderFixture {
    GameObject* content = nullptr;

    CulledDrawingTest() {
        Image& view = NewImage("View", nullptr, 0, 100, 400, 400, {0, 0, 0, 1});
        auto& scroll = view.GetGameObject().AddComponent<ScrollView>();
        RectTransform& contentRect = NewRect("Content", &view.GetGameObject(), 0, 0, 400, 300 * 50);
        content = &contentRect.GetGameObject();
        scroll.SetContent(&contentRect);
        auto picture = Sprite::FromPicture("pictures/demo/badge.png", 128, 128);
        for (int i = 0; i < 300; ++i) {
            Image& bar = NewImage("Row" + std::to_string(i), content, 0, i * 50.0f, 300, 40, {0, 1, 0, 1});
            RectTransform& label = NewRect("Label", &bar.GetGameObject(), 0, 0, 300, 40);
            label.GetGameObject().AddComponent<Text>().SetText("Row " + std::to_string(i));
            if (i >= 200) NewImage("Badge", &bar.GetGameObject(), 310, 0, 40, 40, Color::White()).SetSprite(picture);
        }
        world.Tick();
    }
    void ScrollBy(float pixels) {
        Transform& t = content->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + Vector3{0, pixels, 0});
        world.Tick();
    }
};

TEST_F(CulledDrawingTest, OnlyRowsInTheViewAreRenderedAndDecoded) {
    Draw();
    const TextCache& texts = target->Renderer()->Texts();
    EXPECT_EQ(texts.RenderCount(), 9);  // rows 0..8 reach into the 400 pixels
    EXPECT_EQ(target->Renderer()->Pictures().DecodedCount(), 0);
    EXPECT_EQ(Pixel(350, 120), BLACK);  // no badge on the first rows
    EXPECT_EQ(Pixel(250, 175), GREEN);

    ScrollBy(200 * 50);  // row 200 at the top of the view
    Draw();
    EXPECT_EQ(texts.RenderCount(), 18);
    EXPECT_EQ(target->Renderer()->Pictures().DecodedCount(), 1);
    EXPECT_EQ(Pixel(250, 175), GREEN);  // the scrolled-in rows draw in place
    EXPECT_NE(Pixel(330, 120), BLACK);  // and so does their picture
    EXPECT_EQ(Pixel(250, 99), BLACK);   // nothing above the view
    EXPECT_EQ(Pixel(250, 501), BLACK);  // nor below it
}

}  // namespace
