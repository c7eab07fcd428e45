#include "support/StaticText.h"

#include <QMutex>
#include <deque>
#include <string>

namespace kelmaro {

QString StaticText::of(QLatin1String text) {
    static QMutex mutex;
    // Never freed: the texts are few (the names of the layouts) and QStrings made of them refer
    // to them for as long as the program runs. A deque never moves what it holds.
    static auto* kept = new std::deque<std::u16string>;
    const QString converted = QString(text);
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(converted.constData()),
                                     static_cast<std::size_t>(converted.size()));
    const QMutexLocker lock(&mutex);
    const std::u16string* found = nullptr;
    for (const std::u16string& held : *kept) {
        if (held == wanted) {
            found = &held;
            break;
        }
    }
    if (!found) found = &kept->emplace_back(wanted);
    return QString::fromRawData(reinterpret_cast<const QChar*>(found->c_str()), static_cast<qsizetype>(found->size()));
}

}  // namespace kelmaro
