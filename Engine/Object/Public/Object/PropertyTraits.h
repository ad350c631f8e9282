// TPropertyTraits<T>::Get(): the one FPropertyType of each supported field type.
//
// Supported: bool, uint8, int32, int64, float, double, FString, FName, FText, FVector, FVector2D, FRotator,
// FQuat, FTransform, FLinearColor, FColor, FGuid, FDateTime, enums declared with VASTREL_ENUM, structs declared with
// VASTREL_STRUCT, TArray / TSet of any of these, TMap of a supported key and value, TObjectPtr<T>,
// TWeakObjectPtr<T>, TSubclassOf<T>, FSoftObjectPath, TSoftObjectPtr<T> and TSoftClassPtr<T>.
//
// Binary forms: bool and uint8 one byte; integers and floats little-endian; text types as strings; math types
// as their components (doubles, colours' floats, FColor R,G,B,A bytes); enums as the enumerator's name;
// structs in the tagged form of UStruct; arrays and sets an Int32 count then the elements; maps an Int32 count
// then key, value pairs; every reference as its path string ("" for null).
#pragma once

#include "Core/Array.h"
#include "Core/Map.h"
#include "Core/Name.h"
#include "Core/String.h"
#include "Core/Text.h"
#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/Class.h"
#include "Object/Enum.h"
#include "Object/PropertyTextParser.h"
#include "Object/PropertyType.h"
#include "Object/ScriptStruct.h"

#include <type_traits>

// Forward declarations are enough here because the specializations below only declare Get() for
// these types. A file that instantiates a template with one of them as an element, key or
// reference target still has to include its full definition.
struct FVector;
struct FVector2D;
struct FRotator;
struct FQuat;
struct FTransform;
struct FLinearColor;
struct FColor;
struct FGuid;
class FDateTime;
class UObject;
template <typename T> class TObjectPtr;
template <typename T> class TWeakObjectPtr;
template <typename T> class TSubclassOf;
template <typename T> class TSoftObjectPtr;
template <typename T> class TSoftClassPtr;
struct FSoftObjectPath;

// Fails to compile for a field type without reflection support.
template <typename T, typename Enable = void> struct TPropertyTraits
{
    // The condition depends on T, so it is checked only when this primary template is
    // instantiated, that is, when no specialization below matches the field type.
    static_assert(sizeof(T) == 0, "This field type cannot be reflected; see PropertyTraits.h for the supported types");
};

// Declares a full specialization, so its Get() is an ordinary function that needs exactly one
// definition in a .cpp. A new type listed below without that definition compiles and then fails to
// link.
#define VASTREL_DECLARE_PROPERTY_TYPE(Type) \
    template <> struct TPropertyTraits<Type> { static const FPropertyType& Get(); };

// Full specializations win over the partial ones further down, so a type listed here uses its
// hand-written form even if it also has a StaticStruct(). They must be declared before anything
// instantiates the trait for that type.
VASTREL_DECLARE_PROPERTY_TYPE(bool)
VASTREL_DECLARE_PROPERTY_TYPE(uint8)
VASTREL_DECLARE_PROPERTY_TYPE(int32)
VASTREL_DECLARE_PROPERTY_TYPE(int64)
VASTREL_DECLARE_PROPERTY_TYPE(float)
VASTREL_DECLARE_PROPERTY_TYPE(double)
VASTREL_DECLARE_PROPERTY_TYPE(FString)
VASTREL_DECLARE_PROPERTY_TYPE(FName)
VASTREL_DECLARE_PROPERTY_TYPE(FText)
VASTREL_DECLARE_PROPERTY_TYPE(FVector)
VASTREL_DECLARE_PROPERTY_TYPE(FVector2D)
VASTREL_DECLARE_PROPERTY_TYPE(FRotator)
VASTREL_DECLARE_PROPERTY_TYPE(FQuat)
VASTREL_DECLARE_PROPERTY_TYPE(FTransform)
VASTREL_DECLARE_PROPERTY_TYPE(FLinearColor)
VASTREL_DECLARE_PROPERTY_TYPE(FColor)
VASTREL_DECLARE_PROPERTY_TYPE(FGuid)
VASTREL_DECLARE_PROPERTY_TYPE(FDateTime)
VASTREL_DECLARE_PROPERTY_TYPE(FSoftObjectPath)

