#pragma once

#include <QObject>
#include <QString>
#include <chrono>

namespace kelmaro {

class StatusWatch;

// What the status panel shows: its own copies of the base-data, catalog and connection status
// values, taken when it is made and again on each poll of its watch.
class EstatusConexionPageState : public QObject {
    Q_OBJECT
public:
    // How a download status value is shown.
    enum class Sign { none, syncro, pause, error };

    explicit EstatusConexionPageState(QObject* parent = nullptr);

    // The time between two polls of panels made from now on (a StatusWatch::Interval).
    static std::chrono::milliseconds pollInterval();
    static void setPollInterval(std::chrono::milliseconds interval);

    // The panel's first showing: starts the watch. Nothing stops it: it goes with the state.
    void start();
    bool isPolling() const;

    // Copies the three values again; true when one of them changed.
    bool copy();

    int conexion() const { return conexion_; }
    int datosBase() const { return datosBase_; }
    int catalogo() const { return catalogo_; }

    // 1 a turning icon, 2 amber arrows, 3 red arrows; any other value nothing.
    static Sign signOf(int value);
    // "Syncro", "Pause", "Error", or no word.
    static QString wordOf(Sign sign);
    // "Connected" for 1, else "Disconnected".
    static QString connectionWord(int value);

signals:
    // A poll found one of the values changed.
    void changed();

private:
    int conexion_ = 0;
    int datosBase_ = 0;
    int catalogo_ = 0;
    StatusWatch* watch_ = nullptr;
};

}  // namespace kelmaro
