/*
 * Starts the program with the source directory and a default map name.
 */
#include "Launch/Launch.h"

int main(int argc, char** argv)
{
    FLaunchOptions Options;
    Options.DefaultProjectDir = VASTREL_SOURCE_DIR;
    Options.DefaultMapName = TEXT("Modular_Pellory_Map");
    return GuardedMain(argc, argv, Options);
}