namespace Vastrel::Detail
{
// --- helpers the templates below share (PropertyTypes.cpp)
void WriteReferencePath(FBinaryWriter& Writer, const FString& Path);
// The reference policies pass the result of Get() straight in, so Object may be null; null is
// written as the empty path.
FString ObjectToPath(const UObject* Object);
// Finds the object by path, else loads it; null (with the loader's warning) when neither works or when it is
// not of Class. "None" and "" are null without a warning.
UObject* ResolveObjectPath(const FString& Path, UClass* Class);
// A class by path or name that is Base or derived from it; null otherwise.
UClass* ResolveClassPath(const FString& Path, UClass* Base);
// bNested chooses between the two text forms: inside brackets the text is quoted, so a comma or
// bracket in it cannot end the surrounding list early, and at top level it stands as written.
void ExportQuoted(FString& Out, const FString& Text, bool bNested);
// The first overload takes the element, key or value types of a container; the second takes the
// class name of a reference type.
FString MakeTemplateName(const char* Template, std::initializer_list<const FPropertyType*> Arguments);
FString MakeTemplateName(const char* Template, const FString& Argument);

// Needs operator== on T. Containers and reflected structs do not use it: they compare through
// their inner types or properties.
template <typename T> bool IdenticalByEquality(const void* A, const void* B) { return *static_cast<const T*>(A) == *static_cast<const T*>(B); }
// Assigns rather than constructs, so Dest must already hold a live T. Assignment takes the whole
// value, including struct fields that are not reflected.
template <typename T> void CopyByAssignment(void* Dest, const void* Source) { *static_cast<T*>(Dest) = *static_cast<const T*>(Source); }

// --- arrays and sets share the sequence forms
template <typename TContainer> void WriteSequence(FBinaryWriter& Writer, const TContainer& Items, const FPropertyType& Inner)
{
    // The count goes first because the readers check it against the bytes left before they touch
    // an element.
    Writer.WriteInt32(Items.Num());
    for (const auto& Item : Items) Inner.Write(Writer, &Item);
}

// Used for sets and for TArray<bool>; other arrays take the faster paths in TSequenceOps. TElement
// is named by the caller, while Add hides how the container stores a finished element.
template <typename TElement, typename FAdd> bool ReadSequence(FBinaryReader& Reader, const FPropertyType& Inner, FAdd Add)
{
    const int32 Count = Reader.ReadInt32();
    // Every element takes at least one byte, so a larger count is damage, not a reason to allocate.
    if (Count < 0 || Count > Reader.Remaining()) { Reader.SetError(); return false; }
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // A fresh element for each round, so fields missing from the data start from their
        // defaults and not from the previous element's values.
        TElement Element{};
        // The error state is tested as well as the result, so the loop stops even if an inner read
        // returns true after the reader has failed. The half-read element is dropped; those
        // already added stay in the container.
        if (!Inner.Read(Reader, &Element) || Reader.IsError()) return false;
        Add(std::move(Element));
    }
    return true;
}

// Writes the form ImportSequence reads back: 1, 2 and 3 give [1,2,3], and an empty container gives
// []. Elements are exported as nested so that text among them is quoted.
template <typename TContainer> void ExportSequence(FString& Out, const TContainer& Items, const FPropertyType& Inner)
{
    Out += u'[';
    bool bFirst = true;
    for (const auto& Item : Items)
    {
        if (!bFirst) Out += u',';
        bFirst = false;
        Inner.Export(Out, &Item, true);
    }
    Out += u']';
}

template <typename TElement, typename FAdd> bool ImportSequence(FPropertyTextParser& Parser, const FPropertyType& Inner, FAdd Add)
{
    // Only top-level text may be empty to mean an empty container. Inside another value the
    // brackets are required: in [[1,2],[]] the second inner array is written out as [].
    if (!Parser.IsNested() && Parser.AtEnd()) return true;
    // Passing '[' lets ReadList accept round brackets too, so (1,2) reads the same as [1,2]. A
    // failing element ends the list, and elements already added stay in the container.
    return Parser.ReadList(u'[', [&] {
        TElement Element{};
        if (!Inner.Import(Parser, &Element)) return false;
        Add(std::move(Element));
        return true;
    });
}

