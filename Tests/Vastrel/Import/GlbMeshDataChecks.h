// Comparing two results of the fallback GLB parser field by field, for tests of decode paths that must agree.
#pragma once

#include "Import/CorvaneGlbMeshData.h"

#include <gtest/gtest.h>

#include <algorithm>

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
