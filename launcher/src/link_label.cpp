/*
 * Makes a plain text label behave as a link: underlined and blue at rest, red from enter to leave,
 * and emitting clicked() once the left button is released inside it.
 */
#include "link_label.h"

#include <QMouseEvent>

namespace lanvrick {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // font() hands out a const reference, so the underline is set on a copy and takes effect
    // through setFont().
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    SetTextColour(Qt::blue);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    SetTextColour(Qt::red);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    SetTextColour(Qt::blue);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that ends outside the label is a change of mind, not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::SetTextColour(Qt::GlobalColor colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

}  // namespace lanvrick
