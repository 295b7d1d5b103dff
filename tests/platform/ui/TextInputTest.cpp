// The text field: focus by tap, typing through the input system's text path,
// editing, limits, paste and Enter; and the scrolling list's drag and wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace platform {
namespace {

// Builds one field centred on (540, 1200) and a button at (540, 400), far enough apart that a
// click at either centre hits just that one. Tests act through the input system and read the
// outcome from the field, its text, the caret and the two records of letters and submissions.
class TextInputTest : public ::testing::Test {
protected:
    Scene scene;
    // Declared after scene because it is built from it, so it is also destroyed first.
    InputSystem input{scene};
    std::u16string typedOnKeyboard;
    std::vector<std::string> submitted;
    TextInput* field = nullptr;
    Text* shown = nullptr;
    Element* placeholder = nullptr;
    Element* caret = nullptr;

    void SetUp() override {
        // Catches the letters no field has claimed, which lets a test tell where typed text went.
        input.onCharacter = [this](char16_t c) { typedOnKeyboard.push_back(c); };
        auto& e = scene.root().AddChild("Field");
        e.SetAnchor({0, 0}).SetSize({600, 120}).SetPosition({540, 1200});
        e.AddComponent<Image>(Color::White());
        auto& textElement = e.AddChild("Text");
        textElement.Stretch(20, 20, 0, 0);
        shown = &textElement.AddComponent<Text>("", 48, Color::Black());
        shown->alignment = Text::Align::Left;
        auto& hint = e.AddChild("Placeholder");
        hint.AddComponent<Text>("Your name", 48, Color::Black());
        placeholder = &hint;
        auto& bar = textElement.AddChild("Caret");
        // Anchored and pivoted at the left edge of the text element, so its anchored x measures
        // how far the caret stands from where the text begins.
        bar.SetAnchor({0, 0.5f}).SetPivot({0, 0.5f}).SetSize({6, 60});
        bar.AddComponent<Image>(Color::Black());
        caret = &bar;
        field = &e.AddComponent<TextInput>();
        field->textComponent = shown;
        field->placeholder = placeholder->GetComponent<Text>();
        field->caret = caret;
        field->onSubmit = [this](const std::string& t) { submitted.push_back(t); };
        auto& other = scene.root().AddChild("Elsewhere");
        other.SetAnchor({0, 0}).SetSize({200, 200}).SetPosition({540, 400});
        other.AddComponent<Image>(Color::White());
        other.AddComponent<Button>();
        scene.Frame();
    }
};

TEST_F(TextInputTest, ATapFocusesTheFieldAndTypedTextGoesThereInsteadOfTheKeyboard) {
    input.TypeText("ab");
    EXPECT_EQ(typedOnKeyboard, u"ab") << "without focus, letters go to the game's keyboard";
    EXPECT_TRUE(field->text().empty());

    input.ClickAt({540, 1200});
    ASSERT_TRUE(field->isFocused());
    input.TypeText("İsmail");
    input.TypeText("ß");
    // The field's text is UTF-8, while the keyboard callback gets UTF-16 units, hence the two
    // string types here.
    EXPECT_EQ(field->text(), "İsmailß");
    EXPECT_EQ(shown->text, "İsmailß");
    EXPECT_EQ(typedOnKeyboard, u"ab");
    EXPECT_FALSE(placeholder->activeSelf());

    input.PressKey(InputSystem::Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"İsmailß"}));

    // A press anywhere else lets go of the focus: letters go to the keyboard again.
    input.ClickAt({540, 400});
    EXPECT_FALSE(field->isFocused());
    input.TypeText("c");
    EXPECT_EQ(typedOnKeyboard, u"abc");
}

// One field serves all cases, so each starts by clearing the text, setting its own limit and
// clicking for focus. A limit of 0 means none.
TEST_F(TextInputTest, EditingRules) {
    struct Case {
        const char* name;
        int limit;
        std::vector<std::string> typed;  // "\b" is Backspace, "paste:" pastes the rest
        std::string expected;
    };
    // Backspace removes what a reader sees as one letter: the e with its combining accent is two
    // code points, and the character after "a" takes four bytes. The limit case types six letters
    // in twelve bytes and keeps five letters. The "\x01" "c" literal is split because a hex escape
    // would otherwise swallow the c as another digit.
    const std::vector<Case> cases = {
        {"backspace takes one letter", 0, {"Ñandú", "\b"}, "Ñand"},
        {"a letter with its combining accent goes at once", 0, {"Jose\xCC\x81", "\b"}, "Jos"},
        {"a character outside the basic plane goes whole", 0, {"a\xF0\x9F\x99\x82", "\b"}, "a"},
        {"backspace on an empty field", 0, {"\b"}, ""},
        {"the limit counts characters, not bytes", 5, {"ŞşÄäéé"}, "ŞşÄäé"},
        {"control characters are dropped", 0, {"a\tb\x01" "c"}, "abc"},
        {"a paste takes the first line", 0, {"x", "paste:Name\nsecond line"}, "xName"},
        {"markup is kept as typed", 0, {"<b>Bold</b>"}, "<b>Bold</b>"},
    };
    for (const auto& c : cases) {
        field->SetText("");
        field->characterLimit = c.limit;
        input.ClickAt({540, 1200});
        for (const auto& step : c.typed) {
            // Backspace goes in as a key, since typed control characters are dropped.
            if (step == "\b") input.PressKey(InputSystem::Key::Backspace);
            else if (step.rfind("paste:", 0) == 0) EXPECT_TRUE(input.Paste(step.substr(6)));
            else input.TypeText(step);
        }
        EXPECT_EQ(field->text(), c.expected) << c.name;
    }
    EXPECT_FALSE(shown->richText) << "typed text is never read as tags";
}

