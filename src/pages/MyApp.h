#pragma once

#include "pages/Init.h"
#include "support/SingleInstance.h"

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

    // The program as the executable runs it: the asset as start() loads it, then the one running
    // application of the data folder (SingleInstance), then the frame, shown. A later start for a
    // data folder in use brings that window to the front and ends with no frame, before any
    // database is opened.
    struct Program {
        std::unique_ptr<SingleInstance> instance;
        std::unique_ptr<MyApp> frame;  // null: the process ends with exitCode
        int exitCode = 0;
    };
    static Program startProgram(const QString& configPath, InitHooks hooks = {});

    explicit MyApp(InitHooks hooks = {}, QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Kelmaro"); }
    Navigator* navigator() const { return navigator_; }
    Init* initPage() const { return init_; }

    // Shows the window in front, also when it was minimised (another start asked for it).
    void bringToFront();

private:
    // Loads the asset and sets up SQLite; prints why it cannot.
    static bool prepare(const QString& configPath);
    // The frame, with what it reads while it starts.
    static std::unique_ptr<MyApp> open(InitHooks hooks);

    Navigator* navigator_ = nullptr;
    Init* init_ = nullptr;
};

}  // namespace kelmaro
