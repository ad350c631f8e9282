/*
 * Keeps a type's list of properties and uses it to save, load, print, parse, copy and compare
 * instances reached through untyped container pointers. The flattened list, inherited properties
 * first, is cached until AddProperty on some type raises a shared epoch. Binary data is a count,
 * then a tag, a length and a value per property, which lets a reader step over properties it does
 * not know. Text is a parenthesized list of Name=Value pairs, matched by name.
 */
#include "Object/Struct.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/Property.h"
#include "Object/PropertyTextParser.h"
#include "ObjectLog.h"

#include <bit>

namespace
{
// Bumped by every registration; property caches older than it are rebuilt.
uint32 GPropertyEpoch = 1;
} // namespace

UStruct::UStruct(FName Name, UStruct* Super) : Name(Name), Super(Super) {}

UStruct::~UStruct() = default;

bool UStruct::IsChildOf(const UStruct* Other) const
{
    // A type counts as a child of itself; a null Other gives false.
    for (const UStruct* Struct = this; Struct; Struct = Struct->Super)
        if (Struct == Other) return true;
    return false;
}

const TArray<const FProperty*>& UStruct::GetProperties() const
{
    // One counter serves all types because a subclass copies its parent's list: a property added
    // to the parent must also make the subclass rebuild. The returned reference shows the new
    // content after such a rebuild.
    if (CachedEpoch != GPropertyEpoch)
    {
        CachedProperties = Super ? Super->GetProperties() : TArray<const FProperty*>();
        for (const TUniquePtr<FProperty>& Property : OwnProperties) CachedProperties.Add(Property.get());
        CachedEpoch = GPropertyEpoch;
    }
    return CachedProperties;
}

const FProperty* UStruct::FindPropertyByName(FName PropertyName) const
{
    for (const FProperty* Property : GetProperties())
        if (Property->GetFName() == PropertyName) return Property;
    return nullptr;
}

void UStruct::AddProperty(TUniquePtr<FProperty> Property)
{
    // The lookup covers inherited properties, so a subclass cannot reuse a parent's property name.
    checkf(!FindPropertyByName(Property->GetFName()), "UStruct::AddProperty: a property of that name is already listed");
    OwnProperties.Add(std::move(Property));
    ++GPropertyEpoch;
}

// Plain numbers stored as they are in memory are one copy on a little-endian machine; bool is a byte that any
// non-zero value makes true; strings go straight into the field's storage.
UStruct::FSavedProperty::FSavedProperty(const FProperty* InProperty, const void* Container)
    : Property(InProperty), Offset(static_cast<const uint8*>(InProperty->ContainerPtrToValuePtr(Container)) - static_cast<const uint8*>(Container))
{
    // The tag is encoded once here, and the same bytes serve for writing and for the quick match
    // on load.
    FBinaryWriter Writer(Tag);
    Writer.WriteString(Property->GetName());
    Writer.WriteString(Property->GetTypeName());
    switch (Property->GetKind())
    {
    case EPropertyKind::Byte: CopySize = 1; break;
    case EPropertyKind::Int32:
    case EPropertyKind::Float: CopySize = 4; break;
    case EPropertyKind::Int64:
    case EPropertyKind::Double: CopySize = 8; break;
    case EPropertyKind::Bool: Read = ERead::Bool; return;
    case EPropertyKind::String: Read = ERead::String; return;
    default: return;
    }
    // Reached by the fixed-size numbers alone, as the other kinds return above. On a big-endian
    // machine Read keeps its initial setting.
    if constexpr (std::endian::native == std::endian::little) Read = ERead::Copy;
}

bool UStruct::FSavedProperty::ReadValue(FBinaryReader& Reader, int32 Length, void* Container) const
{
    void* Value = static_cast<uint8*>(Container) + Offset;
    const int32 End = Reader.Tell() + Length;
    switch (Read)
    {
    // The length is checked first, so an int32 recorded with 8 bytes is refused instead of
    // overrunning the field.
    case ERead::Copy: return Length == CopySize && Reader.ReadNumbers<uint8>(Value, Length);
    case ERead::Bool:
        if (Length != 1) return false;
        *static_cast<bool*>(Value) = Reader.ReadBool();
        return true;
    case ERead::String: return Reader.ReadString(*static_cast<FString*>(Value)) && Reader.Tell() == End;
    case ERead::ThroughType: break;
    }
    return Property->GetType().Read(Reader, Value) && !Reader.IsError() && Reader.Tell() == End;
}

const TArray<UStruct::FSavedProperty>& UStruct::GetSavedProperties(const void* Container) const
{
    // Container serves only to work out offsets, which are then reused for other instances, so a
    // property must sit at the same offset in each of them.
    if (CachedSavedEpoch != GPropertyEpoch)
    {
        CachedSaved.Reset();
        for (const FProperty* Property : GetProperties())
        {
            if (Property->HasAnyFlags(EPropertyFlags::Transient)) continue;
            CachedSaved.Emplace(Property, Container);
        }
        CachedSavedEpoch = GPropertyEpoch;
    }
    return CachedSaved;
}

