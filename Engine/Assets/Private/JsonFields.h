// Typed reads of optional fields of a JSON object. An absent field leaves the value as it is; a field of the
// wrong shape fails with OutError naming the field and the shape it needs.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/Name.h"
#include "Core/String.h"

#include <nlohmann/json.hpp>

namespace Vastrel::Assets
{
using FJson = nlohmann::ordered_json;

// False, naming the first one, when Object has a key not in Known: a misspelt key in a hand-edited file is an
// error, never silently ignored.
bool CheckKnownKeys(const FJson& Object, std::initializer_list<const char*> Known, FString& OutError);

bool ReadString(const FJson& Object, const char* Key, FString& InOutValue, FString& OutError);
bool ReadBool(const FJson& Object, const char* Key, bool& InOutValue, FString& OutError);
bool ReadFloat(const FJson& Object, const char* Key, float& InOutValue, FString& OutError);
// A whole number.
bool ReadInt(const FJson& Object, const char* Key, int32& InOutValue, FString& OutError);
// [min, max] with min <= max, as (X, Y).
bool ReadRange(const FJson& Object, const char* Key, FVector2D& InOutValue, FString& OutError);
// A field holding what ReadColor reads.
bool ReadColorField(const FJson& Object, const char* Key, FLinearColor& InOutValue, FString& OutError);
// [x, y, z].
bool ReadVector(const FJson& Object, const char* Key, FVector& InOutValue, FString& OutError);
// [pitch, yaw, roll] in degrees.
bool ReadRotator(const FJson& Object, const char* Key, FRotator& InOutValue, FString& OutError);
// "location", "rotation" and "scale" together.
bool ReadPlacement(const FJson& Object, FVector& InOutLocation, FRotator& InOutRotation, FVector& InOutScale, FString& OutError);
// ["A", "B"].
bool ReadNames(const FJson& Object, const char* Key, TArray<FName>& OutNames, FString& OutError);
// [r, g, b] or [r, g, b, a] as linear colour; alpha 1 when absent.
bool ReadColor(const FJson& Value, FLinearColor& OutColor);

// The text a property's ImportText reads for a JSON value: strings as they are, numbers as written,
// booleans as "true"/"false". False for null, arrays and objects.
bool ValueToPropertyText(const FJson& Value, FString& OutText);

FString ToFString(const std::string& Utf8);
} // namespace Vastrel::Assets
