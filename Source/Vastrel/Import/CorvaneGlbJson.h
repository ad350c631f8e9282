// JSON reading shared by the GLB validation, the material reader and the fallback parser. Internal to Import/:
// the outside sees only the Corvane types. Keys are matched exactly, as glTF writes them.
#pragma once

#include "Core/CoreTypes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace CorvaneGlb
{
using FJson = nlohmann::json;

// Hostile files nest arrays thousands deep to exhaust the stack of whoever walks them later.
inline constexpr int32 MaxJsonDepth = 128;

// True when Text is a JSON object nested at most MaxJsonDepth deep.
bool ParseJsonObject(std::string_view Text, FJson& OutObject);

// Field lookups that answer null or the fallback when the key is missing or of another type.
const FJson* FindObject(const FJson& Object, const char* Key);
const FJson* FindArray(const FJson& Object, const char* Key);
bool TryGetNumber(const FJson& Object, const char* Key, double& OutValue);
double GetNumber(const FJson& Object, const char* Key, double Fallback);
bool GetBool(const FJson& Object, const char* Key, bool bFallback);
std::string GetString(const FJson& Object, const char* Key);
bool HasField(const FJson& Object, const char* Key);

// A JSON number as an index: -1 unless it is finite and integral after truncation toward zero within int32.
int32 ToIndex(double Value);
} // namespace CorvaneGlb
