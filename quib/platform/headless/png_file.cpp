// Pictures written to and read from PNG files through libpng.
#include "platform/headless/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/replacing_file.h"

namespace quib {
namespace {

// Converts pictures between an Image, which holds one 0xRRGGBB number per pixel, and PNG files,
// using libpng's simplified png_image interface. Writing checks the picture, packs it into bytes
// and encodes the whole PNG in memory. Only then is the target opened, so a picture that cannot be
// encoded leaves the file untouched. Reading takes the header first, then the pixels as RGB
// whatever the file stores. Both directions return false with a message naming the path.
constexpr int bytes_per_pixel = 3;
constexpr png_alloc_size_t first_guess_extra_bytes = 4096;

std::vector<png_byte> rgb_bytes(const Image& image) {
    std::vector<png_byte> bytes;
    bytes.reserve(image.rgb.size() * bytes_per_pixel);
    for (const std::uint32_t pixel : image.rgb) {
        // The casts keep the low eight bits, so 0x123456 gives 0x12, 0x34, 0x56 and anything above
        // bit 23 is dropped.
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    return bytes;
}

png_image png_description(int width, int height) {
    png_image description;
    // libpng expects its opaque pointer to be null and unused fields to be zero before a call.
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_RGB;
    return description;
}

// The whole PNG in memory, so that the file is written in one piece.
bool encode_png(const Image& image, std::vector<png_byte>& encoded, std::string& reason) {
    const std::vector<png_byte> bytes = rgb_bytes(image);
    // One pass for a screen, which compresses far below an eighth of its bytes; a picture that
    // does not fit is written again into the size the first pass found.
    png_alloc_size_t size = bytes.size() / 8 + first_guess_extra_bytes;
    // A 640×350 picture has 672000 bytes, so the first buffer is 84000 + 4096 = 88096 bytes.
    for (int pass = 0; pass < 2; ++pass) {
        png_image description = png_description(image.width, image.height);
        encoded.resize(size);
        // size goes in as the room available and comes out as the bytes used, or as the bytes
        // needed when the buffer was too small.
        if (png_image_write_to_memory(&description, encoded.data(), &size, 0, bytes.data(), 0, nullptr) != 0) {
            encoded.resize(size);
            return true;
        }
        // A size that still fits the buffer means libpng failed for another reason, and a second
        // pass would not help.
        if (size <= encoded.size()) {
            reason = description.message;
            png_image_free(&description);
            return false;
        }
        png_image_free(&description);
    }
    reason = "the picture did not fit the size found for it";
    return false;
}

}  // namespace

bool write_png(const Image& image, const std::string& path, std::string& error, const RetryDelay& delay) {
    const auto fail = [&](const std::string& reason) {
        error = "cannot write the screenshot " + path + ": " + reason;
        return false;
    };
    // libpng gets only a pointer to the pixels, so a wrong count here would make it read past
    // their end. The product is taken in size_t, where int could overflow.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return fail("the picture is empty or its size is wrong");
    }
    std::vector<png_byte> encoded;
    std::string reason;
    if (!encode_png(image, encoded, reason)) {
        return fail(reason);
    }
    ReplacingFile file;
    if (!file.open(path, delay)) {
        return fail(open_failure_text(errno));
    }
    file.write(std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    if (file.commit(Durability::unsynced) != ReplaceResult::written) {
        // errno is turned into text before fail builds its message, so later calls cannot change
        // it.
        return fail(std::strerror(errno));
    }
    return true;
}

bool read_png(const std::string& path, Image& image, std::string& error) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&description, path.c_str()) == 0) {
        error = "cannot read the picture " + path + ": " + description.message;
        png_image_free(&description);
        return false;
    }
    // This must come between the two read steps: it asks libpng to convert, and PNG_IMAGE_SIZE
    // below depends on it.
    description.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(description));
    if (png_image_finish_read(&description, nullptr, bytes.data(), 0, nullptr) == 0) {
        error = "cannot read the picture " + path + ": " + description.message;
        png_image_free(&description);
        return false;
    }
    // The caller's image is changed only from here on, so a failed read leaves it as it was.
    image.width = static_cast<int>(description.width);
    image.height = static_cast<int>(description.height);
    image.rgb.resize(bytes.size() / bytes_per_pixel);
    for (std::size_t at = 0; at < image.rgb.size(); ++at) {
        const png_byte* pixel = &bytes[at * bytes_per_pixel];
        image.rgb[at] = (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
    }
    return true;
}

}  // namespace quib
