/*
 * Keeps one catalog's rows, the subset a search leaves and a star per label, and tells the page
 * when to draw. A load replaces all three together; a search rebuilds only the subset, from the
 * full list; a tap changes the star map first and then writes the row. State changes apply whether
 * or not the page is shown, and only the signals depend on that.
 */
#include "pages/partials/FavoriteFieldsPageState.h"

#include "support/Log.h"
#include "support/NameFilter.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"

namespace kelmaro {

// A null ui is replaced here, so isMounted() can call through ui_ without testing it.
FavoriteFieldsPageState::FavoriteFieldsPageState(QString tableName, PageUiPtr ui, QObject* parent)
    : QObject(parent),
      table_(std::move(tableName)),
      search_(new TextHolder(this)),
      ui_(ui ? std::move(ui) : PageUi::none()) {}

void FavoriteFieldsPageState::setStateIfMounted(const std::function<void()>& change) {
    if (change) change();
    if (isMounted()) emit changed();
}

QString FavoriteFieldsPageState::valorOf(const Row& entry) {
    return entry.value(QStringLiteral("valor")).toString();
}

QCoro::Task<Rows> FavoriteFieldsPageState::fnCargarCampos() {
    Rows entries;
    try {
        entries = db_.fnObtenerDatosCatalogo(table_);
    } catch (const std::exception& e) {
        errorLine(logDb(), "fnCargarCampos", table_ + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        // A failed read goes on as an empty catalog and empties the lists below, unlike a label
        // that is not a text, which leaves them untouched.
        entries.clear();
    }
    // The dialog needs every label as a text: an entry with another value stops the load, and the
    // dialog keeps showing what it had.
    for (const Row& entry : entries) {
        if (entry.value(QStringLiteral("valor")).typeId() != QMetaType::QString) {
            errorLine(logDb(), "fnCargarCampos",
                      table_ + QStringLiteral(": the entry %1 has a label that is not a text")
                                   .arg(entry.value(QStringLiteral("id")).toString()));
            Rows kept = _listCampos;
            co_return kept;
        }
    }
    setStateIfMounted([&] {
        _listCampos = entries;
        _camposFiltrados = entries;
        _favoritos.clear();
        for (const Row& entry : entries) {
            const QVariant repetitions = entry.value(QStringLiteral("repetitions"));
            bool isNumber = false;
            const double value = repetitions.toDouble(&isNumber);
            _favoritos[valorOf(entry)] = repetitions.typeId() != QMetaType::QString && isNumber && value == kFavorito;
        }
    });
    // A copy: g++ 12 moves a member named in co_return.
    Rows answer = _listCampos;
    co_return answer;
}

void FavoriteFieldsPageState::_runFilter(const QString& text) {
    setStateIfMounted([this, &text] {
        filtering_ = !text.isEmpty();
        if (!filtering_) {
            _camposFiltrados = _listCampos;
            return;
        }
        // Starts from the full list, not from the previous result, so shortening the text brings
        // entries back.
        _camposFiltrados =
            entriesAt(_listCampos, keptBy(_listCampos, NameFilter(text), &FavoriteFieldsPageState::valorOf));
    });
}

void FavoriteFieldsPageState::clearSearch() {
    search_->clear();
    _runFilter(QString());
}

void FavoriteFieldsPageState::toggleStar(const Row& entry) {
    const QString valor = valorOf(entry);
    // A label missing from the map counts as not starred, so its first tap turns the star on.
    const bool now = !_favoritos.value(valor, false);
    _favoritos[valor] = now;
    const QVariant id = entry.value(QStringLiteral("id"));
    // An entry whose id is no integer cannot be written: its star turns in memory only, and shows
    // so at the next redraw.
    if (id.typeId() != QMetaType::LongLong) return;
    // The lambda captures nothing and takes the task as a parameter, which keeps the task in the
    // coroutine's own frame after the lambda is gone. The bool is dropped: the star does not
    // depend on it.
    runDetached([](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); }(
                                               fnAsignarFavorito(table_, id.toLongLong(), now)),
                QStringLiteral("fnAsignarFavorito"));
    if (isMounted()) emit starChanged(valor);
}

QCoro::Task<bool> FavoriteFieldsPageState::fnAsignarFavorito(QString tableName, qint64 id, bool favorito) {
    Row values{{QStringLiteral("repetitions"), favorito ? kFavorito : qint64{0}}};
    try {
        // No matching row gives false without a log line; an exception is logged and gives false
        // as well.
        co_return db_.fnActualizarRegistro(tableName, values, QStringLiteral("Id"), id) >= 1;
    } catch (const std::exception& e) {
        errorLine(logDb(), "fnAsignarFavorito", tableName + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

}  // namespace kelmaro
