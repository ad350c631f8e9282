/*
 * Holds an ini file as a list of sections, each with its key and value entries, and converts it to
 * and from text. Read parses lines through SetString, so a key repeated in a file ends with its
 * last value, and Write saves what ToText renders. The typed getters and setters convert to and
 * from the stored text. Section and key names match without regard to case, and the dirty flag
 * marks changes since the last read or write.
 */
#include "Core/ConfigFile.h"

#include "Core/FileHelper.h"
#include "Core/Log.h"
#include "Core/Paths.h"
#include "TextValues.h"

namespace
{
bool NeedsQuotes(const FString& Value)
{
    if (Value.IsEmpty()) return false;
    // Parsing trims values and strips an enclosing pair of quotes, so outer blanks or a leading
    // quote survive only when the value is written quoted.
    if (Value != Value.TrimStartAndEnd() || Value.StartsWith("\"")) return true;
    return Value.Contains("\n", ESearchCase::CaseSensitive) || Value.Contains("\r", ESearchCase::CaseSensitive);
}

FString Quoted(const FString& Value)
{
    FString Result = "\"";
    for (const TCHAR Unit : Value.GetStd())
    {
        // The value "hi", quotes included, is written as "\"hi\"".
        if (Unit == u'"' || Unit == u'\\') Result.AppendChar(u'\\').AppendChar(Unit);
        else if (Unit == u'\n') Result += "\\n";
        else if (Unit == u'\r') Result += "\\r";
        else Result.AppendChar(Unit);
    }
    return Result.AppendChar(u'"');
}

// Reverses Quoted; text that is not in quotes is taken as it is.
FString Unquoted(const FString& Value)
{
    if (Value.Len() < 2 || !Value.StartsWith("\"") || !Value.EndsWith("\"")) return Value;
    FString Result;
    for (int32 Index = 1; Index < Value.Len() - 1; ++Index)
    {
        TCHAR Unit = Value[Index];
        // A backslash right before the closing quote has nothing to escape and is kept.
        if (Unit == u'\\' && Index + 1 < Value.Len() - 1)
        {
            const TCHAR Next = Value[++Index];
            // An escaped unit other than n or r stands for itself, which covers both the quote and
            // the backslash.
            Unit = Next == u'n' ? u'\n' : Next == u'r' ? u'\r' : Next;
        }
        Result.AppendChar(Unit);
    }
    return Result;
}

bool IsComment(const FString& Line) { return Line.StartsWith(";") || Line.StartsWith("#"); }
} // namespace

bool FConfigFile::Read(const FString& Path)
{
    // The old contents go before the load is tried, so a failed read leaves the object empty and
    // not dirty.
    Sections.Empty();
    bDirty = false;
    FString Text;
    if (!FFileHelper::LoadFileToString(Text, Path)) return false;
    ParseLines(Text, Path);
    return true;
}

bool FConfigFile::Write(const FString& Path)
{
    if (!FFileHelper::SaveStringToFile(ToText(), Path, FFileHelper::EWriteMode::Atomic)) return false;
    // Cleared only after a successful save, so a failed one can be tried again.
    bDirty = false;
    return true;
}

void FConfigFile::ParseLines(const FString& Text, const FString& Path)
{
    TArray<FString> Lines;
    // Empty lines must stay in the array, since the warning below takes the line number from the
    // index.
    Text.ParseIntoArray(Lines, "\n", false);
    // Keys ahead of the first header go into a section with an empty name, which ToText writes as
    // [].
    FString Section;
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        const FString Line = Lines[Index].TrimStartAndEnd();
        if (Line.IsEmpty() || IsComment(Line)) continue;
        if (Line.StartsWith("[") && Line.EndsWith("]"))
        {
            Section = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
            // Adds the section at once, so a header with no keys below it is kept too.
            FindOrAddSection(Section);
            continue;
        }
        FString Key, Value;
        if (!Line.Split("=", &Key, &Value) || Key.TrimStartAndEnd().IsEmpty())
        {
            VASTREL_LOG(LogCore, Warning, "%s line %d is not \"Key=Value\"; skipped", Path, Index + 1);
            continue;
        }
        SetString(Section, Key.TrimStartAndEnd(), Unquoted(Value.TrimStartAndEnd()));
    }
    // SetString and FindOrAddSection raised the flag while loading, though nothing differs from
    // the file yet.
    bDirty = false;
}

FString FConfigFile::ToText() const
{
    FString Text;
    for (const FSection& Section : Sections)
    {
        if (!Text.IsEmpty()) Text += "\n";
        Text += "[" + Section.Name + "]\n";
        for (const FEntry& Entry : Section.Entries)
            Text += Entry.Key + "=" + (NeedsQuotes(Entry.Value) ? Quoted(Entry.Value) : Entry.Value) + "\n";
    }
    return Text;
}

