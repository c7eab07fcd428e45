/*
 * Keeps the catalog list, ticks, bars and subtitles of one page and moves them through two
 * asynchronous paths: loading the server's list, and confirming then downloading the ticked
 * catalogs. Public methods hand a QPointer and their own copies to static coroutines, which test
 * the pointer again after waiting, because the state may be destroyed meanwhile. Changes go
 * through setStateIfMounted(), which emits changed(), while per-row progress emits progressed()
 * for one card. The downloading_ flag ties the paths together: a list that arrives during a
 * download is dropped. Names from the definitions are the keys shared by the ticks, bars and
 * subtitles.
 */
#include "pages/SincroCatalogosPageState.h"

#include "controllers/CatalogoController.h"
#include "support/AnswerMembers.h"
#include "support/Connectivity.h"
#include "support/DateText.h"
#include "support/JsonRow.h"
#include "support/Log.h"
#include "support/NameFilter.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"

#include <algorithm>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

// Gives the key for a definition's tick, bar and subtitle; load() drops definitions for which it
// is empty.
QString nameOf(const Json& definition) {
    return JsonRow::text(definition, "nombre_tabla");
}

// Pads with a zero to width two: 7 gives "07", 12 stays "12".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The two-argument arg() fills day and month together, then the year takes the remaining place: 5
// March 2024 gives "05/03/2024".
QString dateText(const QDate& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(twoDigits(date.day()), twoDigits(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

RequestMap without(const RequestMap& map, const QString& name) {
    RequestMap kept;
    for (const auto& [key, value] : map) {
        if (key != name) kept.set(key, value);
    }
    return kept;
}

}  // namespace

// A null ui is replaced by PageUi::none(), because isMounted() and the alerts dereference ui_
// without a test.
SincroCatalogosPageState::SincroCatalogosPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), search_(new TextHolder(this)), ui_(ui ? std::move(ui) : PageUi::none()) {}

// The change is applied even while the page is not shown; only the signal depends on that. An
// empty function just asks for a redraw.
void SincroCatalogosPageState::setStateIfMounted(const std::function<void()>& change) {
    if (change) change();
    if (isMounted()) emit changed();
}

QString SincroCatalogosPageState::subTitulo(const QString& name) const {
    return _subTitulo.value(name, QStringLiteral("error!"));
}

QString SincroCatalogosPageState::processingText() const {
    return QStringLiteral("Processing %1/%2").arg(catalogsDone_).arg(catalogsTotal_);
}

void SincroCatalogosPageState::start() {
    _listTablas = Json::array();
    runDetached(fnCargarTablas(), QStringLiteral("fnCargarTablas"));
}

// The controller is passed by value, so the coroutine works on its own copy and does not reach
// into a state that may be gone.
QCoro::Task<> SincroCatalogosPageState::fnCargarTablas() {
    return load(QPointer<SincroCatalogosPageState>(this), _sincronizarController);
}

QCoro::Task<> SincroCatalogosPageState::load(QPointer<SincroCatalogosPageState> self,
                                             SincronizarController sincronizar) {
    if (!self) co_return;
    self->checked_ = true;
    if (!Connectivity::counts(Connectivity::transport()())) {
        // Offline, the list, the ticks and disabled_ stay as they were, so a page that has not
        // loaded yet remains disabled.
        self->setStateIfMounted([&] { self->conectado_ = false; });
        co_return;
    }
    self->conectado_ = true;
    const ResultModel answer = co_await sincronizar.listaTablasPorTipo();
    if (!self) co_return;
    if (self->downloading_) {
        // A download began while the list was on its way (a pull just before the confirmation):
        // the page, its bars and its subtitles are the download's until it ends, and a pull then
        // lists the catalogs again.
        co_return;
    }
    // Stays empty when the status is false, and the empty list then replaces the previous one.
    Json tablas = Json::array();
    if (answer.status()) {
        try {
            for (const Json& definition :
                 AnswerMembers::list(AnswerMembers::object(answer.data(), "the catalog list"), "tablas")) {
                // A definition that names no table cannot be shown or loaded.
                if (definition.is_object() && !nameOf(definition).isEmpty()) tablas.push_back(definition);
            }
        } catch (const std::exception& e) {
            errorLine(logSync(), "fnCargarTablas", e);
        }
    }
    self->setStateIfMounted([&] {
        self->_listTablas = tablas;
        self->_tablasFiltradas = tablas;
        try {
            // Must come before the loop below, since fnInfoTablaLocal() searches these rows. If
            // the read fails they are cleared and each subtitle becomes "Without updating.".
            self->_tablasLocales = TablaSincroLocalModel().getAll();
        } catch (const std::exception& e) {
            errorLine(logSync(), "fnCargarTablas", e);
            self->_tablasLocales.clear();
        }
        for (const Json& definition : tablas) {
            const QString name = nameOf(definition);
            self->_barraProgreso[name] = 0;
            self->_subTitulo[name] = self->fnInfoTablaLocal(name);
        }
        self->disabled_ = false;
    });
}

QString SincroCatalogosPageState::lastUpdateText(const QDateTime& time) {
    const int hour = time.time().hour();
    // Hours 0 and 12 both show as 12, and 13 shows as 01. So 00:07 on 5 March 2024 reads
    // "05/03/2024 12:07 AM.", and 12:07 reads PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("Last update: %1 %2:%3 %4.")
        .arg(dateText(time.date()), twoDigits(hour12), twoDigits(time.time().minute()),
             hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString SincroCatalogosPageState::fnInfoTablaLocal(const QString& name) const {
    const QString none = QStringLiteral("Without updating.");
    const QString wanted = name.trimmed().toLower();
    const TablaSincroLocalModel* last = nullptr;
    // There is no early exit, so with several rows of the same name the last one wins. The pointer
    // aims into _tablasLocales, which does not change here.
    for (const TablaSincroLocalModel& row : _tablasLocales) {
        if (row.nombre_tabla.trimmed().toLower() == wanted) last = &row;
    }
    if (!last || last->id <= 0) return none;
    const QDateTime time = DateText::read(last->updated_at);
    // A time that cannot be read tells nothing of the last load.
    if (!time.isValid()) return none;
    return lastUpdateText(time.toLocalTime());
}

void SincroCatalogosPageState::_runFilter(const QString& text) {
    setStateIfMounted([this, &text] {
        filtering_ = !text.isEmpty();
        if (!filtering_) {
            _tablasFiltradas = _listTablas;
            return;
        }
        _tablasFiltradas = Json::array();
        // keptBy() yields positions in the full list, so each search starts from all catalogs and
        // not from the previous result.
        for (const int i : keptBy(_listTablas, NameFilter(text), nameOf)) {
            _tablasFiltradas.push_back(_listTablas[static_cast<size_t>(i)]);
        }
    });
}

void SincroCatalogosPageState::clearSearch() {
    search_->clear();
    _runFilter(QString());
}

// Goes over the full list, so catalogs hidden by the search are ticked or unticked too. Unticking
// stores false and keeps the entry, which is why readers of _selectedTables must test the value
// and not mere presence.
void SincroCatalogosPageState::fnCheckAll(bool flag) {
    for (const Json& definition : _listTablas) _selectedTables.set(nameOf(definition), flag);
    checkAll_ = flag;
    setStateIfMounted({});
}

// Unticking one catalog removes its entry instead of storing false. checkAll_ is left alone, so it
// records the last use of fnCheckAll() and not whether every box is ticked.
void SincroCatalogosPageState::_onCategorySelected(bool tick, const QString& name) {
    if (tick) {
        _selectedTables.set(name, true);
    } else {
        _selectedTables = without(_selectedTables, name);
    }
    setStateIfMounted({});
}

QCoro::Task<> SincroCatalogosPageState::fnSincronizarTablasSeleccionadas() {
    // The choice is fixed here, before the alert opens; ticks changed while it is open do not
    // alter what gets downloaded.
    RequestMap chosen;
    for (const auto& [name, ticked] : _selectedTables) {
        if (ticked) chosen.set(name, true);
    }
    return confirmAndDownload(QPointer<SincroCatalogosPageState>(this), std::move(chosen));
}

QCoro::Task<> SincroCatalogosPageState::confirmAndDownload(QPointer<SincroCatalogosPageState> self, RequestMap chosen) {
    if (!self) co_return;
    if (chosen.isEmpty()) {
        self->ui_->show(AlertOptions(AlertKind::Warning, noneSelectedText()));
        co_return;
    }
    // Copied into the coroutine, so the alert is not reached through a state that may be destroyed
    // while the user decides.
    const PageUiPtr ui = self->ui_;
    QCoro::Task<AlertOutcome> asked = ui->alert(AlertOptions(AlertKind::Info, confirmText()));
    const AlertOutcome outcome = co_await std::move(asked);
    if (!self || outcome != AlertOutcome::Confirmed) co_return;
    co_await self->fnSincronizarCatalogos(std::move(chosen));
}

QCoro::Task<> SincroCatalogosPageState::fnSincronizarCatalogos(RequestMap chosen) {
    // Set before the coroutine starts and before changed() is emitted, so a list still on its way
    // finds the flag when it arrives.
    downloading_ = true;
    setStateIfMounted([&] {
        disabled_ = true;
        catalogsDone_ = 0;
        catalogsTotal_ = 0;
        // Entries mapped to false do not count: A true, B false, C true gives a total of 2 and the
        // text "Processing 0/2". This has to run before chosen is moved below.
        for (const auto& [name, wanted] : chosen) catalogsTotal_ += wanted ? 1 : 0;
    });
    return download(QPointer<SincroCatalogosPageState>(this), catalogos_, std::move(chosen), _listTablas);
}

void SincroCatalogosPageState::rowArrived(const QString& name, qint64 count, qint64 total) {
    // 30 rows of 120 give 0.25. A total of 0 gives 0.0 instead of a division by zero, and a count
    // above the total is capped at 1.0.
    currentProgress_ = total > 0 ? std::min(1.0, static_cast<double>(count) / static_cast<double>(total)) : 0.0;
    _barraProgreso[name] = currentProgress_;
    _subTitulo[name] = QStringLiteral("Procesando: %1/%2...").arg(count).arg(total);
    if (isMounted()) emit progressed(name);
}

void SincroCatalogosPageState::catalogLoaded(const QString& name) {
    setStateIfMounted([&] {
        _selectedTables.set(name, false);
        ++catalogsDone_;
        _subTitulo[name] = QStringLiteral("Last update: ") + dateText(QDate::currentDate());
    });
}

// The loader works on its own copies; the callbacks reach the state only while it lives, so a
// page left during a download lets the download run to its end.
QCoro::Task<> SincroCatalogosPageState::download(QPointer<SincroCatalogosPageState> self, CatalogoController catalogos,
                                                 RequestMap chosen, nlohmann::ordered_json definitions) {
    // Both lists live in the coroutine frame and the callbacks hold them by reference, so the
    // callbacks are valid just until the awaited load finishes.
    QStringList started;
    QStringList loaded;
    OpcionesCarga opciones;
    opciones.crearTabla = true;
    opciones.onRow = [self, &started](const QString& name, qint64 count, qint64 total) {
        if (!started.contains(name)) started << name;
        if (self) self->rowArrived(name, count, total);
    };
    opciones.onLoaded = [self, &loaded](const QString& name) {
        loaded << name;
        if (self) self->catalogLoaded(name);
    };
    // An exception is logged and the flow goes on, so that the page is enabled again and
    // downloadEnded() is emitted after a failure too.
    try {
        co_await catalogos.fnProcesarListaParaActualizar(std::move(chosen), std::move(definitions),
                                                         std::move(opciones));
    } catch (const std::exception& e) {
        errorLine(logSync(), "fnSincronizarCatalogos", e);
    }
    if (!self) co_return;
    self->downloading_ = false;
    self->setStateIfMounted([&] {
        // A catalog that stopped half way kept its rows and its registry row: so does its line.
        for (const QString& name : started) {
            // With A and B started and only A loaded, B alone gets its bar back to 0 and its
            // registry subtitle; A keeps what catalogLoaded() wrote.
            if (loaded.contains(name)) continue;
            self->_barraProgreso[name] = 0;
            self->_subTitulo[name] = self->fnInfoTablaLocal(name);
        }
        self->disabled_ = false;
    });
    emit self->downloadEnded();
}

// The subtitle takes today's date without a time; the controller's result is returned unchanged.
qint64 SincroCatalogosPageState::fnActualizarRegistroSincronizacion(qint64 id, qint64 serverTableId, qint64 tipoTabla,
                                                                    const QString& nombreTabla, qint64 orderTable) {
    const qint64 stored =
        CatalogoController().fnActualizarRegistroSincronizacion(id, serverTableId, tipoTabla, nombreTabla, orderTable);
    setStateIfMounted(
        [&] { _subTitulo[nombreTabla] = QStringLiteral("Last update: ") + dateText(QDate::currentDate()); });
    return stored;
}

// The text may stand anywhere in the name: "CAT_Color" and "sub_cat_x" match, "category" does not.
bool SincroCatalogosPageState::hasFavourites(const QString& name) {
    return name.toLower().contains(QLatin1String("cat_"));
}

void SincroCatalogosPageState::fnSeleccionarFavoritos(const QString& name) {
    RouteArgs args;
    args.text = name;
    ui_->open(PageRoute::favoriteFields, std::move(args));
}

}  // namespace kelmaro
