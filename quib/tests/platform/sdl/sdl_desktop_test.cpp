// The real window's desktop events on SDL's offscreen driver, its title, and its picture's fit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_backend.h"

namespace quib {
namespace {

// Checks how the window turns mouse, wheel, drop, key and close events into the program's input,
// and how a picture is placed in a window of another size. The fixture opens a window and presents
// one plain picture, then tests push SDL events and read the queue that poll_input fills. A click
// is translated by where the picture stands when it is read, so events meant for one window size
// must be polled before the next resize. The picture fit tests need no window and check the
// arithmetic alone.
class SdlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        backend = create_sdl_backend(SdlOptions{}, error);
        ASSERT_NE(backend, nullptr) << error;
        window = SDL_GetWindowFromID(dynamic_cast<SdlBackend&>(*backend).window_id());
        Screen screen;
        screen.graphics_active = true;
        screen.height_px = vga_height_px;
        // One colour everywhere means that any sample inside the picture is the same and differs
        // from the black border.
        for (auto& pixel : screen.pixels) {
            pixel = 12;
        }
        backend->present(screen);
    }
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // An ASSERT in a helper leaves only the helper: the test that called push goes on after a
        // failure.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    InputQueue poll() {
        InputQueue input;
        EXPECT_TRUE(backend->poll_input(input, 0));
        return input;
    }

    std::unique_ptr<Backend> backend;
    // The window belongs to the backend and is valid only as long as that lives; the tests must
    // not destroy it.
    SDL_Window* window = nullptr;
};

// The position is in window pixels, as SDL reports it, not in points of the program's screen.
SDL_Event mouse_down(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key_down(SDL_Scancode code, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    return event;
}

TEST_F(SdlDesktopTest, ALeftClickGivesThePointOfTheProgramsScreen) {
    // At factor 2 a screen point covers two window pixels each way. This is the second of them,
    // and 201 / 2 and 101 / 2 still round down to (100,50).
    push(mouse_down(2 * 100 + 1, 2 * 50 + 1));
    push(mouse_down(10, 10, SDL_BUTTON_RIGHT));
    // These clicks have to be read before the resize below, while the picture still stands at
    // factor 2.
    InputQueue input = poll();
    SDL_SetWindowSize(window, 3 * 640 + 100, 3 * 480);
    // The picture now stands at factor 3, 50 pixels from the left.
    push(mouse_down(50 + 3 * 200, 3 * 70 + 2));
    push(mouse_down(20, 20));  // on the black border
    for (Input& item : poll()) {
        input.push_back(std::move(item));
    }
    // Four clicks give two events: the right button and the border give none. The third click is
    // worked out as (650 - 50) / 3 = 200 and 212 / 3 = 70.
    const InputQueue expected{DesktopEvent{.kind = DesktopEvent::Kind::click, .x_px = 100, .y_px = 50},
                              DesktopEvent{.kind = DesktopEvent::Kind::click, .x_px = 200, .y_px = 70}};
    EXPECT_EQ(input, expected);
}

TEST_F(SdlDesktopTest, TheWheelTheClipboardKeysADropAndTheCloseButtonAreEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    push(wheel);
    // A flipped wheel reports its steps with the opposite sign, so the same y of 2 has to come out
    // as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    // With Shift held Ctrl+C is the copy command; without it the key stays an ordinary keystroke,
    // character 3, that the program can read.
    push(key_down(SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT));
    push(key_down(SDL_SCANCODE_C, KMOD_LCTRL));
    // Xvfb takes no drop from outside; the event SDL would make of one is pushed instead.
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // Whoever takes a drop event frees its text with SDL_free, so the text must come from SDL's
    // own allocator.
    drop.drop.file = SDL_strdup("/tmp/designs/filter.qib");
    push(drop);
    SDL_Event text = drop;
    text.type = SDL_DROPTEXT;
    // The copied event still holds the first event's pointer. It needs a string of its own, or the
    // same memory would be freed twice.
    text.drop.file = SDL_strdup("some text");
    push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const InputQueue input = poll();
    using Kind = DesktopEvent::Kind;
    // Seven events went in and six come out, because dropped text, unlike a dropped file, is
    // ignored.
    const InputQueue expected{DesktopEvent{.kind = Kind::wheel, .steps = 2},
                              DesktopEvent{.kind = Kind::wheel, .steps = -2},
                              DesktopEvent{.kind = Kind::copy},
                              Keystroke{3, 46, false},
                              DesktopEvent{.kind = Kind::drop, .text = "/tmp/designs/filter.qib"},
                              DesktopEvent{.kind = Kind::close}};
    EXPECT_EQ(input, expected);
}

TEST_F(SdlDesktopTest, ReadersOfKeysStillGetEscForTheCloseButton) {
    push(mouse_down(5, 5));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    KeyQueue keys;
    EXPECT_TRUE(backend->poll_keys(keys, 0));
    // The click lies on the picture and would be an event for poll_input, but a caller that reads
    // only keys must not see it.
    EXPECT_EQ(keys, (KeyQueue{{27, 1, false}}));
}

TEST_F(SdlDesktopTest, TheTitleIsSetInUtf8) {
    backend->set_title("QUIB \xE2\x80\x94 filter.qib *");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "QUIB \xE2\x80\x94 filter.qib *");
}

