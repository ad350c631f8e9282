/*
 * Maps enum entry names to values and back, and registers each enum by name for FindEnum.
 * RegisterEnum pairs a comma-separated list of names with the values and leaves the finished enum
 * in the registry.
 */
#include "Object/Enum.h"

#include "TypeRegistry.h"

#include <charconv>

UEnum::UEnum(FName Name, TArray<FEntry> Entries) : Name(Name), Entries(std::move(Entries)) {}

const UEnum* UEnum::FindEnum(FName Name)
{
    return TTypeRegistry<UEnum>::Get().Find(Name.ToString());
}

bool UEnum::IsValidValue(int64 Value) const
{
    return Entries.ContainsByPredicate([Value](const FEntry& Entry) { return Entry.Value == Value; });
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    // If several entries share a value, the first one names it. A value without an entry is
    // returned as its decimal digits.
    const FEntry* Entry = Entries.FindByPredicate([Value](const FEntry& Each) { return Each.Value == Value; });
    return Entry ? Entry->Name.ToString() : FString::FromInt(Value);
}

int64 UEnum::GetValueByName(const FString& EntryName) const
{
    const FName Wanted(EntryName.TrimStartAndEnd());
    const FEntry* Entry = Entries.FindByPredicate([Wanted](const FEntry& Each) { return Each.Name == Wanted; });
    // Surrounding spaces are ignored, and an unknown name gives INDEX_NONE.
    return Entry ? Entry->Value : INDEX_NONE;
}

bool UEnum::ParseValue(const FString& Text, int64& OutValue) const
{
    // Names are tried before numbers. OutValue is written only on success.
    const FName Wanted(Text.TrimStartAndEnd());
    if (const FEntry* Entry = Entries.FindByPredicate([Wanted](const FEntry& Each) { return Each.Name == Wanted; }))
    {
        OutValue = Entry->Value;
        return true;
    }
    const std::string Utf8 = Text.TrimStartAndEnd().ToUtf8();
    int64 Number = 0;
    const auto [End, Error] = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Number);
    // The number must use up the whole text and belong to an entry: "2x" fails because parsing
    // stops at the x, and "7" fails if no entry has the value 7.
    if (Error != std::errc() || End != Utf8.data() + Utf8.size() || !IsValidValue(Number)) return false;
    OutValue = Number;
    return true;
}

const UEnum* Vastrel::Detail::RegisterEnum(const char* Name, const char* NameList, std::initializer_list<int64> Values)
{
    TArray<FString> Names;
    FString(NameList).ParseIntoArray(Names, FString(","));
    // The loop below advances through both lists in step, so unequal counts would read past the
    // values or leave some out. "Red, Green" needs exactly two.
    checkf(Names.Num() == static_cast<int32>(Values.size()), "VASTREL_ENUM: names and values differ in number");
    TArray<UEnum::FEntry> Entries;
    const int64* Value = Values.begin();
    for (const FString& EntryName : Names) Entries.Add(UEnum::FEntry{FName(EntryName.TrimStartAndEnd()), *Value++});
    UEnum* Enum = new UEnum(FName(Name), std::move(Entries));
    TTypeRegistry<UEnum>::Get().Add(Enum);
    TTypeRegistry<UEnum>::Get().AddKey(Enum->GetName(), Enum);
    return Enum;
}
