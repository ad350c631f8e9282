// The GLB loaders on files built in memory: skeleton order and names, axis and unit conversion, skin weights,
// materials, sockets, bounds and clips; and clear failures on bad input.
#include "Animation/AnimSequence.h"
#include "Animation/AnimSequenceLoader.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshLoader.h"
#include "Core/Log.h"
#include "GlbBuilder.h"
#include "Object/ObjectGlobals.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Sine and cosine of 45 degrees: a quaternion holds half the angle, so this builds the 90 degree
// turns below.
const double HalfSqrt2 = std::sqrt(0.5);

void ExpectNear(const FVector& Actual, const FVector& Expected)
{
    EXPECT_TRUE(Actual.Equals(Expected, 1e-4)) << "actual " << Actual.ToString().ToUtf8() << ", expected " << Expected.ToString().ToUtf8();
}

TArray<uint8> ToArray(const std::vector<uint8_t>& Bytes) { return TArray<uint8>(Bytes.begin(), Bytes.end()); }

// Armature > Hips > Head (> HeadTop, a plain node), and a skinned triangle on a root node. Head is turned 90
// degrees about glTF's +Y, given as TRS or as the same matrix.
struct FSkinnedGlb
{
    FGlbBuilder Glb;
    bool bHeadAsMatrix = false;

    // Appends to Glb on each call, so call it once per object. A test that needs a variant edits
    // Glb afterwards and calls Glb.Build() itself.
    std::vector<uint8_t> Build()
    {
        // Nodes are referred to by the order they are added: Armature 0, Hips 1, Head 2, HeadTop
        // 3, Body 4. The children lists, the skin's joints and the scene roots all rely on it, so
        // a node inserted here shifts those numbers.
        Glb.AddNode({{"name", "Armature"}, {"children", {1}}});
        Glb.AddNode({{"name", "Hips"}, {"translation", {0.0, 1.0, 0.0}}, {"children", {2}}});
        nlohmann::json Head = {{"name", "Head"}, {"children", {3}}};
        // Column-major: X goes to -Z, Z goes to +X, then the 0.5 m lift.
        if (bHeadAsMatrix) Head["matrix"] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0.5, 0, 1};
        else Head.update({{"translation", {0.0, 0.5, 0.0}}, {"rotation", {0.0, HalfSqrt2, 0.0, HalfSqrt2}}});
        Glb.AddNode(Head);
        Glb.AddNode({{"name", "HeadTop"}, {"translation", {0.0, 0.1, 0.0}}});

        const int Positions = Glb.AddFloatAccessor({1, 2, 3, 0, 0, 0, 0, 1, 0}, "VEC3");
        // Four slots per vertex. The values index the skin's joint list, not the nodes: 0 is Hips
        // and 1 is Head.
        const uint8_t Joints[] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1};
        const int JointView = Glb.AddView(Joints, sizeof(Joints));
        Glb.Json["accessors"].push_back({{"bufferView", JointView}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}});
        const int JointAccessor = int(Glb.Json["accessors"].size()) - 1;
        // Unnormalised weights, and a vertex with none.
        const int Weights = Glb.AddFloatAccessor({2, 2, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0}, "VEC4");
        Glb.Json["materials"].push_back({{"name", "Skin"}});
        Glb.AddMesh({{"POSITION", Positions}, {"JOINTS_0", JointAccessor}, {"WEIGHTS_0", Weights}}, -1, 4, 0);
        Glb.AddNode({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
        // Armature is left out of the joints on purpose for the tests: it can enter the skeleton
        // only as an ancestor of Hips.
        Glb.Json["skins"].push_back({{"joints", {1, 2}}});
        Glb.Json["scenes"].push_back({{"nodes", {0, 4}}});
        return Glb.Build();
    }
};

