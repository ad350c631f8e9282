#include "Object/Struct.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/Property.h"
#include "Object/PropertyTextParser.h"
#include "ObjectLog.h"

namespace
{
// Bumped by every registration; property caches older than it are rebuilt.
uint32 GPropertyEpoch = 1;
} // namespace

UStruct::UStruct(FName Name, UStruct* Super) : Name(Name), Super(Super) {}

UStruct::~UStruct() = default;

bool UStruct::IsChildOf(const UStruct* Other) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->Super)
        if (Struct == Other) return true;
    return false;
}

const TArray<const FProperty*>& UStruct::GetProperties() const
{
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
    checkf(!FindPropertyByName(Property->GetFName()), "UStruct::AddProperty: a property of that name is already listed");
    OwnProperties.Add(std::move(Property));
    ++GPropertyEpoch;
}

const TArray<UStruct::FSavedProperty>& UStruct::GetSavedProperties() const
{
    if (CachedSavedEpoch != GPropertyEpoch)
    {
        CachedSaved.Reset();
        for (const FProperty* Property : GetProperties())
        {
            if (Property->HasAnyFlags(EPropertyFlags::Transient)) continue;
            FSavedProperty& Saved = CachedSaved.AddDefaulted_GetRef();
            Saved.Property = Property;
            FBinaryWriter Tag(Saved.Tag);
            Tag.WriteString(Property->GetName());
            Tag.WriteString(Property->GetTypeName());
        }
        CachedSavedEpoch = GPropertyEpoch;
    }
    return CachedSaved;
}

void UStruct::WriteTagged(FBinaryWriter& Writer, const void* Container) const
{
    const TArray<FSavedProperty>& Saved = GetSavedProperties();
    Writer.WriteInt32(Saved.Num());
    for (const FSavedProperty& Each : Saved)
    {
        Writer.WriteBytes(Each.Tag.GetData(), Each.Tag.Num());
        const int32 LengthAt = Writer.Tell();
        Writer.WriteInt32(0);
        Each.Property->Write(Writer, Container);
        Writer.PatchInt32(LengthAt, Writer.Tell() - LengthAt - 4);
    }
}

bool UStruct::ReadTagged(FBinaryReader& Reader, void* Container) const
{
    const int32 Count = Reader.ReadInt32();
    if (Count < 0 || Count > Reader.Remaining()) { Reader.SetError(); return false; }
    const TArray<FSavedProperty>& Saved = GetSavedProperties();
    int32 Next = 0;
    for (int32 Index = 0; Index < Count && !Reader.IsError(); ++Index)
    {
        // A file written by this type lists its properties in this order, so the tag is almost always the next
        // one's, byte for byte, and needs no lookup by name.
        const FProperty* Property = nullptr;
        if (Next < Saved.Num() && Reader.NextBytesAre(Saved[Next].Tag.GetData(), Saved[Next].Tag.Num()))
        {
            Reader.Skip(Saved[Next].Tag.Num());
            Property = Saved[Next++].Property;
        }
        const FString PropertyName = Property ? FString() : Reader.ReadString();
        const FString TypeName = Property ? FString() : Reader.ReadString();
        const int32 Length = Reader.ReadInt32();
        if (Reader.IsError() || Length < 0 || Length > Reader.Remaining()) { Reader.SetError(); return false; }
        const int32 End = Reader.Tell() + Length;
        if (!Property)
        {
            Property = FindPropertyByName(FName(PropertyName));
            if (!Property || Property->HasAnyFlags(EPropertyFlags::Transient) || Property->GetTypeName() != TypeName)
            {
                VASTREL_LOG(LogObject, Log, "%s: skipping saved property %s (%s)", GetName(), PropertyName, TypeName);
                Reader.Seek(End);
                continue;
            }
            // The properties after it most likely follow in order.
            for (int32 Position = 0; Position < Saved.Num(); ++Position)
                if (Saved[Position].Property == Property) Next = Position + 1;
        }
        // A value must use exactly its recorded length; anything else is damage.
        if (!Property->Read(Reader, Container) || Reader.IsError() || Reader.Tell() != End)
        {
            Reader.SetError();
            return false;
        }
    }
    return !Reader.IsError();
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
    return ImportTextFrom(Parser, Container) && Parser.AtEnd();
}

bool UStruct::ImportTextFrom(FPropertyTextParser& Parser, void* Container) const
{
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
