/*
 * Reads optional, typed values out of JSON objects into variables the caller has already filled
 * with defaults. Scalar readers go through one lookup that tells an absent key from a wrong kind,
 * and vectors, rotators and ranges share a fixed-length number reader. Values are checked before
 * they are stored, so a reader that rejects its field leaves the caller's value alone. Several
 * readers take a non-empty OutError as failure, so it must be empty when a chain of reads starts.
 */
#include "JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vastrel::Assets
{
namespace
{
// The field when present and of the right kind; null when absent, or (with OutError set) of another kind.
const FJson* FindField(const FJson& Object, const char* Key, bool (FJson::*IsKind)() const noexcept, const char* Shape, FString& OutError)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end()) return nullptr;
    // IsKind is a pointer to one of the JSON type tests, which lets each scalar reader choose its
    // accepted kind without a template.
    if (((*Found).*IsKind)()) return &*Found;
    OutError = FString::Printf("\"%s\" must be %s", Key, Shape);
    return nullptr;
}

// Fills OutValues from an array of exactly Count numbers. An absent key returns true with
// OutValues untouched, which is why callers load their current values into it first.
bool ReadNumbers(const FJson& Object, const char* Key, double* OutValues, size_t Count, FString& OutError)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end()) return true;
    bool bShaped = Found->is_array() && Found->size() == Count;
    // Every element is checked before the copy below starts, so a bad third number cannot leave
    // the first two written.
    for (size_t Index = 0; bShaped && Index < Count; ++Index) bShaped = (*Found)[Index].is_number();
    if (!bShaped)
    {
        OutError = FString::Printf("\"%s\" must be an array of %d numbers", Key, static_cast<int>(Count));
        return false;
    }
    for (size_t Index = 0; Index < Count; ++Index) OutValues[Index] = (*Found)[Index].get<double>();
    return true;
}
} // namespace

FString ToFString(const std::string& Utf8)
{
    return FString(std::string_view(Utf8));
}

bool CheckKnownKeys(const FJson& Object, std::initializer_list<const char*> Known, FString& OutError)
{
    for (const auto& Item : Object.items())
    {
        // Item.key() is a std::string, so each comparison is by content and not by the address of
        // the literal.
        if (std::find(Known.begin(), Known.end(), Item.key()) == Known.end())
        {
            OutError = FString::Printf("unknown key \"%s\"", Item.key().c_str());
            return false;
        }
    }
    return true;
}

bool ReadString(const FJson& Object, const char* Key, FString& InOutValue, FString& OutError)
{
    const FJson* Found = FindField(Object, Key, &FJson::is_string, "a string", OutError);
    if (Found) InOutValue = ToFString(Found->get<std::string>());
    // FindField returns null both for an absent key and for a wrong kind; only the error text
    // separates them. An error left over from an earlier read would therefore make this return
    // false even when the value was read.
    return OutError.IsEmpty();
}

bool ReadBool(const FJson& Object, const char* Key, bool& InOutValue, FString& OutError)
{
    const FJson* Found = FindField(Object, Key, &FJson::is_boolean, "true or false", OutError);
    if (Found) InOutValue = Found->get<bool>();
    return OutError.IsEmpty();
}

bool ReadFloat(const FJson& Object, const char* Key, float& InOutValue, FString& OutError)
{
    const FJson* Found = FindField(Object, Key, &FJson::is_number, "a number", OutError);
    if (!Found) return OutError.IsEmpty();
    // Narrowing a double beyond float's range is undefined, so such a value is an error of the file.
    const double Value = Found->get<double>();
    if (std::fabs(Value) > std::numeric_limits<float>::max())
    {
        OutError = FString::Printf("\"%s\" is out of range", Key);
        return false;
    }
    InOutValue = static_cast<float>(Value);
    return true;
}

// The test is on how the number was parsed: 3 is accepted, but 3.0 is held as floating point and
// refused. Non-negative integers are held unsigned, so 3000000000 is compared as uint64 with
// 2147483647 and rejected.
bool ReadInt(const FJson& Object, const char* Key, int32& InOutValue, FString& OutError)
{
    const FJson* Found = FindField(Object, Key, &FJson::is_number_integer, "a whole number", OutError);
    if (!Found) return OutError.IsEmpty();
    // A value outside int32 must not wrap into another valid-looking number.
    const bool bFits = Found->is_number_unsigned()
                           ? Found->get<uint64>() <= static_cast<uint64>(std::numeric_limits<int32>::max())
                           : Found->get<int64>() >= std::numeric_limits<int32>::min() && Found->get<int64>() <= std::numeric_limits<int32>::max();
    if (!bFits)
    {
        OutError = FString::Printf("\"%s\" is out of range", Key);
        return false;
    }
    InOutValue = static_cast<int32>(Found->get<int64>());
    return true;
}

