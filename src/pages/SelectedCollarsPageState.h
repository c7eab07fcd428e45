#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QObject>
#include <QString>

namespace kelmaro {

class TextHolder;

// What the collar picker shows: every local collar (rows of tb_collar, of every project and
// sub-project), the part of them that matches the search, the search text and whether the search
// box shows its clear button.
class SelectedCollarsPageState : public QObject {
    Q_OBJECT
public:
    explicit SelectedCollarsPageState(QObject* parent = nullptr);

    const Rows& fullList() const { return full_; }
    const Rows& shownList() const { return shown_; }
    TextHolder* searchHolder() const { return search_; }
    bool showClear() const { return showClear_; }

    // Reads every row of tb_collar (no condition), makes it the full and the shown list. A
    // missing table gives no collar; a failing read is printed and gives no collar.
    Rows fnCargarBarrenos();
    // A non-empty text keeps the collars whose HoleId, as text and lower-cased, contains the
    // text lower-cased (not trimmed) and shows the clear button; an empty text keeps them all and
    // hides it.
    void _runFilter(const QString& text);

    // The HoleId of a row as its line shows it.
    static QString holeIdOf(const Row& row);

signals:
    // The lists or the clear flag changed: the picker is to be drawn again.
    void changed();

private:
    Rows full_;
    Rows shown_;
    TextHolder* search_ = nullptr;
    bool showClear_ = false;
    DBKelmaro db_;
};

}  // namespace kelmaro
