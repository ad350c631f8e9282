// Characters and their clips: the bones the game reads, sizes and facing, joints shared between bones, clips that
// keep a foot on the ground and move the limbs the verification runs sample (positions come from the clip's own joint hierarchy, key by key).
#include "ContentFiles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ContentTest;

namespace
{
using FQuat = std::array<double, 4>;

// Turns V by the unit quaternion Q, stored as x, y, z, w, without building a matrix: V + 2w(U x V)
// + 2U x (U x V), where U is the vector part. A quarter turn about Z, {0, 0, 0.7071, 0.7071},
// takes {1, 0, 0} to {0, 1, 0}. A Q that is not of length one would also change the length of V.
FPoint Rotate(const FQuat& Q, const FPoint& V)
{
    const FPoint U{Q[0], Q[1], Q[2]};
    const auto Cross = [](const FPoint& A, const FPoint& B) { return FPoint{A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]}; };
    const FPoint T = Cross(U, V);
    const FPoint T2{T[0] * 2, T[1] * 2, T[2] * 2};
    const FPoint C = Cross(U, T2);
    return {V[0] + T2[0] * Q[3] + C[0], V[1] + T2[1] * Q[3] + C[1], V[2] + T2[2] * Q[3] + C[2]};
}

// Hamilton product in x, y, z, w order: the result applies B first and then A. Swapping the
// arguments gives another rotation, so callers put the parent on the left.
FQuat Multiply(const FQuat& A, const FQuat& B)
{
    return {A[3] * B[0] + A[0] * B[3] + A[1] * B[2] - A[2] * B[1], A[3] * B[1] - A[0] * B[2] + A[1] * B[3] + A[2] * B[0],
            A[3] * B[2] + A[0] * B[1] - A[1] * B[0] + A[2] * B[3], A[3] * B[3] - A[0] * B[0] - A[1] * B[1] - A[2] * B[2]};
}

// A clip file read for forward kinematics: per node its parent, bind translation and keyed channels.
class FClip
{
public:
    explicit FClip(const std::string& Path) : Glb(Path)
    {
        // Leaving early keeps Times empty, which is what IsValid reports.
        if (!Glb.IsValid() || !Glb.Json().contains("animations")) return;
        const auto& Nodes = Glb.Json()["nodes"];
        // glTF nodes list their children, while the walks below go from a joint up to its root.
        // The loop turns the lists round, and -1 marks a node without a parent.
        Parents.assign(Nodes.size(), -1);
        for (size_t I = 0; I < Nodes.size(); ++I)
            for (const auto& Child : Nodes[I].value("children", nlohmann::json::array())) Parents[Child.get<int>()] = int(I);
        // Just the first animation of the file is read.
        const auto& Animation = Glb.Json()["animations"][0];
        for (const auto& Channel : Animation["channels"])
        {
            const auto& Sampler = Animation["samplers"][Channel["sampler"].get<int>()];
            // The times of the last channel read are the ones kept. Keys are addressed by index
            // across channels, so the channels of a clip are expected to share one list of times.
            Times = Glb.ReadFloats(Sampler["input"]);
            const int Node = Channel["target"]["node"];
            (Channel["target"]["path"] == "rotation" ? Rotations : Translations)[Node] = Glb.ReadFloats(Sampler["output"]);
        }
    }

    bool IsValid() const { return !Times.empty(); }
    // The time of the last key, which is the length of a clip that starts at zero.
    double Duration() const { return Times.empty() ? 0 : Times.back(); }
    int Keys() const { return int(Times.size()); }
    // Gives -1 for an unknown name. WorldRotation and Position accept that and answer with no
    // rotation and the origin, so a misspelt bone looks like one that never moves; check the index
    // first.
    int NodeIndex(const std::string& Name) const
    {
        const auto Names = Glb.NodeNames();
        const auto Found = std::find(Names.begin(), Names.end(), Name);
        return Found == Names.end() ? -1 : int(Found - Names.begin());
    }

    // The node's model-space rotation at a key, in glTF space.
    FQuat WorldRotation(int Node, int Key) const
    {
        FQuat R{0, 0, 0, 1};
        // Climbs from the node to its root and puts each parent on the left, so the result is root
        // * ... * parent * node.
        for (int N = Node; N >= 0; N = Parents[N]) R = Multiply(Rotation(N, Key), R);
        return R;
    }

