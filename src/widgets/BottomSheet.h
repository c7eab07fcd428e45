#pragma once

#include "widgets/Route.h"
#include "widgets/RouteResult.h"

#include <QIcon>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelmaro {

// A modal route that rises from the bottom edge: a white panel with rounded top corners holding
// an optional bold title, a divider and the caller's entries or content. A tap beside it (or
// Escape) closes it with a null result unless setBarrierDismissible(false). It opens with the
// focus on its first entry.
//
//     auto* sheet = new BottomSheet(QStringLiteral("Actions to do"));
//     sheet->addEntry(editIcon, QStringLiteral("Edit record"), "editRecordButton", [...] { ... });
//     Navigator::of(this)->push(sheet);
class BottomSheet : public Route {
    Q_OBJECT
public:
    explicit BottomSheet(const QString& title = QString());

    QLabel* titleLabel() const { return title_; }
    // A full-width entry with an icon and a text; its click runs the action (which closes the
    // sheet when it wants to).
    QPushButton* addEntry(const QIcon& icon, const QString& text, const QString& objectName,
                          std::function<void()> action);
    // Any other content, below the entries added so far (the sheet takes ownership).
    void addContent(QWidget* content);

private:
    QLabel* title_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace kelmaro
