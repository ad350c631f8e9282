// ContentBuilder CONTENT_DIR: writes every generated asset below CONTENT_DIR. Exit code 0 when every file was
// written (or already right), 1 on a usage error, 2 when any file could not be written.
#include "Generators.h"

#include <cstdio>

int main(int Argc, char** Argv)
{
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: ContentBuilder CONTENT_DIR\n");
        return 1;
    }
    ContentBuilder::FContentOutput Output(Argv[1]);
    ContentBuilder::BuildPropMeshes(Output);
    ContentBuilder::BuildLevelMeshes(Output);
    ContentBuilder::BuildCharacters(Output);
    ContentBuilder::BuildTextures(Output);
    ContentBuilder::BuildMusic(Output);
    ContentBuilder::BuildBranding(Output);
    std::printf("ContentBuilder: %d files written, %d already up to date\n", Output.GetWrittenCount(), Output.GetUnchangedCount());
    return Output.HasFailed() ? 2 : 0;
}
