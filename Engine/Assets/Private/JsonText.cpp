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
template <class Exception> std::string ReasonOf(const Exception& Error)
{
    const std::string Message = Error.what();
    const size_t Colon = Message.find(": ");
    return Colon == std::string::npos ? Message : Message.substr(Colon + 2);
}

// Builds the document as nlohmann's own reader does, in one linear pass, but stops at the first container that
// opens nesting level MaxJsonDepth + 1, before any of the deep part is built, and keeps the syntax error.
template <typename JsonType> class TDepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<JsonType>
{
    using FBase = nlohmann::detail::json_sax_dom_parser<JsonType>;

public:
    explicit TDepthLimitedReader(JsonType& Out) : FBase(Out, /*allow_exceptions=*/false) {}

    bool start_object(std::size_t Count) { return Opens() && FBase::start_object(Count); }
    bool start_array(std::size_t Count) { return Opens() && FBase::start_array(Count); }
    bool end_object() { --Depth; return FBase::end_object(); }
    bool end_array() { --Depth; return FBase::end_array(); }
    template <class Exception> bool parse_error(std::size_t Byte, const std::string&, const Exception& Error)
    {
        SyntaxError = ReasonOf(Error);
        SyntaxByte = Byte;
        return false;
    }

    bool bTooDeep = false;
    std::string SyntaxError;
    std::size_t SyntaxByte = 0;

private:
    bool Opens()
    {
        bTooDeep = ++Depth > MaxJsonDepth;
        return !bTooDeep;
    }

    int32 Depth = 0;
};
} // namespace

template <typename JsonType> bool ParseJsonText(std::string_view Text, JsonType& OutValue, FString& OutError)
{
    JsonType Parsed;
    TDepthLimitedReader<JsonType> Reader(Parsed);
    JsonType::sax_parse(Text.begin(), Text.end(), &Reader);
    if (Reader.bTooDeep)
    {
        OutError = DescribeAt(Text, FindTooDeepBracket(Text, MaxJsonDepth), "nesting deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    }
    if (!Reader.SyntaxError.empty())
    {
        OutError = DescribeAt(Text, Reader.SyntaxByte > 0 ? Reader.SyntaxByte - 1 : 0, Reader.SyntaxError);
        return false;
    }
    OutValue = std::move(Parsed);
    return true;
}

template bool ParseJsonText(std::string_view, nlohmann::json&, FString&);
template bool ParseJsonText(std::string_view, nlohmann::ordered_json&, FString&);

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
