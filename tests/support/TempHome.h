#pragma once

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QString>
#include <QTemporaryDir>

namespace kelmaro::test {

// Gives each test a home folder of its own: the database, the preferences and the documents
// folder all land below it. When the test ends, the detached work it left running is waited for
// (a derived fixture first ends what that work waits on: the window, the stand-in) and every open
// connection is closed.
class TempHome : public ::testing::Test {
public:
    // Loads the configuration asset of the build, URL_BASE replaced when one is given.
    static void loadConfig(const QString& urlBase = QString());
    // Loads the given text as the configuration asset.
    static void loadConfigText(const QString& text);
    // The text of the build's configuration asset.
    static QString configText();

protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};

}  // namespace kelmaro::test