TEST_F(TextInputTest, TheCaretBlinksOnlyWhileFocusedAndIsShownAgainByTyping) {
    EXPECT_FALSE(caret->activeSelf());
    input.ClickAt({540, 1200});
    scene.Frame();
    EXPECT_TRUE(caret->activeSelf());
    // Goes just past one blink interval, so the caret has switched off once and not yet come back.
    scene.Advance(TextInput::kBlinkSeconds + 0.05f);
    EXPECT_FALSE(caret->activeSelf());
    input.TypeText("a");
    // Checked before another frame runs, so the edit itself has to show the caret.
    EXPECT_TRUE(caret->activeSelf()) << "an edit shows the caret at once";
    const float emptyX = 0;
    scene.Frame();
    EXPECT_GT(caret->anchoredPosition.x, emptyX) << "the caret moved after the letter";
    field->Blur();
    scene.Frame();
    EXPECT_FALSE(caret->activeSelf());
}

TEST_F(TextInputTest, HidingTheFieldLetsGoOfTheFocus) {
    input.ClickAt({540, 1200});
    ASSERT_EQ(TextInput::Focused(), field);
    // Focus is held statically, outside any one field. It must be dropped during this call, with
    // no frame in between, or a hidden field would keep taking letters.
    field->element().SetActive(false);
    EXPECT_EQ(TextInput::Focused(), nullptr);
    input.TypeText("z");
    EXPECT_EQ(typedOnKeyboard, u"z");
    EXPECT_FALSE(input.Paste("x"));
}

TEST(ScrollViewTest, ADragScrollsTheListWithoutClickingARowAndTheWheelStopsAtTheEnds) {
    Scene scene;
    InputSystem input{scene};
    auto& list = scene.root().AddChild("List");
    // The pivot is at the top, so the list covers y from 500 to 1500 and x from 140 to 940. The
    // row fills the top 200 units, which puts a press at y 1400 in its middle.
    list.SetAnchor({0, 0}).SetPivot({0.5f, 1}).SetSize({800, 1000}).SetPosition({540, 1500});
    list.AddComponent<Image>(Color(0, 0, 0, 0));
    auto& content = list.AddChild("Content");
    content.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 3000});
    auto& view = list.AddComponent<ScrollView>();
    view.content = &content;
    auto& row = content.AddChild("Row");
    row.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({800, 200});
    row.AddComponent<Image>(Color::White());
    int clicks = 0;
    row.AddComponent<Button>().AddListener([&] { ++clicks; });
    scene.Frame();

    // Content of 3000 less the 1000 that is visible.
    EXPECT_FLOAT_EQ(view.maxOffset(), 2000);
    input.PointerDown({540, 1400});
    input.PointerMove({540, 1410});  // within the threshold: still a tap
    EXPECT_FLOAT_EQ(view.offset(), 0);
    input.PointerMove({540, 1700});
    // The distance counts from the press at 1400, not from 1410 or the point where the threshold
    // was passed.
    EXPECT_FLOAT_EQ(view.offset(), 300) << "the content follows the finger up";
    EXPECT_FALSE(input.PointerUp({540, 1700}));
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";

    // A negative wheel amount moves towards the end. Both amounts are large, and the offset stops
    // at 2000 and at 0.
    EXPECT_TRUE(input.Scroll({540, 1000}, -100));
    EXPECT_FLOAT_EQ(view.offset(), 2000);
    EXPECT_TRUE(input.Scroll({540, 1000}, 100));
    EXPECT_FLOAT_EQ(view.offset(), 0);
    EXPECT_FALSE(input.Scroll({100, 100}, 1)) << "nothing to scroll there";
    // With the list back at offset 0 the row is under the pointer again, and the earlier drag must
    // not suppress this tap.
    EXPECT_TRUE(input.ClickAt({540, 1400}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
