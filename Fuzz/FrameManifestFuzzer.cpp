// libFuzzer target: the packaged frame images' manifest lookup and the saved-photo name checks. An input is a
// photo name, a line feed, then the manifest text. A found name is a trimmed right part of some manifest line.
#include "Frames/CorvaneFrameImageFiles.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const size_t LineEnd = Input.find('\n');
    const FString FileName(std::string(Input.substr(0, LineEnd)));
    const FString Manifest(std::string(LineEnd == std::string_view::npos ? std::string_view() : Input.substr(LineEnd + 1)));

    const FString Found = FCorvaneFrameImageFiles::FindPackagedName(Manifest, FileName);
    if (!Found.IsEmpty() && (Found != Found.TrimStartAndEnd() || !Manifest.Contains(Found, ESearchCase::CaseSensitive))) __builtin_trap();
    const FString Leaf = FCorvaneFrameImageFiles::GetFileNameOfSavedPath(FileName);
    if (Leaf.Contains("/") || Leaf.Contains("\\")) __builtin_trap();
    if (FCorvaneFrameImageFiles::IsPlainFileName(Leaf) && (Leaf == "." || Leaf == "..")) __builtin_trap();
    return 0;
}
