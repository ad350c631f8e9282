// A folder that belongs to this test process alone.
#pragma once

#include <cstdlib>
#include <filesystem>

// Inside the process's own home (set up by the test main and removed when it ends), so nothing is left behind
// in the temporary folder after a run.
inline std::filesystem::path TestProcessFolder(const char* Name)
{
    const char* Home = std::getenv("HOME");
    const std::filesystem::path Path = (Home ? std::filesystem::path(Home) : std::filesystem::temp_directory_path()) / Name;
    std::filesystem::create_directories(Path);
    return Path;
}
