/*
 * Puts generated bytes on disk and keeps count of what happened to them. WriteAsset turns an asset
 * path into a relative file name and hands over to Write, which compares, writes a temporary file
 * and renames it. Each call ends as unchanged, written or failed, and a failure leaves later calls
 * free to go on.
 */
#include "ContentOutput.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace ContentBuilder
{
namespace fs = std::filesystem;

FContentOutput::FContentOutput(fs::path ContentRoot) : Root(std::move(ContentRoot)) {}

void FContentOutput::Write(const std::string& RelativePath, const std::vector<uint8_t>& Bytes)
{
    const fs::path Target = Root / RelativePath;
    {
        // The inner block closes this stream before the target is replaced.
        std::ifstream Existing(Target, std::ios::binary);
        if (Existing)
        {
            const std::vector<uint8_t> Old((std::istreambuf_iterator<char>(Existing)), std::istreambuf_iterator<char>());
            if (Old == Bytes)
            {
                ++Unchanged;
                return;
            }
        }
    }
    std::error_code Error;
    // The error is not looked at here: if the folder is missing, opening the temporary file fails
    // and is reported below.
    fs::create_directories(Target.parent_path(), Error);
    const fs::path Temporary = Target.string() + ".tmp" + std::to_string(getpid());
    std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    Out.close();
    // Tested after the close, because buffered bytes may fail only when they are flushed.
    if (!Out)
    {
        std::fprintf(stderr, "ContentBuilder: cannot write %s\n", Temporary.c_str());
        bFailed = true;
        return;
    }
    fs::rename(Temporary, Target, Error);
    if (Error)
    {
        std::fprintf(stderr, "ContentBuilder: cannot move %s into place: %s\n", Target.c_str(), Error.message().c_str());
        fs::remove(Temporary, Error);
        bFailed = true;
        return;
    }
    ++Written;
}

void FContentOutput::WriteAsset(const std::string& AssetPath, const char* Extension, const std::vector<uint8_t>& Bytes)
{
    Write(AssetPathToRelative(AssetPath) + "." + Extension, Bytes);
}

std::string AssetPathToRelative(const std::string& AssetPath)
{
    const std::string Prefix = "/Game/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (AssetPath.rfind(Prefix, 0) != 0) return AssetPath;
    std::string Package = AssetPath.substr(Prefix.size());
    const size_t Dot = Package.find('.');
    return Dot == std::string::npos ? Package : Package.substr(0, Dot);
}
} // namespace ContentBuilder
