// The translucent copy of an imported mesh that follows the cursor: the mesh's geometry as procedural sections,
// so the ghost draws with one material whatever slots the model has.
#pragma once

class UProceduralMeshComponent;
class UStaticMesh;

namespace CorvaneGlb
{
// One section per section of the mesh with the vertices it uses, no collision; sections without a whole
// triangle are left out. Replaces what the component held.
void CopyStaticMeshToProceduralMesh(const UStaticMesh& Mesh, UProceduralMeshComponent& Target);
} // namespace CorvaneGlb
