// Writes one small image per format as the image fuzzer's starting corpus.
#include <stb/stb_image_write.h>
#include <tinyexr.h>
#include <webp/encode.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// One 4x4 byte pattern feeds the stb and WebP encoders, and a float ramp feeds the EXR.
// SaveEncoded collects stb output through Gather before Save writes it, the WebP buffer goes
// straight to Save, and SaveEXR writes its own file. They share Folder, so main sets it first.
std::string Folder;

void Save(const std::string& Name, const void* Data, size_t Size)
{
    if (std::FILE* File = std::fopen((Folder + "/" + Name).c_str(), "wb"))
    {
        std::fwrite(Data, 1, Size, File);
        std::fclose(File);
    }
}

// stb hands an image over in several chunks: they are gathered, and the file is written once, whole.
void Gather(void* Context, void* Data, int Size)
{
    auto* Bytes = static_cast<std::vector<unsigned char>*>(Context);
    Bytes->insert(Bytes->end(), static_cast<unsigned char*>(Data), static_cast<unsigned char*>(Data) + Size);
}

// Encode must hand the pointer it gets to stb as the context, because Gather casts it back to this
// vector type.
template <typename FEncode> void SaveEncoded(const std::string& Name, FEncode&& Encode)
{
    std::vector<unsigned char> Bytes;
    Encode(&Bytes);
    Save(Name, Bytes.data(), Bytes.size());
}
} // namespace

int main(int argc, char** argv)
{
    Folder = argc > 1 ? argv[1] : ".";
    unsigned char Rgba[4 * 4 * 4];
    // The cast keeps the low byte: index 7 gives 259, stored as 3.
    for (int Index = 0; Index < 64; ++Index) Rgba[Index] = (unsigned char)(Index * 37);
    SaveEncoded("seed.png", [&](void* Bytes) { stbi_write_png_to_func(Gather, Bytes, 4, 4, 4, Rgba, 16); });
    // The last argument is the row stride in bytes: 4 pixels of 1 channel here, 4 * 4 = 16 above.
    SaveEncoded("grey.png", [&](void* Bytes) { stbi_write_png_to_func(Gather, Bytes, 4, 4, 1, Rgba, 4); });
    SaveEncoded("seed.jpg", [&](void* Bytes) { stbi_write_jpg_to_func(Gather, Bytes, 4, 4, 3, Rgba, 80); });
    SaveEncoded("seed.bmp", [&](void* Bytes) { stbi_write_bmp_to_func(Gather, Bytes, 4, 4, 3, Rgba); });
    SaveEncoded("seed.tga", [&](void* Bytes) { stbi_write_tga_to_func(Gather, Bytes, 4, 4, 4, Rgba); });
    uint8_t* Webp = nullptr;
    const size_t WebpSize = WebPEncodeLosslessRGBA(Rgba, 4, 4, 16, &Webp);
    Save("seed.webp", Webp, WebpSize);
    // The encoder allocated this buffer, so it is released only after Save has written it.
    WebPFree(Webp);
    std::vector<float> Floats(4 * 4 * 4);
    // The ramp ends at 63 / 32 = 1.96875, so the EXR also carries values above 1.
    for (size_t Index = 0; Index < Floats.size(); ++Index) Floats[Index] = float(Index) / 32.0f;
    SaveEXR(Floats.data(), 4, 4, 4, 1, (Folder + "/seed.exr").c_str(), nullptr);
    return 0;
}
