#pragma once

#include "pages/partials/EstatusConexionPageState.h"

#include <QWidget>
#include <chrono>

class QHBoxLayout;

namespace kelmaro {

class StatusWatch;

// The status panel of the title bars: the sign of the base-data download, the sign of the
// catalog download, a gap and the connection sign. Once shown it reads the status values again
// on every poll and redraws what changed; its watch goes with it.
class EstatusConexionPage : public QWidget {
    Q_OBJECT
public:
    explicit EstatusConexionPage(QWidget* parent = nullptr);

    // The time between two polls of panels made from now on (a StatusWatch::Interval).
    static std::chrono::milliseconds pollInterval();
    static void setPollInterval(std::chrono::milliseconds interval);

    const EstatusConexionPageState& state() const { return state_; }
    bool isPolling() const;

    // A download sign: an icon above its word (grey, size 8), or an empty box.
    static QWidget* wSincronizacionCatalogos(int value);
    // The connection sign: a green cloud with a check above "Connected" for 1, else a red
    // crossed-out cloud above "Disconnected".
    static QWidget* wConexion(int value);

private:
    // Reads the values again and redraws the signs whose value changed.
    void setStateIfMounted();
    void place(QWidget*& current, QWidget* replacement, const char* name);

    EstatusConexionPageState state_;
    QHBoxLayout* row_ = nullptr;
    StatusWatch* watch_ = nullptr;
    QWidget* datosBaseSign_ = nullptr;
    QWidget* catalogoSign_ = nullptr;
    QWidget* conexionSign_ = nullptr;
    int shownDatosBase_ = 0;
    int shownCatalogo_ = 0;
    int shownConexion_ = 0;
};

}  // namespace kelmaro
