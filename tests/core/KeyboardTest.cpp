#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "platform/Random.h"
#include "ui/ThemeManager.h"
#include "TestGame.h"

using Scripts::TileStatus;
using Scripts::Key::KeyboardButton;
using Scripts::Manager::GameManager;
using Scripts::Manager::KeyboardManager;
using testing_support::TestGame;

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        game.UseWords("APPLE,PAPPY,CRANE,PLANT,STONE");
        game.Start(u"APPLE");
        keyboard = KeyboardManager::instance;
    }
    KeyboardButton* KeyOf(char16_t c) { return keyboard->GetKeyButton(c); }
    TestGame game;
    KeyboardManager* keyboard = nullptr;
};

TEST_F(Keyboard, PrecedenceOnlyClimbs) {
    struct Step {
        TileStatus from, to, expected;
    };
    const Step steps[] = {
        {TileStatus::NotPlayed, TileStatus::NotFound, TileStatus::NotFound},
        {TileStatus::NotFound, TileStatus::FoundWrongPosition, TileStatus::FoundWrongPosition},
        {TileStatus::FoundWrongPosition, TileStatus::NotFound, TileStatus::FoundWrongPosition},
        {TileStatus::FoundWrongPosition, TileStatus::FoundRightPosition, TileStatus::FoundRightPosition},
        {TileStatus::FoundRightPosition, TileStatus::NotFound, TileStatus::FoundRightPosition},
        {TileStatus::FoundRightPosition, TileStatus::FoundWrongPosition, TileStatus::FoundRightPosition},
        {TileStatus::NotPlayed, TileStatus::FoundRightPosition, TileStatus::FoundRightPosition},
    };
    auto* key = KeyOf(u'Q');
    for (auto& s : steps) {
        key->status = s.from;
        key->ChangeStatus(s.to);
        EXPECT_EQ(key->status, s.expected) << int(s.from) << " -> " << int(s.to);
    }
    key->status = TileStatus::FoundRightPosition;
    key->ChangeStatus(TileStatus::NotFound, true);  // forced
    EXPECT_EQ(key->status, TileStatus::NotFound);
}

TEST_F(Keyboard, LettersWithoutAKeyLeaveTheKeyboardAlone) {
    auto before = game.State()["keys"];
    keyboard->UpdateKey(u'\u00C7', TileStatus::FoundRightPosition);  // Ç has no English key
    EXPECT_EQ(game.State()["keys"], before);
    EXPECT_NE(game.Run("key Ç").find("error"), std::string::npos);
}

TEST_F(Keyboard, ResetGivesEveryKeyTheUntouchedLook) {
    game.Guess(u"PLANT");
    keyboard->ResetKeyBoard();
    for (auto* key : keyboard->keys) {
        EXPECT_EQ(key->status, TileStatus::NotPlayed);
        if (key->bg) {
            EXPECT_EQ(key->bg->sprite->name, Scripts::Theme::ActiveTheme().defaultSprite.name);
        }
    }
}

TEST_F(Keyboard, EraserPicksOnlyUntouchedLettersOutsideTheWord) {
    platform::Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        auto* key = keyboard->GetErasedKey();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(std::u16string(u"APLE").find(key->_char), std::u16string::npos);
        EXPECT_EQ(key->keyFunction, Scripts::Key::KeyFunction::Type);
    }
    // Mark every letter outside APPLE: nothing is left to erase.
    for (auto* key : keyboard->keys)
        if (key->keyFunction == Scripts::Key::KeyFunction::Type && std::u16string(u"APLE").find(key->_char) == std::u16string::npos)
            key->ChangeStatus(TileStatus::NotFound);
    EXPECT_FALSE(keyboard->IsEraserBoosterUsable());
}

TEST_F(Keyboard, BrushDeletionRebuildsKeysButLeavesErasedKeysGrey) {
    game.Guess(u"PAPPY");  // P right (col 2), A elsewhere, Y absent
    game.Advance(2.0f);
    auto* z = KeyOf(u'Z');
    z->ChangeStatus(TileStatus::NotFound, true);
    Scripts::Manager::KeyboardManager::instance->erasedKeys.push_back(z);  // as the eraser does
    game.Guess(u"PLANT");  // marks L, N, T
    game.Advance(2.0f);
    GameManager::instance->UpdateKeyboardAfterDeletedGuess();  // as if PLANT were wiped
    EXPECT_EQ(KeyOf(u'P')->status, TileStatus::FoundRightPosition);
    EXPECT_EQ(KeyOf(u'A')->status, TileStatus::FoundWrongPosition);
    EXPECT_EQ(KeyOf(u'N')->status, TileStatus::NotPlayed);
    EXPECT_EQ(KeyOf(u'Z')->status, TileStatus::NotFound);
}

TEST_F(Keyboard, EnterKeyIndicatorFollowsTheTypedRow) {
    game.Run("type CRAN");
    EXPECT_EQ(game.State()["submit"]["face"], "default");
    game.Run("key E");
    EXPECT_EQ(game.State()["submit"]["face"], "right");
    game.Run("key DELETE\nkey X");
    EXPECT_EQ(game.State()["submit"]["face"], "wrong");
}
