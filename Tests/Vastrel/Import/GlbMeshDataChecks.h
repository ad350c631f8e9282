// Comparing two results of the fallback GLB parser field by field, for tests of decode paths that must agree.
#pragma once

#include "Import/CorvaneGlbMeshData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

inline void ExpectSameMeshData(const FCorvaneGlbMeshData& A, const FCorvaneGlbMeshData& B)
{
    EXPECT_EQ(A.TotalVertices, B.TotalVertices);
    EXPECT_EQ(A.TotalTriangles, B.TotalTriangles);
    EXPECT_EQ(A.MaterialCount, B.MaterialCount);
    EXPECT_EQ(A.BoundsMin, B.BoundsMin);
    EXPECT_EQ(A.BoundsMax, B.BoundsMax);
    ASSERT_EQ(A.Sections.Num(), B.Sections.Num());
    for (int32 Index = 0; Index < A.Sections.Num(); ++Index)
    {
        const FCorvaneGlbMeshSection& SA = A.Sections[Index];
        const FCorvaneGlbMeshSection& SB = B.Sections[Index];
        EXPECT_TRUE(SA.Vertices == SB.Vertices && SA.Normals == SB.Normals && SA.UV0 == SB.UV0 && SA.Triangles == SB.Triangles) << "section " << Index;
        EXPECT_TRUE(std::equal(SA.Tangents.begin(), SA.Tangents.end(), SB.Tangents.begin(), SB.Tangents.end(), [](const FCorvaneGlbTangent& X, const FCorvaneGlbTangent& Y) {
            return X.TangentX == Y.TangentX && X.bFlipTangentY == Y.bFlipTangentY;
        })) << "section " << Index;
        EXPECT_EQ(SA.MaterialIndex, SB.MaterialIndex);
    }
}

// A 64-bit FNV-1a digest of every value of a result, bit for bit (padding left out), so that a test can pin the
// exact output of a decode path and see any change in it, however small.
inline uint64_t FingerprintMeshData(const FCorvaneGlbMeshData& Data)
{
    uint64_t Hash = 14695981039346656037ull;
    const auto Mix = [&Hash](const auto& Value) {
        unsigned char Bytes[sizeof(Value)];
        std::memcpy(Bytes, &Value, sizeof(Value));
        for (const unsigned char Byte : Bytes) Hash = (Hash ^ Byte) * 1099511628211ull;
    };
    const auto MixVector = [&Mix](const FVector& V) { Mix(V.X); Mix(V.Y); Mix(V.Z); };
    MixVector(Data.BoundsMin);
    MixVector(Data.BoundsMax);
    Mix(Data.bHasBounds);
    Mix(Data.MaterialCount);
    Mix(Data.TotalVertices);
    Mix(Data.TotalTriangles);
    for (const FCorvaneGlbMeshSection& Section : Data.Sections)
    {
        Mix(Section.MaterialIndex);
        for (const FVector& V : Section.Vertices) MixVector(V);
        for (const int32 Corner : Section.Triangles) Mix(Corner);
        for (const FVector& N : Section.Normals) MixVector(N);
        for (const FVector2D& UV : Section.UV0) { Mix(UV.X); Mix(UV.Y); }
        for (const FCorvaneGlbTangent& T : Section.Tangents) { MixVector(T.TangentX); Mix(T.bFlipTangentY); }
    }
    return Hash;
}
