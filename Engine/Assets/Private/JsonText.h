// Parsing of hand-edited JSON content files. Deeply nested input is refused before it is built, and every
// error reads "line L, column C: what" so the author can find it. For a syntax error the column is that of the
// last character read: the offending character, or the last one of the offending token.
#pragma once

#include "Core/String.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Vastrel::Assets
{
inline constexpr int32 MaxJsonDepth = 64;

// False with OutError set when the text is not JSON or nests deeper than MaxJsonDepth; linear in the text's
// length. Defined for nlohmann::json and nlohmann::ordered_json.
template <typename JsonType> bool ParseJsonText(std::string_view Text, JsonType& OutValue, FString& OutError);
// Reads and parses a content file; files over 64 MiB are refused. OutError starts with the reason.
bool LoadJsonFile(const FString& Path, nlohmann::ordered_json& OutValue, FString& OutError);
} // namespace Vastrel::Assets
