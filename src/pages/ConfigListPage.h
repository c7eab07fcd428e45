#pragma once

#include <QWidget>

namespace kelmaro {

class TapCard;

// The settings page of the home shell: two cards, the viewing profiles ("Tabs/Fields") and the
// catalogs. The catalogs card refuses only while a catalogs download runs (the value 1); a
// failed one (2) lets the user reload the catalogs by hand.
class ConfigListPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigListPage(QWidget* parent = nullptr);

    // Pushes the viewing-profile list, whatever the status values.
    void openTabsFields();
    // Shows the warning while the live catalogs value is 1, else pushes the catalogs page.
    void openCatalogs();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TapCard* tabsFields_ = nullptr;
    TapCard* catalogs_ = nullptr;
};

}  // namespace kelmaro
