/*
 * Gives the process a UTF-8 character type when its environment names no locale, so that input
 * methods can connect. The first candidate the system has installed is written to LC_CTYPE and its
 * name returned; an empty result means nothing was changed.
 */
#include "Platform/InputMethodLocale.h"

#include "PlatformLog.h"

#include <cstdlib>
#include <locale.h>

namespace
{
// C.UTF-8 changes nothing but the character encoding; the others stand in on systems without it.
constexpr const char* Utf8Candidates[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};

bool IsSet(const char* Value)
{
    // A variable that is present but empty counts as unset.
    return Value && *Value;
}

bool IsInstalled(const char* Locale)
{
    // Creating a locale object tests for the locale without switching the one in use.
    const locale_t Probe = newlocale(LC_CTYPE_MASK, Locale, locale_t(0));
    if (!Probe) return false;
    freelocale(Probe);
    return true;
}
} // namespace

bool FInputMethodLocale::EnvironmentNamesCharacterLocale(const char* LcAll, const char* LcCtype, const char* Lang)
{
    return IsSet(LcAll) || IsSet(LcCtype) || IsSet(Lang);
}

FString FInputMethodLocale::EnsureUtf8CharacterTypes()
{
    // Any non-empty value, even "C", is respected and left alone.
    if (EnvironmentNamesCharacterLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) return FString();
    for (const char* Candidate : Utf8Candidates)
    {
        if (!IsInstalled(Candidate)) continue;
        // The 1 allows overwriting, needed when LC_CTYPE exists but is empty.
        if (setenv("LC_CTYPE", Candidate, 1) != 0)
        {
            VASTREL_LOG(LogPlatform, Warning, "LC_CTYPE cannot be set: input methods (Hangul typing) may not connect.");
            return FString();
        }
        VASTREL_LOG(LogPlatform, Display, "No locale in the environment: LC_CTYPE=%s, so input methods can connect.", Candidate);
        return FString(Candidate);
    }
    VASTREL_LOG(LogPlatform, Warning, "No locale in the environment and no UTF-8 locale installed: input methods (Hangul typing) may not connect.");
    return FString();
}
