// Paper sizes, the board's fit on a paper, and the HP-GL lines of every shape.
#include "hardcopy/hpgl_plot.h"

#include <cmath>
#include <cstdlib>

#include "core/number_format.h"
#include "core/program_state.h"

namespace quib {
namespace {

constexpr double plotter_units_per_mm = 40.0;
// Papers wider than this take the pen's landscape set-up.
constexpr long widest_portrait_limit = 16000;

constexpr HpglPaper paper_a{"A", 10365, 7962};
constexpr HpglPaper paper_b{"B", 16640, 10365};
constexpr HpglPaper paper_a3{"A3", 16158, 11040};
constexpr HpglPaper paper_a4{"A4", 11040, 7721};
constexpr HpglPaper every_paper[] = {paper_a, paper_b, paper_a3, paper_a4};

std::string number(long value) {
    return std::to_string(value);
}

}  // namespace

HpglPaper paper_of_answer(std::string_view answer) {
    if (answer.empty()) {
        return paper_a;
    }
    const char first = answer[0];
    if (first == 'B' || first == 'b') {
        return paper_b;
    }
    if ((first == 'A' || first == 'a') && answer.size() >= 2) {
        if (answer[1] == '3') {
            return paper_a3;
        }
        if (answer[1] == '4') {
            return paper_a4;
        }
    }
    return paper_a;
}

double hpgl_scale(const Board& board) {
    return plotter_units_per_mm * board.p;
}

long hpgl_board_size(const Board& board) {
    return round_half_even(board.value(BoardParam::s) * hpgl_scale(board));
}

bool hpgl_board_fits(const Board& board, const HpglPaper& paper) {
    // Rounded as hpgl_board_size rounds, halves to even.
    const double size = std::nearbyint(board.value(BoardParam::s) * hpgl_scale(board));
    return size <= static_cast<double>(paper.x_max) && size <= static_cast<double>(paper.y_max);
}

bool hpgl_board_fits_some_paper(const Board& board) {
    for (const HpglPaper& paper : every_paper) {
        if (hpgl_board_fits(board, paper)) {
            return true;
        }
    }
    return false;
}

HpglPlot::HpglPlot(const ProgramState& state, const HpglPaper& paper)
    : state_(state),
      scale_(hpgl_scale(state.board)),
      off_x_((paper.x_max - hpgl_board_size(state.board)) / 2),
      off_y_((paper.y_max - hpgl_board_size(state.board)) / 2) {}

long HpglPlot::units(double mm) const {
    return round_half_even(mm * scale_);
}

void HpglPlot::move_to(long x, long y) {
    text_ += "PUPA" + number(off_x_ + x) + "," + number(off_y_ + y) + ";PD;\r\n";
}

void HpglPlot::edge_rectangle(long dx, long dy) {
    text_ += "ER" + number(dx) + "," + number(dy) + ";PU;\r\n";
}

void HpglPlot::corner(Net& record, LegWidths widths) {
    record.corner = has_corner(record, widths);
    const double m = state_.board.m;
    const double x = record.x_mm;
    const double y = record.y_mm;
    // The outer corner of the bend and the legs of the mitre triangle along its two lines.
    double cx = 0;
    double cy = 0;
    double lx = 0;
    double ly = 0;
    switch (record.artwork_word) {
    case 10: cx = x - widths.wa / 2, lx = 2 * m * widths.wa, cy = y - widths.wb / 2, ly = 2 * m * widths.wb; break;
    case 12: cx = x + widths.wa / 2, lx = -2 * m * widths.wa, cy = y - widths.wb / 2, ly = 2 * m * widths.wb; break;
    case 5: cx = x + widths.wa / 2, lx = -2 * m * widths.wa, cy = y + widths.wb / 2, ly = -2 * m * widths.wb; break;
    case 3: cx = x - widths.wa / 2, lx = 2 * m * widths.wa, cy = y + widths.wb / 2, ly = -2 * m * widths.wb; break;
    default: record.corner = false; return;
    }
    if (!record.corner) {
        return;
    }
    text_ += "PUPA" + number(off_x_ + units(cy)) + "," + number(off_y_ + units(cx + lx)) + ";PDPA" +
             number(off_x_ + units(cy + ly)) + "," + number(off_y_ + units(cx)) + ";PU;\r\n";
}

void HpglPlot::strip(const PartModel& model, DirectionSteps steps, const Net& at) {
    const int ax = std::abs(steps.dx);
    const int ay = std::abs(steps.dy);
    const double ex = ax * model.length + ay * model.width;
    const double ey = ay * model.length + ax * model.width;
    move_to(units(at.y_mm - ax * ey / 2), units(at.x_mm - ay * ex / 2));
    const long dx = steps.dy == 0 ? units(ey) : units(steps.dy * ey);
    const long dy = steps.dx == 0 ? units(ex) : units(steps.dx * ex);
    edge_rectangle(dx, dy);
}

void HpglPlot::line_part(const Net& part_net) {
    const std::uint8_t direction = part_net.connections != nullptr ? part_net.connections->direction : 0;
    const DirectionSteps steps = direction_steps(direction);
    const PartModel& model = part_net.part->model;
    strip(model, steps, part_net);
    if (part_net.part->kind == 'c' && part_net.second_line != nullptr) {
        strip(model, steps, *part_net.second_line);
    }
}

void HpglPlot::connector_path(const Net& node, const Net& connector) {
    const double w = state_.derived.ref_width_mm;
    move_to(units(connector.y_mm - w / 2), units(connector.x_mm));
    edge_rectangle(units(w), units(node.x_mm - connector.x_mm));
    if (!(std::fabs(node.y_mm - connector.y_mm) > w / 2)) {
        return;
    }
    move_to(units(connector.y_mm), units(node.x_mm - w / 2));
    edge_rectangle(units(node.y_mm - connector.y_mm), units(w));
    Net bend;
    bend.x_mm = node.x_mm;
    bend.y_mm = connector.y_mm;
    bend.artwork_word = connector_corner_sum(node, connector);
    bend.connection_count = 2;
    corner(bend, LegWidths{w, w});
}

std::string hpgl_text(ProgramState& state, const HpglPaper& paper) {
    HpglPlot plot(state, paper);
    std::string text = "IN;SP1;";
    text += paper.x_max > widest_portrait_limit ? "PS0;" : "PS4;";
    text += "\r\n";
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part == nullptr) {
            plot.corner(*net, node_widths(state, *net));
            if (net->port_field <= 0) {
                continue;
            }
            for (const Connection* con = net->connections; con != nullptr; con = con->next) {
                if (is_connector_terminal(state, *con)) {
                    plot.connector_path(*net, *state.port_nets[static_cast<std::size_t>(con->port_number)]);
                }
            }
        } else if (is_line_part(*net)) {
            plot.line_part(*net);
        }
    }
    text += plot.text();
    text += "IP;PA0," + number(paper.y_max) + ";SP0;\r\n";
    return text;
}

}  // namespace quib
