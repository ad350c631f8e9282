// SaveKillTest [KILLS]: a writer process saves a space to one slot again and again, each save different in size
// and content from the one before, and is killed with SIGKILL at a random moment; after every kill the slot must
// read back as a whole space, the last one known to be complete or a later one, never a mixture or a torn file.
// Exit code 0 when every kill left such a slot, 1 otherwise (the failing kill is printed), 2 on a setup error.
#include "Core/Math/Transform.h"
#include "Core/Paths.h"
#include "Gameplay/GameplayStatics.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "SaveGame/SaveGameSlots.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
const FString SlotName("CorvaneSpace_SaveKill_v2");
constexpr int32 DefaultKills = 200;
// A kill lands anywhere in the first few saves of a writer; each save takes a few milliseconds (it syncs).
constexpr int32 MaxKillDelayMicroseconds = 40000;

// Generations differ in their number of records, so a file cut short or mixed from two saves cannot pass.
int32 ActorCountOf(int64 Generation)
{
    return 50 + static_cast<int32>(Generation % 7) * 120;
}

FString ActorNameOf(int64 Generation, int32 Index)
{
    return FString::Printf("G%lld_Actor%d", static_cast<long long>(Generation), Index);
}

UCorvaneSpaceSaveGame* MakeGeneration(int64 Generation)
{
    UCorvaneSpaceSaveGame* Space = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    Space->MapName = FString::Printf("SaveKill_%lld", static_cast<long long>(Generation));
    for (int32 Index = 0; Index < ActorCountOf(Generation); ++Index)
    {
        FCorvaneSavedActorState Record;
        Record.ActorName = ActorNameOf(Generation, Index);
        Record.Transform = FTransform(FVector(Index, static_cast<double>(Generation), 1.0));
        Record.bRuntimeCreated = true;
        Space->Actors.Add(Record);
    }
    return Space;
}

// The generation a whole space holds, or -1 when the slot is missing, does not read, or is not whole.
int64 ReadWholeGeneration()
{
    const UCorvaneSpaceSaveGame* Space = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, 0));
    if (!Space) return -1;
    const std::string MapName = Space->MapName.ToUtf8();
    if (MapName.rfind("SaveKill_", 0) != 0) return -1;
    const int64 Generation = std::atoll(MapName.c_str() + 9);
    if (Space->Actors.Num() != ActorCountOf(Generation)) return -1;
    for (int32 Index = 0; Index < Space->Actors.Num(); ++Index)
    {
        const FCorvaneSavedActorState& Record = Space->Actors[Index];
        if (Record.ActorName != ActorNameOf(Generation, Index) || Record.Transform.GetLocation().X != Index) return -1;
    }
    return Generation;
}

[[noreturn]] void WriteForever(int64 FirstGeneration)
{
    for (int64 Generation = FirstGeneration;; ++Generation)
    {
        if (!UGameplayStatics::SaveGameToSlot(MakeGeneration(Generation), SlotName, 0)) _exit(3);
    }
}

int32 CountLeftoverFiles()
{
    int32 Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(FSaveGameSlots::GetSaveGamesDir().ToUtf8()))
        if (Entry.path().filename().string() != SlotName.ToUtf8() + ".sav") ++Count;
    return Count;
}
} // namespace

int main(int Argc, char** Argv)
{
    const int32 Kills = Argc > 1 ? std::atoi(Argv[1]) : DefaultKills;
    char Template[] = "/tmp/VastrelSaveKill_XXXXXX";
    if (Kills < 1 || !mkdtemp(Template))
    {
        std::fprintf(stderr, "usage: SaveKillTest [KILLS >= 1]\n");
        return 2;
    }
    FPaths::SetSavedDirOverride(FString(Template));
    if (!UGameplayStatics::SaveGameToSlot(MakeGeneration(0), SlotName, 0) || ReadWholeGeneration() != 0)
    {
        std::fprintf(stderr, "SaveKillTest: the first save did not read back\n");
        return 2;
    }

    const unsigned Seed = std::random_device{}();
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int32> Delay(0, MaxKillDelayMicroseconds);
    int64 KnownGeneration = 0;
    int32 NewSpaces = 0;
    int ExitCode = 0;
    for (int32 Kill = 1; Kill <= Kills && ExitCode == 0; ++Kill)
    {
        const pid_t Writer = fork();
        if (Writer < 0) return 2;
        if (Writer == 0) WriteForever(KnownGeneration + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(Delay(Random)));
        kill(Writer, SIGKILL);
        int Status = 0;
        waitpid(Writer, &Status, 0);
        if (!WIFSIGNALED(Status))
        {
            std::fprintf(stderr, "SaveKillTest: kill %d: the writer stopped by itself (status %d)\n", Kill, Status);
            ExitCode = 1;
            break;
        }
        const int64 Generation = ReadWholeGeneration();
        if (Generation < KnownGeneration)
        {
            std::fprintf(stderr, "SaveKillTest: kill %d (seed %u): the slot %s after generation %lld\n", Kill, Seed,
                         Generation < 0 ? "is not a whole space" : "went back to an older space", static_cast<long long>(KnownGeneration));
            ExitCode = 1;
            break;
        }
        if (Generation > KnownGeneration) ++NewSpaces;
        KnownGeneration = Generation;
    }
    if (ExitCode == 0)
        std::printf("SaveKillTest: %d kills (seed %u), the slot read back whole every time: %d times a newer space, %d times the "
                    "space before; %lld saves completed; %d temporary files left in the folder\n",
                    Kills, Seed, NewSpaces, Kills - NewSpaces, static_cast<long long>(KnownGeneration), CountLeftoverFiles());
    std::filesystem::remove_all(Template);
    return ExitCode;
}
