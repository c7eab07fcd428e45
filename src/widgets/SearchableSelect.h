#pragma once

#include "models/PickListItem.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <QPointer>
#include <optional>

class QLabel;

namespace kelmaro {

class TextHolder;

// A read-only drop-down field that opens a searchable choice dialog (ChoiceDialog). It shows the
// label of the chosen item, or its hint when nothing is chosen; a list icon at each end, a white
// fill and fully rounded borders; an orange border and tint while it has the focus. Enter, Space,
// Alt+Down or F4 open it as a click does, and a screen reader meets it as a combo box named by
// its caption or hint (SelectAccessible). The chosen value lives in a TextHolder as text (the item's
// value, "3"), so a screen's state can set or clear it and the field follows:
//
//     auto* field = new SearchableSelect(SearchableSelect::Options("Geologist"), holder);  // "Choose a Geologist"
//     field->setObjectName("geologistSelect");
//     field->setItems(db.fnRegistrosValueLabelIcon("cat_geologist", "repetitions"));
//     connect(field, &SearchableSelect::picked, this, [this](const PickListItem&) { onTabChanged(true); });
class SearchableSelect : public QFrame {
    Q_OBJECT
public:
    struct Options {
        explicit Options(const QString& label = QString(), const QString& dialogTitle = QString(),
                         const QString& searchHint = QStringLiteral("Search option"))
            : label(label), dialogTitle(dialogTitle), searchHint(searchHint) {}

        QString label;        // the field's hint
        QString dialogTitle;  // empty: "Choose a " + label
        QString searchHint;
        QString cancelText = QStringLiteral("CANCEL");
        bool centerLabel = false;  // centre the shown label
        QString caption;           // a caption inside the field, above what it shows; empty: none
        // A value that no item has shows as itself (a code a catalog lacks), never as the hint:
        // the field holds it, so it must not look empty.
        bool showsUnknownValue = false;
    };

    // Without a holder the field keeps its own.
    explicit SearchableSelect(Options options, TextHolder* holder = nullptr, QWidget* parent = nullptr);

    // The items; the shown label follows when the chosen value is among them.
    void setItems(const PickList& items);
    const PickList& items() const { return items_; }
    TextHolder* holder() const { return holder_; }

    // The chosen value as text ("" when none), as the holder keeps it.
    QString valueText() const;
    // The program's choice: shows the label of the item whose value text equals `value`, or the
    // hint for an empty text. Never emits picked().
    void setValueText(const QString& value);
    void clear() { setValueText(QString()); }
    // The item whose value text equals the holder's text, if any.
    std::optional<PickListItem> currentItem() const;
    // The text the field shows: the chosen label (or, with showsUnknownValue, a value no item
    // has), or empty while the hint shows.
    QString shownLabel() const;
    QString dialogTitle() const;
    // The caption inside the field, or null when it has none.
    QLabel* captionLabel() const { return caption_; }
    // The name a screen reader gives the field: its accessible name when one was set, else its
    // caption, else its hint, else the title of its dialog.
    QString spokenName() const;

    // Opens the choice dialog over the route that holds the field (a click or Enter does it).
    // A pick stores the item's value text in the holder, shows its label and emits picked().
    QCoro::Task<> openChoices();
    bool isChoosing() const { return choosing_; }

signals:
    // The user chose an item in the dialog (also when it was already chosen).
    void picked(const PickListItem& item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    Options options_;
    PickList items_;
    QPointer<TextHolder> holder_;
    QLabel* text_ = nullptr;
    QLabel* caption_ = nullptr;
    bool choosing_ = false;
};

}  // namespace kelmaro
