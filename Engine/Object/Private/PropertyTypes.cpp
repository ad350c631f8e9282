// The property types of the non-template field types, and the helpers the template ones share.
//   1. helpers   2. numbers   3. text types and soft paths   4. composite math types, FGuid and FDateTime
#include "Object/PropertyTraits.h"

#include "Core/DateTime.h"
#include "Core/Guid.h"
#include "Core/Math/Color.h"
#include "Core/Math/LinearColor.h"
#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Transform.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"
#include "Object/ObjectGlobals.h"
#include "Object/SoftObjectPath.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>

// ---------------------------------------------------------------------------------------------------------
// 1. helpers

void Vastrel::Detail::WriteReferencePath(FBinaryWriter& Writer, const FString& Path) { Writer.WriteString(Path); }

// A null object gives the empty string, so callers need no null check of their own.
FString Vastrel::Detail::ObjectToPath(const UObject* Object) { return Object ? Object->GetPathName() : FString(); }

// No outer is passed, so Path has to identify the object by itself.
UObject* Vastrel::Detail::ResolveObjectPath(const FString& Path, UClass* Class) { return StaticLoadObject(Class, nullptr, Path); }

UClass* Vastrel::Detail::ResolveClassPath(const FString& Path, UClass* Base) { return StaticLoadClass(Base, nullptr, Path); }

// Text that stands alone goes out raw. Text inside a larger value is quoted, because a comma or
// bracket in it would otherwise read as part of the surrounding list. Nested, the text a"b comes
// out as "a\"b".
void Vastrel::Detail::ExportQuoted(FString& Out, const FString& Text, bool bNested)
{
    if (!bNested)
    {
        Out += Text;
        return;
    }
    Out += u'"';
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        const TCHAR Unit = Text[Index];
        // The backslash goes in first and the final else then appends the unit itself, so a quote
        // turns into two characters. Newline and tab are not tested here because the next lines
        // replace them whole.
        if (Unit == u'"' || Unit == u'\\') Out += u'\\';
        if (Unit == u'\n') Out += "\\n";
        else if (Unit == u'\t') Out += "\\t";
        else Out += Unit;
    }
    Out += u'"';
}

// Joins the argument names with a bare comma: the template TMap with arguments named FString and
// int32 gives "TMap<FString,int32>". Each argument must be non-null with its TypeName already set.
FString Vastrel::Detail::MakeTemplateName(const char* Template, std::initializer_list<const FPropertyType*> Arguments)
{
    TArray<FString> Names;
    for (const FPropertyType* Argument : Arguments) Names.Add(Argument->TypeName);
    return MakeTemplateName(Template, FString::Join(Names, FString(",")));
}

FString Vastrel::Detail::MakeTemplateName(const char* Template, const FString& Argument)
{
    return FString(Template) + "<" + Argument + ">";
}

