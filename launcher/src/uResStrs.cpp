/*
 * Expands a pattern in one pass from left to right, so a percent sign inside an argument's text is
 * copied and not taken for a directive.
 */
#include "uResStrs.h"

namespace lanvrick {

QString FormatResStr(const char* pattern, std::initializer_list<FormatArg> args) {
    const QString text = QString::fromUtf8(pattern);
    QString result;
    auto next_arg = args.begin();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'%' || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar directive = text[i + 1];
        if (directive == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        const bool wants_int = directive == u'd';
        const bool wants_text = directive == u's';
        // An argument is used up only when its kind fits: "%d %s" with the single text "x" gives
        // "%d x".
        if ((wants_int || wants_text) && next_arg != args.end() &&
            (wants_int ? std::holds_alternative<int>(*next_arg) : std::holds_alternative<QString>(*next_arg))) {
            result += wants_int ? QString::number(std::get<int>(*next_arg)) : std::get<QString>(*next_arg);
            ++next_arg;
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

}  // namespace lanvrick