// When the key is absent, the caller's own range still goes through the order check, so a default
// must already have min <= max. Equal ends such as [3, 3] pass; [5, 2] fails and leaves the value
// as it was.
bool ReadRange(const FJson& Object, const char* Key, FVector2D& InOutValue, FString& OutError)
{
    double Values[2] = {InOutValue.X, InOutValue.Y};
    if (!ReadNumbers(Object, Key, Values, 2, OutError)) return false;
    if (Values[0] > Values[1])
    {
        OutError = FString::Printf("\"%s\" must be [min, max] with min <= max", Key);
        return false;
    }
    InOutValue = FVector2D(Values[0], Values[1]);
    return true;
}

bool ReadColorField(const FJson& Object, const char* Key, FLinearColor& InOutValue, FString& OutError)
{
    const auto Found = Object.find(Key);
    // ReadColor reports no reason of its own, so the message naming the key is made here.
    if (Found == Object.end() || ReadColor(*Found, InOutValue)) return true;
    OutError = FString::Printf("\"%s\" must be 3 or 4 numbers", Key);
    return false;
}

bool ReadVector(const FJson& Object, const char* Key, FVector& InOutValue, FString& OutError)
{
    double Values[3] = {InOutValue.X, InOutValue.Y, InOutValue.Z};
    if (!ReadNumbers(Object, Key, Values, 3, OutError)) return false;
    InOutValue = FVector(Values[0], Values[1], Values[2]);
    return true;
}

// The array order, pitch, yaw, roll, must match both the defaults loaded here and the constructor
// call below.
bool ReadRotator(const FJson& Object, const char* Key, FRotator& InOutValue, FString& OutError)
{
    double Values[3] = {InOutValue.Pitch, InOutValue.Yaw, InOutValue.Roll};
    if (!ReadNumbers(Object, Key, Values, 3, OutError)) return false;
    InOutValue = FRotator(Values[0], Values[1], Values[2]);
    return true;
}

// Stops at the first bad field. If the rotation is wrong, the location may already hold the file's
// value, so on false the three outputs can be a mix of old and new.
bool ReadPlacement(const FJson& Object, FVector& InOutLocation, FRotator& InOutRotation, FVector& InOutScale, FString& OutError)
{
    return ReadVector(Object, "location", InOutLocation, OutError) && ReadRotator(Object, "rotation", InOutRotation, OutError) &&
           ReadVector(Object, "scale", InOutScale, OutError);
}

bool ReadNames(const FJson& Object, const char* Key, TArray<FName>& OutNames, FString& OutError)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end()) return true;
    bool bShaped = Found->is_array();
    for (size_t Index = 0; bShaped && Index < Found->size(); ++Index) bShaped = (*Found)[Index].is_string();
    if (!bShaped)
    {
        OutError = FString::Printf("\"%s\" must be an array of strings", Key);
        return false;
    }
    // Names are appended, so entries already in OutNames stay and repeats in the file are kept.
    // The shape check above runs over the whole array first, so a failure adds nothing.
    for (const FJson& Name : *Found) OutNames.Add(FName(ToFString(Name.get<std::string>())));
    return true;
}

// Returns false without touching OutColor unless the value is an array of three or four numbers;
// [1, 0, 0] becomes opaque red.
bool ReadColor(const FJson& Value, FLinearColor& OutColor)
{
    if (!Value.is_array() || Value.size() < 3 || Value.size() > 4) return false;
    for (const FJson& Part : Value)
        if (!Part.is_number()) return false;
    OutColor = FLinearColor(Value[0].get<float>(), Value[1].get<float>(), Value[2].get<float>(),
                            Value.size() == 4 ? Value[3].get<float>() : 1.0f);
    return true;
}

bool ValueToPropertyText(const FJson& Value, FString& OutText)
{
    // Strings are taken out directly because dump() would wrap them in quotes and escape them.
    // Numbers do use dump(), which writes the parsed value, so 1.50 comes out as 1.5.
    if (Value.is_string()) OutText = ToFString(Value.get<std::string>());
    else if (Value.is_boolean()) OutText = Value.get<bool>() ? "true" : "false";
    else if (Value.is_number()) OutText = ToFString(Value.dump());
    else return false;
    return true;
}
} // namespace Vastrel::Assets
