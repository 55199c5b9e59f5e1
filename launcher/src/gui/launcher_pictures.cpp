// The launcher's own pictures, drawn in a 32 by 32 box at every size asked; the program icon from its SVG.
#include "gui/launcher_pictures.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lanvrick {
namespace {

using Drawing = void (*)(QPainter&);

// The sizes the image lists, the tool bar and the window frame ask for.
constexpr int kImageListSizes[] = {16, 24, 32, 48};

// Each picture is drawn once in a 32 by 32 box and rendered at each of those sizes, so none of
// them is a blurred scaling of another.
QIcon Painted(Drawing draw) {
    QIcon icon;
    for (const int size_px : kImageListSizes) {
        QPixmap pixmap(size_px, size_px);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size_px / 32.0, size_px / 32.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The outline is centred on the box's edge, so it reaches 0.75 beyond the given rectangle on each
// side.
void Box(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& outline) {
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(fill);
    painter.drawRect(box);
}

void Line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, qreal width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

// An application window with nothing known about it: frame, title bar, empty client area.
void DrawPlaceholder(QPainter& painter) {
    Box(painter, QRectF(3, 5, 26, 22), QColor(236, 236, 236), QColor(96, 96, 96));
    // Inset by half the outline: the frame at x = 3 covers up to 3.75, and the bar ends at 28.25,
    // where the right side's outline begins.
    painter.fillRect(QRectF(3.75, 5.75, 24.5, 5), QColor(64, 96, 168));
    painter.setPen(QPen(QColor(150, 150, 150), 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(8, 14, 16, 9));
}

// A monitor showing a DOS prompt.
void DrawDocument(QPainter& painter) {
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(19, 2);
    page.lineTo(25, 8);
    page.lineTo(25, 29);
    page.lineTo(5, 29);
    page.closeSubpath();
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    painter.drawLine(QPointF(19, 2), QPointF(19, 8));
    painter.drawLine(QPointF(19, 8), QPointF(25, 8));
    for (const qreal y : {12.0, 16.0, 20.0}) {
        Line(painter, QPointF(9, y), QPointF(21, y), QColor(160, 160, 160), 1.5);
    }
}

void DrawAddEntry(QPainter& painter) {
    DrawDocument(painter);
    painter.setPen(QPen(QColor(20, 100, 30), 1));
    painter.setBrush(QColor(40, 170, 60));
    // With its pen the disc reaches 23 + 7.5 + 0.5 = 31, just inside the box; a larger one would
    // be clipped.
    painter.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    Line(painter, QPointF(23, 18.5), QPointF(23, 27.5), Qt::white, 3);
    Line(painter, QPointF(18.5, 23), QPointF(27.5, 23), Qt::white, 3);
}

void DrawEditEntry(QPainter& painter) {
    DrawDocument(painter);
    // The wide dark stroke goes under the narrower yellow one, leaving a rim of 1 unit on each
    // side.
    Line(painter, QPointF(28, 10), QPointF(14, 24), QColor(90, 60, 20), 6);
    Line(painter, QPointF(28, 10), QPointF(15, 23), QColor(240, 190, 40), 4);
    Line(painter, QPointF(14, 24), QPointF(12, 28), QColor(60, 40, 20), 2.5);
}

void DrawDeleteEntry(QPainter& painter) {
    // Both dark strokes come before both red ones; drawn arm by arm, the second arm's dark rim
    // would cut across the first at the crossing.
    Line(painter, QPointF(7, 7), QPointF(25, 25), QColor(120, 10, 10), 8);
    Line(painter, QPointF(25, 7), QPointF(7, 25), QColor(120, 10, 10), 8);
    Line(painter, QPointF(7, 7), QPointF(25, 25), QColor(220, 40, 40), 5);
    Line(painter, QPointF(25, 7), QPointF(7, 25), QColor(220, 40, 40), 5);
}

void DrawRun(QPainter& painter) {
    QPainterPath arrow;
    arrow.moveTo(8, 4);
    arrow.lineTo(28, 16);
    arrow.lineTo(8, 28);
    arrow.closeSubpath();
    // Runs from the arrow's top to its bottom in drawing units, so the shading scales with the
    // shape.
    QLinearGradient shade(QPointF(8, 4), QPointF(8, 28));
    shade.setColorAt(0, QColor(110, 220, 110));
    shade.setColorAt(1, QColor(20, 130, 40));
    painter.setPen(QPen(QColor(10, 80, 20), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    painter.drawPath(arrow);
}

const QColor kItemFill(90, 140, 220);
const QColor kItemOutline(30, 60, 130);
const QColor kCaption(70, 70, 70);

void DrawLargeIcons(QPainter& painter) {
    // Boxes span 3 to 14 and 18 to 29, leaving a gap of 4 and equal margins of 3.
    for (const qreal x : {3.0, 18.0}) {
        for (const qreal y : {3.0, 18.0}) {
            Box(painter, QRectF(x, y, 11, 11), kItemFill, kItemOutline);
        }
    }
}

void DrawSmallIcons(QPainter& painter) {
    for (const qreal x : {3.0, 13.0, 23.0}) {
        for (const qreal y : {3.0, 13.0, 23.0}) {
            Box(painter, QRectF(x, y, 6, 6), kItemFill, kItemOutline);
        }
    }
}

// Item and caption marks thick enough to stay solid at 16 pixels.
void Item(QPainter& painter, qreal x, qreal y) {
    // y is the middle of the row, as it is for Caption, so a mark and its caption line up: y = 12
    // gives a box from 9.5 to 14.5.
    Box(painter, QRectF(x, y - 2.5, 5, 5), kItemFill, kItemOutline);
}

void Caption(QPainter& painter, qreal x_from, qreal x_to, qreal y) {
    Line(painter, QPointF(x_from, y), QPointF(x_to, y), kCaption, 2.5);
}

void DrawList(QPainter& painter) {
    for (const qreal x : {2.0, 17.0}) {
        for (const qreal y : {4.0, 12.0, 20.0, 28.0}) {
            Item(painter, x, y);
            // Round caps add 1.25 at each end: for x = 2 the line covers 8.75 to 16.25, exactly
            // where the outline of the item at 17 begins, so it has no room to grow.
            Caption(painter, x + 8, x + 13, y);
        }
    }
}

void DrawDetails(QPainter& painter) {
    painter.fillRect(QRectF(2, 2, 28, 6), QColor(150, 150, 150));
    // The first row's outline starts at 9.75, clear of the heading bar that ends at 8.
    for (const qreal y : {13.0, 20.0, 27.0}) {
        Item(painter, 2, y);
        Caption(painter, 10, 17, y);
        Caption(painter, 21, 29, y);
    }
}

// There is no default case, so compilers can warn when a new picture lacks one; a value without a
// case gets the placeholder.
Drawing DrawingOf(CommandPicture picture) {
    switch (picture) {
    case CommandPicture::AddEntry: return DrawAddEntry;
    case CommandPicture::EditEntry: return DrawEditEntry;
    case CommandPicture::DeleteEntry: return DrawDeleteEntry;
    case CommandPicture::Run: return DrawRun;
    case CommandPicture::LargeIcons: return DrawLargeIcons;
    case CommandPicture::SmallIcons: return DrawSmallIcons;
    case CommandPicture::List: return DrawList;
    case CommandPicture::Details: return DrawDetails;
    }
    return DrawPlaceholder;
}

}  // namespace

// Each call paints all four sizes again, so a caller that needs the icon often should keep it.
QIcon PlaceholderIcon() {
    return Painted(DrawPlaceholder);
}

// The drawing the menu entry shows too, rendered at each size; the SVG reader is Qt's image
// plugin, which the entries' SVG icons need as well.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size_px : kImageListSizes) {
        QImageReader reader(QStringLiteral(":/lanvrick.svg"));
        reader.setScaledSize(QSize(size_px, size_px));
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

QIcon CommandIcon(CommandPicture picture) {
    return Painted(DrawingOf(picture));
}

}  // namespace lanvrick
