/*
 * Finds a glTF image's bytes and a display name for it. An image is tried first as a view of the
 * embedded buffer, then as a data URI, then as a file under the GLB's folder. Every failure along
 * the way ends in an empty array, so the caller needs a single test. The name is worked out from
 * the JSON alone, without reading the image.
 */
#include "Import/CorvaneGlbImageBytes.h"

#include "Import/CorvaneGlbFile.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"

#include <filesystem>
#include <string>

namespace CorvaneGlb
{
namespace
{
int32 HexValue(char Unit)
{
    if (Unit >= '0' && Unit <= '9') return Unit - '0';
    if (Unit >= 'a' && Unit <= 'f') return Unit - 'a' + 10;
    if (Unit >= 'A' && Unit <= 'F') return Unit - 'A' + 10;
    return -1;
}

// "%XX" becomes the byte; a malformed escape stays as written.
std::string PercentDecode(const std::string& Text)
{
    std::string Decoded;
    Decoded.reserve(Text.size());
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        // Both digits must lie inside the text, so a trailing "%4" is copied unchanged.
        if (Text[Index] == '%' && Index + 2 < Text.size() && HexValue(Text[Index + 1]) >= 0 && HexValue(Text[Index + 2]) >= 0)
        {
            Decoded += char(HexValue(Text[Index + 1]) * 16 + HexValue(Text[Index + 2]));
            Index += 2;
        }
        else
            Decoded += Text[Index];
    }
    return Decoded;
}

bool IsDataUri(const std::string& Uri)
{
    return FString(Uri.substr(0, 5)).Equals(FString("data:"), ESearchCase::IgnoreCase);
}

int32 Base64Value(char Unit)
{
    if (Unit >= 'A' && Unit <= 'Z') return Unit - 'A';
    if (Unit >= 'a' && Unit <= 'z') return Unit - 'a' + 26;
    if (Unit >= '0' && Unit <= '9') return Unit - '0' + 52;
    if (Unit == '+') return 62;
    if (Unit == '/') return 63;
    return -1;
}

// Standard base64; padding ends the data, any other foreign character makes it unreadable.
TArray<uint8> DecodeBase64(std::string_view Text)
{
    TArray<uint8> Bytes;
    Bytes.Reserve(int32(Text.size() / 4 * 3));
    uint32 Bits = 0;
    int32 BitCount = 0;
    for (const char Unit : Text)
    {
        if (Unit == '=') break;
        const int32 Value = Base64Value(Unit);
        if (Value < 0) return {};
        // Six bits enter per character and a byte leaves once eight are waiting. "TW" gives 19 *
        // 64 + 22 = 1238 with 12 bits; shifting right by 4 yields 77, and 4 bits stay for the next
        // character. Older bits that fall off the top were already written out.
        Bits = (Bits << 6) | uint32(Value);
        BitCount += 6;
        if (BitCount >= 8)
        {
            BitCount -= 8;
            Bytes.Add(uint8(Bits >> BitCount));
        }
    }
    return Bytes;
}

TArray<uint8> ReadDataUri(const std::string& Uri)
{
    const size_t Comma = Uri.find(',');
    // Only the part before the first comma is the header; data not marked as base64 there yields
    // nothing.
    if (Comma == std::string::npos || !FString(Uri.substr(0, Comma)).EndsWith(FString(";base64"), ESearchCase::IgnoreCase)) return {};
    return DecodeBase64(std::string_view(Uri).substr(Comma + 1));
}

// Only regular files inside the GLB's folder are read, the folder compared exactly once ".", ".." and symbolic
// links are resolved: a uri that climbs out, or a link that points out, names nothing.
TArray<uint8> ReadExternalImage(const std::string& Uri, const FString& GlbFolder)
{
    // Decoding comes before the folder check, so a ".." written as "%2e%2e" is judged as "..".
    const FString Full = FPaths::Combine(GlbFolder, FString(PercentDecode(Uri)));
    TArray<uint8> Bytes;
    if (!FPaths::IsInsideFolder(Full, GlbFolder) || !FFileHelper::LoadFileToArray(Bytes, Full, MaxImageViewBytes)) return {};
    return Bytes;
}

TArray<uint8> ReadBufferView(std::FILE* GlbFile, const FJson& View, const FGlbEmbeddedBuffer& Buffer)
{
    if (!View.is_object()) return {};
    const double Length = GetNumber(View, "byteLength", 0.0);
    const double Offset = GetNumber(View, "byteOffset", 0.0);
    // Compared as doubles before any cast, so the conversions below stay in range. With a
    // 1400-byte buffer, offset 500 and length 1000 reach 1500 and are refused.
    if (!(Length >= 1.0 && Length <= double(MaxImageViewBytes)) || !(Offset >= 0.0) || Offset + Length > double(Buffer.Length)) return {};
    TArray<uint8> Bytes;
    Bytes.SetNum(int32(Length));
    if (!SeekTo(GlbFile, Buffer.FileOffset + int64(Offset)) || !ReadExactly(GlbFile, Bytes.GetData(), size_t(Bytes.Num()))) return {};
    return Bytes;
}
} // namespace

FString GetGlbImageName(const FJson& Image, int32 ImageIndex)
{
    const FString Fallback = FString::Printf("Image_%d", ImageIndex);
    if (!Image.is_object()) return Fallback;
    const std::string Name = GetString(Image, "name");
    if (!Name.empty()) return FString(Name);
    const std::string Uri = GetString(Image, "uri");
    if (Uri.empty() || IsDataUri(Uri)) return Fallback;
    // Decoded before the path is split: "textures/Wood%20Oak.png" gives "Wood Oak".
    const FString Stem(std::filesystem::path(PercentDecode(Uri)).stem().string());
    return Stem.IsEmpty() ? Fallback : Stem;
}

TArray<uint8> ReadGlbImageBytes(std::FILE* GlbFile, const FJson& Root, const FJson& Image, const FGlbEmbeddedBuffer& Buffer, const FString& GlbFolder)
{
    if (!Image.is_object()) return {};
    double ViewNumber = 0.0;
    const FJson* Views = FindArray(Root, "bufferViews");
    const int32 ViewIndex = TryGetNumber(Image, "bufferView", ViewNumber) ? ToIndex(ViewNumber) : -1;
    // A view that exists decides the result, even an empty one; the uri is tried only when the
    // index is unusable or there is no embedded buffer.
    if (Views && ViewIndex >= 0 && ViewIndex < int64(Views->size()) && Buffer.bPresent)
        return ReadBufferView(GlbFile, (*Views)[size_t(ViewIndex)], Buffer);
    const std::string Uri = GetString(Image, "uri");
    if (IsDataUri(Uri)) return ReadDataUri(Uri);
    if (!Uri.empty()) return ReadExternalImage(Uri, GlbFolder);
    return {};
}
} // namespace CorvaneGlb
