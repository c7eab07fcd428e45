#pragma once

#include <QString>

namespace kelmaro {

// What the status panel shows: its own copies of the base-data, catalog and connection status
// values, taken when it is made and again on each poll.
class EstatusConexionPageState {
public:
    // How a download status value is shown.
    enum class Sign { none, syncro, pause, error };

    EstatusConexionPageState();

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

private:
    int conexion_ = 0;
    int datosBase_ = 0;
    int catalogo_ = 0;
};

}  // namespace kelmaro
