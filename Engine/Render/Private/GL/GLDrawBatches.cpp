/*
 * Build keys the draws, sorts them if asked, joins neighbours with equal keys and packs their
 * matrices into one buffer in that same order. BindInstances then points four vertex attributes at
 * one batch's part of the buffer, so it must be given a batch from the latest Build.
 */
#include "GLDrawBatches.h"

#include <algorithm>

FGLDrawBatches::~FGLDrawBatches()
{
    if (Buffer) glDeleteBuffers(1, &Buffer);
}

void FGLDrawBatches::Build(const TArray<const FGLMeshDraw*>& Draws, FGLDrawKeyFunction Key, bool bSorted, const TArray<float>& Transforms)
{
    Batches.Reset();
    Matrices.Reset();
    Keyed.Reset();
    for (const FGLMeshDraw* Draw : Draws) Keyed.Add(TPair<FGLDrawKey, const FGLMeshDraw*>{Key(*Draw), Draw});
    if (bSorted) std::stable_sort(Keyed.begin(), Keyed.end(), [](const auto& A, const auto& B) { return A.Key < B.Key; });
    for (int32 Index = 0; Index < Keyed.Num(); ++Index)
    {
        const FGLMeshDraw& Draw = *Keyed[Index].Value;
        // Matrices holds 16 floats per instance, so its length over 16 is the batch's first
        // instance. The batch points at the caller's draw, which must outlive it.
        if (Index == 0 || Keyed[Index].Key != Keyed[Index - 1].Key) Batches.Add(FGLDrawBatch{&Draw, Matrices.Num() / 16, 0});
        const float* First = Transforms.GetData() + static_cast<size_t>(Draw.FirstTransform) * 16;
        for (int32 Value = 0; Value < Draw.NumTransforms * 16; ++Value) Matrices.Add(First[Value]);
        Batches.Last().NumInstances += Draw.NumTransforms;
    }
    if (Matrices.IsEmpty()) return;
    if (!Buffer) glGenBuffers(1, &Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Matrices.Num() * sizeof(float)), Matrices.GetData(), GL_STREAM_DRAW);
}

void FGLDrawBatches::BindInstances(const FGLDrawBatch& Batch) const
{
    glBindVertexArray(Batch.Draw->Mesh->VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    const size_t RowBytes = 4 * sizeof(float);
    for (GLuint Row = 0; Row < 4; ++Row)
    {
        // A matrix is four groups of 16 bytes, so instance 3, row 2 starts at (3 * 4 + 2) * 16 =
        // 224.
        const size_t Offset = (static_cast<size_t>(Batch.FirstInstance) * 4 + Row) * RowBytes;
        glEnableVertexAttribArray(FirstInstanceAttribute + Row);
        glVertexAttribPointer(FirstInstanceAttribute + Row, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(4 * RowBytes), reinterpret_cast<const void*>(Offset));
        glVertexAttribDivisor(FirstInstanceAttribute + Row, 1);
    }
}