const FString* FConfigFile::FindValue(const FString& Section, const FString& Key) const
{
    const FSection* Found = Sections.FindByPredicate([&Section](const FSection& Each) { return Each.Name.Equals(Section, ESearchCase::IgnoreCase); });
    if (!Found) return nullptr;
    const FEntry* Entry = Found->Entries.FindByPredicate([&Key](const FEntry& Each) { return Each.Key.Equals(Key, ESearchCase::IgnoreCase); });
    // Points into the stored entry, so it must not be held across changes to the file.
    return Entry ? &Entry->Value : nullptr;
}

TArray<FString> FConfigFile::GetKeys(const FString& Section) const
{
    TArray<FString> Keys;
    if (const FSection* Found = Sections.FindByPredicate([&Section](const FSection& Each) { return Each.Name.Equals(Section, ESearchCase::IgnoreCase); }))
        for (const FEntry& Entry : Found->Entries) Keys.Add(Entry.Key);
    return Keys;
}

FConfigFile::FSection& FConfigFile::FindOrAddSection(const FString& Name)
{
    if (FSection* Found = Sections.FindByPredicate([&Name](const FSection& Each) { return Each.Name.Equals(Name, ESearchCase::IgnoreCase); }))
        return *Found;
    // The first spelling of a name is the one stored: after "Audio", asking for "AUDIO" returns
    // the same section and changes nothing.
    bDirty = true;
    return Sections[Sections.Add(FSection{Name, {}})];
}

bool FConfigFile::GetString(const FString& Section, const FString& Key, FString& OutValue) const
{
    const FString* Value = FindValue(Section, Key);
    if (!Value) return false;
    OutValue = *Value;
    return true;
}

bool FConfigFile::GetInt(const FString& Section, const FString& Key, int32& OutValue) const
{
    const FString* Value = FindValue(Section, Key);
    // False covers both a missing key and text that does not read as the wanted type; the other
    // typed getters do the same.
    return Value && Vastrel::TextValues::Read(*Value, OutValue);
}

bool FConfigFile::GetFloat(const FString& Section, const FString& Key, float& OutValue) const
{
    const FString* Value = FindValue(Section, Key);
    return Value && Vastrel::TextValues::Read(*Value, OutValue);
}

bool FConfigFile::GetBool(const FString& Section, const FString& Key, bool& OutValue) const
{
    const FString* Value = FindValue(Section, Key);
    return Value && Vastrel::TextValues::Read(*Value, OutValue);
}

void FConfigFile::SetString(const FString& Section, const FString& Key, const FString& Value)
{
    // A key holding '=' or a line break would come back from the file as something else.
    checkf(!Key.IsEmpty() && !Key.Contains("=") && !Key.Contains("\n"), "ini keys are one line and hold no '='");
    checkf(!Section.Contains("]") && !Section.Contains("\n"), "ini section names are one line and hold no ']'");
    FSection& Target = FindOrAddSection(Section);
    FEntry* Entry = Target.Entries.FindByPredicate([&Key](const FEntry& Each) { return Each.Key.Equals(Key, ESearchCase::IgnoreCase); });
    // A new entry starts empty and goes on to the assignment, so adding a key marks the file dirty
    // even for an empty value. Setting an existing key to the value it already has leaves the flag
    // alone.
    if (!Entry) Entry = &Target.Entries[Target.Entries.Add(FEntry{Key, FString()})];
    else if (Entry->Value == Value) return;
    Entry->Value = Value;
    bDirty = true;
}

void FConfigFile::SetInt(const FString& Section, const FString& Key, int32 Value) { SetString(Section, Key, FString::FromInt(Value)); }

void FConfigFile::SetFloat(const FString& Section, const FString& Key, float Value) { SetString(Section, Key, Vastrel::TextValues::Write(Value)); }

void FConfigFile::SetBool(const FString& Section, const FString& Key, bool Value) { SetString(Section, Key, Value ? "True" : "False"); }

bool FConfigFile::RemoveKey(const FString& Section, const FString& Key)
{
    const int32 SectionIndex = Sections.IndexOfByPredicate([&Section](const FSection& Each) { return Each.Name.Equals(Section, ESearchCase::IgnoreCase); });
    if (SectionIndex == INDEX_NONE) return false;
    TArray<FEntry>& Entries = Sections[SectionIndex].Entries;
    if (Entries.RemoveAll([&Key](const FEntry& Each) { return Each.Key.Equals(Key, ESearchCase::IgnoreCase); }) == 0) return false;
    // An emptied section goes as well, so no bare header is left in the text. Entries refers into
    // that section and must not be used after this line.
    if (Entries.IsEmpty()) Sections.RemoveAt(SectionIndex);
    bDirty = true;
    return true;
}
