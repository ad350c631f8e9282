/*
 * Turns text into small indices, so that names differing only in case share one entry. FName holds
 * just the index; the shared table maps lower-case keys to indices and indices back to spellings,
 * under one mutex.
 */
#include "Core/Name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
// Index 0 is the empty name. A deque keeps each spelling in place while others are added.
class FNameTable
{
public:
    static FNameTable& Get()
    {
        static FNameTable Table;
        return Table;
    }

    uint32 Intern(const FString& Text)
    {
        // Done before locking to keep the lock short.
        const std::u16string Key = Text.ToLower().GetStd();
        std::lock_guard Lock(Mutex);
        // The current size is the index the new spelling gets below. The first spelling stays:
        // after "Door", "DOOR" also prints as "Door".
        const auto [It, bAdded] = IndexByKey.try_emplace(Key, static_cast<uint32>(Spellings.size()));
        if (bAdded) Spellings.push_back(Text);
        return It->second;
    }

    FString Spelling(uint32 Index)
    {
        std::lock_guard Lock(Mutex);
        return Spellings[Index];
    }

private:
    FNameTable()
    {
        // Both containers need this entry, so that "NONE" and empty text share index 0.
        Spellings.push_back(FString("None"));
        IndexByKey.emplace(u"none", 0);
    }

    std::mutex Mutex;
    std::deque<FString> Spellings;
    std::unordered_map<std::u16string, uint32> IndexByKey;
};
} // namespace

FName::FName(const FString& Text) : Index(Text.IsEmpty() ? 0 : FNameTable::Get().Intern(Text)) {}

FString FName::ToString() const
{
    return FNameTable::Get().Spelling(Index);
}

bool FName::LexicalLess(const FName& Other) const
{
    // Orders by spelling, since indices only reflect the order of creation.
    return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase) < 0;
}
