// The program icon set on the application before its window opens.
#include "gui/application_setup.h"

#include <QApplication>

#include "gui/launcher_pictures.h"

namespace lanvrick {

void SetUpApplication() {
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace lanvrick
