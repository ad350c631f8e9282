// A scratch folder per test for GLB files written from the in-memory builder.
#pragma once

#include "GlbBuilder.h"

#include "Core/String.h"

#include <filesystem>
#include <string>
#include <vector>

// Gives each instance its own folder under the system's temporary directory and deletes it with
// everything inside on destruction, so paths it returned are valid only during its lifetime.
class FGlbTestFolder
{
public:
    FGlbTestFolder()
    {
        // The process id separates test processes running in parallel, the counter separates
        // instances within one process.
        Folder = std::filesystem::temp_directory_path() / ("vastrel-import-" + std::to_string(::getpid()) + "-" + std::to_string(NextId++));
        std::filesystem::create_directories(Folder);
    }
    ~FGlbTestFolder() { std::filesystem::remove_all(Folder); }

    FString Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const
    {
        const std::filesystem::path Path = Folder / Name;
        // Name may contain subfolders, which must exist before the file is written.
        std::filesystem::create_directories(Path.parent_path());
        FGlbBuilder::WriteFile(Path.string(), Bytes);
        return FString(Path.generic_string());
    }
    FString PathOf(const std::string& Name) const { return FString((Folder / Name).generic_string()); }

private:
    static inline int NextId = 0;
    std::filesystem::path Folder;
};