template <typename TContainer> bool IdenticalSequence(const TContainer& A, const TContainer& B, const FPropertyType& Inner)
{
    // Equal sizes are established first, so ItB can advance in step with the loop over A without
    // running past the end of B.
    if (A.Num() != B.Num()) return false;
    auto ItB = B.begin();
    for (const auto& Item : A)
    {
        if (!Inner.Identical(&Item, &*ItB)) return false;
        ++ItB;
    }
    return true;
}

// --- enums: stored by enumerator name so a reordered enum still loads
template <typename E> int64 EnumToInt(const void* Value) { return static_cast<int64>(*static_cast<const E*>(Value)); }
// Casts without a range check; the callers pass only numbers that ParseValue has accepted.
template <typename E> void EnumFromInt(void* Value, int64 Number) { *static_cast<E*>(Value) = static_cast<E>(Number); }
} // namespace Vastrel::Detail

// Matches any enum type, but the enum must be declared with VASTREL_ENUM because its name and its
// conversions come from StaticEnum<E>().
template <typename E> struct TPropertyTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static const FPropertyType& Get()
    {
        // Built on the first call and kept for the life of the program. There is one instance per
        // type, and FProperty::GetValuePtr relies on that: it checks a type by comparing
        // addresses.
        static const FPropertyType Type = [] {
            FPropertyType Result;
            Result.Kind = EPropertyKind::Enum;
            Result.Enum = StaticEnum<E>();
            Result.TypeName = Result.Enum->GetName();
            Result.Write = [](FBinaryWriter& Writer, const void* Value) {
                Writer.WriteString(StaticEnum<E>()->GetNameStringByValue(Vastrel::Detail::EnumToInt<E>(Value)));
            };
            Result.Read = [](FBinaryReader& Reader, void* Value) {
                int64 Number = 0;
                // A name saved as "B" when B was 1 loads as 0 if B has since moved to the front. A
                // name that ParseValue does not accept makes the read fail and leaves the old
                // value untouched.
                if (!StaticEnum<E>()->ParseValue(Reader.ReadString(), Number)) return false;
                Vastrel::Detail::EnumFromInt<E>(Value, Number);
                return true;
            };
            Result.Export = [](FString& Out, const void* Value, bool) { Out += StaticEnum<E>()->GetNameStringByValue(Vastrel::Detail::EnumToInt<E>(Value)); };
            Result.Import = [](FPropertyTextParser& Parser, void* Value) {
                FString Word;
                int64 Number = 0;
                if (!Parser.ReadWord(Word) || !StaticEnum<E>()->ParseValue(Word, Number)) return false;
                Vastrel::Detail::EnumFromInt<E>(Value, Number);
                return true;
            };
            Result.Copy = &Vastrel::Detail::CopyByAssignment<E>;
            Result.Identical = &Vastrel::Detail::IdenticalByEquality<E>;
            return Result;
        }();
        return Type;
    }
};

// Matches class types that offer StaticStruct(). A type with only StaticClass() does not match, so
// holding such an object by value ends in the static_assert above; it has to be held through one
// of the reference types.
template <typename T> struct TPropertyTraits<T, std::enable_if_t<std::is_class_v<T> && requires { T::StaticStruct(); }>>
{
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = [] {
            FPropertyType Result;
            Result.Kind = EPropertyKind::Struct;
            Result.Struct = T::StaticStruct();
            Result.TypeName = Result.Struct->GetName();
            Result.Write = [](FBinaryWriter& Writer, const void* Value) { T::StaticStruct()->WriteTagged(Writer, Value); };
            // ReadTagged works on the existing value in place, so what the field held beforehand
            // matters for properties the data does not mention.
            Result.Read = [](FBinaryReader& Reader, void* Value) { return T::StaticStruct()->ReadTagged(Reader, Value); };
            Result.Export = [](FString& Out, const void* Value, bool) { T::StaticStruct()->ExportTextTo(Out, Value); };
            Result.Import = [](FPropertyTextParser& Parser, void* Value) { return T::StaticStruct()->ImportTextFrom(Parser, Value); };
            Result.Copy = &Vastrel::Detail::CopyByAssignment<T>;
            // Compares reflected properties only, so the struct needs no operator==, and two
            // values that differ just in an unreflected field count as identical even though Copy
            // would carry that field over.
            Result.Identical = [](const void* A, const void* B) { return T::StaticStruct()->IdenticalProperties(A, B); };
            return Result;
        }();
        return Type;
    }
};

