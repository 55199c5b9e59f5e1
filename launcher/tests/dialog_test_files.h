// Picture files of one colour for the dialog tests, made without the library under test.
#pragma once

#include <QByteArray>
#include <QRgb>

namespace lanvrick::test {

// A 32 by 32 icon file of one opaque colour, written byte by byte so that no image writer of the
// library under test has a say in it.
QByteArray SolidIconFile(QRgb colour);

// A bitmap and a PNG of one colour, the pictures that are not icons.
QByteArray SolidBitmapFile(QRgb colour);
QByteArray SolidPngFile(QRgb colour);

// An SVG drawing of one colour, wider than it is high.
QByteArray SolidSvgFile(QRgb colour);

}  // namespace lanvrick::test
