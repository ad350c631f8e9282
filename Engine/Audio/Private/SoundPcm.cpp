#include "Audio/SoundPcm.h"

#include <algorithm>
#include <cmath>

int16 FSoundPcm::FloatToSample(float Sample)
{
    if (std::isnan(Sample))
        return 0;
    const float Clamped = std::clamp(Sample, -1.0f, 1.0f);
    return static_cast<int16>(std::floor(Clamped * 32767.0f + 0.5f));
}