namespace Vastrel::Detail
{
// Arrays and sets: the same forms, told apart by kind, name and how two values compare. An array of plain
// numbers is one copy each way; an array of anything else is read straight into its elements.
template <typename TContainer, typename E> struct TSequenceOps
{
    // False for TArray<bool> as well as for sets. A bool takes one byte, which would break the
    // four-byte minimum ReadInPlace relies on, so bool arrays go through the element-by-element
    // functions.
    static constexpr bool bArray = std::is_same_v<TContainer, TArray<E>> && !std::is_same_v<E, bool>;
    // Sets of numbers are excluded too: the bulk copy needs the elements in one block from
    // GetData(), and a set has to be filled through Add.
    static constexpr bool bPlainNumbers = bArray && std::is_arithmetic_v<E>;

    static const FPropertyType& Inner() { return TPropertyTraits<E>::Get(); }
    static void Write(FBinaryWriter& Writer, const void* Value)
    {
        const TContainer& Items = *static_cast<const TContainer*>(Value);
        if constexpr (bPlainNumbers)
        {
            // Must produce the same layout as WriteSequence, a count and then the elements, so the
            // bulk path is only a faster way to write the same form.
            Writer.WriteInt32(Items.Num());
            Writer.WriteNumbers<E>(Items.GetData(), Items.Num());
        }
        else
            WriteSequence(Writer, Items, Inner());
    }
    static bool Read(FBinaryReader& Reader, void* Value)
    {
        TContainer& Items = *static_cast<TContainer*>(Value);
        // Emptied before reading, so loaded elements replace the old ones instead of following
        // them. When the read fails the old contents are already gone.
        Items.Reset();
        if constexpr (bPlainNumbers) return ReadPlainNumbers(Reader, Items);
        else if constexpr (bArray) return ReadInPlace(Reader, Items);
        else return ReadSequence<E>(Reader, Inner(), [&Items](E&& Item) { Items.Add(std::move(Item)); });
    }
    static void Export(FString& Out, const void* Value, bool) { ExportSequence(Out, *static_cast<const TContainer*>(Value), Inner()); }
    static bool Import(FPropertyTextParser& Parser, void* Value)
    {
        TContainer& Items = *static_cast<TContainer*>(Value);
        // As in Read, the old contents are dropped before parsing, so failed text leaves only the
        // elements that were added before the failure.
        Items.Reset();
        return ImportSequence<E>(Parser, Inner(), [&Items](E&& Item) { Items.Add(std::move(Item)); });
    }
    // In order, element by element.
    static bool IdenticalInOrder(const void* A, const void* B)
    {
        return IdenticalSequence(*static_cast<const TContainer*>(A), *static_cast<const TContainer*>(B), Inner());
    }
    // As sets: same size and every element of one in the other.
    static bool IdenticalAsSet(const void* A, const void* B)
    {
        const TContainer& SetA = *static_cast<const TContainer*>(A);
        const TContainer& SetB = *static_cast<const TContainer*>(B);
        // Elements of a set are unique, so with equal sizes a one-way check is enough: {1,2} and
        // {2,1} match, while {1,2} and {1,3} fail at 2. Membership is decided by the set's own
        // lookup, not by the inner type's Identical.
        if (SetA.Num() != SetB.Num()) return false;
        for (const E& Item : SetA) if (!SetB.Contains(Item)) return false;
        return true;
    }

    // The count is checked against the bytes left before anything is allocated.
    static bool ReadPlainNumbers(FBinaryReader& Reader, TArray<E>& Items)
    {
        const int32 Count = Reader.ReadInt32();
        // Divides the bytes left instead of multiplying the count, which could overflow. With 10
        // bytes left and int32 elements, 10 / 4 gives 2, so a count of 3 is rejected.
        if (Count < 0 || Count > Reader.Remaining() / static_cast<int32>(sizeof(E))) { Reader.SetError(); return false; }
        // The array must have its full size before the bulk read, which writes straight into the
        // memory behind GetData().
        Items.SetNum(Count);
        return Reader.ReadNumbers<E>(Items.GetData(), Count);
    }
    static bool ReadInPlace(FBinaryReader& Reader, TArray<E>& Items)
    {
        const int32 Count = Reader.ReadInt32();
        // Every element of these types takes at least four bytes (a count, a length or its numbers), so a larger
        // count is damage; a smaller one is allocated at once, not grown into element by element.
        if (Count < 0 || Count > Reader.Remaining() / 4) { Reader.SetError(); return false; }
        // Reserving is reasonable only after the check above: with 40 bytes left, at most 10
        // elements are ever reserved.
        Items.Reserve(Count);
        // Each element is added with its defaults and then read where it stands, which saves a
        // move. Unlike in ReadSequence, an element whose read fails stays in the array as the last
        // one, possibly partly filled.
        for (int32 Index = 0; Index < Count; ++Index)
            if (!Inner().Read(Reader, &Items.AddDefaulted_GetRef()) || Reader.IsError()) return false;
        return true;
    }

    // Arrays and sets differ here only in kind, name and comparison. Inner points at the element
    // type's own static instance, so it stays valid as long as this type is in use.
    static FPropertyType MakeType(EPropertyKind Kind, const char* Template, bool (*Identical)(const void*, const void*))
    {
        FPropertyType Result;
        Result.Kind = Kind;
        Result.Inner = &Inner();
        Result.TypeName = MakeTemplateName(Template, {Result.Inner});
        Result.Write = &Write;
        Result.Read = &Read;
        Result.Export = &Export;
        Result.Import = &Import;
        Result.Copy = &CopyByAssignment<TContainer>;
        Result.Identical = Identical;
        return Result;
    }
};
} // namespace Vastrel::Detail

