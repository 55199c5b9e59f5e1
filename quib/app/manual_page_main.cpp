// Writes QUIB's manual page from its template, the options taken from the command line's table.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace {

// Text as troff prints it: backslashes and minus signs escaped, no line read as a request.
std::string troff_text(std::string_view text) {
    std::string result = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
    for (const char c : text) {
        if (c == '\\') {
            result += "\\e";
        } else if (c == '-') {
            result += "\\-";
        } else {
            result += c;
        }
    }
    return result;
}

std::string troff_options(quib::OptionSection section) {
    std::string text;
    for (const quib::OptionRule& rule : quib::option_table()) {
        if (quib::option_section(rule.use) != section) {
            continue;
        }
        text += ".TP\n";
        if (rule.value_name.empty()) {
            text += ".B " + troff_text(rule.name) + "\n";
        } else {
            text += ".BI " + troff_text(rule.name) + " \" " + troff_text(rule.value_name) + "\"\n";
        }
        std::string help = troff_text(rule.help);
        if (!help.empty()) {
            help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        }
        text += help + ".\n";
    }
    return text;
}

}  // namespace

// quib-manual-page TEMPLATE PAGE: PAGE is TEMPLATE with its comment lines that stand for the
// options replaced by the options of the program, of the analysis, of the optimiser and of the
// artwork files.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quib-manual-page TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "quib-manual-page: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream page;
    std::string line;
    while (std::getline(in, line)) {
        if (line == R"(.\" options of the program)") {
            page << troff_options(quib::OptionSection::program);
        } else if (line == R"(.\" options of the analysis)") {
            page << troff_options(quib::OptionSection::analysis);
        } else if (line == R"(.\" options of the optimiser)") {
            page << troff_options(quib::OptionSection::optimization);
        } else if (line == R"(.\" options of the artwork files)") {
            page << troff_options(quib::OptionSection::artwork);
        } else {
            page << line << "\n";
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "quib-manual-page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