// Two clips: "Idle" moves Hips, "Nod" turns Head over 0.1 s in three keys.
std::vector<uint8_t> BuildClipGlb()
{
    FGlbBuilder Glb;
    Glb.AddNode({{"name", "Hips"}, {"children", {1}}});
    Glb.AddNode({{"name", "Head"}});
    const int IdleTimes = Glb.AddFloatAccessor({0.0f, 2.0f}, "SCALAR");
    // Hips rises from 1 m to 1.5 m along glTF's Y.
    const int IdleValues = Glb.AddFloatAccessor({0, 1, 0, 0, 1.5f, 0}, "VEC3");
    const int NodTimes = Glb.AddFloatAccessor({0.0f, 0.05f, 0.1f}, "SCALAR");
    const float H = float(HalfSqrt2);
    // Quaternions in glTF's x, y, z, w order: 0, 90 and 180 degrees about +Y.
    const int NodValues = Glb.AddFloatAccessor({0, 0, 0, 1, 0, H, 0, H, 0, 1, 0, 0}, "VEC4");
    // This sampler names no interpolation, which in glTF means linear; the Nod sampler below asks
    // for STEP.
    Glb.Json["animations"].push_back({{"name", "Idle"},
                                      {"samplers", {{{"input", IdleTimes}, {"output", IdleValues}}}},
                                      {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}});
    Glb.Json["animations"].push_back({{"name", "Nod"},
                                      {"samplers", {{{"input", NodTimes}, {"output", NodValues}, {"interpolation", "STEP"}}}},
                                      {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}});
    Glb.Json["scenes"].push_back({{"nodes", {0}}});
    return Glb.Build();
}
} // namespace

TEST(SkeletalMeshLoader, SkinBecomesSkeletonGeometryAndSockets)
{
    FWorldFixture World;
    FSkinnedGlb Source;
    USkeletalMesh* Mesh = FSkeletalMeshLoader::LoadFromMemory(ToArray(Source.Build()), FString("Rig.glb"), World.Get(), FName("SK_Rig"));
    ASSERT_NE(Mesh, nullptr);
    const FReferenceSkeleton& Skeleton = Mesh->GetRefSkeleton();

    // Joints and their ancestors, parents first.
    ASSERT_EQ(Skeleton.GetNum(), 3);
    const char* Names[] = {"Armature", "Hips", "Head"};
    for (int32 Bone = 0; Bone < 3; ++Bone)
    {
        EXPECT_EQ(Skeleton.GetBoneName(Bone), FName(Names[Bone]));
        EXPECT_EQ(Skeleton.GetParentIndex(Bone), Bone - 1);
    }
    // glTF metres with Y up become centimetres with Z up; the turn about glTF +Y sends X to engine -Y.
    ExpectNear(Skeleton.GetRefBonePose()[1].GetTranslation(), FVector(0, 0, 100));
    // Bone poses are relative to the parent: Head is 1.5 m up in the file's space but 0.5 m above
    // Hips, hence 50.
    ExpectNear(Skeleton.GetRefBonePose()[2].GetTranslation(), FVector(0, 0, 50));
    ExpectNear(Skeleton.GetRefBonePose()[2].GetRotation().RotateVector(FVector(1, 0, 0)), FVector(0, -1, 0));

    ASSERT_EQ(Mesh->Vertices.Num(), 3);
    // A glTF point (x, y, z) becomes (x, z, y) times 100, so (1, 2, 3) m gives (100, 300, 200) cm.
    ExpectNear(Mesh->Vertices[0].Position, FVector(100, 300, 200));
    // Joint 1 is Head (bone 2), joint 0 Hips (bone 1); weights renormalised; no weight follows the first joint.
    EXPECT_EQ(Mesh->Vertices[0].InfluenceBones[0], 2);
    // 2 / (2 + 2) = 0.5 for both joints. With equal weights the file's order stands, which leaves
    // Head in slot 0.
    EXPECT_FLOAT_EQ(Mesh->Vertices[0].InfluenceWeights[0], 0.5f);
    EXPECT_FLOAT_EQ(Mesh->Vertices[0].InfluenceWeights[1], 0.5f);
    EXPECT_EQ(Mesh->Vertices[1].InfluenceBones[0], 1);
    EXPECT_FLOAT_EQ(Mesh->Vertices[1].InfluenceWeights[0], 1.0f);
    // Weights 1 and 3 become 0.25 and 0.75, and 0.75 in slot 0 means the heaviest influence comes
    // first. All four slots of this vertex name Head, so merging them would have given 1 instead.
    EXPECT_FLOAT_EQ(Mesh->Vertices[2].InfluenceWeights[0], 0.75f);

    ASSERT_EQ(Mesh->Sections.Num(), 1);
    EXPECT_EQ(Mesh->Sections[0].NumTriangles, 1);
    ASSERT_EQ(Mesh->Materials.Num(), 1);
    EXPECT_EQ(Mesh->Materials[0].MaterialSlotName, FName("Skin"));
    EXPECT_EQ(Mesh->GetMaterialIndex(FName("Skin")), 0);
    // The three vertices are (100, 300, 200), (0, 0, 0) and (0, 0, 100) in engine units, so the
    // box runs from the origin to the first one.
    ExpectNear(Mesh->GetBounds().GetBox().Min, FVector(0, 0, 0));
    ExpectNear(Mesh->GetBounds().GetBox().Max, FVector(100, 300, 200));

    // HeadTop is neither a joint nor the ancestor of one, so it becomes a socket on its parent
    // bone instead of a fourth bone. Its 0.1 m lift is 10 cm in Head's space.
    const FSkeletalMeshSocket* Socket = Mesh->FindSocket(FName("HeadTop"));
    ASSERT_NE(Socket, nullptr);
    EXPECT_EQ(Socket->BoneName, FName("Head"));
    ExpectNear(Socket->RelativeTransform.GetLocation(), FVector(0, 0, 10));
    EXPECT_EQ(Mesh->GetSkeleton()->GetOuter(), Mesh);
}

