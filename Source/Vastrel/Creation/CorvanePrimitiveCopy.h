// Copying the settings of one primitive onto another, for the editable copies of creation mode.
#pragma once

class UPrimitiveComponent;

namespace CorvanePrimitiveCopy
{
// Profile name, then the enabled setting, object type and responses where they differ from what the profile
// set, so a named profile stays named on the copy and a custom one is reproduced exactly. The component's own
// enabled setting is copied, not the one its actor's collision switch shows.
void CopyCollision(const UPrimitiveComponent& From, UPrimitiveComponent& To);
// Every material slot of From, by index.
void CopyMaterials(const UPrimitiveComponent& From, UPrimitiveComponent& To);
} // namespace CorvanePrimitiveCopy
