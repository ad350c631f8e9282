// DefaultSpaceBuilder CONTENT_DIR: writes the museum's default-space package through the engine's save-game
// writer, so the shipped file always reads back with the game's own reader. Exit code 0 when the package was
// written (or already right), 1 on a usage error, 2 when the level or manifest is unusable or the write fails.
#include "ContentOutput.h"
#include "DefaultSpacePackage.h"

#include "Persistence/CorvaneSpaceSaveGame.h"
#include "SaveGame/SaveGameSerializer.h"

#include <cstdio>

int main(int Argc, char** Argv)
{
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: DefaultSpaceBuilder CONTENT_DIR\n");
        return 1;
    }
    const DefaultSpace::FBuildResult Result = DefaultSpace::BuildDefaultSpace(Argv[1]);
    if (!Result.Space)
    {
        std::fprintf(stderr, "DefaultSpaceBuilder: %s\n", Result.Error.c_str());
        return 2;
    }
    TArray<uint8> Bytes;
    if (!FSaveGameSerializer::SaveToBytes(Result.Space, Bytes))
    {
        std::fprintf(stderr, "DefaultSpaceBuilder: the space could not be serialised\n");
        return 2;
    }
    ContentBuilder::FContentOutput Output(Argv[1]);
    Output.Write(DefaultSpace::PackageRelativePath, std::vector<uint8_t>(Bytes.GetData(), Bytes.GetData() + Bytes.Num()));
    std::printf("DefaultSpaceBuilder: %d actor records, %d frame images, %s\n", Result.Space->Actors.Num(), Result.Space->FrameImages.Num(),
                Output.GetWrittenCount() ? "written" : "already up to date");
    return Output.HasFailed() ? 2 : 0;
}