namespace
{
using namespace Vastrel::Detail;

// Sets the kind and name and leaves the operations to the caller, which has to assign Write, Read,
// Export, Import, Copy and Identical before the type is used.
FPropertyType MakeType(EPropertyKind Kind, const char* TypeName)
{
    FPropertyType Type;
    Type.Kind = Kind;
    Type.TypeName = FString(TypeName);
    return Type;
}

// ---------------------------------------------------------------------------------------------------------
// 2. numbers

template <typename T> void WriteNumber(FBinaryWriter& Writer, const void* Value)
{
    // Value is untyped, so nothing checks that it points at a T. A T outside the tested types
    // would still compile if it converts to double, and would be saved as one by the last branch.
    const T Number = *static_cast<const T*>(Value);
    if constexpr (std::is_same_v<T, bool>) Writer.WriteBool(Number);
    else if constexpr (std::is_same_v<T, uint8>) Writer.WriteUInt8(Number);
    else if constexpr (std::is_same_v<T, int32>) Writer.WriteInt32(Number);
    else if constexpr (std::is_same_v<T, int64>) Writer.WriteInt64(Number);
    else if constexpr (std::is_same_v<T, float>) Writer.WriteFloat(Number);
    else Writer.WriteDouble(Number);
}

// Mirrors the branches of WriteNumber; a type handled differently in the two would shift
// everything read after it. The field is assigned before the error flag is tested, so its value
// means nothing after a false return.
template <typename T> bool ReadNumber(FBinaryReader& Reader, void* Value)
{
    T& Number = *static_cast<T*>(Value);
    if constexpr (std::is_same_v<T, bool>) Number = Reader.ReadBool();
    else if constexpr (std::is_same_v<T, uint8>) Number = Reader.ReadUInt8();
    else if constexpr (std::is_same_v<T, int32>) Number = Reader.ReadInt32();
    else if constexpr (std::is_same_v<T, int64>) Number = Reader.ReadInt64();
    else if constexpr (std::is_same_v<T, float>) Number = Reader.ReadFloat();
    else Number = Reader.ReadDouble();
    return !Reader.IsError();
}

// The nested flag is ignored, since a number holds nothing that needs quoting.
template <typename T> void ExportNumber(FString& Out, const void* Value, bool)
{
    const T Number = *static_cast<const T*>(Value);
    if constexpr (std::is_same_v<T, bool>)
    {
        Out += Number ? "true" : "false";
    }
    else
    {
        // Without a precision, to_chars writes the shortest text that parses back to the same
        // value. 64 characters hold the longest double or int64, so the error code is not looked
        // at. A uint8 of 65 comes out as "65", not as a letter.
        char Buffer[64];
        const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Number);
        // to_chars writes no terminating zero, so the text ends at Result.ptr. In the search
        // below, 'n' matches nan and inf, which must not get a ".0"; 3.0 arrives as "3" and
        // becomes "3.0", while 1e+30 stays as it is.
        std::string Text(Buffer, Result.ptr);
        // Floating values always show as such ("1.0"), as FString::SanitizeFloat does.
        if constexpr (std::is_floating_point_v<T>)
            if (Text.find_first_of(".eEn") == std::string::npos) Text += ".0";
        Out += FString(Text);
    }
}

// The whole word has to be a number, so "12abc" fails, and so does an empty word. OutNumber is
// assigned after the last check and keeps its value on failure.
template <typename T> bool ParseNumber(const FString& Word, T& OutNumber)
{
    std::string Text = Word.ToUtf8();
    // from_chars accepts a leading minus but not a plus, so "+5" has to become "5" first.
    if (!Text.empty() && Text[0] == '+') Text.erase(0, 1);
    const char* const End = Text.data() + Text.size();
    if constexpr (std::is_floating_point_v<T>)
    {
        // float and double are both parsed as double, and a float is narrowed afterwards.
        // from_chars also takes inf and nan, so those exported values can be read back.
        double Number = 0.0;
        const auto Result = std::from_chars(Text.data(), End, Number);
        if (Result.ec != std::errc() || Result.ptr != End) return false;
        OutNumber = static_cast<T>(Number);
    }
    else
    {
        // Parsing into int64 lets one range check serve each integer type: for uint8, "300" and
        // "-1" parse and are then refused. Digits beyond int64 already fail in from_chars.
        int64 Number = 0;
        const auto Result = std::from_chars(Text.data(), End, Number);
        if (Result.ec != std::errc() || Result.ptr != End) return false;
        if (Number < static_cast<int64>(std::numeric_limits<T>::min()) || Number > static_cast<int64>(std::numeric_limits<T>::max())) return false;
        OutNumber = static_cast<T>(Number);
    }
    return true;
}

template <typename T> bool ImportNumber(FPropertyTextParser& Parser, void* Value)
{
    FString Word;
    if (!Parser.ReadWord(Word)) return false;
    T& Number = *static_cast<T*>(Value);
    if constexpr (std::is_same_v<T, bool>)
    {
        // A bool is decided here and does not reach ParseNumber. "TRUE" and "1" are true, "False"
        // and "0" are false, and words such as "yes" or "2" fail and leave the value alone.
        const bool bTrue = Word.Equals(FString("true"), ESearchCase::IgnoreCase) || Word == "1";
        const bool bFalse = Word.Equals(FString("false"), ESearchCase::IgnoreCase) || Word == "0";
        if (!bTrue && !bFalse) return false;
        Number = bTrue;
        return true;
    }
    else return ParseNumber(Word, Number);
}

template <typename T> FPropertyType MakeNumberType(EPropertyKind Kind, const char* TypeName)
{
    FPropertyType Type = MakeType(Kind, TypeName);
    Type.Write = &WriteNumber<T>;
    Type.Read = &ReadNumber<T>;
    Type.Export = &ExportNumber<T>;
    Type.Import = &ImportNumber<T>;
    Type.Copy = &CopyByAssignment<T>;
    Type.Identical = &IdenticalByEquality<T>;
    return Type;
}

