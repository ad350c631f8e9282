/*
 * Parses JSON text into a document with a nesting limit, and reads fields from it without throwing
 * on a missing key or a wrong type. The lookups return pointers into the document, so it must
 * outlive them and stay unchanged meanwhile. Numbers come out as doubles, and ToIndex turns them
 * into indices.
 */
#include "Import/CorvaneGlbJson.h"

#include <cmath>

namespace CorvaneGlb
{
namespace
{
// Builds the document like nlohmann's own DOM reader, but gives up as soon as nesting passes the limit, before the
// deep part is ever built.
class FDepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<FJson>
{
public:
    explicit FDepthLimitedReader(FJson& Out) : json_sax_dom_parser(Out, /*allow_exceptions=*/false) {}

    // These four hide the base's methods instead of overriding them; they take effect because
    // sax_parse is a template on the reader's own type. Returning false stops the parse. The root
    // counts as depth 1, so the 129th level is refused.
    bool start_object(std::size_t Count) { return ++Depth <= MaxJsonDepth && json_sax_dom_parser::start_object(Count); }
    bool start_array(std::size_t Count) { return ++Depth <= MaxJsonDepth && json_sax_dom_parser::start_array(Count); }
    bool end_object() { --Depth; return json_sax_dom_parser::end_object(); }
    bool end_array() { --Depth; return json_sax_dom_parser::end_array(); }

private:
    int32 Depth = 0;
};
} // namespace

bool ParseJsonObject(std::string_view Text, FJson& OutObject)
{
    FJson Parsed;
    FDepthLimitedReader Reader(Parsed);
    if (!FJson::sax_parse(Text.begin(), Text.end(), &Reader) || Reader.is_errored() || !Parsed.is_object()) return false;
    // Written only on success; a failed parse leaves the caller's object as it was.
    OutObject = std::move(Parsed);
    return true;
}

const FJson* FindObject(const FJson& Object, const char* Key)
{
    const auto It = Object.find(Key);
    return It != Object.end() && It->is_object() ? &*It : nullptr;
}

const FJson* FindArray(const FJson& Object, const char* Key)
{
    const auto It = Object.find(Key);
    return It != Object.end() && It->is_array() ? &*It : nullptr;
}

bool TryGetNumber(const FJson& Object, const char* Key, double& OutValue)
{
    const auto It = Object.find(Key);
    if (It == Object.end() || !It->is_number()) return false;
    OutValue = It->get<double>();
    return true;
}

double GetNumber(const FJson& Object, const char* Key, double Fallback)
{
    double Value = Fallback;
    // Relies on TryGetNumber leaving Value alone when it fails.
    TryGetNumber(Object, Key, Value);
    return Value;
}

bool GetBool(const FJson& Object, const char* Key, bool bFallback)
{
    const auto It = Object.find(Key);
    return It != Object.end() && It->is_boolean() ? It->get<bool>() : bFallback;
}

std::string GetString(const FJson& Object, const char* Key)
{
    const auto It = Object.find(Key);
    return It != Object.end() && It->is_string() ? It->get<std::string>() : std::string();
}

bool HasField(const FJson& Object, const char* Key)
{
    // Presence is enough: a key holding null counts too.
    return Object.contains(Key);
}

int32 ToIndex(double Value)
{
    // NaN would pass the range test below, since both comparisons are false for it. 3.9 becomes 3
    // and 3e9 becomes -1, but -7 stays -7, so callers still check for negatives.
    if (!std::isfinite(Value)) return -1;
    const double Truncated = std::trunc(Value);
    if (Truncated < -2147483648.0 || Truncated > 2147483647.0) return -1;
    return static_cast<int32>(Truncated);
}
} // namespace CorvaneGlb