// Loads one rig twice: once with Head as translation and rotation and no inverse binds, once with
// Head as a matrix and the inverse binds written out. Both must give the same Head pose and the
// same inverse matrices, so a sign or row/column mix-up in either route shows as a difference.
TEST(SkeletalMeshLoader, MatrixNodesAndInverseBindMatricesAgreeWithTheirParts)
{
    FWorldFixture World;
    FSkinnedGlb AsParts;
    FSkinnedGlb AsMatrix;
    AsMatrix.bHeadAsMatrix = true;
    // Inverse binds of Hips (1 m up) and Head (1.5 m up, turned): what the reference pose implies.
    const std::vector<float> InverseBinds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                                             0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -1.5f, 0, 1};
    // Called to fill Glb's nodes, skin and accessors, which the next lines extend. The returned
    // bytes lack the inverse binds and are dropped.
    AsMatrix.Build();
    const int Accessor = AsMatrix.Glb.AddFloatAccessor(InverseBinds, "MAT4");
    // The 32 floats are two matrices of 16, one per joint, in the order of the skin's joint list
    // (Hips, then Head).
    AsMatrix.Glb.Json["accessors"][Accessor]["count"] = 2;
    AsMatrix.Glb.Json["skins"][0]["inverseBindMatrices"] = Accessor;
    const std::vector<uint8_t> MatrixBytes = AsMatrix.Glb.Build();

    USkeletalMesh* FromParts = FSkeletalMeshLoader::LoadFromMemory(ToArray(AsParts.Build()), FString("Parts.glb"), World.Get(), FName("Parts"));
    USkeletalMesh* FromMatrix = FSkeletalMeshLoader::LoadFromMemory(ToArray(MatrixBytes), FString("Matrix.glb"), World.Get(), FName("Matrix"));
    ASSERT_NE(FromParts, nullptr);
    ASSERT_NE(FromMatrix, nullptr);
    const FTransform& PartsHead = FromParts->GetRefSkeleton().GetRefBonePose()[2];
    const FTransform& MatrixHead = FromMatrix->GetRefSkeleton().GetRefBonePose()[2];
    EXPECT_TRUE(PartsHead.Equals(MatrixHead, 1e-5)) << PartsHead.ToString().ToUtf8() << " vs " << MatrixHead.ToString().ToUtf8();
    // Bone 0, Armature, is compared too, although it is no joint and the file gives no matrix for
    // it.
    for (int32 Bone = 0; Bone < 3; ++Bone)
        EXPECT_TRUE(FromParts->RefBasesInvMatrix[Bone].Equals(FromMatrix->RefBasesInvMatrix[Bone], 1e-4)) << "bone " << Bone;
}

TEST(AnimSequenceLoader, ClipsBecomeTracksInEngineUnits)
{
    FWorldFixture World;
    const TArray<uint8> Bytes = ToArray(BuildClipGlb());

    // The clip named like the asset, else the first.
    UAnimSequence* Nod = FAnimSequenceLoader::LoadFromMemory(Bytes, FString("Clips.glb"), World.Get(), FName("Nod"));
    // No clip is called A_Other, so this load must return Idle, the first in the file.
    UAnimSequence* Fallback = FAnimSequenceLoader::LoadFromMemory(Bytes, FString("Clips.glb"), World.Get(), FName("A_Other"));
    ASSERT_NE(Nod, nullptr);
    ASSERT_NE(Fallback, nullptr);

    EXPECT_FLOAT_EQ(Nod->GetPlayLength(), 0.1f);
    // The keys lie 0.05 s apart, and 1 / 0.05 = 20 frames per second.
    EXPECT_FLOAT_EQ(Nod->GetFrameRate(), 20.0f);
    const FBoneAnimationTrack* Head = Nod->FindTrack(FName("Head"));
    ASSERT_NE(Head, nullptr);
    EXPECT_EQ(Head->Rotation.Interpolation, EAnimInterpolation::Step);
    ASSERT_EQ(Head->Rotation.Values.Num(), 3);
    // 0.07 s falls between the keys at 0.05 s and 0.1 s. A step channel holds the earlier one, 90
    // degrees, which sends X to -Y; linear sampling would already have turned further.
    ExpectNear(Head->Rotation.Evaluate(0.07f).RotateVector(FVector(1, 0, 0)), FVector(0, -1, 0));

    EXPECT_FLOAT_EQ(Fallback->GetPlayLength(), 2.0f);
    const FBoneAnimationTrack* Hips = Fallback->FindTrack(FName("Hips"));
    ASSERT_NE(Hips, nullptr);
    // Halfway through the two seconds Hips is at (1 + 1.5) / 2 = 1.25 m, which is 125 cm along
    // engine Z.
    ExpectNear(Hips->Translation.Evaluate(1.0f), FVector(0, 0, 125));
    // Head is keyed only by Nod, so a track here would mean that clips from the same file had been
    // mixed.
    EXPECT_EQ(Fallback->FindTrack(FName("Head")), nullptr);
}

