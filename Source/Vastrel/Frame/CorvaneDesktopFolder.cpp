/*
 * Finds the user's desktop folder from the environment and the XDG user-dirs file, falling back to
 * Desktop under the home folder. An empty result means HOME is unset or empty; the returned folder
 * is not checked for existence.
 */
#include "Frame/CorvaneDesktopFolder.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"

#include <cstdlib>

namespace
{
// An unset variable and an empty one both come back empty.
FString Environment(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? FString(Value) : FString();
}

// The value of XDG_DESKTOP_DIR="..." in a user-dirs file, with $HOME expanded; empty when absent.
FString ReadXdgDesktopDir(const FString& ConfigFile, const FString& Home)
{
    FString Text;
    if (!FFileHelper::LoadFileToString(Text, ConfigFile)) return FString();
    TArray<FString> Lines;
    Text.ParseIntoArrayLines(Lines);
    for (const FString& Line : Lines)
    {
        FString Key;
        FString Value;
        // Commented-out lines keep their # in the key and so do not match; the first matching line
        // decides.
        if (!Line.TrimStart().Split(FString("="), &Key, &Value) || !Key.TrimEnd().Equals(FString("XDG_DESKTOP_DIR"))) continue;
        Value = Value.TrimStartAndEnd();
        if (Value.StartsWith(FString("\""))) Value = Value.Mid(1);
        if (Value.EndsWith(FString("\""))) Value = Value.Left(Value.Len() - 1);
        // With a home of /home/me, $HOME/Desk becomes /home/me/Desk.
        Value.ReplaceInline(FString("$HOME"), Home, ESearchCase::CaseSensitive);
        // A desktop set to the home folder itself means "no desktop" to the XDG tools.
        return FPaths::IsRelative(Value) ? FString() : Value;
    }
    return FString();
}
} // namespace

FString FindCorvaneDesktopFolder()
{
    const FString Home = Environment("HOME");
    if (Home.IsEmpty()) return FString();
    FString ConfigHome = Environment("XDG_CONFIG_HOME");
    // A relative config path is ignored, like an unset one.
    if (ConfigHome.IsEmpty() || FPaths::IsRelative(ConfigHome)) ConfigHome = FPaths::Combine(Home, FString(".config"));
    const FString Xdg = ReadXdgDesktopDir(FPaths::Combine(ConfigHome, FString("user-dirs.dirs")), Home);
    return Xdg.IsEmpty() ? FPaths::Combine(Home, FString("Desktop")) : Xdg;
}
