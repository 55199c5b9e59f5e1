// The launcher's file filters turned into Qt's name filters.
#include "gui/file_dialog_filter.h"

namespace lanvrick {
namespace {

// Bar-separated filters become Qt name filters, one for each description and pattern pair, in
// QtNameFilters. This helper cuts a description ending in ")" at its last "(", so "CD Images
// (*.iso)" becomes "CD Images" and the pattern list added later is the only one.
QString WithoutPatternNote(const QString& description) {
    const QString trimmed = description.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'(');
    if (trimmed.endsWith(u')') && open >= 0) {
        return trimmed.left(open).trimmed();
    }
    return trimmed;
}

QStringList Patterns(const QString& patterns) {
    QStringList result;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (trimmed == QStringLiteral("*.*")) {
            result.append(QStringLiteral("*"));
        } else if (!trimmed.isEmpty()) {
            result.append(trimmed);
        }
    }
    return result;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Needs a full pair: a last description without a pattern part is ignored, and an empty filter
    // gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = Patterns(parts[i + 1]);
        if (!patterns.isEmpty()) {
            result.append((WithoutPatternNote(parts[i]) + QStringLiteral(" (") + patterns.join(u' ') + u')').trimmed());
        }
    }
    return result;
}

}  // namespace lanvrick
