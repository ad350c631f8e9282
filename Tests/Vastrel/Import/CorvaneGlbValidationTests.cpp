/*
 * Runs ValidateGlbFile over files that are sound or broken in a chosen place, and compares the
 * verdict and the refusal text. The parameterised test takes a table of cases, each with a file
 * name, a function that builds the bytes and the expected text. Bytes come mostly from a valid
 * model with one field overwritten or from a container around hand-written JSON. The size limit
 * has a test of its own, which stretches an empty file instead of building one in memory.
 */
#include "GlbTestFiles.h"

#include "Import/CorvaneGlbValidation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unistd.h>

namespace
{
const char* const TextExtension = "GLB 파일(.glb)만 선택할 수 있습니다.";
const char* const TextEmpty = "파일이 비어 있거나 올바른 GLB 파일이 아닙니다.";
const char* const TextTooLarge = "GLB 파일은 512MB 이하만 불러올 수 있습니다.";
const char* const TextHeader = "손상되었거나 지원하지 않는 GLB입니다. glTF 2.0 형식인지 확인해 주세요.";
const char* const TextChunk = "GLB 내부 JSON 청크가 올바르지 않습니다. glTF 2.0 GLB로 다시 내보내 주세요.";
const char* const TextJson = "GLB의 모델 정보가 손상되었습니다. 생성 도구에서 glTF 2.0 GLB로 다시 내보내 주세요.";
const char* const TextNoTriangles = "배치할 삼각형 메시가 없는 GLB입니다. AI 생성 도구에서 정적 메시 GLB로 내보내 주세요.";

std::vector<uint8_t> ValidGlb()
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}});
    return Builder.Build();
}

// Writes in the machine's byte order, which matches GLB only on a little-endian one. The cases use
// offset 4 for the version, 8 for the total length and 12 for the length of the JSON chunk; Offset
// + 4 must lie within Bytes.
void PutU32(std::vector<uint8_t>& Bytes, size_t Offset, uint32_t Value) { std::memcpy(Bytes.data() + Offset, &Value, 4); }

// There is no binary chunk, so the JSON chunk is the last thing in the file.
std::vector<uint8_t> WithJson(const std::string& JsonText)
{
    return FGlbBuilder::BuildContainer(JsonText, {}, {.bWithBin = false});
}

struct FValidationCase
{
    const char* Label;
    std::string FileName;
    std::function<std::vector<uint8_t>()> Make; // null: no file is written
    const char* ExpectedText;                     // null: the file passes
};

class GlbValidation : public testing::TestWithParam<FValidationCase> {};

TEST_P(GlbValidation, GivesTheTextOfTheFirstFailingCheck)
{
    const FValidationCase& Case = GetParam();
    FGlbTestFolder Folder;
    const FString Path = Case.Make ? Folder.Write(Case.FileName, Case.Make()) : Folder.PathOf(Case.FileName);
    // A marker that a passing file must leave in place: the text is written only on refusal.
    FText Text = FText::FromString(FString("unchanged"));
    const bool bValid = CorvaneGlb::ValidateGlbFile(Path, Text);
    if (Case.ExpectedText)
    {
        EXPECT_FALSE(bValid);
        EXPECT_EQ(Text.ToString().ToUtf8(), Case.ExpectedText);
    }
    else
    {
        EXPECT_TRUE(bValid) << Text.ToString().ToUtf8();
        EXPECT_EQ(Text.ToString().ToUtf8(), "unchanged");
    }
}