    // The node's model-space position at a key, in engine space (cm).
    FPoint Position(int Node, int Key) const
    {
        std::vector<int> Chain;
        // Inserting at the front leaves the chain with the root first, the order in which the
        // transforms have to build up.
        for (int N = Node; N >= 0; N = Parents[N]) Chain.insert(Chain.begin(), N);
        FPoint P{0, 0, 0};
        FQuat R{0, 0, 0, 1};
        for (const int N : Chain)
        {
            FPoint T = Translation(N, Key);
            // A joint's offset is turned by its ancestors' rotations alone. Its own rotation joins
            // R afterwards, because it moves the joint's children and not the joint itself.
            const FPoint Turned = Rotate(R, T);
            P = {P[0] + Turned[0], P[1] + Turned[1], P[2] + Turned[2]};
            R = Multiply(R, Rotation(N, Key));
        }
        // Metres become centimetres, and Y and Z change places because glTF has Y up and the
        // engine Z: {1, 2, 3} becomes {100, 300, 200}.
        return {P[0] * 100, P[2] * 100, P[1] * 100};
    }

private:
    FPoint Translation(int Node, int Key) const
    {
        // Keyed values replace the node's own translation; they are not added to it. A joint
        // without a translation channel keeps its bind offset, and one without either sits on its
        // parent.
        if (const auto Found = Translations.find(Node); Found != Translations.end())
            return {Found->second[Key * 3], Found->second[Key * 3 + 1], Found->second[Key * 3 + 2]};
        const auto T = Glb.Json()["nodes"][Node].value("translation", std::vector<double>{0, 0, 0});
        return {T[0], T[1], T[2]};
    }
    FQuat Rotation(int Node, int Key) const
    {
        // A joint without a rotation channel counts as unturned; a rotation stored on the node is
        // not looked up.
        if (const auto Found = Rotations.find(Node); Found != Rotations.end())
            return {Found->second[Key * 4], Found->second[Key * 4 + 1], Found->second[Key * 4 + 2], Found->second[Key * 4 + 3]};
        return {0, 0, 0, 1};
    }

    // Kept after construction because node names and unkeyed translations are still read from it.
    FGlbFile Glb;
    std::vector<int> Parents;
    // Key times in seconds; empty means that the clip could not be used.
    std::vector<float> Times;
    // Flat arrays by node index: key K starts at 4 * K for rotations and at 3 * K for
    // translations.
    std::map<int, std::vector<float>> Rotations, Translations;
};

double Distance(const FPoint& A, const FPoint& B) { return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]); }

// The largest distance of a bone from where it is at the first key.
double Travel(const FClip& Clip, const std::string& Bone)
{
    // The bone has to exist in the clip, which the caller checks. The farthest key counts rather
    // than the last one, since a loop returns to its start and would show no movement there. A
    // clip with a single key gives 0.
    const int Node = Clip.NodeIndex(Bone);
    double Most = 0;
    for (int Key = 1; Key < Clip.Keys(); ++Key) Most = std::max(Most, Distance(Clip.Position(Node, 0), Clip.Position(Node, Key)));
    return Most;
}

// Heights are in centimetres and bound the extent of the mesh from its lowest to its highest
// vertex.
struct FMeshCase
{
    const char* Path;
    std::vector<const char*> Bones;
    double MinHeight, MaxHeight;
};

