// The display-name rules, as the rename box uses them and as the start-up reads the user settings.
#include "FrameTestWorld.h"

#include "Core/ConfigFile.h"
#include "Frame/CorvaneDisplayName.h"

#include <gtest/gtest.h>

namespace
{
// Runs names through the controller's setter and through start-up, then checks the name on the
// controller and the character and the text held in the settings entry. The first test keeps one
// world for all its cases, so each case starts from the name that the last accepted one left. The
// second writes the raw entry first and builds a new world for each case. Both read the entry back
// straight from the config cache, past the controller.
const char* const EmptyError = "이름을 입력해 주세요.";
const char* const LengthError = "이름은 10자 이내로 입력해 주세요.";
const char* const ControlError = "줄바꿈이나 제어 문자는 이름에 사용할 수 없습니다.";

FConfigFile& UserSettings()
{
    return FConfigCache::Get().GetFile(FString(GGameUserSettingsIni));
}

bool ReadStoredName(FString& OutName)
{
    return UserSettings().GetString(FString(CharacterDisplayNameSection), FString(CharacterDisplayNameKey), OutName);
}
} // namespace

TEST(FrameDisplayName, Rules)
{
    struct FCase
    {
        const char* Input;
        // Null marks a name that must be refused; each row sets either this or ExpectedError, not
        // both.
        const char* ExpectedName;
        const char* ExpectedError;
    };
    // Trimming comes before the length check: "  abcdefghij  " is 14 characters as typed and 10
    // once trimmed, so it passes. A line break inside the name is not trimmed away and is refused.
    const FCase Cases[] = {
        {"  Tavinne  ", "Tavinne", nullptr},
        {"\tRen\n", "Ren", nullptr},
        {"abcdefghij", "abcdefghij", nullptr},
        {"abcdefghijk", nullptr, LengthError},
        {"  abcdefghij  ", "abcdefghij", nullptr},
        {"가나다라마바사아자차", "가나다라마바사아자차", nullptr},
        {"가나다라마바사아자차카", nullptr, LengthError},
        // Five characters outside the basic plane are ten UTF-16 units; six are twelve.
        {"😀😀😀😀😀", "😀😀😀😀😀", nullptr},
        {"😀😀😀😀😀😀", nullptr, LengthError},
        {"", nullptr, EmptyError},
        {"     ", nullptr, EmptyError},
        {"Ta\nvinne", nullptr, ControlError},
        {"Ta\x01vinne", nullptr, ControlError},
    };
    FFrameWorld Frame;
    Frame.Start();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Input);
        const FString Before = Frame.Controller->CharacterDisplayName;
        // Filled beforehand so that the IsEmpty check proves a successful call clears the message.
        FString Error("stale");
        const bool bAccepted = Frame.Controller->SetCharacterDisplayName(FString(Case.Input), Error);
        EXPECT_EQ(bAccepted, Case.ExpectedName != nullptr);
        if (Case.ExpectedName)
        {
            EXPECT_TRUE(Error.IsEmpty());
            EXPECT_EQ(Frame.Controller->CharacterDisplayName.ToUtf8(), Case.ExpectedName);
            EXPECT_EQ(Frame.Character->CharacterName.ToUtf8(), Case.ExpectedName);
            FString Stored;
            ASSERT_TRUE(ReadStoredName(Stored));
            EXPECT_EQ(Stored.ToUtf8(), Case.ExpectedName);
            continue;
        }
        EXPECT_EQ(Error.ToUtf8(), Case.ExpectedError);
        // On failure nothing is stored.
        EXPECT_EQ(Frame.Controller->CharacterDisplayName, Before);
    }
}

TEST(FrameDisplayName, StartupReadsTheStoredName)
{
    struct FCase
    {
        const char* Stored;
        // An entry that breaks the rules is passed over: 11 characters or an inner line break both
        // give Tavinne.
        const char* ExpectedName;
        // What the entry holds after the start: written back trimmed, or left as it was.
        const char* ExpectedEntry;
    };
    const FCase Cases[] = {
        {"  Mirae  ", "Mirae", "Mirae"},
        {"abcdefghijk", "Tavinne", "abcdefghijk"},
        {"Mi\nrae", "Tavinne", "Mi\nrae"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Stored);
        UserSettings().SetString(FString(CharacterDisplayNameSection), FString(CharacterDisplayNameKey), FString(Case.Stored));
        FFrameWorld Frame;
        Frame.Start();
        EXPECT_EQ(Frame.Controller->CharacterDisplayName.ToUtf8(), Case.ExpectedName);
        EXPECT_EQ(Frame.Character->CharacterName.ToUtf8(), Case.ExpectedName);
        FString Entry;
        ASSERT_TRUE(ReadStoredName(Entry));
        EXPECT_EQ(Entry.ToUtf8(), Case.ExpectedEntry);
    }
    // The cache outlives the worlds, so the last case's entry would otherwise be read by later
    // tests in the same process.
    UserSettings().RemoveKey(FString(CharacterDisplayNameSection), FString(CharacterDisplayNameKey));
}
