#pragma once

#include "pages/partials/EstatusConexionPageState.h"

#include <QWidget>

class QHBoxLayout;

namespace kelmaro {

// The status panel of the title bars: the sign of the base-data download, the sign of the
// catalog download, a gap and the connection sign. Once shown its state reads the status values
// again on every poll, and the panel redraws what changed.
class EstatusConexionPage : public QWidget {
    Q_OBJECT
public:
    explicit EstatusConexionPage(QWidget* parent = nullptr);

    const EstatusConexionPageState& state() const { return state_; }

    // A download sign: an icon above its word (grey, size 8), or an empty box.
    static QWidget* wSincronizacionCatalogos(int value);
    // The connection sign: a green cloud with a check above "Connected" for 1, else a red
    // crossed-out cloud above "Disconnected".
    static QWidget* wConexion(int value);

private:
    // Redraws the signs whose value changed.
    void redraw();
    void place(QWidget*& current, QWidget* replacement, const char* name);

    EstatusConexionPageState state_;
    QHBoxLayout* row_ = nullptr;
    QWidget* datosBaseSign_ = nullptr;
    QWidget* catalogoSign_ = nullptr;
    QWidget* conexionSign_ = nullptr;
    int shownDatosBase_ = 0;
    int shownCatalogo_ = 0;
    int shownConexion_ = 0;
};

}  // namespace kelmaro
