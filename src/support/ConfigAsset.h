#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace kelmaro {

// Thrown when a key is read before the configuration asset was loaded.
class ConfigNotLoadedError : public std::runtime_error {
public:
    ConfigNotLoadedError();
};

// The application's ".env" asset: key=value lines, split at the first "=". Read once at start.
class ConfigAsset {
public:
    static ConfigAsset& instance();
    // <application folder>/assets/.env
    static QString defaultPath();

    // Loads the file; false (with the reason in *error) when it is missing, unreadable or empty.
    bool load(const QString& path, QString* error = nullptr);
    // Replaces the content with the given text, for an asset that is not a file.
    bool loadFromText(const QString& text, QString* error = nullptr);
    void unload();

    bool isLoaded() const { return loaded_; }
    // The value of the key, the empty text when the asset lacks it. Throws ConfigNotLoadedError.
    QString value(const QString& key) const;
    bool contains(const QString& key) const;

private:
    std::vector<std::pair<QString, QString>> entries_;
    bool loaded_ = false;
};

}  // namespace kelmaro
