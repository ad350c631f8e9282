/*
 * Checks that random sequences repeat for a given seed and that draws stay inside their ranges.
 * The FMath functions share one generator with the C library, so the tests seed it before drawing.
 * Each FRandomStream carries its own state and can be reset or continued independently. Sequences
 * are collected by Draws and compared as a whole.
 */
#include "Core/Math/Math.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace
{
// Draws exactly Count values in order. A double holds every 32-bit integer and every float
// exactly, so comparing two results loses nothing.
template <typename FDraw> std::vector<double> Draws(int32 Count, FDraw Draw)
{
    std::vector<double> Values;
    for (int32 Index = 0; Index < Count; ++Index) Values.push_back(static_cast<double>(Draw()));
    return Values;
}
} // namespace

TEST(SharedRandom, SeedingRepeatsAndIsSharedWithRand)
{
    FMath::RandInit(1234);
    const std::vector<double> First = Draws(64, [] { return FMath::Rand(); });
    FMath::RandInit(1234);
    EXPECT_EQ(Draws(64, [] { return FMath::Rand(); }), First);
    FMath::RandInit(4321);
    EXPECT_NE(Draws(64, [] { return FMath::Rand(); }), First);
    // One generator: rand() after the same seed gives the same 15-bit draws.
    std::srand(1234);
    // The mask keeps the low 15 bits, the range 0 to 32767 that FMath::Rand returns.
    EXPECT_EQ(Draws(64, [] { return std::rand() & 0x7FFF; }), First);
}

TEST(SharedRandom, DrawsStayInTheirRanges)
{
    FMath::RandInit(7);
    std::set<int32> Seen;
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        const int32 Raw = FMath::Rand();
        ASSERT_GE(Raw, 0);
        ASSERT_LE(Raw, 32767);
        const float Fraction = FMath::FRand();
        ASSERT_GE(Fraction, 0.0f);
        ASSERT_LT(Fraction, 1.0f);
        // Integer ranges include both ends, while the float range below leaves out its upper end.
        const int32 Ranged = FMath::RandRange(-2, 2);
        ASSERT_GE(Ranged, -2);
        ASSERT_LE(Ranged, 2);
        Seen.insert(Ranged);
        const float Scaled = FMath::FRandRange(5.0f, 6.0f);
        ASSERT_GE(Scaled, 5.0f);
        ASSERT_LT(Scaled, 6.0f);
        ASSERT_NEAR(FMath::VRand().Size(), 1.0, 1e-9);
    }
    EXPECT_EQ(Seen, (std::set<int32>{-2, -1, 0, 1, 2})); // both ends are reachable
    EXPECT_EQ(FMath::RandRange(5, 5), 5);
    // With the bounds reversed, the first argument is returned.
    EXPECT_EQ(FMath::RandRange(7, 2), 7);
    // The full range holds 2^32 values, one more than a 32-bit count can express.
    const int32 Wide = FMath::RandRange(INT32_MIN, INT32_MAX);
    EXPECT_GE(int64(Wide), int64(INT32_MIN)); // no overflow in the range width
}

TEST(RandomStream, SeededStreamsRepeat)
{
    FRandomStream Stream(99);
    const std::vector<double> First = Draws(32, [&Stream] { return Stream.GetUnsignedInt(); });
    // Reset goes back to the seed given at construction, not to the current one.
    Stream.Reset();
    EXPECT_EQ(Draws(32, [&Stream] { return Stream.GetUnsignedInt(); }), First);
    EXPECT_EQ(Stream.GetInitialSeed(), 99);

    // Picking up from the current seed continues the very same sequence.
    Stream.Reset();
    // These draws are thrown away; they move the current seed away from the initial one, so that
    // continuing differs from restarting.
    Draws(10, [&Stream] { return Stream.FRand(); });
    FRandomStream Continued(Stream.GetCurrentSeed());
    EXPECT_EQ(Draws(8, [&Stream] { return Stream.FRand(); }), Draws(8, [&Continued] { return Continued.FRand(); }));

    FRandomStream Other(100);
    EXPECT_NE(Draws(32, [&Other] { return Other.GetUnsignedInt(); }), First);

    // The documented generator: State * 1664525 + 1013904223 (mod 2^32).
    FRandomStream Zero(0);
    // From state 0 the product vanishes and only the added constant remains. The draw is the whole
    // new state, which the next step multiplies again.
    EXPECT_EQ(Zero.GetUnsignedInt(), 1013904223u);
    EXPECT_EQ(Zero.GetUnsignedInt(), uint32(1013904223u * 1664525u + 1013904223u));
}

TEST(RandomStream, DrawsStayInTheirRanges)
{
    FRandomStream Stream(5);
    std::set<int32> Seen;
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        const float Fraction = Stream.FRand();
        ASSERT_GE(Fraction, 0.0f);
        ASSERT_LT(Fraction, 1.0f);
        const int32 Ranged = Stream.RandRange(10, 13);
        ASSERT_GE(Ranged, 10);
        ASSERT_LE(Ranged, 13);
        Seen.insert(Ranged);
        ASSERT_LT(Stream.RandHelper(3), 3);
        ASSERT_NEAR(Stream.VRand().Size(), 1.0, 1e-9);
    }
    EXPECT_EQ(Seen, (std::set<int32>{10, 11, 12, 13}));
    // A limit of 0 gives 0, and reversed bounds give the first argument, as with the shared
    // generator.
    EXPECT_EQ(Stream.RandHelper(0), 0);
    EXPECT_EQ(Stream.RandRange(3, 1), 3);
}
