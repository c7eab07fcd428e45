#pragma once

#include "widgets/Glyphs.h"

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

// The card of the evidence dialogs (the collar picker, the image dialog): white with rounded
// corners, headed by an icon, the title (size 15) and a close cross in kmOrangeDark. What the
// close cross does is up to the dialog.
class EvidenceDialogCard : public QFrame {
    Q_OBJECT
public:
    // `name` prefixes the objectNames of the card ("<name>Card") and its title ("<name>TitleLabel").
    EvidenceDialogCard(const QString& name, Glyphs::Name icon, const QString& title);

    // The column below the header, for the dialog's content.
    QVBoxLayout* column() const { return column_; }
    QLabel* titleLabel() const { return title_; }
    QToolButton* closeButton() const { return close_; }

    // Centres the card in the area, at most `maxWidth` wide and `heightShare` of its height tall.
    void placeIn(const QRect& area, int maxWidth, double heightShare);

private:
    QVBoxLayout* column_ = nullptr;
    QLabel* title_ = nullptr;
    QToolButton* close_ = nullptr;
};

}  // namespace kelmaro
