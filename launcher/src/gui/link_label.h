// A label that reads as a web link and reports a click instead of following it.
#pragma once

#include <QLabel>

namespace lanvrick {

// A label that reads as a web link: blue, red while the pointer is over it, and a click on it is
// reported, not followed, so its owner decides how to open the address.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetTextColour(Qt::GlobalColor colour);
};

}  // namespace lanvrick
