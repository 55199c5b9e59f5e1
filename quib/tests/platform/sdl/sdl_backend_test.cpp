// The real window on SDL's offscreen driver: scaled pictures, resizing, keys, delays, tone.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/square_wave.h"

namespace quib {
namespace {

// Runs the SDL backend without a display and checks what comes out of it. Pictures are presented,
// read back from the window and compared with render_screen's image enlarged by simple arithmetic,
// so these tests prove scaling and placement, not how a character or colour is drawn. Keys are
// pushed into SDL's own event queue and collected through poll_keys, and sound is captured in a
// file and measured. The driver hints have to be set before SDL starts the part they concern,
// which is why they come before the backend is created.
SdlOptions scaled_options(int scale) {
    SdlOptions options;
    options.scale = scale;
    return options;
}

// Each test opens its window on SDL's offscreen driver, which needs no display and reads
// back exact pixels.
class SdlBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<Backend> open(int scale = 2) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        auto backend = create_sdl_backend(scaled_options(scale), error);
        // A function that returns a value cannot use ASSERT, so a failure is only recorded here
        // and each caller stops on a null backend itself.
        EXPECT_NE(backend, nullptr) << error;
        return backend;
    }
    // Gives access to calls that the Backend interface is not used for here, such as reading
    // pixels back. The cast to a reference throws if the backend is of another type.
    static SdlBackend& sdl(Backend& backend) { return dynamic_cast<SdlBackend&>(backend); }
};

Screen graphics_pattern(int height_px, int shift) {
    Screen screen;
    screen.graphics_active = true;
    screen.height_px = height_px;
    screen.background = 1;
    for (int y = 0; y < height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            // The x * y term makes the pattern change from row to row and column to column, so a
            // shifted or wrongly scaled picture does not match by chance. With shift 0, pixel
            // (6,2) is 2 + 1 + 12 = 15, and (6,3) is 2 + 1 + 18 = 21, which wraps to 5.
            screen.pixel(x, y) = static_cast<std::uint8_t>((x / 3 + y / 2 + x * y + shift) % 16);
        }
    }
    return screen;
}

Screen text_pattern() {
    Screen screen;
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            // Cells count from 1. The character keeps the low eight bits of its sum, and the
            // attribute stays below 128, so its top bit is never set.
            screen.cell(column, row) =
                TextCell{static_cast<std::uint8_t>(row * 7 + column), static_cast<std::uint8_t>((row + column) % 128)};
        }
    }
    screen.cursor_column = 10;
    screen.cursor_row = 5;
    return screen;
}

// Compares the window with the picture scaled by factor at (left, top), black around it;
// reports the first differing pixel.
::testing::AssertionResult shows_scaled(const Image& window, const Image& picture, int factor, int left, int top) {
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            // Division rounds towards zero, so a pixel just left of the picture also gives 0: with
            // left 50 and factor 3, x = 49 gives -1 / 3 = 0. The test for inside therefore has to
            // compare x and y with the edges as well.
            const int px = (x - left) / factor;
            const int py = (y - top) / factor;
            const bool inside = x >= left && y >= top && px < picture.width && py < picture.height;
            // The picture is only read at points inside it; elsewhere the window must be black,
            // which is 0.
            const std::uint32_t wanted = inside ? picture.at(px, py) : 0u;
            if (window.at(x, y) != wanted) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << std::hex << window.at(x, y) << ", wanted " << wanted;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SdlBackendTest, WindowShowsTheRenderedScreenScaled) {
    struct Case {
        const char* name;
        int scale;
        Screen screen;
    };
    // Each row has its own picture height and its own factor, so a size fixed for one mode would
    // fail in another.
    const Case cases[] = {
        {"VGA graphics at 2", 2, graphics_pattern(vga_height_px, 0)},
        {"EGA graphics at 3", 3, graphics_pattern(ega_height_px, 5)},
        {"text mode at 1", 1, text_pattern()},
    };
    for (const auto& c : cases) {
        auto backend = open(c.scale);
        ASSERT_NE(backend, nullptr) << c.name;
        backend->present(c.screen);
        const Image picture = render_screen(c.screen);
        const Image window = sdl(*backend).read_back_pixels();
        // The sizes are checked first because shows_scaled walks over the window's pixels only: a
        // window that is too small could match in full and still cut off the picture.
        ASSERT_EQ(window.width, c.scale * picture.width) << c.name;
        ASSERT_EQ(window.height, c.scale * picture.height) << c.name;
        EXPECT_TRUE(shows_scaled(window, picture, c.scale, 0, 0)) << c.name;
        backend->shut_down(c.screen);
    }
}

