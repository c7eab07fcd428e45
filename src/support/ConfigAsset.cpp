/*
 * Parses key=value lines into an ordered list of pairs and answers look-ups from it, with
 * instance() giving the process one shared object. Loading from a path reads the whole file and
 * passes its text to loadFromText(), which does the parsing. Look-ups throw until a load has
 * succeeded, and again after unload(). Nothing here locks, so a load or unload must not run beside
 * a look-up on another thread.
 */
#include "support/ConfigAsset.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace kelmaro {

ConfigNotLoadedError::ConfigNotLoadedError()
    : std::runtime_error("The configuration asset (.env) has not been loaded") {}

ConfigAsset& ConfigAsset::instance() {
    static ConfigAsset asset;
    return asset;
}

QString ConfigAsset::defaultPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/assets/.env");
}

bool ConfigAsset::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        if (error) *error = QStringLiteral("The configuration asset %1 does not exist").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The configuration asset %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // The text loader fails only when it finds no entry, so its message is replaced by one that
    // names the file.
    if (!loadFromText(text, error)) {
        if (error) *error = QStringLiteral("The configuration asset %1 is empty").arg(path);
        return false;
    }
    return true;
}

// Collects the entries aside and moves them in at the end, so a text without a usable line leaves
// the earlier entries and the loaded state as they were.
bool ConfigAsset::loadFromText(const QString& text, QString* error) {
    std::vector<std::pair<QString, QString>> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Passes over a line without "=" (-1) and one that begins with it (0), as neither has a
        // key.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool replaced = false;
        // A repeated key keeps its first place and takes the last value: A=1, B=2, A=3 ends as
        // A=3, B=2. Keys stay unique, so a look-up can stop at its first match.
        for (auto& entry : entries) {
            if (entry.first == key) {
                entry.second = value;
                replaced = true;
            }
        }
        if (!replaced) entries.emplace_back(key, value);
    }
    if (entries.empty()) {
        if (error) *error = QStringLiteral("The configuration asset is empty");
        return false;
    }
    entries_ = std::move(entries);
    loaded_ = true;
    return true;
}

void ConfigAsset::unload() {
    entries_.clear();
    loaded_ = false;
}

// A missing key and a key with nothing after its "=" both give an empty text; contains() tells
// them apart.
QString ConfigAsset::value(const QString& key) const {
    if (!loaded_) throw ConfigNotLoadedError();
    for (const auto& [k, v] : entries_) {
        if (k == key) return v;
    }
    return {};
}

bool ConfigAsset::contains(const QString& key) const {
    if (!loaded_) throw ConfigNotLoadedError();
    for (const auto& entry : entries_) {
        if (entry.first == key) return true;
    }
    return false;
}

}  // namespace kelmaro