TEST_F(SdlDesktopTest, AWindowSmallerThanThePictureShowsItAtAFractionCentred) {
    SDL_SetWindowSize(window, 500, 300);
    poll();
    const Image shown = dynamic_cast<SdlBackend&>(*backend).read_back_pixels();
    ASSERT_EQ(shown.width, 500);
    ASSERT_EQ(shown.height, 300);
    const std::uint32_t red = shown.at(250, 150);
    // Without this check a window that is black all over would pass the two comparisons with red
    // below.
    EXPECT_NE(red, 0u);
    // 400 by 300 keeps the aspect: 50 black columns on either side.
    EXPECT_EQ(shown.at(49, 150), 0u);
    // The picture covers columns 50 to 449, 400 in all, so the first and last of them are checked
    // against their neighbours outside.
    EXPECT_EQ(shown.at(50, 150), red);
    EXPECT_EQ(shown.at(449, 150), red);
    EXPECT_EQ(shown.at(450, 150), 0u);
}

TEST(PictureFit, TheLargestWholeMultipleCentredElseAFraction) {
    struct Case {
        int width;
        int height;
        PictureRect placed;
    };
    // A window of 1900 by 1000 holds the picture twice, leaving 620 columns and 40 rows, hence
    // (310,20). One column short of full size already needs a fraction: 639 × 480 / 640 = 479.25,
    // cut to 479 rows. A window without width gives an empty rectangle.
    const Case cases[] = {
        {1280, 960, {0, 0, 1280, 960}},     {2020, 1440, {50, 0, 1920, 1440}},
        {1900, 1000, {310, 20, 1280, 960}}, {640, 480, {0, 0, 640, 480}},
        {639, 480, {0, 0, 639, 479}},       {500, 300, {50, 0, 400, 300}},
        {320, 400, {0, 80, 320, 240}},      {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(fit_picture_in(c.width, c.height, 640, 480), c.placed);
    }
}

TEST(PictureFit, PointsMapBackToThePicture) {
    const PictureRect twice{50, 20, 1280, 960};
    EXPECT_EQ(picture_point(twice, 640, 480, 50, 20), (PicturePoint{0, 0}));
    // The far corner is still inside: 1279 / 2 = 639 and 959 / 2 = 479. One column further is
    // outside, as the right edge does not belong to the picture.
    EXPECT_EQ(picture_point(twice, 640, 480, 50 + 1279, 20 + 959), (PicturePoint{639, 479}));
    EXPECT_EQ(picture_point(twice, 640, 480, 49, 100), std::nullopt);
    EXPECT_EQ(picture_point(twice, 640, 480, 50 + 1280, 100), std::nullopt);
    // A shrunken picture maps the other way, each window pixel standing for two picture points:
    // 160 × 640 / 320 = 320.
    EXPECT_EQ(picture_point(PictureRect{0, 0, 320, 240}, 640, 480, 160, 120), (PicturePoint{320, 240}));
}

TEST(PictureFit, TheStartScaleFollowsTheDisplay) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    // The factor that fits is the smaller of the two quotients, and above the default one step is
    // given up. A display of 7680 by 4300 fits 12 across but 8 down, which gives 7. The 20000
    // square fits 31 and is held at 8 by the limit passed in.
    const Case cases[] = {
        {1920, 1050, 2},                                // a common display: the default
        {1366, 740, 1},                                 // 2× would not fit
        {800, 400, 1},                                  // not even 1×: still 1, the window shrinks the picture
        {2560, 1400, 2},                                // 2× fits, 3× does not
        {3840, 2100, 3},                                // 4× fits; a step of room is left
        {7680, 4300, 7}, {20000, 20000, 8}, {0, 0, 2},  // unknown: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(start_scale(c.width, c.height, 640, 480, 2, max_sdl_scale), c.scale);
    }
}

}  // namespace
}  // namespace quib
