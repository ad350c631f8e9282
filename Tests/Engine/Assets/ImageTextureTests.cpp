/*
 * Writes a small PNG to a temporary file and reads it back through FImageReader, first as raw
 * pixels and then as a texture that must hold the same bytes. A missing file and a cut-off buffer
 * then have to fail without a result.
 */
#include "Assets/ImageReader.h"

#include "World/Texture2D.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void AppendTo(void* Context, void* Data, int Size)
{
    // The encoder may call this several times, so the pieces are added in order.
    auto* Out = static_cast<std::vector<uint8_t>*>(Context);
    Out->insert(Out->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
}

TEST(ImageReaderFiles, ReadsFilesAndMakesTexturesReadyToDraw)
{
    const std::string Path = testing::TempDir() + "vastrel-image-reader.png";
    const uint8_t Rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 9, 9, 0};
    std::vector<uint8_t> Png;
    ASSERT_TRUE(stbi_write_png_to_func(AppendTo, &Png, 2, 2, 4, Rgba, 8));
    // Binary mode keeps the PNG's newline bytes from being translated on Windows.
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    ASSERT_TRUE(File);
    std::fwrite(Png.data(), 1, Png.size(), File);
    // Closing flushes the buffered bytes, so the reads below see the whole file.
    std::fclose(File);

    FDecodedImage Image;
    FString Error;
    EXPECT_TRUE(FImageReader::ReadFile(FString(Path), Image, Error)) << Error.ToUtf8();
    EXPECT_EQ(Image.Pixels, (TArray<uint8>{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 128, 9, 9, 9, 0}));
    UTexture2D* Texture = FImageReader::CreateTextureFromFile(FString(Path));
    ASSERT_NE(Texture, nullptr);
    EXPECT_EQ(Texture->GetSizeX(), 2);
    EXPECT_EQ(Texture->GetPixels(), Image.Pixels);
    EXPECT_FALSE(FImageReader::ReadFile(FString(Path + ".missing"), Image, Error));
    // Ten bytes cover the 8-byte signature and little else.
    EXPECT_EQ(FImageReader::CreateTexture(Png.data(), 10), nullptr);
    std::remove(Path.c_str());
}
} // namespace
