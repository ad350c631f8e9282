// Writes a few short MP3s, made by LAME from sines, as the MP3 fuzzer's starting corpus: mono and stereo, low and
// high rates, with and without the encoder's info frame, one behind an ID3v2 tag.
#include "Mp3Fixture.h"

#include "SeedFile.h"

#include <string>

namespace
{
void Save(const std::string& Path, const TArray<uint8>& Bytes)
{
    WriteSeedFile(Path, Bytes.GetData(), size_t(Bytes.Num()));
}
} // namespace

int main(int argc, char** argv)
{
    const std::string Folder = argc > 1 ? argv[1] : ".";
    using AudioTest::EncodeSineMp3;
    Save(Folder + "/mono8k-info.mp3", EncodeSineMp3({8000, 1, 0.15, 16, true}).Bytes);
    Save(Folder + "/stereo44k-info.mp3", EncodeSineMp3({44100, 2, 0.1, 128, true}).Bytes);
    Save(Folder + "/stereo48k-plain.mp3", EncodeSineMp3({48000, 2, 0.1, 96, false}).Bytes);
    Save(Folder + "/mono22k-tagged.mp3", AudioTest::MakeId3v2Tag(EncodeSineMp3({22050, 1, 0.1, 32, true}).Bytes));
    return 0;
}
