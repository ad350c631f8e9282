/*
 * Converts 8-bit colours to and from hex text and to unscaled linear floats. Hex is in red, green,
 * blue, alpha order, and what ToHex writes can be read back by FromHex.
 */
#include "Core/Math/Color.h"

#include "Core/Math/LinearColor.h"
#include "Core/String.h"

namespace
{
int32 HexDigitValue(TCHAR Unit)
{
    if (Unit >= u'0' && Unit <= u'9') return Unit - u'0';
    if (Unit >= u'A' && Unit <= u'F') return Unit - u'A' + 10;
    if (Unit >= u'a' && Unit <= u'f') return Unit - u'a' + 10;
    return INDEX_NONE;
}
} // namespace

bool FColor::FromHex(const FString& Hex, FColor& OutColor)
{
    std::u16string_view Digits = Hex.GetStd();
    if (!Digits.empty() && Digits.front() == u'#') Digits.remove_prefix(1);
    if (Digits.size() != 6 && Digits.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes (255, 128, 0,
    // 255).
    uint8 Bytes[4] = {0, 0, 0, 255};
    for (size_t Index = 0; Index < Digits.size(); Index += 2)
    {
        const int32 High = HexDigitValue(Digits[Index]);
        const int32 Low = HexDigitValue(Digits[Index + 1]);
        if (High == INDEX_NONE || Low == INDEX_NONE) return false;
        Bytes[Index / 2] = static_cast<uint8>(High * 16 + Low);
    }
    // Assigned only after every digit has passed, so bad input leaves OutColor as it was.
    OutColor = FColor(Bytes[0], Bytes[1], Bytes[2], Bytes[3]);
    return true;
}

FColor FColor::FromHex(const FString& Hex)
{
    // Stays Transparent when the text cannot be parsed.
    FColor Result = Transparent;
    FromHex(Hex, Result);
    return Result;
}

FString FColor::ToHex() const
{
    return FString::Printf("%02X%02X%02X%02X", R, G, B, A);
}

FLinearColor FColor::ReinterpretAsLinear() const
{
    // Only rescales, with no sRGB decoding: 128 becomes about 0.502, where
    // FLinearColor::FromSRGBColor gives about 0.216.
    constexpr float Inv255 = 1.0f / 255.0f;
    return {R * Inv255, G * Inv255, B * Inv255, A * Inv255};
}

FString FColor::ToString() const
{
    return FString::Printf("(R=%d,G=%d,B=%d,A=%d)", R, G, B, A);
}