TEST(CharacterContentTests, SkeletalMeshesCarryTheirBonesAndStandOnTheirOrigin)
{
    const std::vector<const char*> Humanoid = {"Hips", "Head", "LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    const FMeshCase Cases[] = {
        {"StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.glb", Humanoid, 180, 192},
        {"CharacterModeCM/PelloryCharacter.glb", Humanoid, 180, 200},
        {"Characters/Model2/SK_Model2_Character.glb", Humanoid, 170, 195},
        {"Characters/Model3/SK_Model3_Character.glb", Humanoid, 170, 195},
        {"Characters/FennecFox/SK_FennecFox.glb", {"head", "Hips", "frontleg2"}, 30, 60},
    };
    for (const FMeshCase& Case : Cases)
    {
        const FGlbFile Glb(Case.Path);
        ASSERT_TRUE(Glb.IsValid()) << "missing " << Case.Path;
        const auto Names = Glb.NodeNames();
        for (const char* Bone : Case.Bones) EXPECT_NE(std::find(Names.begin(), Names.end(), Bone), Names.end()) << Case.Path << " lacks bone " << Bone;
        EXPECT_TRUE(Glb.Json().contains("skins")) << Case.Path << " is not skinned";
        // Feet: everything below 10 cm; facing +Y puts the toes ahead of the heels.
        double MinZ = 1e9, MaxZ = -1e9, FeetMinY = 1e9, FeetMaxY = -1e9;
        for (const auto& T : Glb.Triangles())
            for (const auto& P : T)
            {
                MinZ = std::min(MinZ, P[2]), MaxZ = std::max(MaxZ, P[2]);
                // The low vertices give the reach of the feet along Y, forwards and backwards from
                // the origin.
                if (P[2] < 10) FeetMinY = std::min(FeetMinY, P[1]), FeetMaxY = std::max(FeetMaxY, P[1]);
            }
        // The lowest vertex has to lie within 1.5 cm of zero, since a raised or sunken origin
        // would make the character float or sink.
        EXPECT_NEAR(MinZ, 0, 1.5) << Case.Path << " should have its origin at the feet";
        EXPECT_GE(MaxZ - MinZ, Case.MinHeight) << Case.Path;
        EXPECT_LE(MaxZ - MinZ, Case.MaxHeight) << Case.Path;
        // More than three listed bones picks out the humanoids and leaves out the fox. The toes
        // must reach over 5 cm farther forward than the heels reach back: with heels at -8 and
        // toes at 18, 18 > 13 passes. A mesh facing backwards gives 8 > 23 and fails.
        if (Case.Bones.size() > 3) EXPECT_GT(FeetMaxY, -FeetMinY + 5) << Case.Path << " should face +Y (toes ahead)";
    }
}

// Near a joint a vertex is shared by the two bones that meet there, so limbs bend without cracks; every
// vertex's weights add up to one.
TEST(CharacterContentTests, SkinnedMeshesShareTheirJointsBetweenTwoBones)
{
    for (const char* Path : {"StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.glb", "CharacterModeCM/PelloryCharacter.glb",
                             "Characters/Model2/SK_Model2_Character.glb", "Characters/Model3/SK_Model3_Character.glb", "Characters/FennecFox/SK_FennecFox.glb"})
    {
        SCOPED_TRACE(Path);
        const FGlbFile Glb(Path);
        ASSERT_TRUE(Glb.IsValid());
        size_t Vertices = 0, Shared = 0;
        for (const auto& Mesh : Glb.Json()["meshes"])
            for (const auto& Primitive : Mesh["primitives"])
            {
                const std::vector<float> Weights = Glb.ReadFloats(Primitive["attributes"]["WEIGHTS_0"].get<int>());
                // A vertex has four weights in a row.
                for (size_t V = 0; V + 3 < Weights.size(); V += 4)
                {
                    ++Vertices;
                    EXPECT_NEAR(Weights[V] + Weights[V + 1] + Weights[V + 2] + Weights[V + 3], 1.0, 1e-4);
                    // Looks at the first two weight slots, so a vertex counts as shared when both
                    // hold more than 5 percent. Tiny leftover weights do not count.
                    if (Weights[V] > 0.05 && Weights[V + 1] > 0.05) ++Shared;
                }
            }
        // Guards the division below against a mesh without weights.
        ASSERT_GT(Vertices, 0u);
        // More than 3 percent is needed: of 1,000 vertices, 30 shared ones fail and 31 pass.
        EXPECT_GT(double(Shared) / double(Vertices), 0.03) << Shared << " of " << Vertices << " vertices are shared";
    }
}

// The shoes' vertices (weighted to a foot joint) in the mesh's bind pose, in glTF space (metres), with the bind
// position of their foot.
struct FShoes
{
    // The bind position of a vertex, with the name of the foot joint that carries it.
    std::vector<std::pair<FPoint, std::string>> Points;
    std::map<std::string, FPoint> BindFeet;
};

