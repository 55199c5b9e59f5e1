#!/usr/bin/python3
"""Runs `quib --analyze DESIGN --plot out.svg` and reads the SVG with Python's own XML parser.

The counts expected come from what the plot window draws by its rules, written out here once
more: the Smith chart's grid for a radius sr (resistance circles rho = 2, 1, 0.5, 0.2, with
rho = -2, -2/3, -4/3 too when sr > 1.5; reactance arcs chi = 0.2, 0.5, 2, 5, 1, each above and
below the axis; a disc for rho = 5 when sr > 0.66 and for rho = -7 when sr > 1; for sr <= 0.29
only the rho = 1 circle when sr > 0.18 and a short tick at the centre; no grid above 15), every
grid circle clipped to the chart's outer circle, the unit circle when sr > 1 and the outer
circle itself in colour 10; and each plotted S field's curve, in its colour, on the dB plot
and on the chart, drawn twice: point by point as the sweep computes it, then smoothed. A
curve that stays on the chart is one polyline on each. The screen's texts stand as text.
Exits non-zero on any disagreement.

usage: plot_svg_check.py QUIB_PROGRAM SOURCE_FOLDER
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
GRID = "#00aa00"  # colour 2
CHART_CIRCLE = "#55ff55"  # colour 10
CURVES = ["#ff5555", "#55ffff", "#5555ff", "#ffff55"]  # colours 12, 11, 9, 14 of fields 1 to 4


def grid_expected(sr):
    if sr > 15:
        return 0, 0
    if sr <= 0.29:
        return (1 if sr > 0.18 else 0), 0
    circles = 4 + (3 if sr > 1.5 else 0) + 2 * 5
    discs = (1 if sr > 0.66 else 0) + (1 if sr > 1 else 0)
    return circles, discs


def on_plot_or_chart(points):
    """The dB plot lies below row 17 of cells, the chart right of column 52; the layout, whose
    outlines share the curves' colours, lies above and left of both."""
    for pair in points.split():
        x, y = (float(v) for v in pair.split(","))
        if x < 416 and y < 238:
            return False
    return True


def counts(root):
    # The tick is the chart's centre tick, 7 pixels upright.
    found = {"grid": 0, "discs": 0, "chart": 0, "curves": [0, 0, 0, 0], "tick": 0, "texts": []}
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        if tag == "circle" and element.get("stroke") == GRID and element.get("clip-path"):
            found["grid"] += 1
        elif tag == "circle" and element.get("fill") == GRID and element.get("clip-path"):
            found["discs"] += 1
        elif tag == "circle" and element.get("stroke") == CHART_CIRCLE:
            found["chart"] += 1
        elif tag == "polyline" and element.get("stroke") in CURVES and on_plot_or_chart(element.get("points")):
            found["curves"][CURVES.index(element.get("stroke"))] += 1
        elif (tag == "line" and element.get("stroke") == GRID and element.get("x1") == element.get("x2")
              and abs(float(element.get("y2")) - float(element.get("y1"))) == 6):
            found["tick"] += 1
        elif tag == "text":
            found["texts"].append(element.text or "")
    return found


def design_with(source, sr):
    with open(source, encoding="latin-1") as f:
        text = f.read()
    changed, n = re.subn(r"(?m)^sr [0-9.]+(\s+\{Smith)", "sr %s\\1" % sr, text)
    assert n == 1, "no Smith radius line in " + source
    return changed


def main():
    program, source = sys.argv[1], sys.argv[2]
    reference = os.path.join(source, "bench", "analyze_reference.qib")
    coupler = os.path.join(source, "quib", "tests", "app", "data", "branch_coupler.qib")
    cases = [
        # design, Smith radius, curves of fields 1 to 4 (None: the curves leave the chart)
        (reference, "1.0", [4, 4, 0, 0]),
        (reference, "2.0", [4, 4, 0, 0]),
        (reference, "0.25", None),
        (reference, "0.15", None),
        (reference, "20", [4, 4, 0, 0]),
        (coupler, "1.0", [4, 4, 4, 4]),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for design, sr, curves in cases:
            name = "%s sr %s" % (os.path.basename(design), sr)
            path = os.path.join(folder, "design.qib")
            with open(path, "w", encoding="latin-1", newline="") as f:
                f.write(design_with(design, sr))
            plot = os.path.join(folder, "plot.svg")
            run = subprocess.run([program, "--analyze", path, "--plot", plot, "--plot-scale", "2"],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s: exit %d, %s" % (name, run.returncode, run.stderr))
                continue
            root = ET.parse(plot).getroot()
            found = counts(root)
            circles, discs = grid_expected(float(sr))
            expected = {"grid": circles, "discs": discs, "chart": 2 if float(sr) > 1 else 1}
            for key, value in expected.items():
                if found[key] != value:
                    failures.append("%s: %d %s, not %d" % (name, found[key], key, value))
            if curves is not None and found["curves"] != curves:
                failures.append("%s: curves %s, not %s" % (name, found["curves"], curves))
            if float(sr) <= 0.29 and found["tick"] != 1:
                failures.append("%s: %d centre ticks, not 1" % (name, found["tick"]))
            if (root.get("width"), root.get("height"), root.get("viewBox")) != ("1280", "960", "0 0 640 480"):
                failures.append("%s: size %s" % (name, root.attrib))
            shown = " ".join(found["texts"])
            for text in ["Points 1000" if design == reference else "Points", "Smith radius " + sr[:3], "S21",
                         "Time    0.0 secs", "PARTS", "BOARD"]:
                if text not in shown:
                    failures.append("%s: no text %r" % (name, text))
    for failure in failures:
        print(failure)
    print("%d cases, %d failures" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
