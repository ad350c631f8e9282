#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Every test process gets a home folder of its own before anything runs, so no test ever reads or writes the
// user's settings, saves or Desktop: not one that reads before it sets a saved folder, nor one that clears it.
std::filesystem::path IsolateHome()
{
    std::string Pattern = (std::filesystem::temp_directory_path() / "vastrel-test-home-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) return {};
    const std::filesystem::path Home(Pattern);
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_DATA_HOME", (Home / ".local" / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Home / ".config").c_str(), 1);
    return Home;
}
} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path Home = IsolateHome();
    if (Home.empty())
    {
        std::fprintf(stderr, "cannot create a home folder for the tests\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    const int Result = RUN_ALL_TESTS();
    std::error_code Ignored;
    std::filesystem::remove_all(Home, Ignored);
    return Result;
}
