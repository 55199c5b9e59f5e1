// Icon, bitmap, PNG and SVG files of one colour, written byte by byte for the dialog tests.
#include "dialog_test_files.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace lanvrick::test {
namespace {

// A multiple of 32 keeps each mask row a whole number of 4 byte units, as the icon layout needs;
// SolidIconFile adds no padding.
constexpr int kSide = 32;

QByteArray Saved(QRgb colour, const char* format) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

QByteArray SolidIconFile(QRgb colour) {
    constexpr quint32 kHeaderBytes = 40;
    constexpr quint32 kPixelBytes = kSide * kSide * 4;
    constexpr quint32 kMaskBytes = kSide * (kSide / 8);  // one bit a pixel, rows of 4 bytes
    // The picture starts at byte 22, after the file header and one directory entry. The type
    // matters, since the stream writes four bytes for a quint32.
    constexpr quint32 kDirectoryEnd = 6 + 16;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);  // reserved, icon, one image
    out << quint8(kSide) << quint8(kSide) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
        << quint32(kHeaderBytes + kPixelBytes + kMaskBytes) << kDirectoryEnd;
    // The bitmap header counts the mask's rows in its height.
    out << kHeaderBytes << qint32(kSide) << qint32(2 * kSide) << quint16(1) << quint16(32) << quint32(0)
        << quint32(kPixelBytes + kMaskBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int i = 0; i < kSide * kSide; ++i) {
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(255);
    }
    // A zero mask bit leaves its pixel visible.
    for (quint32 i = 0; i < kMaskBytes; ++i) {
        out << quint8(0);
    }
    return bytes;
}

QByteArray SolidBitmapFile(QRgb colour) {
    return Saved(colour, "BMP");
}

QByteArray SolidPngFile(QRgb colour) {
    return Saved(colour, "PNG");
}

QByteArray SolidSvgFile(QRgb colour) {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
               "<rect width=\"64\" height=\"48\" fill=\"%1\"/></svg>")
        .arg(QColor(colour).name())
        .toUtf8();
}

}  // namespace lanvrick::test
