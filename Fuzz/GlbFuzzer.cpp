// libFuzzer target: the GLB validation and the fallback parser over arbitrary bytes. The validation reads files,
// so each input is written to one scratch file first.
#include "Import/CorvaneGlbMeshParser.h"
#include "Import/CorvaneGlbValidation.h"

#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TSharedPtr<FCorvaneGlbMeshData> Mesh;
    FString Error;
    if (CorvaneGlb::ParseGlbBytes(Data, int64(Size), Mesh, Error) && !IsGlbDataReady(Mesh)) __builtin_trap();

    static const std::string Path = "/tmp/vastrel-glb-fuzz-" + std::to_string(::getpid()) + ".glb";
    if (std::FILE* File = std::fopen(Path.c_str(), "wb"))
    {
        std::fwrite(Data, 1, Size, File);
        std::fclose(File);
        FText Text;
        CorvaneGlb::ValidateGlbFile(FString(Path), Text);
    }
    return 0;
}
