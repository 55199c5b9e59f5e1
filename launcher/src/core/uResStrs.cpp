// The launcher's texts filled in with their arguments at their %s and %d directives.
#include "core/uResStrs.h"

#include <optional>

namespace lanvrick {
namespace {

// The text for one directive, or nothing when the argument is of another kind.
std::optional<QString> Fill(QChar directive, const FormatArg& arg) {
    if (directive == u'd' && std::holds_alternative<int>(arg)) {
        return QString::number(std::get<int>(arg));
    }
    if (directive == u'u' && std::holds_alternative<std::uint32_t>(arg)) {
        return QString::number(std::get<std::uint32_t>(arg));
    }
    if (directive == u'x' && std::holds_alternative<std::uint32_t>(arg)) {
        return QString::number(std::get<std::uint32_t>(arg), 16).toUpper();
    }
    if (directive == u's' && std::holds_alternative<QString>(arg)) {
        return std::get<QString>(arg);
    }
    return std::nullopt;
}

}  // namespace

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
        // An argument is used up only when its type fits. With the single int 5, "%s %d" gives "%s
        // 5": the text directive stays as written and the number waits for the next one.
        if (next_arg != args.end()) {
            if (std::optional<QString> filled = Fill(directive, *next_arg)) {
                result += *filled;
                ++next_arg;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

}  // namespace lanvrick