// ---------------------------------------------------------------------------------------------------------
// 3. text types and soft paths, each through its FString form (by reference where the type holds one)

template <typename T> struct TTextForm;
// To returns a reference, so writing or exporting a string makes no copy here, and From takes its
// text by value so that a moved string is passed along. TTextForm has no general definition, so a
// type without a specialization fails to compile.
template <> struct TTextForm<FString>
{
    static const FString& To(const FString& Value) { return Value; }
    static FString From(FString Text) { return Text; }
    static bool Same(const FString& A, const FString& B) { return A == B; }
};
template <> struct TTextForm<FName>
{
    // A none name is saved as empty text instead of the word ToString would give. The round trip
    // relies on FName turning empty text into none again.
    static FString To(const FName& Value) { return Value.IsNone() ? FString() : Value.ToString(); }
    static FName From(const FString& Text) { return FName(Text); }
    static bool Same(const FName& A, const FName& B) { return A == B; }
};
template <> struct TTextForm<FSoftObjectPath>
{
    static const FString& To(const FSoftObjectPath& Value) { return Value.ToString(); }
    static FSoftObjectPath From(FString Text)
    {
        // Both Read and Import come through From, so paths from either source lose their outer
        // spaces before they are stored or compared. The by-value parameter is the copy that gets
        // trimmed.
        Text.TrimStartAndEndInline();
        return FSoftObjectPath(std::move(Text));
    }
    static bool Same(const FSoftObjectPath& A, const FSoftObjectPath& B) { return A == B; }
};
template <> struct TTextForm<FText>
{
    static FString To(const FText& Value) { return Value.ToString(); }
    // The string is the part that is saved, so a text read back is rebuilt from that string alone.
    static FText From(const FString& Text) { return FText::FromString(Text); }
    // FText is compared with EqualTo where the other forms use ==; Same hides that difference from
    // MakeTextType.
    static bool Same(const FText& A, const FText& B) { return A.EqualTo(B); }
};

// The lambdas capture nothing, which is what lets them be stored as plain function pointers; T is
// the only thing that varies and it is fixed at compile time.
template <typename T> FPropertyType MakeTextType(EPropertyKind Kind, const char* TypeName)
{
    using FForm = TTextForm<T>;
    FPropertyType Type = MakeType(Kind, TypeName);
    Type.Write = [](FBinaryWriter& Writer, const void* Value) { Writer.WriteString(FForm::To(*static_cast<const T*>(Value))); };
    Type.Read = [](FBinaryReader& Reader, void* Value) {
        T& Target = *static_cast<T*>(Value);
        // A string is read straight into its own storage.
        if constexpr (std::is_same_v<T, FString>) return Reader.ReadString(Target);
        else
        {
            // The text is read into a temporary first, so a failed read leaves the target as it
            // was. The FString branch above has no such buffer.
            FString Text;
            if (!Reader.ReadString(Text)) return false;
            Target = FForm::From(std::move(Text));
            return true;
        }
    };
    // Passes the nested flag on: a lone string is exported raw, and the same string as a struct
    // field is quoted.
    Type.Export = [](FString& Out, const void* Value, bool bNested) { ExportQuoted(Out, FForm::To(*static_cast<const T*>(Value)), bNested); };
    Type.Import = [](FPropertyTextParser& Parser, void* Value) {
        FString Text;
        if (!Parser.ReadText(Text)) return false;
        *static_cast<T*>(Value) = FForm::From(Text);
        return true;
    };
    Type.Copy = &CopyByAssignment<T>;
    Type.Identical = [](const void* A, const void* B) { return FForm::Same(*static_cast<const T*>(A), *static_cast<const T*>(B)); };
    return Type;
}

// ---------------------------------------------------------------------------------------------------------
// 4. composite types: named components in a fixed order, text "(X=1,Y=2)" or positional "[1,2]"

struct FComponent
{
    // Printed by Export and matched without regard to case by ImportNamed, so renaming a component
    // breaks text that was exported earlier.
    const char* Name;
    // A function instead of a reference, so the component tables can be constexpr while the
    // property types they name are still built on first use.
    const FPropertyType& (*Type)();
    // Counted from the start of FParts, not of the value type; for FTransform the two are
    // different structs.
    size_t Offset;
};

