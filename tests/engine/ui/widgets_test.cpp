/*
 * Checks sprites, images, text, sliders and input fields, mostly by setting a value and reading
 * back what the widget made of it. Out of range values are clamped and malformed text is repaired
 * instead of refused. The slider and input field tests also tap and type through the fixture's
 * frames, and collect the callbacks in a vector to see what was reported and how often. Their
 * steps build on each other, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::Rect;
using Engine::Vector2;

namespace {

using WidgetsTest = UiTest::UiFixture;

// The asset name is the path without its extension. A dot in a folder name does not start one, so
// "dir.v2/icon" stays whole.
TEST(SpriteTest, FromPictureCoversThePictureAndNamesItsAsset) {
    auto sprite = Engine::Sprite::FromPicture("pictures/screens/shot_1.png", 1280, 720);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->AssetName(), "pictures/screens/shot_1");
    EXPECT_EQ(Engine::Sprite::FromPicture("dir.v2/icon", 1, 1)->AssetName(), "dir.v2/icon");
}

TEST_F(WidgetsTest, ImageFillIsClampedAndCutsHorizontally) {
    auto& image = NewImage("Bar", nullptr, {0, 0, 400, 50});
    // The picture is 200x20 and the image 400x50, so a fill cuts different widths from the two
    // rects.
    image.SetSprite(Engine::Sprite::FromPicture("bar.png", 200, 20));
    image.SetType(Engine::Image::Type::Filled);
    struct Case {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.expected);
    }
    // A quarter is 100 of the image's 400 pixels and 50 of the picture's 200. The height stays
    // full in both.
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.FilledLocalRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(image.FilledSpriteRect(), Rect(0, 0, 50, 20));
    image.SetFillOrigin(Engine::Image::FillOrigin::Right);
    // Filled from the right, the same 100 pixels start at 400 - 100 = 300.
    EXPECT_EQ(image.FilledLocalRect(), Rect(300, 0, 100, 50));
    // The fill amount is still 0.25, but a simple image ignores it and covers its whole rect.
    image.SetType(Engine::Image::Type::Simple);
    EXPECT_EQ(image.FilledLocalRect(), Rect(0, 0, 400, 50));
}

TEST(Utf8Test, DecodesCyrillicAndRepairsMalformedBytes) {
    const std::string cyrillic = "Текущий мод";
    auto points = Engine::DecodeUtf8(cyrillic);
    // Ten Cyrillic letters of two bytes and a space are 21 bytes but 11 code points.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points[0], U'Т');
    EXPECT_EQ(Engine::EncodeUtf8(points), cyrillic);

    // A byte that cannot be decoded becomes one replacement character, so the overlong pair gives
    // two and the surrogate three. The literal is split before "b" because a hex escape would
    // otherwise take that letter as another digit.
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"ok", "ok"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},        // stray byte
        {"\xD0", "\xEF\xBF\xBD"},                   // cut sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"😀", "😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::EncodeUtf8(Engine::DecodeUtf8(c.input)), c.expected) << c.input;

    std::string text = "Да";
    // Removes a whole letter, two bytes here, so the string stays valid UTF-8.
    Engine::PopLastCodePoint(text);
    EXPECT_EQ(text, "Д");
    Engine::PopLastCodePoint(text);
    EXPECT_EQ(text, "");
    // On an empty string the call does nothing.
    Engine::PopLastCodePoint(text);
    EXPECT_EQ(text, "");
}

TEST_F(WidgetsTest, TextKeepsValidUtf8) {
    auto& text = NewRect("Label", nullptr, {0, 0, 100, 100}).GetGameObject().AddComponent<Engine::Text>();
    text.SetText("Описание мода");
    EXPECT_EQ(text.GetText(), "Описание мода");
    // The text ends in a lead byte with nothing after it, so it is repaired as it is stored.
    text.SetText("bad\xC3");
    EXPECT_EQ(text.GetText(), "bad\xEF\xBF\xBD");
    // Sizes below 1 are raised to 1.
    text.SetFontSize(0);
    EXPECT_EQ(text.FontSize(), 1);
    // The fractions count from the left and from the bottom, so lower right is (1, 0) and upper
    // left is (0, 1).
    EXPECT_EQ(Engine::AnchorFraction(Engine::TextAnchor::LowerRight), Vector2(1, 0));
    EXPECT_EQ(Engine::AnchorFraction(Engine::TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Engine::AnchorFraction(Engine::TextAnchor::UpperLeft), Vector2(0, 1));
}

TEST_F(WidgetsTest, SliderClampsDrivesItsFillAndNotifiesOnChange) {
    auto& bar = NewRect("HealthBar", nullptr, {100, 100, 500, 40});
    auto& slider = bar.GetGameObject().AddComponent<Engine::Slider>();
    auto& fill = world.CreateObject("Fill", &bar.GetGameObject()).AddComponent<Engine::RectTransform>();
    // Starts the fill at the full size of the bar. The slider then moves its right anchor to show
    // the value.
    fill.Stretch();
    slider.SetFillRect(&fill);
    slider.SetMaxValue(200);
    std::vector<float> notified;
    slider.OnValueChanged().Connect(slider, [&](float v) { notified.push_back(v); });

    slider.SetValue(50);
    // 50 of 200 is a quarter, so the right anchor is at 0.25 and the fill is 125 of the bar's 500
    // pixels wide.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.ScreenRect().width, 125);
    slider.SetValue(50);   // unchanged: no notification
    slider.SetValue(999);  // clamped
    slider.SetValue(-5);
    // The callback gets the clamped values, 200 for 999 and 0 for -5, and the repeated 50 is
    // missing.
    EXPECT_EQ(notified, (std::vector<float>{50, 200, 0}));
    EXPECT_FLOAT_EQ(fill.ScreenRect().width, 0);

    // Changes the value but not the list of notifications, which stays at three.
    slider.SetValueWithoutNotify(100);
    EXPECT_EQ(notified.size(), 3u);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);

    // A press on the bar sets the value from the pointer.
    bar.GetGameObject().AddComponent<Engine::Image>();
    // The pointer is 400 pixels into a bar of 500, so the value is 0.8 * 200 = 160.
    Tap({100 + 400, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 160);
    slider.SetInteractable(false);
    // This tap would set 0.2 * 200 = 40 if the slider still reacted.
    Tap({100 + 100, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 160);
}

TEST_F(WidgetsTest, InputFieldTakesTextWhileFocused) {
    auto& box = NewImage("NameInput", nullptr, {0, 0, 500, 100});
    auto& field = box.GetGameObject().AddComponent<Engine::InputField>();
    auto& label = world.CreateObject("Text", &box.GetGameObject()).AddComponent<Engine::Text>();
    auto& placeholder = world.CreateObject("Placeholder", &box.GetGameObject()).AddComponent<Engine::Text>();
    // The texts sit on top of the box, so they must let the pointer through for a tap to reach the
    // field.
    label.SetRaycastTarget(false);
    placeholder.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    field.SetPlaceholder(&placeholder);
    std::vector<std::string> ended;
    field.OnEndEdit().Connect(field, [&](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(placeholder.GetGameObject().ActiveSelf());

    // Not focused: typing goes nowhere.
    world.GetInput().QueueText("x");
    world.Tick();
    EXPECT_EQ(field.GetText(), "");

    Tap({100, 50});
    // The typing below needs the focus, so the test stops here if the tap did not give it.
    ASSERT_TRUE(field.IsFocused());
    world.GetInput().QueueText("Мир");
    world.Tick();
    EXPECT_EQ(field.GetText(), "Мир");
    EXPECT_EQ(label.GetText(), "Мир");
    // The placeholder shows while the field is empty and is switched off once there is text.
    EXPECT_FALSE(placeholder.GetGameObject().ActiveSelf());

    // Press and release are a frame apart, and the single press removes one whole letter, not one
    // byte.
    world.GetInput().QueueKey(Engine::KeyCode::Backspace, true);
    world.Tick();
    world.GetInput().QueueKey(Engine::KeyCode::Backspace, false);
    world.Tick();
    EXPECT_EQ(field.GetText(), "Ми");

    // A tap elsewhere ends the edit.
    Tap({800, 1000});
    EXPECT_FALSE(field.IsFocused());
    // The end of the edit is reported once, with the final text and none of the steps before it.
    EXPECT_EQ(ended, (std::vector<std::string>{"Ми"}));

    // The limit counts letters and not bytes, and it also cuts text set from code: five letters
    // become three, which are six bytes.
    field.SetCharacterLimit(3);
    field.SetText("абвгд");
    EXPECT_EQ(field.GetText(), "абв");
}

}  // namespace