FShoes ReadShoes(const FGlbFile& Mesh)
{
    FShoes Shoes;
    const auto& Json = Mesh.Json();
    const auto& Joints = Json["skins"][0]["joints"];
    std::vector<std::string> JointNames;
    // JOINTS_0 numbers refer to the skin's joint list and not to the node list, so this table
    // translates them to bone names.
    for (const auto& Joint : Joints) JointNames.push_back(Json["nodes"][Joint.get<int>()]["name"]);
    for (const char* Foot : {"LeftFoot", "RightFoot"})
    {
        // Bind poses carry no rotation: a joint's bind position is the sum of its chain's translations.
        FPoint P{0, 0, 0};
        std::vector<int> Parents(Json["nodes"].size(), -1);
        for (size_t I = 0; I < Parents.size(); ++I)
            for (const auto& Child : Json["nodes"][I].value("children", nlohmann::json::array())) Parents[Child.get<int>()] = int(I);
        const auto Names = Mesh.NodeNames();
        // Goes from the foot up to the root. With no rotations in the way, the order in which the
        // offsets are added does not matter.
        for (int N = int(std::find(Names.begin(), Names.end(), Foot) - Names.begin()); N >= 0; N = Parents[N])
        {
            const auto T = Json["nodes"][N].value("translation", std::vector<double>{0, 0, 0});
            P = {P[0] + T[0], P[1] + T[1], P[2] + T[2]};
        }
        Shoes.BindFeet[Foot] = P;
    }
    for (const auto& Primitive : Json["meshes"][0]["primitives"])
    {
        const std::vector<float> Positions = Mesh.ReadFloats(Primitive["attributes"]["POSITION"].get<int>());
        const std::vector<unsigned> Joint = Mesh.ReadIndices(Primitive["attributes"]["JOINTS_0"].get<int>());
        const std::vector<float> Weights = Mesh.ReadFloats(Primitive["attributes"]["WEIGHTS_0"].get<int>());
        for (size_t V = 0; V * 3 + 2 < Positions.size(); ++V)
        {
            const std::string& Bone = JointNames[Joint[V * 4]];
            // Takes vertices held almost wholly by a foot, which move rigidly with that one joint.
            // Vertices blended with the shin would need both joints to be placed. The weight is
            // read from the first slot alone.
            if ((Bone == "LeftFoot" || Bone == "RightFoot") && Weights[V * 4] > 0.999)
                Shoes.Points.push_back({FPoint{Positions[V * 3], Positions[V * 3 + 1], Positions[V * 3 + 2]}, Bone});
        }
    }
    return Shoes;
}

// Walking and running, the body drops as the legs spread, so the lower shoe touches the ground at every key (a
// body that kept its height would lift both feet off the floor at every stride).
TEST(CharacterContentTests, WalkAndRunKeepTheLowerShoeOnTheGround)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.glb", "StylizedIsland/Player/Tavinne/A_Tavinne_Walk.glb"},
        {"StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.glb", "StylizedIsland/Player/Tavinne/A_Tavinne_Run.glb"},
        {"CharacterModeCM/PelloryCharacter.glb", "CharacterModeCM/Pellory_Walk.glb"},
        {"Characters/Model3/SK_Model3_Character.glb", "Characters/Model3/A_Model3_Character_Run.glb"},
    };
    for (const auto& [MeshPath, ClipPath] : Cases)
    {
        SCOPED_TRACE(ClipPath);
        const FGlbFile Mesh(MeshPath);
        const FClip Clip(ClipPath);
        ASSERT_TRUE(Mesh.IsValid() && Clip.IsValid());
        const FShoes Shoes = ReadShoes(Mesh);
        ASSERT_FALSE(Shoes.Points.empty());
        for (int Key = 0; Key < Clip.Keys(); ++Key)
        {
            // The rotation and height of both feet are worked out once per key, since each lookup
            // climbs the joint chain and there are many vertices.
            std::map<std::string, std::pair<FQuat, double>> Feet;
            for (const auto& [Foot, Bind] : Shoes.BindFeet)
                Feet[Foot] = {Clip.WorldRotation(Clip.NodeIndex(Foot), Key), Clip.Position(Clip.NodeIndex(Foot), Key)[2]};
            double Lowest = 1e9;
            for (const auto& [Point, Foot] : Shoes.Points)
            {
                const FPoint& Bind = Shoes.BindFeet.at(Foot);
                // The vertex is taken relative to its foot's bind position, then turned with the
                // foot. A sole point 0.1 m below a level foot that stands at 10 cm ends at 10 - 10
                // = 0.
                const FPoint Turned = Rotate(Feet[Foot].first, {Point[0] - Bind[0], Point[1] - Bind[1], Point[2] - Bind[2]});
                // Position() answers in engine space (cm, Z up); glTF's up is its Y.
                Lowest = std::min(Lowest, Feet[Foot].second + Turned[1] * 100);
            }
            // The limit works both ways: a lower shoe floating by more than half a centimetre
            // fails, and so does one sinking into the floor. The other shoe is free to lift.
            EXPECT_NEAR(Lowest, 0.0, 0.5) << "key " << Key;
        }
    }
}

