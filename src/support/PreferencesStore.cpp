#include "support/PreferencesStore.h"

#include "support/Log.h"
#include "support/TokenStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace kelmaro {

namespace {

bool isReserved(const QString& key) {
    return key == QLatin1String("token");
}

}  // namespace

const QString PreferencesStore::kUserInfo = QStringLiteral("userInfo");

PreferencesStore::PreferencesStore() : settings_(std::make_unique<QSettings>(filePath(), QSettings::IniFormat)) {}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelmaro/Kelmaro.ini");
}

bool PreferencesStore::contains(const QString& key) const {
    return settings_->contains(key);
}

QString PreferencesStore::getString(const QString& key) const {
    const QVariant value = settings_->value(key);
    // An INI value written by hand with commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
    if (isReserved(key)) {
        consoleLine(logApp(), QStringLiteral("preferences: \"%1\" belongs in the token store").arg(key));
        return false;
    }
    settings_->setValue(key, value);
    return flush();
}

bool PreferencesStore::remove(const QString& key) {
    settings_->remove(key);
    return flush();
}

bool PreferencesStore::clear() {
    settings_->clear();
    return flush();
}

bool PreferencesStore::flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QCoro::Task<bool> PreferencesStore::clearAll() {
    const bool preferences = PreferencesStore().clear();
    const std::shared_ptr<TokenStore> tokens = TokenStore::instance();
    const bool token = co_await tokens->clear();
    co_return preferences&& token;
}

}  // namespace kelmaro
