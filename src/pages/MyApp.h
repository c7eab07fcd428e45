#pragma once

#include "pages/Init.h"

#include <QMainWindow>
#include <memory>

namespace kelmaro {

class Navigator;

// The application frame: the window titled "Kelmaro" in the default theme with kmGrayMedium as
// primary colour, English (United States), holding the main navigator with Init at its bottom.
class MyApp : public QMainWindow {
    Q_OBJECT
public:
    // The start of the program: loads the configuration asset at `configPath` and starts the
    // frame. A missing or empty asset prints why to the console and answers null: no frame, no
    // page. Needs a QApplication.
    static std::unique_ptr<MyApp> start(const QString& configPath, InitHooks hooks = {});

    explicit MyApp(InitHooks hooks = {}, QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Kelmaro"); }
    Navigator* navigator() const { return navigator_; }
    Init* initPage() const { return init_; }

private:
    Navigator* navigator_ = nullptr;
    Init* init_ = nullptr;
};

}  // namespace kelmaro