// Offsets are in bytes, hence the cast to uint8 before adding. Value must point at the FParts that
// the component's table describes.
inline void* ComponentPtr(void* Value, const FComponent& Component) { return static_cast<uint8*>(Value) + Component.Offset; }
inline const void* ComponentPtr(const void* Value, const FComponent& Component) { return static_cast<const uint8*>(Value) + Component.Offset; }

// Ops work on TDesc::FParts, a plain struct of the components; for most types that is the type itself. Where
// TDesc::PlainDoubles is not zero, FParts is exactly that many doubles in the order the components write them, so
// its binary form is one copy.
template <typename TDesc> struct TCompositeOps
{
    using FParts = typename TDesc::FParts;
    using FValue = typename TDesc::Type;
    // Catches padding or an added member at compile time, for example an FVector that is no longer
    // 3 * 8 = 24 bytes. It cannot notice members that changed places.
    static_assert(TDesc::PlainDoubles == 0 || (sizeof(FParts) == TDesc::PlainDoubles * sizeof(double) && std::is_trivially_copyable_v<FParts>));

    static void Write(FBinaryWriter& Writer, const void* Value)
    {
        const FParts Parts = TDesc::ToParts(*static_cast<const FValue*>(Value));
        // The binary form has neither names nor a count, just the components one after another.
        // Reordering them changes the saved layout without any error on load.
        if constexpr (TDesc::PlainDoubles > 0) Writer.WriteNumbers<double>(&Parts, TDesc::PlainDoubles);
        else
            for (const FComponent& Component : TDesc::Components) Component.Type().Write(Writer, ComponentPtr(&Parts, Component));
    }
    static bool Read(FBinaryReader& Reader, void* Value)
    {
        // Works on a copy and stores it back after the last component was read, so a failure
        // halfway leaves the value unchanged.
        FParts Parts = TDesc::ToParts(*static_cast<const FValue*>(Value));
        if constexpr (TDesc::PlainDoubles > 0)
        {
            if (!Reader.ReadNumbers<double>(&Parts, TDesc::PlainDoubles)) return false;
        }
        else
            for (const FComponent& Component : TDesc::Components)
                if (!Component.Type().Read(Reader, ComponentPtr(&Parts, Component))) return false;
        TDesc::FromParts(*static_cast<FValue*>(Value), Parts);
        return true;
    }
    // An FVector of 1, 2.5 and 0 comes out as "(X=1.0,Y=2.5,Z=0.0)".
    static void Export(FString& Out, const void* Value, bool)
    {
        const FParts Parts = TDesc::ToParts(*static_cast<const FValue*>(Value));
        Out += u'(';
        for (const FComponent& Component : TDesc::Components)
        {
            // Component refers into the table itself, so its address tells the first entry from
            // the rest. Looping by value would break this test.
            if (&Component != &TDesc::Components[0]) Out += u',';
            Out += Component.Name;
            Out += u'=';
            Component.Type().Export(Out, ComponentPtr(&Parts, Component), true);
        }
        Out += u')';
    }
    static bool Import(FPropertyTextParser& Parser, void* Value)
    {
        // Starting from the current value is what lets named text leave components out: "(Y=5)"
        // applied to 1, 2, 3 gives 1, 5, 3. Nothing is stored unless the whole list parses.
        FParts Parts = TDesc::ToParts(*static_cast<const FValue*>(Value));
        // Components import themselves through the same choice, so the forms can be mixed, as in
        // "(Translation=[1,2,3])".
        const bool bRead = Parser.Peek() == u'[' ? ImportPositional(Parser, Parts) : ImportNamed(Parser, Parts);
        if (bRead) TDesc::FromParts(*static_cast<FValue*>(Value), Parts);
        return bRead;
    }
    // Asks each component's type instead of comparing raw bytes, so padding inside FParts cannot
    // make two equal values differ.
    static bool Identical(const void* A, const void* B)
    {
        const FParts PartsA = TDesc::ToParts(*static_cast<const FValue*>(A));
        const FParts PartsB = TDesc::ToParts(*static_cast<const FValue*>(B));
        for (const FComponent& Component : TDesc::Components)
            if (!Component.Type().Identical(ComponentPtr(&PartsA, Component), ComponentPtr(&PartsB, Component))) return false;
        return true;
    }

private:
    // "[1,2,3]": every component, in order.
    static bool ImportPositional(FPropertyTextParser& Parser, FParts& Parts)
    {
        // Counts the components consumed so far. For an FVector a fourth element is refused before
        // the table is indexed, and "[1,2]" fails at the final comparison because Next is 2
        // instead of 3.
        size_t Next = 0;
        const bool bRead = Parser.ReadList(u'[', [&] {
            if (Next >= std::size(TDesc::Components)) return false;
            const FComponent& Component = TDesc::Components[Next++];
            return Component.Type().Import(Parser, ComponentPtr(&Parts, Component));
        });
        return bRead && Next == std::size(TDesc::Components);
    }
    // "(Y=2,X=1)": any order, missing components keep their value.
    static bool ImportNamed(FPropertyTextParser& Parser, FParts& Parts)
    {
        // An unknown name fails the whole import instead of being skipped. A name given twice is
        // imported twice, so in "(X=1,X=2)" the 2 stays.
        return Parser.ReadList(u'(', [&] {
            FString Name;
            if (!Parser.ReadWord(Name) || !Parser.Consume(u'=')) return false;
            for (const FComponent& Component : TDesc::Components)
                if (Name.Equals(FString(Component.Name), ESearchCase::IgnoreCase)) return Component.Type().Import(Parser, ComponentPtr(&Parts, Component));
            return false;
        });
    }
};

