#include "Render/Exposure.h"

#include <algorithm>
#include <cmath>

namespace
{
// A reflected-light meter's calibration (K) and the saturation-based sensor response at ISO 100.
constexpr float MeterCalibration = 12.5f;
constexpr float SaturationFactor = 1.2f;
// The histogram covers the whole range a level may meter in.
constexpr float HistogramMinEV100 = -10.0f;
constexpr float HistogramMaxEV100 = 20.0f;
constexpr int32 HistogramBins = 64;
// The metered range's ends when a level asks for an empty or reversed one.
constexpr float LowestLuminance = 1e-6f;

float ClampToRange(float EV100, const FPostProcessSettings& Settings)
{
    const float Low = Settings.AutoExposureMinBrightness;
    const float High = FMath::Max(Settings.AutoExposureMaxBrightness, Low);
    return FMath::Clamp(EV100, Low, High);
}

float GeometricMeanEV100(const TArray<float>& Luminances)
{
    double Sum = 0.0;
    for (float Luminance : Luminances) Sum += Exposure::LuminanceToEV100(Luminance);
    return static_cast<float>(Sum / Luminances.Num());
}

// The mean EV100 of the histogram between the low and high percentiles; partial bins count in part.
float HistogramEV100(const TArray<float>& Luminances, const FPostProcessSettings& Settings)
{
    double Bins[HistogramBins] = {};
    const float BinWidth = (HistogramMaxEV100 - HistogramMinEV100) / HistogramBins;
    for (float Luminance : Luminances)
    {
        const float Position = (Exposure::LuminanceToEV100(Luminance) - HistogramMinEV100) / BinWidth;
        Bins[FMath::Clamp(static_cast<int32>(std::floor(Position)), 0, HistogramBins - 1)] += 1.0;
    }
    const double Total = Luminances.Num();
    const double Low = Total * FMath::Clamp(Settings.AutoExposureLowPercent, 0.0f, 100.0f) * 0.01;
    const double High = FMath::Max(Total * FMath::Clamp(Settings.AutoExposureHighPercent, 0.0f, 100.0f) * 0.01, Low);
    double Below = 0.0, WeightedSum = 0.0, Weight = 0.0;
    for (int32 Bin = 0; Bin < HistogramBins; ++Bin)
    {
        const double Kept = FMath::Max(0.0, FMath::Min(Below + Bins[Bin], High) - FMath::Max(Below, Low));
        WeightedSum += Kept * (HistogramMinEV100 + (Bin + 0.5) * BinWidth);
        Weight += Kept;
        Below += Bins[Bin];
    }
    // A zero-width window (low and high percent equal) keeps the bin it falls in.
    if (Weight <= 0.0)
    {
        Below = 0.0;
        for (int32 Bin = 0; Bin < HistogramBins; ++Bin)
        {
            Below += Bins[Bin];
            if (Below >= Low) return HistogramMinEV100 + (Bin + 0.5f) * BinWidth;
        }
        return HistogramMaxEV100;
    }
    return static_cast<float>(WeightedSum / Weight);
}
} // namespace

float Exposure::LuminanceToEV100(float Luminance)
{
    return std::log2(FMath::Max(Luminance, LowestLuminance) * 100.0f / MeterCalibration);
}

float Exposure::EV100ToExposureScale(float EV100, float CompensationStops)
{
    return std::exp2(CompensationStops) / (SaturationFactor * std::exp2(EV100));
}

float Exposure::ManualEV100(const FPostProcessSettings& Settings)
{
    if (!Settings.AutoExposureApplyPhysicalCameraExposure) return 0.0f;
    const float Aperture = FMath::Max(Settings.DepthOfFieldFstop, 0.1f);
    const float ShutterSeconds = 1.0f / FMath::Max(Settings.CameraShutterSpeed, 1e-3f);
    const float ISO = FMath::Max(Settings.CameraISO, 1.0f);
    return std::log2(Aperture * Aperture / ShutterSeconds * 100.0f / ISO);
}

float Exposure::MeterEV100(const TArray<float>& Luminances, const FPostProcessSettings& Settings)
{
    if (Luminances.IsEmpty()) return ClampToRange(HistogramMinEV100, Settings);
    const float Metered = Settings.AutoExposureMethod == AEM_Basic ? GeometricMeanEV100(Luminances) : HistogramEV100(Luminances, Settings);
    return ClampToRange(Metered, Settings);
}

float FEyeAdaptation::Update(float TargetEV100, const FPostProcessSettings& Settings, double GameTimeSeconds)
{
    const double DeltaSeconds = GameTimeSeconds - LastGameTime;
    LastGameTime = GameTimeSeconds;
    if (!bHasState || DeltaSeconds < 0.0 || Settings.AutoExposureMethod == AEM_Manual)
    {
        bHasState = true;
        CurrentEV100 = TargetEV100;
        return CurrentEV100;
    }
    // A brighter scene raises the EV100 at the speed up, a darker one lowers it at the speed down.
    const float Speed = FMath::Max(TargetEV100 > CurrentEV100 ? Settings.AutoExposureSpeedUp : Settings.AutoExposureSpeedDown, 0.0f);
    const float Step = 1.0f - static_cast<float>(std::exp(-Speed * FMath::Min(DeltaSeconds, 1.0)));
    CurrentEV100 += (TargetEV100 - CurrentEV100) * Step;
    return CurrentEV100;
}
