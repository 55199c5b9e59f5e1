#include "platform/headless/png_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quib {
namespace {

constexpr int bytes_per_pixel = 3;

std::vector<png_byte> rgb_bytes(const Image& image) {
    std::vector<png_byte> bytes;
    bytes.reserve(image.rgb.size() * bytes_per_pixel);
    for (const std::uint32_t pixel : image.rgb) {
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    return bytes;
}

png_image png_description(int width, int height) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_RGB;
    return description;
}

// The permissions a new file gets from the process's umask (mkstemp makes it private).
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool write_stream(const Image& image, std::FILE* stream, std::string& reason) {
    const std::vector<png_byte> bytes = rgb_bytes(image);
    png_image description = png_description(image.width, image.height);
    if (png_image_write_to_stdio(&description, stream, 0, bytes.data(), 0, nullptr) == 0) {
        reason = description.message;
        png_image_free(&description);
        return false;
    }
    if (std::fflush(stream) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Writes the PNG into the new file open on descriptor, and closes it.
bool write_file(const Image& image, int descriptor, std::string& reason) {
    if (::fchmod(descriptor, new_file_mode()) != 0) {
        reason = std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        reason = std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    bool written = write_stream(image, stream, reason);
    if (std::fclose(stream) != 0 && written) {
        reason = std::strerror(errno);
        written = false;
    }
    return written;
}

}  // namespace

bool write_png(const Image& image, const std::string& path, std::string& error) {
    const auto fail = [&](const std::string& reason) {
        error = "cannot write the screenshot " + path + ": " + reason;
        return false;
    };
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return fail("the picture is empty or its size is wrong");
    }
    std::string temporary = path + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return fail(std::strerror(errno));
    }
    std::string reason;
    if (!write_file(image, descriptor, reason)) {
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return fail(reason);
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
    description.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(description));
    if (png_image_finish_read(&description, nullptr, bytes.data(), 0, nullptr) == 0) {
        error = "cannot read the picture " + path + ": " + description.message;
        png_image_free(&description);
        return false;
    }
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