template <typename E> struct TPropertyTraits<TArray<E>>
{
    static const FPropertyType& Get()
    {
        using FOps = Vastrel::Detail::TSequenceOps<TArray<E>, E>;
        // Order counts for arrays: [1,2] and [2,1] are different values.
        static const FPropertyType Type = FOps::MakeType(EPropertyKind::Array, "TArray", &FOps::IdenticalInOrder);
        return Type;
    }
};

template <typename E> struct TPropertyTraits<TSet<E>>
{
    static const FPropertyType& Get()
    {
        using FOps = Vastrel::Detail::TSequenceOps<TSet<E>, E>;
        // Order does not count for sets, so a set that was reloaded or filled in another order
        // still compares as identical.
        static const FPropertyType Type = FOps::MakeType(EPropertyKind::Set, "TSet", &FOps::IdenticalAsSet);
        return Type;
    }
};

template <typename K, typename V> struct TPropertyTraits<TMap<K, V>>
{
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = [] {
            FPropertyType Result;
            Result.Kind = EPropertyKind::Map;
            // For a map, Inner is the key type and ValueType the value type. Code that walks Inner
            // alone, as it may for arrays and sets, sees just the keys.
            Result.Inner = &TPropertyTraits<K>::Get();
            Result.ValueType = &TPropertyTraits<V>::Get();
            Result.TypeName = Vastrel::Detail::MakeTemplateName("TMap", {Result.Inner, Result.ValueType});
            Result.Write = &WriteMap;
            Result.Read = &ReadMap;
            Result.Export = &ExportMap;
            Result.Import = &ImportMap;
            Result.Copy = &Vastrel::Detail::CopyByAssignment<TMap<K, V>>;
            Result.Identical = &IdenticalMap;
            return Result;
        }();
        return Type;
    }