// Each case spoils one thing and runs through one loader, which must return null and log both the
// source name and the reason. A new failure path is covered by adding a row to the table.
TEST(GlbLoaders, BadInputGivesNullAndAWarningNamingTheSource)
{
    FSkinnedGlb BadWeights;
    std::vector<uint8_t> BadWeightBytes = BadWeights.Build();
    // Index 99 lies far beyond the accessors in the file, while the rest of the mesh stays as in
    // the good rig. The Build call above was needed first, to create the primitive edited here.
    BadWeights.Glb.Json["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = 99;
    BadWeightBytes = BadWeights.Glb.Build();

    FGlbBuilder NoSkin;
    // A mesh without a skin or animations serves two cases: the mesh loader must miss the skin,
    // the clip loader the animation.
    NoSkin.AddTriangleMesh();
    NoSkin.AddNode({{"mesh", 0}});

    FGlbBuilder BadChannel;
    BadChannel.AddNode({{"name", "Hips"}});
    const int Times = BadChannel.AddFloatAccessor({0.0f, 1.0f}, "SCALAR");
    // The key times double as the output, so the accessor exists but holds scalars where a
    // translation needs VEC3.
    BadChannel.Json["animations"].push_back({{"samplers", {{{"input", Times}, {"output", Times}}}},
                                             {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}});

    struct FCase
    {
        const char* Source;
        std::vector<uint8_t> Bytes;
        // Picks the loader: true for the skeletal mesh loader, false for the clip loader.
        bool bAsMesh;
        // A piece of the expected message, matched as a substring, so rewording a loader's warning
        // can break its case.
        const char* Reason;
    };
    const FCase Cases[] = {
        {"Garbage.glb", {'n', 'o', 't', ' ', 'g', 'l', 'b'}, true, "is not a readable GLB"},
        {"Empty.glb", {}, false, "is not a readable GLB"},
        {"Static.glb", NoSkin.Build(), true, "has no skin"},
        {"Static.glb", NoSkin.Build(), false, "has no animation"},
        {"BadWeights.glb", BadWeightBytes, true, "accessor"},
        {"BadChannel.glb", BadChannel.Build(), false, "bad target, sampler or accessor"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Source);
        FWorldFixture World;
        // A new capture per case keeps a warning from an earlier row from satisfying this one.
        FScopedLogCapture Log;
        // The two loaders return unrelated pointer types; casting one branch to UObject* gives the
        // conditional a common type.
        const UObject* Loaded = Case.bAsMesh
                                    ? static_cast<UObject*>(FSkeletalMeshLoader::LoadFromMemory(ToArray(Case.Bytes), FString(Case.Source), World.Get(), FName("Asset")))
                                    : FAnimSequenceLoader::LoadFromMemory(ToArray(Case.Bytes), FString(Case.Source), World.Get(), FName("Asset"));
        EXPECT_EQ(Loaded, nullptr);
        EXPECT_TRUE(Log.Contains(FString(Case.Source))) << "no warning names the source";
        EXPECT_TRUE(Log.Contains(FString(Case.Reason)));
    }
    FScopedLogCapture Log;
    // A file that cannot be opened must fail like bad bytes do, with null and the path in the log.
    EXPECT_EQ(FSkeletalMeshLoader::LoadFromFile(FString("/nonexistent/Rig.glb"), nullptr, FName("Rig")), nullptr);
    EXPECT_TRUE(Log.Contains(FString("/nonexistent/Rig.glb")));
}
