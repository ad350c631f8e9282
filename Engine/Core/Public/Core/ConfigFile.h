// Ini files: "[Section]" headers and "Key=Value" lines in UTF-8. Lines whose first non-blank character is ';'
// or '#' are comments (a ';' or '#' later in a line belongs to the value). Blanks around keys and values are
// dropped; a value written in double quotes keeps its blanks and reads \" \\ \n as escapes. Section and key
// names match ASCII letters in any case and keep the spelling first seen. A key given twice keeps the last
// value. Order of sections and keys is kept, so a file round-trips in the order it was read.
#pragma once

#include "Core/Array.h"
#include "Core/Map.h"
#include "Core/String.h"
#include "Core/Templates.h"

class FConfigFile
{
public:
    // --- files
    // Replaces the contents with the file's; false (contents emptied) with a warning when it cannot be read.
    // Lines that are neither a section, a key nor a comment are skipped with a warning.
    bool Read(const FString& Path);
    // Writes atomically; comments are not kept. Clears the unsaved-changes mark on success.
    bool Write(const FString& Path);
    // True after a change that Write has not saved yet.
    bool IsDirty() const { return bDirty; }

    // --- values (false, Out untouched, when the key is absent or does not read as the type)
    bool GetString(const FString& Section, const FString& Key, FString& OutValue) const;
    bool GetInt(const FString& Section, const FString& Key, int32& OutValue) const;
    bool GetFloat(const FString& Section, const FString& Key, float& OutValue) const;
    // true/false, 1/0, yes/no, on/off.
    bool GetBool(const FString& Section, const FString& Key, bool& OutValue) const;
    // The keys of Section in file order, with the spelling first seen; empty when the section is absent.
    TArray<FString> GetKeys(const FString& Section) const;

    // --- changes (setting the value a key already has changes nothing)
    // Names may not hold line breaks; a key may not hold '=' nor a section ']'.
    void SetString(const FString& Section, const FString& Key, const FString& Value);
    void SetInt(const FString& Section, const FString& Key, int32 Value);
    void SetFloat(const FString& Section, const FString& Key, float Value);
    void SetBool(const FString& Section, const FString& Key, bool Value);
    // True when the key was there. A section left empty is dropped.
    bool RemoveKey(const FString& Section, const FString& Key);

private:
    struct FEntry
    {
        FString Key;
        FString Value;
    };
    struct FSection
    {
        FString Name;
        TArray<FEntry> Entries;
    };

    void ParseLines(const FString& Text, const FString& Path);
    FString ToText() const;
    const FString* FindValue(const FString& Section, const FString& Key) const;
    FSection& FindOrAddSection(const FString& Name);

    TArray<FSection> Sections;
    bool bDirty = false;
};

// The user's settings file, <Saved>/Config/GameUserSettings.ini.
inline constexpr const char* GGameUserSettingsIni = "GameUserSettings";

// Settings files by name, each kept in memory from first use and written back by Flush. Game thread only.
class FConfigCache
{
public:
    static FConfigCache& Get();

    // The file <Saved>/Config/<Name>.ini, read on first use; empty when it does not exist yet. The path is
    // fixed at first use.
    FConfigFile& GetFile(const FString& Name);
    // Writes the file when it has unsaved changes. True when nothing was to write or the write succeeded;
    // false for a name never used.
    bool Flush(const FString& Name);
    // Forgets the file without writing it; the next GetFile reads it again.
    void Unload(const FString& Name);

private:
    FConfigCache() = default;

    struct FCachedFile
    {
        FString Path;
        FConfigFile File;
    };
    // Boxed, so references handed out stay valid while other files are added.
    TMap<FString, TUniquePtr<FCachedFile>> Files;
};
