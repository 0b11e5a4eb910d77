#include "engine/gfx/image_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace tolvane::engine {
namespace {

std::uint32_t big_endian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool read_exactly(std::ifstream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

std::optional<ImageSize> checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
        return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// The first chunk of a PNG is its IHDR: width and height, four bytes each, big-endian.
std::optional<ImageSize> png_size(std::ifstream& in) {
    std::array<unsigned char, 16> head{};
    if (!read_exactly(in, head.data(), head.size()) || std::memcmp(head.data() + 4, "IHDR", 4) != 0)
        return std::nullopt;
    return checked(big_endian(head.data() + 8, 4), big_endian(head.data() + 12, 4));
}

// A JPEG's segments up to its frame header (SOF0-SOF15 but DHT, JPG and DAC): height, then width.
std::optional<ImageSize> jpeg_size(std::ifstream& in) {
    for (;;) {
        unsigned char marker = 0;
        if (!read_exactly(in, &marker, 1) || marker != 0xFF)
            return std::nullopt;
        // Any number of 0xFF fill bytes may come before the marker's code.
        while (marker == 0xFF)
            if (!read_exactly(in, &marker, 1))
                return std::nullopt;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length follows these
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // the image's end, or its data, before any frame header
        std::array<unsigned char, 2> length_bytes{};
        if (!read_exactly(in, length_bytes.data(), 2))
            return std::nullopt;
        const std::uint32_t length = big_endian(length_bytes.data(), 2);
        if (length < 2)
            return std::nullopt;
        const bool frame_header =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame_header) {
            std::array<unsigned char, 5> frame{};
            if (length < 7 || !read_exactly(in, frame.data(), frame.size()))
                return std::nullopt;
            return checked(big_endian(frame.data() + 3, 2), big_endian(frame.data() + 1, 2));
        }
        in.seekg(length - 2, std::ios::cur);
    }
}

}  // namespace

std::optional<ImageSize> image_size_read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    if (!in || !read_exactly(in, signature.data(), 2))
        return std::nullopt;
    if (signature[0] == 0xFF && signature[1] == 0xD8)
        return jpeg_size(in);
    static constexpr unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read_exactly(in, signature.data() + 2, 6) || std::memcmp(signature.data(), png, 8) != 0)
        return std::nullopt;
    return png_size(in);
}

}  // namespace tolvane::engine