// Filled by position in braces, so the order of the fields matters to the cases below.
struct FClipCase
{
    std::string Path;
    bool bLoops;
    double MinSeconds, MaxSeconds;
    // Bones that must move at least MinTravel cm during the clip.
    std::vector<const char*> Moving;
    double MinTravel;
};

TEST(CharacterContentTests, ClipsMoveTheSampledBones)
{
    std::vector<FClipCase> Cases;
    const std::pair<std::string, std::string> Humanoids[] = {
        {"StylizedIsland/Player/Tavinne/", "A_Tavinne"},
        {"Characters/Model2/", "A_Model2_Character"},
        {"Characters/Model3/", "A_Model3_Character"},
    };
    for (const auto& [Folder, Prefix] : Humanoids)
    {
        const std::string Base = Folder + Prefix;
        // Idle hands need to drift just 1 cm, enough to tell a living pose from a frozen one. The
        // limits rise with the pace: 15 cm for a walk and 25 cm for a run.
        Cases.push_back({Base + "_Idle.glb", true, 1.5, 4, {"RightHand", "LeftHand"}, 1});
        Cases.push_back({Base + "_Walk.glb", true, 0.6, 1.4, {"LeftFoot", "RightHand"}, 15});
        Cases.push_back({Base + "_Run.glb", true, 0.4, 1.0, {"LeftFoot", "RightHand"}, 25});
        // A jump plays once, so its end need not match its start.
        Cases.push_back({Base + "_Jump.glb", false, 1.0, 2.0, {"LeftFoot", "RightHand"}, 20});
    }
    Cases.push_back({"CharacterModeCM/Pellory_Walk.glb", true, 0.6, 1.4, {"LeftFoot", "RightHand"}, 15});
    Cases.push_back({"CharacterModeCM/Pellory_Run.glb", true, 0.4, 1.0, {"LeftFoot", "RightHand"}, 25});
    Cases.push_back({"CharacterModeCM/Pellory_Jump.glb", false, 1.0, 2.0, {"LeftFoot", "RightHand"}, 20});
    // The fox has other bone names and a shorter stride, so one front leg and 5 cm are enough.
    Cases.push_back({"Characters/FennecFox/A_FennecFox_Walk.glb", true, 0.4, 1.2, {"frontleg2"}, 5});
    for (const FClipCase& Case : Cases)
    {
        const FClip Clip(Case.Path);
        ASSERT_TRUE(Clip.IsValid()) << "missing or empty clip " << Case.Path;
        EXPECT_GE(Clip.Duration(), Case.MinSeconds) << Case.Path;
        EXPECT_LE(Clip.Duration(), Case.MaxSeconds) << Case.Path;
        for (const char* Bone : Case.Moving)
        {
            // Checked before Travel, which would report a missing bone as one that does not move.
            ASSERT_GE(Clip.NodeIndex(Bone), 0) << Case.Path << " lacks bone " << Bone;
            EXPECT_GE(Travel(Clip, Bone), Case.MinTravel) << Case.Path << ": " << Bone << " barely moves";
            // A loop ends where it starts, so playback wraps without a jump.
            if (Case.bLoops)
                EXPECT_LT(Distance(Clip.Position(Clip.NodeIndex(Bone), 0), Clip.Position(Clip.NodeIndex(Bone), Clip.Keys() - 1)), 0.01) << Case.Path;
        }
    }
}
} // namespace