void UStruct::WriteTagged(FBinaryWriter& Writer, const void* Container) const
{
    const TArray<FSavedProperty>& Saved = GetSavedProperties(Container);
    Writer.WriteInt32(Saved.Num());
    for (const FSavedProperty& Each : Saved)
    {
        Writer.WriteBytes(Each.Tag.GetData(), Each.Tag.Num());
        const int32 LengthAt = Writer.Tell();
        // Placeholder, patched once the size is known. With LengthAt at 20 and an 8-byte value,
        // Tell gives 32 and 32 - 20 - 4 = 8.
        Writer.WriteInt32(0);
        Each.Property->Write(Writer, Container);
        Writer.PatchInt32(LengthAt, Writer.Tell() - LengthAt - 4);
    }
}

bool UStruct::ReadTagged(FBinaryReader& Reader, void* Container) const
{
    const int32 Count = Reader.ReadInt32();
    // Each property takes at least one byte, so a count above the remaining bytes must be damage;
    // this also bounds the loop.
    if (Count < 0 || Count > Reader.Remaining()) { Reader.SetError(); return false; }
    const TArray<FSavedProperty>& Saved = GetSavedProperties(Container);
    int32 Next = 0;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // A file written by this type lists its properties in this order, so the tag is almost always the next
        // one's, byte for byte, and needs no lookup by name.
        const FSavedProperty* Property = nullptr;
        if (Next < Saved.Num() && Reader.SkipIfNextBytesAre(Saved[Next].Tag.GetData(), Saved[Next].Tag.Num())) Property = &Saved[Next++];
        else Property = ReadTagByName(Reader, Saved, Next);
        const int32 Length = Reader.ReadInt32();
        if (Reader.IsError() || Length < 0 || Length > Reader.Remaining()) { Reader.SetError(); return false; }
        if (!Property) Reader.Skip(Length);
        // A value must use exactly its recorded length; anything else is damage.
        else if (!Property->ReadValue(Reader, Length, Container))
        {
            Reader.SetError();
            return false;
        }
    }
    return !Reader.IsError();
}

// Null means either a read error or an unknown property; the caller tells them apart by the
// reader's error flag. If A, B, C are listed and the data starts at B, B is found at position 1,
// Next becomes 2 and C matches directly again.
const UStruct::FSavedProperty* UStruct::ReadTagByName(FBinaryReader& Reader, const TArray<FSavedProperty>& Saved, int32& InOutNext) const
{
    const FString PropertyName = Reader.ReadString();
    const FString TypeName = Reader.ReadString();
    if (Reader.IsError()) return nullptr;
    const FName Name(PropertyName);
    for (int32 Position = 0; Position < Saved.Num(); ++Position)
    {
        // The type must match too, so a property that changed from int32 to int64 is skipped and
        // keeps its current value.
        if (Saved[Position].Property->GetFName() != Name || Saved[Position].Property->GetTypeName() != TypeName) continue;
        // The properties after it most likely follow in order.
        InOutNext = Position + 1;
        return &Saved[Position];
    }
    VASTREL_LOG(LogObject, Log, "%s: skipping saved property %s (%s)", GetName(), PropertyName, TypeName);
    return nullptr;
}

FString UStruct::ExportText(const void* Container) const
{
    FString Out;
    ExportTextTo(Out, Container);
    return Out;
}

void UStruct::ExportTextTo(FString& Out, const void* Container) const
{
    Out += u'(';
    bool bFirst = true;
    // Transient properties are exported too, unlike in the binary form.
    for (const FProperty* Property : GetProperties())
    {
        if (!bFirst) Out += u',';
        bFirst = false;
        Out += Property->GetName();
        Out += u'=';
        Property->GetType().Export(Out, Property->ContainerPtrToValuePtr(Container), true);
    }
    Out += u')';
}

bool UStruct::ImportText(const FString& Text, void* Container) const
{
    FPropertyTextParser Parser(Text);
    // Text left over after the closing bracket makes the import fail, though the fields are
    // already set by then.
    return ImportTextFrom(Parser, Container) && Parser.AtEnd();
}

bool UStruct::ImportTextFrom(FPropertyTextParser& Parser, void* Container) const
{
    // Values go straight into the container, so a failure midway leaves the earlier fields
    // changed. Fields not named keep their value, and an unknown name fails the import.
    return Parser.ReadList(u'(', [&] {
        FString FieldName;
        if (!Parser.ReadWord(FieldName) || !Parser.Consume(u'=')) return false;
        const FProperty* Property = FindPropertyByName(FName(FieldName));
        return Property && Property->GetType().Import(Parser, Property->ContainerPtrToValuePtr(Container));
    });
}

void UStruct::CopyProperties(void* DestContainer, const void* SourceContainer) const
{
    for (const FProperty* Property : GetProperties()) Property->CopyValue(DestContainer, SourceContainer);
}

bool UStruct::IdenticalProperties(const void* ContainerA, const void* ContainerB) const
{
    for (const FProperty* Property : GetProperties())
        if (!Property->Identical(ContainerA, ContainerB)) return false;
    return true;
}
