// The start-up sequence: the museum's default space, the default track, and the first-run placement at the
// level's first player start with its marker.
#include "DefaultSpaceTestWorld.h"

#include "../Music/MusicTestWorld.h"

#include "Core/ExitRequest.h"
#include "World/PlayerStart.h"

#include <gtest/gtest.h>

using namespace PersistenceTest;

namespace
{
// FStartupWorld prepares a clean saved folder, the command line, the player starts and the music,
// and the tests then call StartupLoadSpace themselves. They read the outcome from the museum slot,
// the marker files, the character's position and the exit request. Command line and exit request
// are shared by the whole process, so the constructor sets both and the destructor resets them. A
// second StartupLoadSpace in the same world finds the first-run marker and no longer moves the
// character.
const FVector StartLocation(400.0, -250.0, 120.0);
const FRotator StartRotation(0.0, 90.0, 0.0);

// PlayerStart_1 is spawned ahead of PlayerStart_0 by default, so a choice by spawn order would put
// the character in the wrong place.
struct FStartupWorldOptions
{
    const char* MapName = "ModernArtMuseum";
    bool bSpawnCharacter = true;
    bool bSpawnGameMode = true;
    // Player starts by name, each at the same place.
    TArray<const char*> PlayerStarts = {"PlayerStart_1", "PlayerStart_0"};
    const char* CommandLine = "-nullrhi";
};

// A started world with music, a character and player starts, in a clean saved folder.
class FStartupWorld
{
public:
    explicit FStartupWorld(const FStartupWorldOptions& Options = {}) : Music(MakeMusicOptions(Options))
    {
        // Set before Music.Start, so the start already sees the switches of this case.
        FCommandLine::Set(FString(Options.CommandLine));
        FExitRequest::Clear();
        double Offset = 0.0;
        for (const char* Name : Options.PlayerStarts)
        {
            // Only "PlayerStart_0" stands at StartLocation; the others stand apart from it.
            const bool bChosen = FString(Name).Equals(FString("PlayerStart_0"), ESearchCase::IgnoreCase);
            // Grows with every start: PlayerStart_1 comes first and lands at X = 400 + 1000 =
            // 1400, while PlayerStart_0 ignores the offset and stays at 400.
            Offset += 1000.0;
            Music.Frame.World.Spawn<APlayerStart>(FName(Name), FTransform(StartRotation, bChosen ? StartLocation : StartLocation + FVector(Offset, 0.0, 0.0)));
        }
        Music.Start();
    }
    ~FStartupWorld()
    {
        FCommandLine::Set(FString("-nullrhi"));
        FExitRequest::Clear();
    }

    ACorvanePlayerController* Controller() const { return Music.Controller(); }
    ABrannockPlayerCharacter* Character() const { return Music.Frame.Character; }

    // Has to stay declared before Music: members are built in order and destroyed in reverse, so
    // the folder is clean before the world exists and outlives it.
    FCleanSavedFolder Clean;
    MusicTest::FMusicWorld Music;

private:
    // Static because it runs in the initialiser list, before Music exists. The player starts and
    // the command line are left to the constructor body.
    static MusicTest::FMusicWorldOptions MakeMusicOptions(const FStartupWorldOptions& Options)
    {
        MusicTest::FMusicWorldOptions MusicOptions;
        MusicOptions.MapName = Options.MapName;
        MusicOptions.bSpawnCharacter = Options.bSpawnCharacter;
        MusicOptions.bSpawnGameMode = Options.bSpawnGameMode;
        return MusicOptions;
    }
};

bool HasFirstRunMarker()
{
    return FCorvaneDefaultSpace::IsMarkerPresent(FCorvaneDefaultSpace::GetFirstRunMarkerPath());
}
} // namespace

TEST(StartupLoad, FirstMuseumStartInstallsTheSpacePlacesTheCharacterAndMarksTheRun)
{
    FStartupWorld World;
    World.Controller()->StartupLoadSpace();

    const UCorvaneSpaceSaveGame* Installed = ReadSpace(FString(MuseumSlot));
    ASSERT_NE(Installed, nullptr);
    // Pins the number of photos in the default space; a changed default space needs a new number
    // here.
    EXPECT_EQ(Installed->FrameImages.Num(), 28);
    EXPECT_TRUE(FCorvaneDefaultSpace::IsMarkerPresent(FCorvaneDefaultSpace::GetInstallMarkerPath()));
    EXPECT_EQ(World.Controller()->ActivePlaylistIndex, 0);

    EXPECT_TRUE(World.Character()->GetActorLocation().Equals(StartLocation, 0.01));
    // The view has to follow the start's yaw of 90 degrees as well, so the control rotation is
    // checked along with the position.
    EXPECT_NEAR(World.Controller()->GetControlRotation().Yaw, StartRotation.Yaw, 0.01);
    // The whole text is compared, down to the last line break, and it names the start that was
    // used.
    EXPECT_EQ(ReadText(FCorvaneDefaultSpace::GetFirstRunMarkerPath()),
              FString("Revision=Ardevin_StartAndMusic_20260812_r1\nPlayerStart=PlayerStart_0\nMusic=Default\n"));

    // Once the first run is marked, a later start leaves the character where it is.
    const FVector Elsewhere(-700.0, 300.0, 120.0);
    World.Character()->SetActorLocation(Elsewhere, false, nullptr, ETeleportType::TeleportPhysics);
    World.Controller()->StartupLoadSpace();
    EXPECT_TRUE(World.Character()->GetActorLocation().Equals(Elsewhere, 0.01));
}

