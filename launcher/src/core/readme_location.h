// Where the readme that Help > Contents opens lies, in the build tree and installed.
#pragma once

#include <QString>

namespace lanvrick {

// The readme beside the program (the build tree, a folder copied whole), else the installed
// one, share/lanvrick/ beside the program's bin folder; the one beside the program when neither
// exists, so that the failure names the file the program's folder lacks.
QString ReadmePath(const QString& program_folder);

}  // namespace lanvrick