// Types whose components are public members.
template <typename T> struct TMemberParts
{
    using Type = T;
    using FParts = T;
    // Zero selects the component-by-component path. A description made up of plain doubles hides
    // this with its own count, which TCompositeOps sees because it asks the derived TDesc.
    static constexpr size_t PlainDoubles = 0;
    static const T& ToParts(const T& Value) { return Value; }
    static void FromParts(T& Value, const T& Parts) { Value = Parts; }
};

// Copy assigns the complete value type and does not go through FParts, unlike the other five
// operations.
template <typename TDesc> FPropertyType MakeCompositeType(EPropertyKind Kind, const char* TypeName)
{
    FPropertyType Type = MakeType(Kind, TypeName);
    Type.Write = &TCompositeOps<TDesc>::Write;
    Type.Read = &TCompositeOps<TDesc>::Read;
    Type.Export = &TCompositeOps<TDesc>::Export;
    Type.Import = &TCompositeOps<TDesc>::Import;
    Type.Copy = &CopyByAssignment<typename TDesc::Type>;
    Type.Identical = &TCompositeOps<TDesc>::Identical;
    return Type;
}

// These give the component tables plain function addresses. Because Get runs when a component is
// used, a transform can reach the quaternion type and that the double type without depending on
// the order of static initialization.
const FPropertyType& DoubleType() { return TPropertyTraits<double>::Get(); }
const FPropertyType& FloatType() { return TPropertyTraits<float>::Get(); }
const FPropertyType& ByteType() { return TPropertyTraits<uint8>::Get(); }
const FPropertyType& VectorType() { return TPropertyTraits<FVector>::Get(); }
const FPropertyType& QuatType() { return TPropertyTraits<FQuat>::Get(); }