TEST_F(SdlBackendTest, EachChangeOfTheScreenIsShown) {
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    Screen screen = graphics_pattern(vga_height_px, 0);
    backend->present(screen);
    // The same screen is presented twice, then one pixel changes. A backend that skips unchanged
    // pictures must still notice a difference as small as this one.
    backend->present(screen);
    // The last pixel of the screen is used, so a comparison that stops short would miss it. Adding
    // 1 modulo 16 always gives a different colour, even from 15, which becomes 0.
    screen.pixel(639, 479) = static_cast<std::uint8_t>((screen.pixel(639, 479) + 1) % 16);
    backend->present(screen);
    EXPECT_TRUE(shows_scaled(sdl(*backend).read_back_pixels(), render_screen(screen), 2, 0, 0));

    // Only the background changes here while the pixels stay the same, so comparing pixels alone
    // is not enough to decide whether to redraw.
    screen.background = 4;
    backend->present(screen);
    EXPECT_TRUE(shows_scaled(sdl(*backend).read_back_pixels(), render_screen(screen), 2, 0, 0));
}

TEST_F(SdlBackendTest, WindowFollowsThePictureHeightAtItsFactor) {
    auto backend = open(2);
    ASSERT_NE(backend, nullptr);
    backend->present(graphics_pattern(vga_height_px, 0));
    const Screen text = text_pattern();
    // Going from graphics to text changes the picture's height, and the window has to follow while
    // its factor stays 2.
    backend->present(text);
    const Image window = sdl(*backend).read_back_pixels();
    EXPECT_EQ(window.width, 2 * screen_width_px);
    EXPECT_EQ(window.height, 2 * text_mode_height_px);
    EXPECT_TRUE(shows_scaled(window, render_screen(text), 2, 0, 0));
}

TEST_F(SdlBackendTest, ResizedWindowKeepsTheAspectAtAWholeFactor) {
    struct Case {
        const char* name;
        int width_px;
        int height_px;
        int factor;
        int left;
        int top;
    };
    // The factor is the smaller of the two whole quotients and the rest is split evenly. A window
    // of 1580 by 1160 holds 640 by 480 twice each way, leaving 300 columns and 200 rows, so the
    // picture starts at (150,100). An odd column left over rounds down: 1281 gives a left edge of
    // 0.
    const Case cases[] = {
        {"wider than 3×", 3 * 640 + 100, 3 * 480, 3, 50, 0},
        {"taller than 2×", 2 * 640 + 1, 3 * 480, 2, 0, 240},
        {"between factors", 2 * 640 + 300, 2 * 480 + 200, 2, 150, 100},
        {"exactly 1×", 640, 480, 1, 0, 0},
    };
    auto backend = open(2);
    ASSERT_NE(backend, nullptr);
    const Screen screen = graphics_pattern(vga_height_px, 3);
    backend->present(screen);
    const Image picture = render_screen(screen);
    for (const auto& c : cases) {
        SDL_SetWindowSize(SDL_GetWindowFromID(sdl(*backend).window_id()), c.width_px, c.height_px);
        KeyQueue keys;
        // Polling lets the backend take in the new size. The screen is not presented again, so the
        // backend itself must redraw the last picture at its new place.
        backend->poll_keys(keys, 0);
        const Image window = sdl(*backend).read_back_pixels();
        ASSERT_EQ(window.width, c.width_px) << c.name;
        ASSERT_EQ(window.height, c.height_px) << c.name;
        EXPECT_TRUE(shows_scaled(window, picture, c.factor, c.left, c.top)) << c.name;
    }
}

TEST_F(SdlBackendTest, KeysTypedDuringADelayWaitInOrder) {
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F1;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // One key is pushed before each of two delays and the close request after both, so the order
    // must hold across keys met while sleeping and events met by the later poll.
    backend->sleep_ms(5);
    event.key.keysym.scancode = SDL_SCANCODE_F2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    backend->sleep_ms(1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    KeyQueue keys;
    EXPECT_TRUE(backend->poll_keys(keys, 0));
    // F1 and F2 have no character and come as 0 with scan codes 59 and 60; the request to quit
    // comes as Esc, character 27 with scan code 1.
    const KeyQueue expected{{0, 59, false}, {0, 60, false}, {27, 1, false}};
    EXPECT_EQ(keys, expected);
}

TEST_F(SdlBackendTest, PollWaitsUntilAKeyComes) {
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    // The key is pushed from another thread because this one is held inside poll_keys. SDL allows
    // events to be pushed from any thread.
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = SDL_SCANCODE_F3;
        SDL_PushEvent(&event);
    });
    KeyQueue keys;
    // The ten seconds are only an upper limit; the call should return soon after the key. EXPECT
    // is used so that a failure still reaches the join, as destroying a running thread object ends
    // the program.
    EXPECT_TRUE(backend->poll_keys(keys, 10000));
    typist.join();
    const KeyQueue expected{{0, 61, false}};
    EXPECT_EQ(keys, expected);
}

TEST_F(SdlBackendTest, SleepLastsTheWholeDelay) {
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    const std::uint64_t start_ms = backend->now_ms();
    backend->sleep_ms(30);
    // Only the lower bound is checked, since a busy machine may wake the program late.
    EXPECT_GE(backend->now_ms() - start_ms, 30u);
}

