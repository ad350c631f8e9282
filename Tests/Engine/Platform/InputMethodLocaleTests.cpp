// The locale input methods are opened under: with no locale in the environment LC_CTYPE becomes a UTF-8 one, so
// the setlocale(LC_ALL, "") that SDL runs around XOpenIM gets UTF-8 characters; a locale the user named stays.
#include "Platform/InputMethodLocale.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace
{
struct FLocaleEnvironment
{
    FScopedEnv All;
    FScopedEnv CharacterTypes;
    FScopedEnv Lang;
    FLocaleEnvironment(const char* LcAll, const char* LcCtype, const char* InLang) : All("LC_ALL", LcAll), CharacterTypes("LC_CTYPE", LcCtype), Lang("LANG", InLang) {}
};

// The character encoding setlocale(LC_ALL, "") picks from the environment, with the process's locale put back.
std::string CodesetFromEnvironment()
{
    const std::string Previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    const std::string Codeset = nl_langinfo(CODESET);
    std::setlocale(LC_ALL, Previous.c_str());
    return Codeset;
}
} // namespace

TEST(InputMethodLocale, AVariableNamesALocaleOnlyWhenItIsNotEmpty)
{
    struct FCase
    {
        const char* LcAll;
        const char* LcCtype;
        const char* Lang;
        bool bNamed;
    };
    const FCase Cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {nullptr, nullptr, "ko_KR.UTF-8", true},
        {nullptr, "C", nullptr, true},
        {"POSIX", "", "", true},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FInputMethodLocale::EnvironmentNamesCharacterLocale(Case.LcAll, Case.LcCtype, Case.Lang), Case.bNamed)
            << (Case.LcAll ? Case.LcAll : "-") << " " << (Case.LcCtype ? Case.LcCtype : "-") << " " << (Case.Lang ? Case.Lang : "-");
}

TEST(InputMethodLocale, WithoutALocaleTheCharacterTypesBecomeUtf8)
{
    const FLocaleEnvironment Bare(nullptr, nullptr, nullptr);
    ASSERT_STRNE(CodesetFromEnvironment().c_str(), "UTF-8") << "the bare environment already gives UTF-8";
    const FString Set = FInputMethodLocale::EnsureUtf8CharacterTypes();
    ASSERT_FALSE(Set.IsEmpty()) << "no UTF-8 locale installed";
    ASSERT_NE(std::getenv("LC_CTYPE"), nullptr);
    EXPECT_EQ(FString(std::getenv("LC_CTYPE")), Set);
    EXPECT_EQ(CodesetFromEnvironment(), "UTF-8");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << "the process's own locale is left alone";
}

TEST(InputMethodLocale, ALocaleTheEnvironmentNamesIsKept)
{
    const FLocaleEnvironment Named(nullptr, nullptr, "C");
    EXPECT_TRUE(FInputMethodLocale::EnsureUtf8CharacterTypes().IsEmpty());
    EXPECT_EQ(std::getenv("LC_CTYPE"), nullptr);
}
