#include "JsonText.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"

#include <algorithm>

namespace Vastrel::Assets
{
namespace
{
using FJson = nlohmann::ordered_json;

// "line L, column C: What" for the byte at Offset (0-based); lines and columns count from 1.
FString DescribeAt(std::string_view Text, size_t Offset, const std::string& What)
{
    long long Line = 1;
    long long Column = 1;
    const size_t End = std::min(Offset, Text.size());
    for (size_t Index = 0; Index < End; ++Index)
    {
        if (Text[Index] == '\n') { ++Line; Column = 1; }
        else { ++Column; }
    }
    return FString::Printf("line %lld, column %lld: %s", Line, Column, What.c_str());
}

// Offset of the first bracket that opens nesting level Limit + 1, skipping string contents.
size_t FindTooDeepBracket(std::string_view Text, int32 Limit)
{
    int32 Depth = 0;
    bool bInString = false;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char Unit = Text[Index];
        if (bInString)
        {
            if (Unit == '\\') ++Index;
            else if (Unit == '"') bInString = false;
        }
        else if (Unit == '"') bInString = true;
        else if (Unit == '[' || Unit == '{') { if (++Depth > Limit) return Index; }
        else if (Unit == ']' || Unit == '}') --Depth;
    }
    return Text.size();
}

// nlohmann's message starts "[json.exception...] parse error at line L, column C: "; keep the reason only.
std::string ReasonOf(const nlohmann::json::parse_error& Error)
{
    const std::string Message = Error.what();
    const size_t Colon = Message.find(": ");
    return Colon == std::string::npos ? Message : Message.substr(Colon + 2);
}
} // namespace

bool ParseJsonText(std::string_view Text, FJson& OutValue, FString& OutError)
{
    // The callback sees each container start before its contents; refusing it there means a hostile file never
    // grows a deep tree (the callback's depth is 0 for the outermost container).
    bool bTooDeep = false;
    const auto RefuseDeep = [&bTooDeep](int Depth, FJson::parse_event_t Event, FJson&) {
        const bool bOpens = Event == FJson::parse_event_t::object_start || Event == FJson::parse_event_t::array_start;
        if (bOpens && Depth >= MaxJsonDepth) bTooDeep = true;
        return !(bOpens && Depth >= MaxJsonDepth);
    };

    try
    {
        OutValue = FJson::parse(Text.begin(), Text.end(), RefuseDeep);
    }
    catch (const nlohmann::json::parse_error& Error)
    {
        OutError = DescribeAt(Text, Error.byte > 0 ? Error.byte - 1 : 0, ReasonOf(Error));
        return false;
    }
    if (bTooDeep)
    {
        OutValue = FJson();
        OutError = DescribeAt(Text, FindTooDeepBracket(Text, MaxJsonDepth),
                              "nesting deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    }
    return true;
}

bool LoadJsonFile(const FString& Path, FJson& OutValue, FString& OutError)
{
    constexpr int64 MaxContentFileBytes = 64ll << 20;
    if (!FPaths::FileExists(Path))
    {
        OutError = "file not found";
        return false;
    }
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, MaxContentFileBytes))
    {
        OutError = "file cannot be read";
        return false;
    }
    return ParseJsonText(std::string_view(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<size_t>(Bytes.Num())), OutValue, OutError);
}
} // namespace Vastrel::Assets
