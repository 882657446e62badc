// Labels laid out from the shipped font's own metrics: wrapping, best fit
// down to the minimum size, and the overflow that the dump reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font_metrics.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Engine::FontMetrics;
using Engine::TextLayout;

struct TextFitTest : UiTest::UiFixture {
    // Makes a label directly on the canvas. A minSize of 0 leaves best fit off, so the label keeps
    // the given size.
    Engine::Text& NewLabel(const std::string& text, Engine::Rect box, int size, int minSize) {
        Engine::Text& label = NewRect("Label", nullptr, box).GetGameObject().AddComponent<Engine::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetBestFit(minSize);
        // Lays the tree out at once, so the caller can read the fitted size and the overflow
        // without running a frame.
        Engine::UiTree::Rebuild(world);
        return label;
    }
    const FontMetrics& Regular() { return world.System<Engine::UiFonts>().Metrics(false); }
};

TEST_F(TextFitTest, TheShippedFontIsReadAndWidthsGrowWithTheText) {
    const FontMetrics& metrics = Regular();
    // The comparisons below are about the real font, so they are pointless if it did not load.
    ASSERT_TRUE(metrics.Loaded());
    // DejaVu Sans: "W" is wider than "i", Cyrillic glyphs are mapped too.
    EXPECT_GT(metrics.Advance(U'W', 40), metrics.Advance(U'i', 40));
    EXPECT_GT(metrics.Advance(U'Ж', 40), metrics.Advance(U'i', 40));
    EXPECT_GT(metrics.LineSkip(40), 40.0f);
    EXPECT_LT(metrics.LineSkip(40), 60.0f);
    // Advances grow in proportion to the size. The tolerance of one pixel leaves room for
    // rounding.
    EXPECT_NEAR(metrics.Advance(U'M', 80), 2 * metrics.Advance(U'M', 40), 1.0f);
    // A font that failed to load still answers with an estimate, here 24 for size 40, which is 0.6
    // of the size.
    FontMetrics missing;
    EXPECT_FALSE(missing.Load("/nonexistent/font.ttf"));
    EXPECT_EQ(missing.Advance(U'a', 40), 24.0f);  // the rough fallback
}

TEST_F(TextFitTest, WrapsBetweenWordsAndReportsTheWidestWord) {
    const FontMetrics& metrics = Regular();
    // A width of 0 means no limit, so the text stays on one line and gives its natural width.
    TextLayout one = TextLayout::Of("Install the add-on", metrics, 40, 0);
    EXPECT_EQ(one.lines, 1);
    // One pixel less than the natural width is enough to push the last word to a second line.
    TextLayout wrapped = TextLayout::Of("Install the add-on", metrics, 40, one.size.x - 1);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LT(wrapped.size.x, one.size.x);
    EXPECT_GT(wrapped.size.y, one.size.y);
    // Three line breaks give four lines, so the empty one between b and c counts too.
    EXPECT_EQ(TextLayout::Of("a\nb\n\nc", metrics, 40, 0).lines, 4);
    // The word is wider than 100 but is kept whole on one line. The layout therefore reports one
    // line, and it takes FitsIn to tell that the box is too narrow.
    TextLayout word = TextLayout::Of("Versions", metrics, 52, 100);
    EXPECT_EQ(word.lines, 1);
    EXPECT_FALSE(word.FitsIn({100, 200}));  // the word would be broken
    // A box of exactly the measured size still fits.
    EXPECT_TRUE(word.FitsIn({word.widestWord, word.size.y}));
}

TEST_F(TextFitTest, BestFitShrinksToTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Engine::Rect box;
        int size, minSize;
        // The two flags are independent: a label can shrink to its minimum and still overflow, or
        // overflow without shrinking when best fit is off.
        bool shrinks, overflows;
    };
    const Case cases[] = {
        {"Settings", {0, 0, 600, 120}, 52, 30, false, false},      // fits as it is
        {"Установить", {0, 0, 260, 120}, 52, 30, true, false},      // one long word shrinks
        {"Установить", {0, 0, 100, 120}, 52, 30, true, true},       // not even the minimum fits
        {"Установить", {0, 0, 260, 120}, 52, 0, false, true},       // no best fit: it overflows
        {"A long description of the add-on that wraps over several lines", {0, 0, 400, 130}, 44, 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::Text& label = NewLabel(c.text, c.box, c.size, c.minSize);
        EXPECT_EQ(label.FontSize() < c.size, c.shrinks);
        EXPECT_EQ(label.Overflows(), c.overflows);
        // The size never drops below the minimum. With 52 and 30 the floor is 30, and with a
        // minimum of 0 it is the full 52.
        EXPECT_GE(label.FontSize(), std::min(c.size, c.minSize > 0 ? c.minSize : c.size));
        // A label that overflows at its minimum size is left out, because no size fits it and
        // there is no largest one to check.
        if (c.shrinks && !c.overflows) {
            // The largest: two pixels more no longer fit.
            TextLayout larger = TextLayout::Of(c.text, Regular(), label.FontSize() + 2, c.box.width);
            EXPECT_FALSE(larger.FitsIn({c.box.width, c.box.height}));
        }
        // Removes the label and runs a frame, so the next case starts without it.
        world.Destroy(label.GetGameObject());
        world.Tick();
    }
}

TEST_F(TextFitTest, TheFitFollowsTheBoxAndTheText) {
    Engine::Text& label = NewLabel("Versions", {0, 0, 600, 120}, 52, 30);
    EXPECT_EQ(label.FontSize(), 52);
    // The anchors sit on one point, so the size delta is the box size itself: the width goes from
    // 600 to 180.
    label.Rect().SetSizeDelta({180, 120});
    Engine::UiTree::Rebuild(world);
    EXPECT_LT(label.FontSize(), 52);
    EXPECT_FALSE(label.Overflows());
    // No rebuild follows, so reading the size after a text change must already give the new fit.
    // The short text goes back to the full 52, which shows that shrinking is not permanent.
    label.SetText("V");
    EXPECT_EQ(label.FontSize(), 52);
}

}  // namespace
