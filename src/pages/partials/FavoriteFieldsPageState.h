#pragma once

#include "controllers/DBKelmaro.h"
#include "pages/PageUi.h"
#include "support/Row.h"

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace kelmaro {

class TextHolder;

// The state of the favourites dialog of one catalog: its entries {"id", "valor", "repetitions"}
// (favourites first), the ones the search shows and one star per label. A favourite is a row
// whose "repetitions" holds 999; the pick-lists that order by it show favourites first.
class FavoriteFieldsPageState : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFavorito = 999;

    // The ui: the dialog that shows the state; none: no redraws.
    FavoriteFieldsPageState(QString tableName, PageUiPtr ui, QObject* parent = nullptr);

    const QString& tableName() const { return table_; }
    const Rows& listCampos() const { return _listCampos; }
    const Rows& camposFiltrados() const { return _camposFiltrados; }
    // The star of a label: two entries with the same label share one.
    bool favorito(const QString& valor) const { return _favoritos.value(valor, false); }
    TextHolder* searchHolder() const { return search_; }
    bool filtering() const { return filtering_; }

    // The entries read again; a catalog that does not exist or cannot be read in this order
    // (no "repetitions" column) gives none. An entry whose "valor" is not a text stops the load:
    // the lists stay as they were and the error is printed.
    QCoro::Task<Rows> fnCargarCampos();
    void _runFilter(const QString& text);
    void clearSearch();
    // A tap on the star of the entry: the star turns at once and the row's "repetitions" is
    // written (999 or 0) without waiting. An entry whose id is no integer writes nothing, and its
    // turned star shows only at the next redraw.
    void toggleStar(const Row& entry);
    // Writes 999 (a favourite) or 0 into the row's "repetitions"; true when a row changed.
    QCoro::Task<bool> fnAsignarFavorito(QString tableName, qint64 id, bool favorito);

    static QString valorOf(const Row& entry);

signals:
    // The page must be drawn again.
    void changed();
    // Only the stars of this label changed.
    void starChanged(const QString& valor);

private:
    bool isMounted() const { return ui_->isShown(); }
    // Applies the change and redraws the page while it is shown.
    void setStateIfMounted(const std::function<void()>& change);

    QString table_;
    Rows _listCampos;
    Rows _camposFiltrados;
    QHash<QString, bool> _favoritos;
    TextHolder* search_ = nullptr;
    bool filtering_ = false;
    DBKelmaro db_;
    PageUiPtr ui_;
};

}  // namespace kelmaro