private:
    static void WriteMap(FBinaryWriter& Writer, const void* Value)
    {
        const TMap<K, V>& Map = *static_cast<const TMap<K, V>*>(Value);
        // The count is the number of pairs, not of single values: two entries are written as 2,
        // key, value, key, value.
        Writer.WriteInt32(Map.Num());
        for (const auto& Pair : Map)
        {
            TPropertyTraits<K>::Get().Write(Writer, &Pair.Key);
            TPropertyTraits<V>::Get().Write(Writer, &Pair.Value);
        }
    }
    static bool ReadMap(FBinaryReader& Reader, void* Value)
    {
        TMap<K, V>& Map = *static_cast<TMap<K, V>*>(Value);
        Map.Reset();
        const int32 Count = Reader.ReadInt32();
        // Nothing is reserved from the count, so this bound only keeps a damaged count from
        // driving a long loop; data that runs out earlier is caught by the checks on each pair.
        if (Count < 0 || Count > Reader.Remaining()) { Reader.SetError(); return false; }
        for (int32 Index = 0; Index < Count; ++Index)
        {
            K Key{};
            V Item{};
            // The key is read before the value, in the order WriteMap uses; a failed key skips the
            // value. The pair is added only when both halves are complete, and pairs read before a
            // failure stay in the map.
            if (!TPropertyTraits<K>::Get().Read(Reader, &Key) || !TPropertyTraits<V>::Get().Read(Reader, &Item) || Reader.IsError()) return false;
            Map.Add(Key, std::move(Item));
        }
        return true;
    }
    static void ExportMap(FString& Out, const void* Value, bool)
    {
        const TMap<K, V>& Map = *static_cast<const TMap<K, V>*>(Value);
        Out += u'{';
        bool bFirst = true;
        for (const auto& Pair : Map)
        {
            if (!bFirst) Out += u',';
            bFirst = false;
            // Key and value are both exported as nested, so a text key containing ':' is quoted
            // and cannot be mistaken for the separator. Keys 1 and 2 with values 10 and 20 give
            // {1:10,2:20}.
            TPropertyTraits<K>::Get().Export(Out, &Pair.Key, true);
            Out += u':';
            TPropertyTraits<V>::Get().Export(Out, &Pair.Value, true);
        }
        Out += u'}';
    }
    static bool ImportMap(FPropertyTextParser& Parser, void* Value)
    {
        TMap<K, V>& Map = *static_cast<TMap<K, V>*>(Value);
        Map.Reset();
        // Empty text at top level is an empty map. A nested map has to write {}.
        if (!Parser.IsNested() && Parser.AtEnd()) return true;
        return Parser.ReadList(u'{', [&] {
            K Key{};
            V Item{};
            if (!TPropertyTraits<K>::Get().Import(Parser, &Key)) return false;
            // A bare key word ends at ':' or '=', so in Health:100 the key import takes Health and
            // leaves the separator to be consumed here before 100 is read.
            if (!Parser.Consume(u':') && !Parser.Consume(u'=')) return false;
            if (!TPropertyTraits<V>::Get().Import(Parser, &Item)) return false;
            Map.Add(Key, std::move(Item));
            return true;
        });
    }
    static bool IdenticalMap(const void* A, const void* B)
    {
        const TMap<K, V>& MapA = *static_cast<const TMap<K, V>*>(A);
        const TMap<K, V>& MapB = *static_cast<const TMap<K, V>*>(B);
        if (MapA.Num() != MapB.Num()) return false;
        for (const auto& Pair : MapA)
        {
            // The lookup goes by key, so the order of the pairs does not matter. With the sizes
            // equal, finding each key of A in B also rules out extra keys in B.
            const V* Other = MapB.Find(Pair.Key);
            if (!Other || !TPropertyTraits<V>::Get().Identical(&Pair.Value, Other)) return false;
        }
        return true;
    }
};

namespace Vastrel::Detail
{
// Object, weak, soft and class references: a path in both forms. TRef provides ToPath(const TRef&) and
// FromPath(TRef&, const FString&) -> bool.
template <typename TRef, typename TPolicy> FPropertyType MakeReferenceType(EPropertyKind Kind, const char* Template, UClass* (*MetaClass)())
{
    FPropertyType Result;
    Result.Kind = Kind;
    // The function is stored, not its result, so users of the type ask for the class when they
    // need it. The next line already calls it once, so the class must be obtainable when the type
    // is first built.
    Result.MetaClass = MetaClass;
    Result.TypeName = MakeTemplateName(Template, MetaClass()->GetName());
    Result.Write = [](FBinaryWriter& Writer, const void* Value) { WriteReferencePath(Writer, TPolicy::ToPath(*static_cast<const TRef*>(Value))); };
    Result.Read = [](FBinaryReader& Reader, void* Value) {
        // The path is read in full and the reader checked before FromPath runs, so a truncated
        // path is not looked up and the old reference stays in place.
        const FString Path = Reader.ReadString();
        return !Reader.IsError() && TPolicy::FromPath(*static_cast<TRef*>(Value), Path);
    };
    Result.Export = [](FString& Out, const void* Value, bool bNested) { ExportQuoted(Out, TPolicy::ToPath(*static_cast<const TRef*>(Value)), bNested); };
    Result.Import = [](FPropertyTextParser& Parser, void* Value) {
        FString Path;
        // At top level ReadText returns the text as written, including surrounding spaces, which
        // would otherwise become part of the path. Hence the trim.
        return Parser.ReadText(Path) && TPolicy::FromPath(*static_cast<TRef*>(Value), Path.TrimStartAndEnd());
    };
    Result.Copy = &CopyByAssignment<TRef>;
    Result.Identical = &IdenticalByEquality<TRef>;
    return Result;
}

// Serves both strong and weak pointers, since it needs only Get() and assignment from T*.
template <typename T, template <typename> class TPtr> struct TObjectReferencePolicy
{
    static FString ToPath(const TPtr<T>& Ptr) { return ObjectToPath(Ptr.Get()); }
    // An unresolvable path reads as null, not as damage: the asset may be gone.
    static bool FromPath(TPtr<T>& Ptr, const FString& Path) { Ptr = static_cast<T*>(ResolveObjectPath(Path, T::StaticClass())); return true; }
};

// Gives MakeReferenceType a plain function whose address it can keep as MetaClass.
template <typename T> UClass* StaticClassOf() { return T::StaticClass(); }
} // namespace Vastrel::Detail

