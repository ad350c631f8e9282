/*
 * Gives the byte size of a glTF component type and decodes one component to double, scaling
 * normalized integers; an unknown type gives 0 in both.
 */
#include "Assets/GltfComponent.h"

#include <algorithm>
#include <cstring>

namespace
{
template <typename T> T Load(const uint8* At)
{
    // Copied rather than dereferenced, because At may not be aligned for T.
    T Value;
    std::memcpy(&Value, At, sizeof(T));
    return Value;
}
} // namespace

int32 GetGltfComponentSize(int32 ComponentType)
{
    switch (ComponentType)
    {
    case 5120: case 5121: return 1;
    case 5122: case 5123: return 2;
    case 5124: case 5125: case 5126: return 4;
    case 5130: return 8;
    default: return 0;
    }
}

double ReadGltfComponent(const uint8* At, int32 ComponentType, bool bNormalized)
{
    switch (ComponentType)
    {
    case 5126: return Load<float>(At);
    case 5130: return Load<double>(At);
    case 5121: return bNormalized ? Load<uint8>(At) / 255.0 : Load<uint8>(At);
    case 5123: return bNormalized ? Load<uint16>(At) / 65535.0 : Load<uint16>(At);
    case 5125: return bNormalized ? Load<uint32>(At) / 4294967295.0 : Load<uint32>(At);
    // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is clamped
    // to -1.
    case 5120: return bNormalized ? std::max(Load<int8>(At) / 127.0, -1.0) : Load<int8>(At);
    case 5122: return bNormalized ? std::max(Load<int16>(At) / 32767.0, -1.0) : Load<int16>(At);
    // Signed 32-bit values are returned unscaled, whatever bNormalized says.
    case 5124: return Load<int32>(At);
    default: return 0.0;
    }
}
