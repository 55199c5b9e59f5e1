// The link label's colours under the pointer, and its click reported.
#include "gui/link_label.h"

#include <QMouseEvent>

namespace lanvrick {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // QLabel would otherwise guess the format and could read the text as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    SetTextColour(Qt::blue);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    SetTextColour(Qt::red);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    SetTextColour(Qt::blue);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that ends outside the label is a change of mind, not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::SetTextColour(Qt::GlobalColor colour) {
    // WindowText is the role QLabel draws its text with, so the other palette colours stay
    // untouched.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

}  // namespace lanvrick
