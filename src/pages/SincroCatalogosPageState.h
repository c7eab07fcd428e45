#pragma once

#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/PageUi.h"
#include "support/RequestMap.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace kelmaro {

class TextHolder;

// The state of the catalogs page: the server's catalog list, the registry rows read with it, the
// ticks, each catalog's progress and subtitle, and the busy flag. The reload goes through the same
// loader as the automatic catalog synchronisation: every page of a catalog arrives before its
// rows and registry row are replaced together, so a catalog that fails half way stays as it was.
class SincroCatalogosPageState : public QObject {
    Q_OBJECT
public:
    // The page that shows the state (the alerts and the favourites go over it); none: no redraws.
    explicit SincroCatalogosPageState(PageUiPtr ui, QObject* parent = nullptr);

    // The catalog definitions as the server listed them, and the ones the search shows.
    const nlohmann::ordered_json& listTablas() const { return _listTablas; }
    const nlohmann::ordered_json& tablasFiltradas() const { return _tablasFiltradas; }
    const std::vector<TablaSincroLocalModel>& tablasLocales() const { return _tablasLocales; }
    const RequestMap& selectedTables() const { return _selectedTables; }
    double barraProgreso(const QString& name) const { return _barraProgreso.value(name, 0.0); }
    // The line under a catalog; "error!" when there is none for the name.
    QString subTitulo(const QString& name) const;
    TextHolder* searchHolder() const { return search_; }
    bool conectado() const { return conectado_; }
    // True once a load has asked for the connection.
    bool connectionChecked() const { return checked_; }
    bool checkAll() const { return checkAll_; }
    bool disabled() const { return disabled_; }
    // From the start of a download to its end, however it ends.
    bool downloading() const { return downloading_; }
    double currentProgress() const { return currentProgress_; }
    int catalogsDone() const { return catalogsDone_; }
    int catalogsTotal() const { return catalogsTotal_; }
    bool filtering() const { return filtering_; }
    // The "Processing d/t" text of the floating box.
    QString processingText() const;

    // The page's first showing: the list emptied and the load started.
    void start();
    // Asks for the connection kind only (no look-up); with a connection, the server's catalog
    // list (none when it answers status false), the registry rows, every bar at 0 and every
    // subtitle read again, and the page enabled. Ticks stay. A list that arrives while a download
    // runs changes nothing.
    QCoro::Task<> fnCargarTablas();
    // "Without updating." or "Last update: dd/MM/yyyy hh:mm AM|PM." from the last registry row of
    // the name (trimmed, ignoring capitals).
    QString fnInfoTablaLocal(const QString& name) const;
    // The same text for a registry time (false when it has none to show).
    static QString lastUpdateText(const QDateTime& time);
    void _runFilter(const QString& text);
    void clearSearch();
    void fnCheckAll(bool flag);
    void _onCategorySelected(bool tick, const QString& name);
    // The download button: a warning when no catalog is ticked, else the confirmation, whose
    // "Ok" runs the download of the ticked catalogs (a tap beside it cancels).
    QCoro::Task<> fnSincronizarTablasSeleccionadas();
    // Reloads each catalog mapped to true, in order, with per-row progress; the page is disabled
    // from the start until the end, however it ends.
    QCoro::Task<> fnSincronizarCatalogos(RequestMap chosen);
    // Replaces a catalog's registry row with the current time and shows its date as subtitle.
    qint64 fnActualizarRegistroSincronizacion(qint64 id, qint64 serverTableId, qint64 tipoTabla,
                                              const QString& nombreTabla, qint64 orderTable);
    // Opens the favourites dialog of the catalog (a tap beside it does not close it).
    void fnSeleccionarFavoritos(const QString& name);
    // A star opens the favourites when the name, ignoring capitals, holds "cat_".
    static bool hasFavourites(const QString& name);

    static QString noneSelectedText() { return QStringLiteral("No catalog has been selected."); }
    static QString confirmText() {
        return QStringLiteral(
            "By accepting the selected catalogs are updated. Do not close this screen until finished.");
    }

signals:
    // The page must be drawn again.
    void changed();
    // One catalog's bar and subtitle moved (the rest of the page is as it was).
    void progressed(const QString& name);
    // A download ended, however it ended.
    void downloadEnded();

private:
    static QCoro::Task<> load(QPointer<SincroCatalogosPageState> self, SincronizarController sincronizar);
    static QCoro::Task<> confirmAndDownload(QPointer<SincroCatalogosPageState> self, RequestMap chosen);
    static QCoro::Task<> download(QPointer<SincroCatalogosPageState> self, CatalogoController catalogos,
                                  RequestMap chosen, nlohmann::ordered_json definitions);
    void rowArrived(const QString& name, qint64 count, qint64 total);
    void catalogLoaded(const QString& name);
    bool isMounted() const { return ui_->isShown(); }
    // Applies the change and redraws the page while it is shown.
    void setStateIfMounted(const std::function<void()>& change);

    SincronizarController _sincronizarController;
    DBKelmaro _dbKelmaro;
    // The loader it shares with the automatic catalog synchronisation.
    CatalogoController catalogos_;
    nlohmann::ordered_json _listTablas = nlohmann::ordered_json::array();
    nlohmann::ordered_json _tablasFiltradas = nlohmann::ordered_json::array();
    std::vector<TablaSincroLocalModel> _tablasLocales;
    RequestMap _selectedTables;
    QHash<QString, double> _barraProgreso;
    QHash<QString, QString> _subTitulo;
    TextHolder* search_ = nullptr;
    bool conectado_ = false;
    bool checked_ = false;
    bool checkAll_ = false;
    bool disabled_ = true;
    bool downloading_ = false;
    double currentProgress_ = 0;
    int catalogsDone_ = 0;
    int catalogsTotal_ = 0;
    bool filtering_ = false;
    PageUiPtr ui_;
};

}  // namespace kelmaro
