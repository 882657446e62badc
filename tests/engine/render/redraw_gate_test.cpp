// A window draws only the frames that change something on screen. A scripted
// run is drawn both ways, every frame and through the gate: the frame the
// gate leaves on screen must be, pixel for pixel, the one a full drawing
// gives, in every frame, and still frames must not be drawn again.
#include "engine/render/redraw_gate.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/redraw_request.h"
#include "engine/render/render_passes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;

// What the pass under the interface draws: a square of a colour.
struct PassState {
    Color color{0.2f, 0.2f, 0.8f, 1};
};

struct RedrawGateTest : RenderFixture {
    OffscreenTarget gated{world.Paths().assetsPath};
    RedrawGate gate;
    PassState pass;
    Image* box = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* content = nullptr;
    int gatedDraws = 0;

    RedrawGateTest() {
        world.System<RenderPasses>().AddUnderInterface(
            [this](SDL_Renderer* renderer, World&) {
                SDL_SetRenderDrawColor(renderer, Uint8(pass.color.r * 255), Uint8(pass.color.g * 255),
                                       Uint8(pass.color.b * 255), 255);
                SDL_Rect square{300, 650, 80, 80};
                SDL_RenderFillRect(renderer, &square);
            },
            [this](World&) -> uint64_t {
                auto channel = [](float v) { return static_cast<uint64_t>(v * 255); };
                return channel(pass.color.r) << 16 | channel(pass.color.g) << 8 | channel(pass.color.b);
            });
        box = &NewImage("Box", nullptr, 20, 20, 100, 60, {1, 0, 0, 1});
        Image& panel = NewImage("Panel", nullptr, 20, 100, 360, 120, {0.3f, 0.3f, 0.3f, 1});
        group = &panel.GetGameObject().AddComponent<CanvasGroup>();
        RectTransform& text = NewRect("Label", &panel.GetGameObject(), 10, 10, 340, 100);
        label = &text.GetGameObject().AddComponent<Text>();
        label->SetText("Still");
        label->SetFontSize(36);
        bar = &NewImage("Bar", nullptr, 20, 240, 360, 30, {0, 1, 0, 1});
        bar->SetType(Image::Type::Filled);

        Image& view = NewImage("View", nullptr, 20, 300, 360, 300, {0, 0, 0, 1});
        RectTransform& contentRect = NewRect("Content", &view.GetGameObject(), 0, 0, 360, 20 * 60);
        content = &contentRect.GetGameObject();
        view.GetGameObject().AddComponent<ScrollView>().SetContent(&contentRect);
        for (int i = 0; i < 20; ++i) {
            Image& row = NewImage("Row", content, 0, i * 60.0f, 360, 50, {0.1f * (i % 10), 0.5f, 0.5f, 1});
            RectTransform& name = NewRect("Name", &row.GetGameObject(), 5, 5, 300, 40);
            name.GetGameObject().AddComponent<Text>().SetText("Row " + std::to_string(i));
        }
    }

    // Ticks, draws the frame in full and through the gate, and tells where they differ.
    ::testing::AssertionResult FrameMatches() {
        world.Tick();
        std::string error;
        if (!target->Draw(world, error)) return ::testing::AssertionFailure() << error;
        if (gate.NeedsDraw(world)) {
            if (!gated.Draw(world, error)) return ::testing::AssertionFailure() << error;
            gate.Drawn();
            ++gatedDraws;
        }
        SDL_Surface* full = target->Surface();
        SDL_Surface* kept = gated.Surface();
        for (int y = 0; y < full->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(full->pixels) + y * full->pitch,
                            static_cast<Uint8*>(kept->pixels) + y * kept->pitch, full->w * 4) != 0)
                return ::testing::AssertionFailure() << "the kept frame differs from the full one in row " << y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RedrawGateTest, AScriptedRunDrawnBothWaysShowsTheSameFramesAndSkipsStillOnes) {
    struct Step {
        int frame;
        const char* change;
        std::function<void()> apply;
        bool visible;  // whether it changes pixels
    };
    Transform& scrolled = content->GetTransform();
    auto moveBox = [&](float x) { box->GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({x, -20}); };
    const std::vector<Step> steps = {
        {5, "move an image", [&] { moveBox(40); }, true},
        {8, "the same colour again", [&] { box->SetColor({1, 0, 0, 1}); }, false},
        {10, "recolour an image", [&] { box->SetColor({1, 0.5f, 0, 1}); }, true},
        {12, "fade a group", [&] { group->SetAlpha(0.5f); }, true},
        {14, "change a label", [&] { label->SetText("Changed"); }, true},
        {16, "recolour a label", [&] { label->SetColor({1, 1, 0, 1}); }, true},
        {18, "resize a label's font", [&] { label->SetFontSize(28); }, true},
        {20, "fill a bar", [&] { bar->SetFillAmount(0.4f); }, true},
        {22, "hide an image", [&] { box->SetEnabled(false); }, true},
        {24, "show it again", [&] { box->SetEnabled(true); }, true},
        {26, "deactivate an object", [&] { bar->GetGameObject().SetActive(false); }, true},
        {28, "give an image a picture",
         [&] { box->SetSprite(Sprite::FromPicture("pictures/demo/badge.png", 128, 128)); }, true},
        {30, "scroll a clipped list", [&] { scrolled.SetLocalPosition(scrolled.LocalPosition() + Vector3{0, 90, 0}); },
         true},
        {32, "recolour what a pass draws", [&] { pass.color = {0.9f, 0.1f, 0.1f, 1}; }, true},
        {34, "a change off screen", [&] { moveBox(900); }, true},
        {36, "move what is off screen", [&] { moveBox(950); }, false},
    };
    // Frames 40..49 scroll the list a little in each.
    const int LAST_FRAME = 60;
    int expectedDraws = 1;  // the first frame
    size_t next = 0;
    for (int frame = 1; frame <= LAST_FRAME; ++frame) {
        bool changed = false;
        for (; next < steps.size() && steps[next].frame == frame; ++next) {
            steps[next].apply();
            changed = changed || steps[next].visible;
        }
        if (frame >= 40 && frame < 50) {
            scrolled.SetLocalPosition(scrolled.LocalPosition() + Vector3{0, 7, 0});
            changed = true;
        }
        if (changed) ++expectedDraws;
        const char* what = next > 0 && steps[next - 1].frame == frame ? steps[next - 1].change : "a still frame";
        ASSERT_TRUE(FrameMatches()) << "frame " << frame << ": " << what;
    }
    EXPECT_EQ(gatedDraws, expectedDraws) << "still frames are not drawn again";
}

TEST_F(RedrawGateTest, ALostFrameARequestOrAPassWithoutSignatureDrawsAgain) {
    ASSERT_TRUE(FrameMatches());
    ASSERT_TRUE(FrameMatches());
    EXPECT_EQ(gatedDraws, 1);

    gate.Invalidate();  // exposed or resized
    ASSERT_TRUE(FrameMatches());
    EXPECT_EQ(gatedDraws, 2);

    world.System<RedrawRequest>().Request();  // a change the interface cannot see
    ASSERT_TRUE(FrameMatches());
    ASSERT_TRUE(FrameMatches());
    EXPECT_EQ(gatedDraws, 3);

    world.System<RenderPasses>().AddUnderInterface([](SDL_Renderer*, World&) {});
    ASSERT_TRUE(FrameMatches());
    ASSERT_TRUE(FrameMatches());
    EXPECT_EQ(gatedDraws, 5) << "a pass that cannot say what it draws is drawn every frame";
}

}  // namespace
