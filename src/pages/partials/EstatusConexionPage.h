#pragma once

#include "pages/partials/EstatusConexionPageState.h"

#include <QWidget>
#include <chrono>

class QHBoxLayout;
class QTimer;

namespace kelmaro {

// The status panel of the title bars: the sign of the base-data download, the sign of the
// catalog download, a gap and the connection sign. Once shown it reads the status values again
// on every poll and redraws what changed; its timer goes with it.
class EstatusConexionPage : public QWidget {
    Q_OBJECT
public:
    explicit EstatusConexionPage(QWidget* parent = nullptr);

    // The time between two polls of panels made from now on (500 ms).
    static std::chrono::milliseconds pollInterval();
    static void setPollInterval(std::chrono::milliseconds interval);

    const EstatusConexionPageState& state() const { return state_; }
    bool isPolling() const;

    // A download sign: an icon above its word (grey, size 8), or an empty box.
    static QWidget* wSincronizacionCatalogos(int value);
    // The connection sign: a green cloud with a check above "Connected" for 1, else a red
    // crossed-out cloud above "Disconnected".
    static QWidget* wConexion(int value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the values again and redraws the signs whose value changed.
    void setStateIfMounted();
    void place(QWidget*& current, QWidget* replacement, const char* name);

    EstatusConexionPageState state_;
    QHBoxLayout* row_ = nullptr;
    QTimer* timer_ = nullptr;
    QWidget* datosBaseSign_ = nullptr;
    QWidget* catalogoSign_ = nullptr;
    QWidget* conexionSign_ = nullptr;
    int shownDatosBase_ = 0;
    int shownCatalogo_ = 0;
    int shownConexion_ = 0;
};

}  // namespace kelmaro
