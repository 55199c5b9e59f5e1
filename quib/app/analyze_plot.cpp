// `write_plot`: the program run headless in a child process to F2 and p, its screen written.
#include "app/analyze_plot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/analyze_messages.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/part_models.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png_file.h"
#include "platform/replacing_file.h"
#include "platform/svg_drawing.h"
#include "platform/text_files.h"
#include "screen/message_area.h"
#include "shell/run_quib.h"

namespace quib {
namespace {

// What a user types to see the plot of a design just opened: the plot window, then p.
constexpr const char* plot_keys = "F2 p";

Image scaled(const Image& image, int factor) {
    Image large{image.width * factor, image.height * factor, {}};
    large.rgb.reserve(static_cast<std::size_t>(large.width) * static_cast<std::size_t>(large.height));
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            large.rgb.push_back(image.at(x / factor, y / factor));
        }
    }
    return large;
}

bool write_svg(const std::string& document, const std::string& path, std::string& error) {
    ReplacingFile file;
    if (!file.open(path)) {
        error = "cannot write the plot " + path + ": " + open_failure_text(errno);
        return false;
    }
    file.write(document);
    if (file.commit(Durability::unsynced) != ReplaceResult::written) {
        error = "cannot write the plot " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool write_picture(const Screen& screen, const SvgDrawing& shapes, const AnalyzeOptions& options, std::string& error) {
    if (plot_format_of(options.plot_path) == PlotFormat::svg) {
        return write_svg(shapes.svg(screen.background, options.plot_scale), options.plot_path, error);
    }
    const Image image = render_screen(screen);
    return write_png(options.plot_scale == 1 ? image : scaled(image, options.plot_scale), options.plot_path, error);
}

// The program ended, here always by waiting for a key after the script's last one: the plot
// is written when the plot window stands with a plot, else the messages say why not.
int finish_plot(ProgramState& state, const SvgDrawing& shapes, const AnalyzeOptions& options, MessagePrinter& printer,
                int code) {
    const bool plotted = code == exit_normal && state.current_window == window_plot && state.plot_shown;
    if (!plotted) {
        printer.print(state.messages);
        printer.note("the plot window did not plot the design");
        return code == exit_fatal ? exit_fatal : exit_design_refused;
    }
    std::string error;
    if (!write_picture(state.platform.screen, shapes, options, error)) {
        printer.note(error);
        return exit_output_failed;
    }
    return exit_normal;
}

[[noreturn]] void plot_in_this_process(const AnalyzeOptions& options) {
    MessagePrinter printer(std::cerr);
    std::string error;
    std::unique_ptr<HeadlessBackend> backend = HeadlessBackend::create(HeadlessOptions{plot_keys, ""}, error);
    if (!backend) {
        printer.note(error);
        std::_Exit(exit_fatal);
    }
    Platform platform(*backend, PlatformOptions{});
    // The SVG is made of the shapes the drawing calls draw, told to it beside the framebuffer.
    SvgDrawing shapes;
    if (plot_format_of(options.plot_path) == PlotFormat::svg) {
        platform.graphics.set_sink(&shapes);
        platform.console.set_sink(&shapes);
    }
    ProgramState state(platform);
    install_message_hooks(state);
    add_part_kinds(state.part_kinds);
    CircuitFile file;
    platform.exit_hook = [&](int code) {
        const int result = finish_plot(state, shapes, options, printer, code);
        std::cerr.flush();
        // The parent's exit handlers are not this process's to run.
        std::_Exit(result);
    };
    // The name as the program takes it, its ".qib" added here already: "setup" alone would first
    // show the start-up screen, which would take the F2.
    ProgramArguments arguments;
    arguments.file_name = options.file;
    add_extension_when_none(arguments.file_name, ".qib");
    run_quib(state, file, arguments,
             [&options](ProgramState& s, CircuitFile& f) { apply_plot_overrides(s, f, options); });
}

}  // namespace

int write_plot(const AnalyzeOptions& options, MessagePrinter& printer) {
    // Whatever waits in the buffers would otherwise be written twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        printer.note(std::string("the plot cannot be drawn: ") + std::strerror(errno));
        return exit_fatal;
    }
    if (child == 0) {
        plot_in_this_process(options);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            printer.note(std::string("the plot cannot be drawn: ") + std::strerror(errno));
            return exit_fatal;
        }
    }
    if (WIFSIGNALED(status)) {
        // Ended by a signal, as the child was: a shell sees the same status.
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : exit_fatal;
}

}  // namespace quib