struct FVectorDesc : TMemberParts<FVector>
{
    static constexpr size_t PlainDoubles = 3;
    // The table order must match the member order in memory: the binary copy follows memory, while
    // text follows this table.
    static constexpr FComponent Components[] = {{"X", &DoubleType, offsetof(FVector, X)}, {"Y", &DoubleType, offsetof(FVector, Y)}, {"Z", &DoubleType, offsetof(FVector, Z)}};
};
struct FVector2DDesc : TMemberParts<FVector2D>
{
    static constexpr size_t PlainDoubles = 2;
    static constexpr FComponent Components[] = {{"X", &DoubleType, offsetof(FVector2D, X)}, {"Y", &DoubleType, offsetof(FVector2D, Y)}};
};
struct FRotatorDesc : TMemberParts<FRotator>
{
    static constexpr size_t PlainDoubles = 3;
    // Positional text uses this order too, so "[0,90,0]" sets Yaw to 90.
    static constexpr FComponent Components[] = {{"Pitch", &DoubleType, offsetof(FRotator, Pitch)}, {"Yaw", &DoubleType, offsetof(FRotator, Yaw)}, {"Roll", &DoubleType, offsetof(FRotator, Roll)}};
};
struct FQuatDesc : TMemberParts<FQuat>
{
    static constexpr size_t PlainDoubles = 4;
    // W comes last, so the identity rotation is "[0,0,0,1]" in positional text. The four numbers
    // are stored as given, without normalizing.
    static constexpr FComponent Components[] = {{"X", &DoubleType, offsetof(FQuat, X)}, {"Y", &DoubleType, offsetof(FQuat, Y)}, {"Z", &DoubleType, offsetof(FQuat, Z)}, {"W", &DoubleType, offsetof(FQuat, W)}};
};
// Stands in for FTransform, which is read and built through its accessors and constructor, so that
// each part has an address and an offset. The member order is also the saved order.
struct FTransformParts
{
    FQuat Rotation;
    FVector Translation;
    FVector Scale3D;
};
struct FTransformDesc
{
    using Type = FTransform;
    using FParts = FTransformParts;
    // 4 doubles for the rotation, 3 for the translation and 3 for the scale, 80 bytes in all.
    static constexpr size_t PlainDoubles = 10;
    static FParts ToParts(const FTransform& Value) { return {Value.GetRotation(), Value.GetTranslation(), Value.GetScale3D()}; }
    static void FromParts(FTransform& Value, const FParts& Parts) { Value = FTransform(Parts.Rotation, Parts.Translation, Parts.Scale3D); }
    // Nested parts are merged as well: "(Translation=(X=1))" changes one number and keeps the
    // translation's Y and Z, the rotation and the scale.
    static constexpr FComponent Components[] = {{"Rotation", &QuatType, offsetof(FParts, Rotation)}, {"Translation", &VectorType, offsetof(FParts, Translation)}, {"Scale3D", &VectorType, offsetof(FParts, Scale3D)}};
};
struct FLinearColorDesc : TMemberParts<FLinearColor>
{
    // The components are floats, so PlainDoubles stays at the inherited zero and each one is
    // written by itself.
    static constexpr FComponent Components[] = {{"R", &FloatType, offsetof(FLinearColor, R)}, {"G", &FloatType, offsetof(FLinearColor, G)}, {"B", &FloatType, offsetof(FLinearColor, B)}, {"A", &FloatType, offsetof(FLinearColor, A)}};
};
struct FColorDesc : TMemberParts<FColor>
{
    // Offsets are taken by member name, so the saved order is R, G, B, A however FColor lays its
    // bytes out. In text a component above 255 is refused by the uint8 parser.
    static constexpr FComponent Components[] = {{"R", &ByteType, offsetof(FColor, R)}, {"G", &ByteType, offsetof(FColor, G)}, {"B", &ByteType, offsetof(FColor, B)}, {"A", &ByteType, offsetof(FColor, A)}};
};

FPropertyType MakeGuidType()
{
    FPropertyType Type = MakeType(EPropertyKind::Guid, "FGuid");
    Type.Write = [](FBinaryWriter& Writer, const void* Value) {
        const FGuid& Guid = *static_cast<const FGuid*>(Value);
        // The same A, B, C, D order is repeated in Read, and the two have to change together.
        for (const uint32 Part : {Guid.A, Guid.B, Guid.C, Guid.D}) Writer.WriteUInt32(Part);
    };
    Type.Read = [](FBinaryReader& Reader, void* Value) {
        FGuid& Guid = *static_cast<FGuid*>(Value);
        // The list holds pointers so that the assignments reach the guid itself. The parts are
        // overwritten before the error flag is checked, so a failed read can leave a mixed guid.
        for (uint32* Part : {&Guid.A, &Guid.B, &Guid.C, &Guid.D}) *Part = Reader.ReadUInt32();
        return !Reader.IsError();
    };
    Type.Export = [](FString& Out, const void* Value, bool) { Out += static_cast<const FGuid*>(Value)->ToString(); };
    Type.Import = [](FPropertyTextParser& Parser, void* Value) {
        FString Word;
        return Parser.ReadWord(Word) && FGuid::Parse(Word, *static_cast<FGuid*>(Value));
    };
    Type.Copy = &CopyByAssignment<FGuid>;
    Type.Identical = &IdenticalByEquality<FGuid>;
    return Type;
}

