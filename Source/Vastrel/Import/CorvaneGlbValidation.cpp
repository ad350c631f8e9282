/*
 * Checks a GLB from the cheapest test to the dearest: name, size, file header, first chunk header,
 * then the parsed JSON. A failing check returns through Fail, so the first one decides the
 * message. The order also protects memory: the JSON length read from the file is held against a
 * limit and the file's size before a buffer of that length is made.
 */
#include "Import/CorvaneGlbValidation.h"

#include "Import/CorvaneGlbFile.h"
#include "Import/CorvaneGlbJson.h"

#include <string>
#include <vector>

namespace CorvaneGlb
{
namespace
{
// Extensions a file may list as required and still pass. Those it only lists as used are not
// looked at here.
const char* const SupportedRequiredExtensions[] = {
    "KHR_draco_mesh_compression", "KHR_mesh_quantization", "KHR_texture_transform", "KHR_materials_unlit",
    "KHR_materials_clearcoat", "KHR_materials_transmission", "KHR_materials_sheen", "KHR_materials_ior",
    "KHR_materials_emissive_strength", "KHR_materials_variants", "KHR_lights_punctual", "EXT_texture_webp"};

bool IsSupportedExtension(const FString& Name)
{
    for (const char* Supported : SupportedRequiredExtensions)
        if (Name.Equals(FString(Supported), ESearchCase::IgnoreCase)) return true;
    return false;
}

// Names of required extensions outside the supported set, each once (ASCII case ignored), in the order met.
TArray<FString> CollectUnsupportedExtensions(const FJson& Root)
{
    TArray<FString> Unsupported;
    const FJson* Required = FindArray(Root, "extensionsRequired");
    if (!Required) return Unsupported;
    for (const FJson& Entry : *Required)
    {
        // An entry that is not a string is passed over and does not fail the file.
        if (!Entry.is_string()) continue;
        const FString Name(Entry.get<std::string>());
        if (IsSupportedExtension(Name)) continue;
        const bool bSeen = Unsupported.ContainsByPredicate([&Name](const FString& Each) { return Each.Equals(Name, ESearchCase::IgnoreCase); });
        if (!bSeen) Unsupported.Add(Name);
    }
    return Unsupported;
}

bool IsTrianglePrimitive(const FJson& Primitive)
{
    if (!Primitive.is_object()) return true;
    // A missing mode means 4, the glTF default of separate triangles; 5 is a strip and 6 a fan.
    // Points and lines do not count.
    const double Mode = GetNumber(Primitive, "mode", 4.0);
    return Mode == 4.0 || Mode == 5.0 || Mode == 6.0;
}

// Stops at the first triangle primitive, so one in any mesh is enough even when the others hold
// only lines or points.
bool HasTrianglePrimitive(const FJson& Root)
{
    const FJson* Meshes = FindArray(Root, "meshes");
    if (!Meshes || Meshes->empty()) return false;
    for (const FJson& Mesh : *Meshes)
    {
        const FJson* Primitives = Mesh.is_object() ? FindArray(Mesh, "primitives") : nullptr;
        if (!Primitives) continue;
        for (const FJson& Primitive : *Primitives)
            if (IsTrianglePrimitive(Primitive)) return true;
    }
    return false;
}

bool Fail(FText& OutText, const FString& Text)
{
    OutText = FText::FromString(Text);
    return false;
}
} // namespace

bool ValidateGlbFile(const FString& FullPath, FText& OutText)
{
    if (!FullPath.EndsWith(FString(".glb"), ESearchCase::IgnoreCase))
        return Fail(OutText, "GLB 파일(.glb)만 선택할 수 있습니다.");

    const int64 FileSize = GetFileSize(FullPath);
    // The file header takes 12 bytes and the chunk header 8, so a shorter file cannot even reach
    // its JSON.
    if (FileSize < 20) return Fail(OutText, "파일이 비어 있거나 올바른 GLB 파일이 아닙니다.");
    if (FileSize > MaxGlbFileBytes) return Fail(OutText, "GLB 파일은 512MB 이하만 불러올 수 있습니다.");

    const FFileHandle File = OpenForRead(FullPath);
    uint8 Header[12];
    if (!File || !ReadExactly(File.get(), Header, sizeof(Header)))
        return Fail(OutText, "GLB 파일을 읽을 수 없습니다. 파일 권한을 확인해 주세요.");
    // The length stated in the header must equal the real size, so a file cut short or with bytes
    // appended fails here.
    if (ReadU32(Header) != GlbMagic || ReadU32(Header + 4) != GlbVersion || int64(ReadU32(Header + 8)) != FileSize)
        return Fail(OutText, "손상되었거나 지원하지 않는 GLB입니다. glTF 2.0 형식인지 확인해 주세요.");

    uint8 ChunkHeader[8];
    if (!ReadExactly(File.get(), ChunkHeader, sizeof(ChunkHeader)))
        return Fail(OutText, "GLB의 JSON 정보를 읽을 수 없습니다. 파일을 다시 내보내 주세요.");
    const uint32 JsonLength = ReadU32(ChunkHeader);
    // The sum is made in int64, so a length near the uint32 limit cannot wrap round to a small
    // number. In a file of 1000 bytes the JSON may take up to 980.
    if (ReadU32(ChunkHeader + 4) != ChunkTypeJson || JsonLength == 0 || JsonLength > MaxJsonChunkBytes || int64(JsonLength) + 20 > FileSize)
        return Fail(OutText, "GLB 내부 JSON 청크가 올바르지 않습니다. glTF 2.0 GLB로 다시 내보내 주세요.");

    std::string JsonText(JsonLength, '\0');
    if (!ReadExactly(File.get(), JsonText.data(), JsonLength))
        return Fail(OutText, "GLB의 모델 정보를 끝까지 읽지 못했습니다. 파일 손상 여부를 확인해 주세요.");
    // The text ends at its first NUL, as a C string would.
    JsonText.resize(JsonText.find('\0') == std::string::npos ? JsonText.size() : JsonText.find('\0'));

    FJson Root;
    if (!ParseJsonObject(JsonText, Root))
        return Fail(OutText, "GLB의 모델 정보가 손상되었습니다. 생성 도구에서 glTF 2.0 GLB로 다시 내보내 주세요.");

    // The names are all collected before failing, so that one message can list them together.
    const TArray<FString> Unsupported = CollectUnsupportedExtensions(Root);
    if (!Unsupported.IsEmpty())
        return Fail(OutText, FString::Printf("이 GLB는 현재 지원하지 않는 필수 압축/확장(%s)을 사용합니다. 생성 도구에서 Draco 또는 일반 glTF 2.0, PNG/JPEG 텍스처로 다시 내보내 주세요.", FString::Join(Unsupported, FString(", "))));

    if (!HasTrianglePrimitive(Root))
        return Fail(OutText, "배치할 삼각형 메시가 없는 GLB입니다. AI 생성 도구에서 정적 메시 GLB로 내보내 주세요.");
    return true;
}
} // namespace CorvaneGlb
