#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace kelmaro {

class EstatusConexionPage;

// The title bar of the synchronisation pages: a back arrow in kmOrangeDark that closes the page
// (the back action of the navigator that holds it, which the home shell refuses), the centred
// title in kmBrownDark, bold, 25 px, and the connection status panel at the right end.
class PageAppBar : public QWidget {
    Q_OBJECT
public:
    explicit PageAppBar(const QString& title, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }
    EstatusConexionPage* statusPanel() const { return status_; }

private:
    QToolButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    EstatusConexionPage* status_ = nullptr;
};

}  // namespace kelmaro
