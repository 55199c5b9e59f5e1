// The about box: the program's name, its home-page link, the link's colours and its click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include "fake_services.h"
#include "gui/home_pages.h"
#include "gui/uAbout.h"

namespace lanvrick {
namespace {

// Reads the palette, not drawn pixels, so a colour set by other means, such as rich text, would go
// unnoticed here.
QColor TextColour(const QLabel& label) {
    return label.palette().color(QPalette::WindowText);
}

// Shows the box without an owner and finds the link by its object name. findChild gives null when
// no label has that name, so each test asserts link_ before using it.
class AboutBox : public ::testing::Test {
protected:
    AboutBox() : about_(nullptr, opener_) {
        about_.show();
        link_ = about_.findChild<QLabel*>(QStringLiteral("lbHomePage"));
    }

    // The event goes straight to the label and sendEvent returns after it is handled, so the real
    // pointer plays no part and the colour can be checked at once.
    void PointerEnters() {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link_->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(link_, &enter);
    }
    void PointerLeaves() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link_, &leave);
    }

    // Declared before about_, which is constructed with it; members are built in this order and
    // destroyed in reverse.
    test::FakeDocuments opener_;
    TfmAbout about_;
    QLabel* link_ = nullptr;
};

TEST_F(AboutBox, NamesTheProgramAndShowsItsHomePage) {
    ASSERT_NE(link_, nullptr);
    const auto* name = about_.findChild<QLabel*>(QStringLiteral("lbProgramName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Lanvrick v1.9 by Quendar Software"));
    EXPECT_EQ(link_->text(), QString::fromLatin1(ProgramHomePage));
    const auto* picture = about_.findChild<QLabel*>(QStringLiteral("imgProgram"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(AboutBox, TheLinkIsRedWhileThePointerIsOverItAndBlueAgainWhenItLeaves) {
    ASSERT_NE(link_, nullptr);
    EXPECT_EQ(TextColour(*link_), QColor(Qt::blue));
    PointerEnters();
    EXPECT_EQ(TextColour(*link_), QColor(Qt::red));
    PointerLeaves();
    EXPECT_EQ(TextColour(*link_), QColor(Qt::blue));
    // A second round shows that leaving did not switch the effect off for good.
    PointerEnters();
    EXPECT_EQ(TextColour(*link_), QColor(Qt::red));
}

struct ClickCase {
    const char* row;
    Qt::MouseButton button;
    bool released_inside;
    bool opens;
};

TEST_F(AboutBox, ALeftClickOnTheLinkOpensItsAddress) {
    const ClickCase cases[] = {
        {"a left click", Qt::LeftButton, true, true},
        {"a right click", Qt::RightButton, true, false},
        {"a press released away from the link", Qt::LeftButton, false, false},
    };
    ASSERT_NE(link_, nullptr);
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.row);
        // The fake collects addresses across rows, so each row starts from an empty list.
        opener_.opened.clear();
        const QPoint inside = link_->rect().center();
        QTest::mousePress(link_, c.button, {}, inside);
        // Positions are relative to the label, so (-20, -20) lies above and left of it.
        QTest::mouseRelease(link_, c.button, {}, c.released_inside ? inside : QPoint(-20, -20));
        EXPECT_EQ(opener_.opened, c.opens ? QStringList{QString::fromLatin1(ProgramHomePage)} : QStringList{});
    }
}

}  // namespace
}  // namespace lanvrick