template <typename T> struct TPropertyTraits<TObjectPtr<T>>
{
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = Vastrel::Detail::MakeReferenceType<TObjectPtr<T>, Vastrel::Detail::TObjectReferencePolicy<T, TObjectPtr>>(
            EPropertyKind::Object, "TObjectPtr", &Vastrel::Detail::StaticClassOf<T>);
        return Type;
    }
};

template <typename T> struct TPropertyTraits<TWeakObjectPtr<T>>
{
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = Vastrel::Detail::MakeReferenceType<TWeakObjectPtr<T>, Vastrel::Detail::TObjectReferencePolicy<T, TWeakObjectPtr>>(
            EPropertyKind::WeakObject, "TWeakObjectPtr", &Vastrel::Detail::StaticClassOf<T>);
        return Type;
    }
};

template <typename T> struct TPropertyTraits<TSubclassOf<T>>
{
    struct FPolicy
    {
        // Tests for null before asking for the path, so an unset class is written as the empty
        // path.
        static FString ToPath(const TSubclassOf<T>& Class) { return Class.Get() ? Class.Get()->GetPathName() : FString(); }
        // A class that is not T or derived from it resolves to null, so the field ends up unset
        // while the read still succeeds.
        static bool FromPath(TSubclassOf<T>& Class, const FString& Path) { Class = Vastrel::Detail::ResolveClassPath(Path, T::StaticClass()); return true; }
    };
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = Vastrel::Detail::MakeReferenceType<TSubclassOf<T>, FPolicy>(EPropertyKind::Class, "TSubclassOf", &Vastrel::Detail::StaticClassOf<T>);
        return Type;
    }
};

template <typename T> struct TPropertyTraits<TSoftObjectPtr<T>>
{
    struct FPolicy
    {
        static FString ToPath(const TSoftObjectPtr<T>& Ptr) { return Ptr.ToString(); }
        // Only stores the path: nothing is looked up or loaded here, unlike for TObjectPtr and
        // TWeakObjectPtr. A path whose target is gone therefore survives a load and save.
        static bool FromPath(TSoftObjectPtr<T>& Ptr, const FString& Path) { Ptr = TSoftObjectPtr<T>(Path); return true; }
    };
    static const FPropertyType& Get()
    {
        static const FPropertyType Type = Vastrel::Detail::MakeReferenceType<TSoftObjectPtr<T>, FPolicy>(EPropertyKind::SoftObject, "TSoftObjectPtr", &Vastrel::Detail::StaticClassOf<T>);
        return Type;
    }
};

template <typename T> struct TPropertyTraits<TSoftClassPtr<T>>
{
    struct FPolicy
    {
        static FString ToPath(const TSoftClassPtr<T>& Ptr) { return Ptr.ToString(); }
        static bool FromPath(TSoftClassPtr<T>& Ptr, const FString& Path) { Ptr = TSoftClassPtr<T>(Path); return true; }
    };
    static const FPropertyType& Get()
    {
        // Shares the kind SoftObject with TSoftObjectPtr, so code that switches on the kind treats
        // both alike; the type name tells them apart. MetaClass is T's class in both cases.
        static const FPropertyType Type = Vastrel::Detail::MakeReferenceType<TSoftClassPtr<T>, FPolicy>(EPropertyKind::SoftObject, "TSoftClassPtr", &Vastrel::Detail::StaticClassOf<T>);
        return Type;
    }
};
