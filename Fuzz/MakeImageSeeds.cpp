// Writes one small image per format as the image fuzzer's starting corpus.
#include <stb/stb_image_write.h>
#include <tinyexr.h>
#include <webp/encode.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::string Folder;

void Save(const std::string& Name, const void* Data, size_t Size)
{
    if (std::FILE* File = std::fopen((Folder + "/" + Name).c_str(), "wb"))
    {
        std::fwrite(Data, 1, Size, File);
        std::fclose(File);
    }
}

void Write(void* Context, void* Data, int Size) { Save(static_cast<const char*>(Context), Data, size_t(Size)); }
} // namespace

int main(int argc, char** argv)
{
    Folder = argc > 1 ? argv[1] : ".";
    unsigned char Rgba[4 * 4 * 4];
    for (int Index = 0; Index < 64; ++Index) Rgba[Index] = (unsigned char)(Index * 37);
    stbi_write_png_to_func(Write, (void*)"seed.png", 4, 4, 4, Rgba, 16);
    stbi_write_png_to_func(Write, (void*)"grey.png", 4, 4, 1, Rgba, 4);
    stbi_write_jpg_to_func(Write, (void*)"seed.jpg", 4, 4, 3, Rgba, 80);
    stbi_write_bmp_to_func(Write, (void*)"seed.bmp", 4, 4, 3, Rgba);
    stbi_write_tga_to_func(Write, (void*)"seed.tga", 4, 4, 4, Rgba);
    uint8_t* Webp = nullptr;
    const size_t WebpSize = WebPEncodeLosslessRGBA(Rgba, 4, 4, 16, &Webp);
    Save("seed.webp", Webp, WebpSize);
    WebPFree(Webp);
    std::vector<float> Floats(4 * 4 * 4);
    for (size_t Index = 0; Index < Floats.size(); ++Index) Floats[Index] = float(Index) / 32.0f;
    SaveEXR(Floats.data(), 4, 4, 4, 1, (Folder + "/seed.exr").c_str(), nullptr);
    return 0;
}
