// FCorvaneGlbMaterialInfo: one glTF material as the placed model's PBR material needs it, read straight from the
// GLB's JSON chunk, with its eleven images given as glTF image indices (-1: none).
#pragma once

#include "Core/Array.h"
#include "Core/Math/LinearColor.h"
#include "Core/String.h"
#include "Core/Templates.h"

struct FCorvaneGlbMaterialInfo
{
    FString Name;
    FString AlphaMode = FString("OPAQUE");
    bool bDoubleSided = false;
    bool bUnlit = false;
    bool bHasClearCoat = false;
    bool bHasTransmission = false;
    bool bHasSheen = false;
    FLinearColor BaseColorFactor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    FLinearColor EmissiveFactor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    FLinearColor SheenColorFactor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    float MetallicFactor = 1.0f;
    float RoughnessFactor = 1.0f;
    float NormalScale = 1.0f;
    float OcclusionStrength = 1.0f;
    float EmissiveStrength = 1.0f;
    float AlphaCutoff = 0.5f;
    float ClearCoatFactor = 0.0f;
    float ClearCoatRoughnessFactor = 0.0f;
    float ClearCoatNormalScale = 1.0f;
    float TransmissionFactor = 0.0f;
    float SheenRoughnessFactor = 0.0f;
    int32 BaseColorImage = -1;
    int32 MetallicRoughnessImage = -1;
    int32 NormalImage = -1;
    int32 OcclusionImage = -1;
    int32 EmissiveImage = -1;
    int32 ClearCoatImage = -1;
    int32 ClearCoatRoughnessImage = -1;
    int32 ClearCoatNormalImage = -1;
    int32 TransmissionImage = -1;
    int32 SheenColorImage = -1;
    int32 SheenRoughnessImage = -1;
    // Names of all images of the file, in image order; the same list in every record of one file.
    TArray<FString> ImageNames;
};

namespace CorvaneGlb
{
// Images past this many are listed (a null entry each) but never read.
inline constexpr int32 MaxDecodedGlbImages = 256;

// Called once per glTF image, in image order, after every material record is read; Bytes is empty where the image
// could not be read.
using FGlbImageVisitor = TFunction<void(int32 ImageIndex, const TArray<uint8>& Bytes)>;

// Material records, in glTF order, emptied first. When VisitImage is given, it sees the bytes of every glTF image:
// from its buffer view in the embedded buffer, a base64 data URI, or a file beside the GLB that stays inside the
// GLB's folder. True when at least one record was read. A header, chunk or JSON failure gives false with no record
// and no visit; a failed image only gets empty bytes.
bool ReadGlbMaterialsAndImageBytes(const FString& Path, TArray<FCorvaneGlbMaterialInfo>& OutMaterials, const FGlbImageVisitor& VisitImage = nullptr);

// The first record that samples ImageIndex as linear data (metallic-roughness, occlusion, clear coat, clear-coat
// roughness, transmission or sheen roughness), or null.
const FCorvaneGlbMaterialInfo* FindMaterialInfoUsingImage(const TArray<FCorvaneGlbMaterialInfo>& Materials, int32 ImageIndex);

// How the materials use one image, which decides its texture settings.
struct FCorvaneGlbImageUsage
{
    bool bNormalMap = false;
    bool bLinearData = false;
    bool bColor = false;
    // On only for a colour image that is neither a normal map nor linear data.
    bool IsSRGB() const { return bColor && !bNormalMap && !bLinearData; }
};
FCorvaneGlbImageUsage GetGlbImageUsage(const TArray<FCorvaneGlbMaterialInfo>& Materials, int32 ImageIndex);

// Letters and digits (Hangul and other scripts included) stay, ASCII lowered; each run of anything else becomes
// one "_"; one leading and one trailing "_" go. "Wood Floor.001" becomes "wood_floor_001".
FString SanitizeGlbName(const FString& Name);

// The engine material's name equals the record's name ignoring ASCII case, or both sanitize to the same text.
bool GlbMaterialNameMatches(const FString& EngineMaterialName, const FCorvaneGlbMaterialInfo& Material);
} // namespace CorvaneGlb
