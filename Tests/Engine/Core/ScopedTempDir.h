// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Core/String.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class FScopedTempDir
{
public:
    FScopedTempDir()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "vastrel-test-XXXXXX").string();
        const char* Made = mkdtemp(Pattern.data());
        EXPECT_NE(Made, nullptr) << "cannot create a temporary folder";
        Root = FString(Pattern);
    }
    ~FScopedTempDir()
    {
        std::error_code Error;
        std::filesystem::remove_all(Root.ToUtf8(), Error);
    }
    FScopedTempDir(const FScopedTempDir&) = delete;
    FScopedTempDir& operator=(const FScopedTempDir&) = delete;

    const FString& Path() const { return Root; }
    FString Path(const FString& Relative) const { return FPaths::Combine(Root, Relative); }

private:
    FString Root;
};

// The whole text of a file the test expects to exist.
inline FString ReadText(const FString& Path)
{
    FString Text;
    EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Path)) << Path.ToUtf8();
    return Text;
}
