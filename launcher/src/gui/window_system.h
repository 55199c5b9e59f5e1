// The window's application object, or one line on standard error when there is no display.
#pragma once

#include <QApplication>
#include <memory>

namespace lanvrick {

// The application object of the window. Where there is no display, or none that can be reached,
// Qt would abort with its plug-in message; instead the reason is told in one line on standard
// error and the program ends with 1. Qt's own messages while it starts are held back until it
// has started, so that they do not stand before that line.
std::unique_ptr<QApplication> OpenWindowSystem(int& argc, char** argv);

}  // namespace lanvrick
