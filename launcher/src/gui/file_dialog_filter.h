// The launcher's "Description|pattern" filters as Qt's name filters.
#pragma once

#include <QString>
#include <QStringList>

namespace lanvrick {

// The launcher's filters, "Description|pattern;pattern|Description|pattern", as Qt's name
// filters, "Description (pattern pattern)". A description's own "(...)" gives way to the
// patterns Qt reads, "*.*" becomes "*" (on this system it would skip names without a dot), and a
// description without patterns is dropped.
QStringList QtNameFilters(const QString& filter);

}  // namespace lanvrick