TEST(StartupLoad, TheFirstValidStartServesWhenNoneIsPlayerStartZero)
{
    FStartupWorldOptions Options;
    Options.PlayerStarts = {"playerstart_0"};
    // This world is still alive when the second one is built below, so both exist until the test
    // ends.
    FStartupWorld Lower(Options);
    Lower.Controller()->StartupLoadSpace();
    EXPECT_TRUE(Lower.Character()->GetActorLocation().Equals(StartLocation, 0.01)) << "the name is compared without case";

    Options.PlayerStarts = {"EntranceStart"};
    // Brings its own clean folder, so the marker written by the first world does not turn this
    // into a later run.
    FStartupWorld Other(Options);
    Other.Controller()->StartupLoadSpace();
    // No start is called PlayerStart_0 here, so the one that exists is taken and its own name goes
    // into the marker.
    EXPECT_EQ(ReadText(FCorvaneDefaultSpace::GetFirstRunMarkerPath()),
              FString("Revision=Ardevin_StartAndMusic_20260812_r1\nPlayerStart=EntranceStart\nMusic=Default\n"));
}

TEST(StartupLoad, NoFirstRunMarkerWithoutAStartACharacterOrTheMusic)
{
    // Each case takes away exactly one of the three things, which shows that the marker needs them
    // all.
    const struct
    {
        const char* Name;
        bool bCharacter;
        bool bMusic;
        bool bStarts;
    } Cases[] = {
        {"no player start", true, true, false},
        {"no character", false, true, true},
        {"no music", true, false, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FStartupWorldOptions Options;
        Options.bSpawnCharacter = Case.bCharacter;
        // The music is withheld by leaving out the game mode.
        Options.bSpawnGameMode = Case.bMusic;
        if (!Case.bStarts) Options.PlayerStarts = {};
        FStartupWorld World(Options);
        // The character is touched only where one was spawned; the zero vector is a filler that
        // the case without a character never compares.
        const FVector Before = Case.bCharacter ? World.Character()->GetActorLocation() : FVector::ZeroVector;

        World.Controller()->StartupLoadSpace();
        EXPECT_FALSE(HasFirstRunMarker());
        if (!Case.bStarts)
        {
            EXPECT_TRUE(World.Character()->GetActorLocation().Equals(Before, 0.01)) << "the character stays where it was";
        }
        // The default space does not depend on the placement.
        EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(FString(MuseumSlot), 0));
    }
}

TEST(StartupLoad, TheQuitSwitchEndsTheFirstRunOutsideTheOutdoorLevelOnly)
{
    // All three maps run with the same quit switch, so the differences come from the level alone.
    // The outdoor level neither quits nor leaves a marker.
    const struct
    {
        const char* Map;
        bool bQuits;
        bool bMarks;
    } Cases[] = {{"ModernArtMuseum", true, true}, {"Demo_Voziruzadovar", true, true}, {"Modular_Pellory_Map", false, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        FStartupWorldOptions Options;
        Options.MapName = Case.Map;
        Options.CommandLine = "-nullrhi -CorvaneFirstRunExperienceTestQuit";
        FStartupWorld World(Options);
        World.Controller()->StartupLoadSpace();
        // The constructor clears the request, so one left by the previous map cannot count for
        // this one.
        EXPECT_EQ(FExitRequest::IsRequested(), Case.bQuits);
        if (Case.bQuits)
        {
            EXPECT_EQ(FExitRequest::GetExitCode(), 0);
        }
        EXPECT_EQ(HasFirstRunMarker(), Case.bMarks);
        // Only the museum has a default space.
        EXPECT_EQ(UGameplayStatics::DoesSaveGameExist(FString(MuseumSlot), 0), FString(Case.Map) == FString("ModernArtMuseum"));
    }
}