TEST_F(SdlBackendTest, ToneWithoutASoundDeviceIsSilentAndQuiet) {
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    ::testing::internal::CaptureStderr();
    backend->tone_on(250);
    backend->tone_off();
    // A second tone shows that a later attempt stays as quiet as the first.
    backend->tone_on(1000);
    backend->tone_off();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// SDL's disk audio driver stands in for a sound card: it writes what would be played to a
// file, at the pace a card would take it.
TEST_F(SdlBackendTest, ToneIsASquareWaveOfTheAskedFrequency) {
    const int rate_hz = 44100;
    for (const int freq_hz : {250, 880}) {
        // The process number keeps test programs that run side by side from writing to the same
        // file.
        const std::string path = ::testing::TempDir() + "quib_sdl_tone_" + std::to_string(getpid()) + ".raw";
        // SDL looks up this name when it opens the disk audio device, so it has to be set before
        // the tone starts.
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
        auto backend = open();
        ASSERT_NE(backend, nullptr);
        backend->tone_on(freq_hz);
        const std::uint64_t give_up_ms = backend->now_ms() + 10000;
        std::error_code ignored;
        while (std::filesystem::file_size(path, ignored) < rate_hz && backend->now_ms() < give_up_ms) {
            backend->sleep_ms(20);
        }
        backend->tone_off();
        // Shutting down first ends the writing, so the file no longer changes while it is read
        // below.
        backend->shut_down(Screen{});

        std::ifstream file(path, std::ios::binary);
        // Half a second of sound: 22050 samples of two bytes, the same 44100 bytes that the loop
        // above waits for.
        std::vector<std::int16_t> samples(rate_hz / 2);
        file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        // Cut to what was really read, so that a short file gives fewer samples and not a tail of
        // zeros that looks like silence.
        samples.resize(static_cast<std::size_t>(file.gcount()) / 2);
        std::filesystem::remove(path, ignored);

        std::vector<std::size_t> rising_edges;
        for (std::size_t at = 1; at < samples.size(); ++at) {
            ASSERT_TRUE(samples[at] == 0 || std::abs(samples[at]) == square_wave_amplitude) << "sample " << at;
            // Only a direct step from negative to positive counts. The step from silence to the
            // first half wave does not, because it need not lie a whole period before the next
            // edge.
            if (samples[at] > 0 && samples[at - 1] < 0) {
                rising_edges.push_back(at);
            }
        }
        ASSERT_GE(rising_edges.size(), 10u) << freq_hz << " Hz: too little sound was written";
        const double seconds = static_cast<double>(rising_edges.back() - rising_edges.front()) / rate_hz;
        // A number of edges encloses one period fewer, hence the minus 1. At 250 Hz a period is
        // 176.4 samples, so single edges fall on whole samples and are slightly off; measuring
        // from first to last evens this out to well within 1%.
        EXPECT_NEAR((rising_edges.size() - 1) / seconds, freq_hz, freq_hz * 0.01) << freq_hz << " Hz";
    }
}

TEST(SdlBackendCreation, OnlyAnAskedForDriverMayShowNoWindow) {
    struct Case {
        const char* driver;
        const char* asked;
        bool shows;
    };
    // SDL falls back to its offscreen driver when no display can be reached: the window
    // would be invisible, and the program would wait for keys no one can type.
    const Case cases[] = {
        {"x11", nullptr, true},           {"wayland", "", true}, {"offscreen", nullptr, false}, {"dummy", "", false},
        {"offscreen", "offscreen", true}, {"x11", "x11", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shows_a_window(c.driver, c.asked), c.shows)
            << c.driver << " asked " << (c.asked ? c.asked : "(none)");
    }
}

TEST(SdlBackendCreation, FailureIsReportedNotFatal) {
    struct Case {
        const char* name;
        const char* video_driver;
        int scale;
        const char* message_part;
    };
    // The two scale rows name a working driver and lie just outside the accepted range, so the
    // scale alone can be the cause of the failure.
    const Case cases[] = {
        {"no such video driver", "no-such-driver", 2, "cannot open the window"},
        {"scale 0", "offscreen", 0, "scale"},
        {"scale too large", "offscreen", max_sdl_scale + 1, "scale"},
    };
    for (const auto& c : cases) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, c.video_driver);
        std::string error;
        const auto backend = create_sdl_backend(scaled_options(c.scale), error);
        EXPECT_EQ(backend, nullptr) << c.name;
        EXPECT_NE(error.find(c.message_part), std::string::npos) << c.name << ": " << error;
        // Asked about 0, SDL returns the set of all its running parts, so 0 means that a failed
        // start has undone everything it began.
        EXPECT_EQ(SDL_WasInit(0), 0u) << c.name << ": SDL was left running";
    }
}

}  // namespace
}  // namespace quib
