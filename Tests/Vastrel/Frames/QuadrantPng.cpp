/*
 * Writes a PNG into memory without an image library: every row is handed to a streaming zlib
 * compressor, and the compressed bytes become the single IDAT chunk between IHDR and IEND. Only
 * row 0 and row Side / 2 are spelled out pixel by pixel; the others send one shared row of zero
 * differences. The last row must be flagged as such, because that closes the zlib stream, and the
 * compressor's output is complete only after it.
 */
#include "QuadrantPng.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace FramesTest
{
namespace
{
void PutBigEndian32(std::vector<uint8_t>& Out, uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(uint8_t(Value >> Shift));
}

void PutChunk(std::vector<uint8_t>& Png, const char* Type, const std::vector<uint8_t>& Data)
{
    PutBigEndian32(Png, uint32_t(Data.size()));
    const size_t TypeAt = Png.size();
    Png.insert(Png.end(), Type, Type + 4);
    Png.insert(Png.end(), Data.begin(), Data.end());
    // A PNG chunk's CRC covers its type and data but not its length, so TypeAt is taken after the
    // length has been written.
    PutBigEndian32(Png, uint32_t(crc32(0, Png.data() + TypeAt, uInt(Png.size() - TypeAt))));
}

class FDeflater
{
public:
    FDeflater()
    {
        if (deflateInit(&Stream, 1) != Z_OK) throw std::runtime_error("deflateInit failed");
    }
    ~FDeflater() { deflateEnd(&Stream); }

    void Add(const std::vector<uint8_t>& Bytes, bool bLast)
    {
        Stream.next_in = const_cast<uint8_t*>(Bytes.data());
        Stream.avail_in = uInt(Bytes.size());
        int Result = Z_OK;
        do
        {
            uint8_t Chunk[1 << 16];
            Stream.next_out = Chunk;
            Stream.avail_out = sizeof(Chunk);
            Result = deflate(&Stream, bLast ? Z_FINISH : Z_NO_FLUSH);
            if (Result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
            // A full output buffer may mean that more is waiting, so the loop goes round again; on
            // the last row it runs until zlib reports the stream's end.
            Out.insert(Out.end(), Chunk, Chunk + (sizeof(Chunk) - Stream.avail_out));
        } while (Stream.avail_out == 0 || (bLast && Result != Z_STREAM_END));
    }

    std::vector<uint8_t> Out;

private:
    z_stream Stream{};
};
} // namespace

std::vector<uint8_t> EncodeQuadrantPng(uint32_t Side, const std::array<std::array<uint8_t, 4>, 4>& Colours)
{
    const uint32_t Half = Side / 2;
    std::vector<uint8_t> Repeat(size_t(Side) * 4 + 1, 0);
    Repeat[0] = 2; // filter "Up": every byte as in the row above
    FDeflater Deflater;
    for (uint32_t Y = 0; Y < Side; ++Y)
    {
        if (Y != 0 && Y != Half)
        {
            Deflater.Add(Repeat, Y + 1 == Side);
            continue;
        }
        std::vector<uint8_t> Row(1, 0);
        for (uint32_t X = 0; X < Side; ++X)
        {
            // The row half adds 0 or 2 and the column half 0 or 1: a pixel at the bottom left
            // takes Colours[2 + 0].
            const auto& Colour = Colours[(Y < Half ? 0 : 2) + (X < Half ? 0 : 1)];
            Row.insert(Row.end(), Colour.begin(), Colour.end());
        }
        Deflater.Add(Row, Y + 1 == Side);
    }

    std::vector<uint8_t> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> Header;
    PutBigEndian32(Header, Side);
    PutBigEndian32(Header, Side);
    Header.insert(Header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    PutChunk(Png, "IHDR", Header);
    PutChunk(Png, "IDAT", Deflater.Out);
    PutChunk(Png, "IEND", {});
    return Png;
}
} // namespace FramesTest