// A 12-byte file header and an 8-byte chunk header make 20 bytes, so 19 are too few and 20 zeros
// get as far as the header check. JSON starts at byte 20, which leaves size - 20 bytes for it; the
// past-the-end case claims size - 19. A primitive without a mode counts as triangles, and so does
// one that is a bare number, while a mesh that is a number counts for nothing. Unsupported
// extensions are named once whatever their letter case, and an entry that is no string is passed
// over.
const FValidationCase ValidationCases[] = {
    {"CapitalExtensionPasses", "model.GLB", ValidGlb, nullptr},
    {"GltfExtension", "model.gltf", ValidGlb, TextExtension},
    {"NineteenBytes", "short.glb", [] { return std::vector<uint8_t>(19, 0); }, TextEmpty},
    {"MissingFile", "missing.glb", nullptr, TextEmpty},
    {"TwentyBytesPassSizeChecks", "twenty.glb", [] { auto Bytes = std::vector<uint8_t>(20, 0); return Bytes; }, TextHeader},
    {"BadMagic", "magic.glb", [] { auto Bytes = ValidGlb(); Bytes[0] = 'x'; return Bytes; }, TextHeader},
    {"Version1", "version.glb", [] { auto Bytes = ValidGlb(); PutU32(Bytes, 4, 1); return Bytes; }, TextHeader},
    {"LengthOneShort", "length.glb", [] { auto Bytes = ValidGlb(); PutU32(Bytes, 8, uint32_t(Bytes.size() - 1)); return Bytes; }, TextHeader},
    {"BinChunkFirst", "binfirst.glb", [] { FGlbBuilder Builder; Builder.AddTriangleMesh(); return Builder.Build({.bBinFirst = true}); }, TextChunk},
    {"ZeroJsonLength", "zero.glb", [] { auto Bytes = ValidGlb(); PutU32(Bytes, 12, 0); return Bytes; }, TextChunk},
    {"JsonOneBytePastEnd", "past.glb", [] { auto Bytes = WithJson(R"({"meshes":[{"primitives":[{}]}]})"); PutU32(Bytes, 12, uint32_t(Bytes.size() - 19)); return Bytes; }, TextChunk},
    {"JsonEndsAtFileEnd", "exact.glb", [] { return WithJson(R"({"meshes":[{"primitives":[{}]}]})"); }, nullptr},
    {"JsonArray", "array.glb", [] { return WithJson("[1,2,3]"); }, TextJson},
    {"JsonBroken", "broken.glb", [] { return WithJson(R"({"meshes":[)"); }, TextJson},
    {"JsonTooDeep", "deep.glb", [] { return WithJson("{\"a\":" + std::string(500, '[') + std::string(500, ']') + "}"); }, TextJson},
    {"UnsupportedExtensionNamedOnce", "ext.glb", [] { return WithJson(R"({"extensionsRequired":["KHR_draco_mesh_compression","KHR_texture_basisu","khr_texture_basisu",7],"meshes":[{"primitives":[{}]}]})"); },
     "이 GLB는 현재 지원하지 않는 필수 압축/확장(KHR_texture_basisu)을 사용합니다. 생성 도구에서 Draco 또는 일반 glTF 2.0, PNG/JPEG 텍스처로 다시 내보내 주세요."},
    {"TwoUnsupportedJoined", "ext2.glb", [] { return WithJson(R"({"extensionsRequired":["EXT_meshopt_compression","KHR_texture_basisu"],"meshes":[{"primitives":[{}]}]})"); },
     "이 GLB는 현재 지원하지 않는 필수 압축/확장(EXT_meshopt_compression, KHR_texture_basisu)을 사용합니다. 생성 도구에서 Draco 또는 일반 glTF 2.0, PNG/JPEG 텍스처로 다시 내보내 주세요."},
    {"SupportedExtensionInCapitals", "caps.glb", [] { return WithJson(R"({"extensionsRequired":["KHR_DRACO_MESH_COMPRESSION"],"meshes":[{"primitives":[{}]}]})"); }, nullptr},
    {"LinesOnly", "lines.glb", [] { return WithJson(R"({"meshes":[{"primitives":[{"mode":1}]}]})"); }, TextNoTriangles},
    {"FanPasses", "fan.glb", [] { return WithJson(R"({"meshes":[{"primitives":[{"mode":6}]}]})"); }, nullptr},
    {"PrimitiveThatIsANumberPasses", "number.glb", [] { return WithJson(R"({"meshes":[{"primitives":[3]}]})"); }, nullptr},
    {"NoMeshes", "nomesh.glb", [] { return WithJson(R"({"meshes":[]})"); }, TextNoTriangles},
    {"MeshWithoutPrimitives", "noprim.glb", [] { return WithJson(R"({"meshes":[{"primitives":[]}, 5]})"); }, TextNoTriangles},
};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, GlbValidation, testing::ValuesIn(ValidationCases), [](const auto& Info) { return std::string(Info.param.Label); });

// Sizes at the 512 MiB limit, as sparse files: one byte over is refused before anything is read.
TEST(GlbValidationSize, RefusesOneByteOverTheLimitAndReadsTheHeaderAtTheLimit)
{
    FGlbTestFolder Folder;
    // 0x20000000 is 536870912 bytes, or 512 x 1024 x 1024. At exactly that size the file passes
    // the size check, and its zeros then fail as a header.
    const std::pair<off_t, const char*> Cases[] = {{0x20000000 + 1, TextTooLarge}, {0x20000000, TextHeader}};
    for (const auto& [Size, Expected] : Cases)
    {
        const FString Path = Folder.Write("big.glb", {});
        ASSERT_EQ(::truncate(Path.ToUtf8().c_str(), Size), 0);
        FText Text;
        EXPECT_FALSE(CorvaneGlb::ValidateGlbFile(Path, Text));
        EXPECT_EQ(Text.ToString().ToUtf8(), Expected) << Size;
    }
}
} // namespace
