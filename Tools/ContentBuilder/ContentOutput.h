// FContentOutput: writes generated files under the content folder. Several build folders may run the builder
// at once over the same source tree, so each file is written to a temporary sibling and renamed into place,
// and a file whose bytes are already right is left untouched (its time stamp too).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ContentBuilder
{
class FContentOutput
{
public:
    explicit FContentOutput(std::filesystem::path ContentRoot);

    // --- writing
    // RelativePath is below the content folder ("Dir/Name.ext"); folders are created as needed. Failures are
    // remembered and reported by HasFailed, so one bad file does not hide the others.
    void Write(const std::string& RelativePath, const std::vector<uint8_t>& Bytes);
    // The asset path "/Game/Dir/Name.Name" written as "Dir/Name.<Extension>".
    void WriteAsset(const std::string& AssetPath, const char* Extension, const std::vector<uint8_t>& Bytes);

    // --- results
    bool HasFailed() const { return bFailed; }
    int GetWrittenCount() const { return Written; }
    int GetUnchangedCount() const { return Unchanged; }

private:
    std::filesystem::path Root;
    int Written = 0;
    int Unchanged = 0;
    bool bFailed = false;
};

// "/Game/Dir/Name.Name" -> "Dir/Name"; any other text is returned unchanged.
std::string AssetPathToRelative(const std::string& AssetPath);
} // namespace ContentBuilder
