// Writing one seed file for a fuzzer's starting corpus.
#pragma once

#include <cstdio>
#include <string>

inline void WriteSeedFile(const std::string& Path, const void* Data, size_t Size)
{
    if (std::FILE* File = std::fopen(Path.c_str(), "wb"))
    {
        std::fwrite(Data, 1, Size, File);
        std::fclose(File);
    }
}