// Saved as its ticks, exact; as text "YYYY.MM.DD-HH.MM.SS", whole seconds.
FPropertyType MakeDateTimeType()
{
    FPropertyType Type = MakeType(EPropertyKind::DateTime, "FDateTime");
    Type.Write = [](FBinaryWriter& Writer, const void* Value) { Writer.WriteInt64(static_cast<const FDateTime*>(Value)->GetTicks()); };
    Type.Read = [](FBinaryReader& Reader, void* Value) {
        // Read into a local first, so a failed read does not touch the date.
        const int64 Ticks = Reader.ReadInt64();
        if (Reader.IsError()) return false;
        *static_cast<FDateTime*>(Value) = FDateTime(Ticks);
        return true;
    };
    // A date with a fraction of a second does not come back equal from this text, though it does
    // from the binary form.
    Type.Export = [](FString& Out, const void* Value, bool) { Out += static_cast<const FDateTime*>(Value)->ToString(); };
    Type.Import = [](FPropertyTextParser& Parser, void* Value) {
        FString Word;
        return Parser.ReadWord(Word) && FDateTime::Parse(Word, *static_cast<FDateTime*>(Value));
    };
    Type.Copy = &CopyByAssignment<FDateTime>;
    Type.Identical = &IdenticalByEquality<FDateTime>;
    return Type;
}

} // namespace

// The static local is built once, on the first call, and the same object is returned from then on,
// so references to it stay valid while the program runs. A Type with a comma outside parentheses
// would be split into two macro arguments.
#define VASTREL_DEFINE_PROPERTY_TYPE(Type, Maker) \
    const FPropertyType& TPropertyTraits<Type>::Get() \
    { \
        static const FPropertyType Result = Maker; \
        return Result; \
    }

// Nothing checks that type, kind and name agree. The kind matters beyond display: the fast path in
// UStruct takes the byte count from it, so an int32 listed as Int64 would have 8 bytes copied into
// a 4-byte field.
VASTREL_DEFINE_PROPERTY_TYPE(bool, MakeNumberType<bool>(EPropertyKind::Bool, "bool"))
VASTREL_DEFINE_PROPERTY_TYPE(uint8, MakeNumberType<uint8>(EPropertyKind::Byte, "uint8"))
VASTREL_DEFINE_PROPERTY_TYPE(int32, MakeNumberType<int32>(EPropertyKind::Int32, "int32"))
VASTREL_DEFINE_PROPERTY_TYPE(int64, MakeNumberType<int64>(EPropertyKind::Int64, "int64"))
VASTREL_DEFINE_PROPERTY_TYPE(float, MakeNumberType<float>(EPropertyKind::Float, "float"))
VASTREL_DEFINE_PROPERTY_TYPE(double, MakeNumberType<double>(EPropertyKind::Double, "double"))
VASTREL_DEFINE_PROPERTY_TYPE(FString, MakeTextType<FString>(EPropertyKind::String, "FString"))
VASTREL_DEFINE_PROPERTY_TYPE(FName, MakeTextType<FName>(EPropertyKind::Name, "FName"))
VASTREL_DEFINE_PROPERTY_TYPE(FText, MakeTextType<FText>(EPropertyKind::Text, "FText"))
VASTREL_DEFINE_PROPERTY_TYPE(FVector, MakeCompositeType<FVectorDesc>(EPropertyKind::Vector, "FVector"))
VASTREL_DEFINE_PROPERTY_TYPE(FVector2D, MakeCompositeType<FVector2DDesc>(EPropertyKind::Vector2D, "FVector2D"))
VASTREL_DEFINE_PROPERTY_TYPE(FRotator, MakeCompositeType<FRotatorDesc>(EPropertyKind::Rotator, "FRotator"))
VASTREL_DEFINE_PROPERTY_TYPE(FQuat, MakeCompositeType<FQuatDesc>(EPropertyKind::Quat, "FQuat"))
VASTREL_DEFINE_PROPERTY_TYPE(FTransform, MakeCompositeType<FTransformDesc>(EPropertyKind::Transform, "FTransform"))
VASTREL_DEFINE_PROPERTY_TYPE(FLinearColor, MakeCompositeType<FLinearColorDesc>(EPropertyKind::LinearColor, "FLinearColor"))
VASTREL_DEFINE_PROPERTY_TYPE(FColor, MakeCompositeType<FColorDesc>(EPropertyKind::Color, "FColor"))
VASTREL_DEFINE_PROPERTY_TYPE(FGuid, MakeGuidType())
VASTREL_DEFINE_PROPERTY_TYPE(FDateTime, MakeDateTimeType())

VASTREL_DEFINE_PROPERTY_TYPE(FSoftObjectPath, MakeTextType<FSoftObjectPath>(EPropertyKind::SoftObject, "FSoftObjectPath"))
