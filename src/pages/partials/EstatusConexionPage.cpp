/*
 * Builds a row of three small status signs and keeps them in step with the values held by its
 * state object. The constructor draws the signs from the state's first copy and connects its
 * changed() signal to redraw(). The state starts polling at the panel's first showing. On a
 * change, redraw() compares each value with the one last drawn and swaps the signs that differ
 * through place(). The two download signs share one builder, and the connection sign has its own.
 */
#include "pages/partials/EstatusConexionPage.h"

#include "pages/partials/IconSyncroAnimate.h"
#include "themes/KelmaroTheme.h"
#include "widgets/FirstShow.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

constexpr int kIconSize = 24;

QLabel* glyphLabel(Glyphs::Name name, const QColor& color) {
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("signIconLabel"));
    icon->setPixmap(Glyphs::pixmap(name, color, kIconSize));
    // The fixed size matches the pixmap's, so the layout cannot stretch or squeeze the icon.
    icon->setFixedSize(kIconSize, kIconSize);
    return icon;
}

// An icon above a small grey word.
QWidget* column(QWidget* icon, const QString& word) {
    // The sign has no parent yet; it gets one when the row's layout takes it in.
    auto* sign = new QWidget;
    auto* layout = new QVBoxLayout(sign);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* label = new QLabel(word);
    label->setObjectName(QStringLiteral("signWordLabel"));
    QFont font = label->font();
    font.setPixelSize(8);
    label->setFont(font);
    StyledLabel::applyColor(label, KelmaroTheme::kmGrayCaption());
    layout->addWidget(label, 0, Qt::AlignHCenter);
    return sign;
}

}  // namespace

EstatusConexionPage::EstatusConexionPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("estatusConexionPage"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(20, 10, 20, 10);
    row_->setSpacing(0);
    // The shown values record what is on screen. They are set together with the signs, so the
    // first redraw() compares against what was really drawn.
    shownDatosBase_ = state_.datosBase();
    shownCatalogo_ = state_.catalogo();
    shownConexion_ = state_.conexion();
    datosBaseSign_ = wSincronizacionCatalogos(shownDatosBase_);
    datosBaseSign_->setObjectName(QStringLiteral("datosBaseSign"));
    catalogoSign_ = wSincronizacionCatalogos(shownCatalogo_);
    catalogoSign_->setObjectName(QStringLiteral("catalogoSign"));
    conexionSign_ = wConexion(shownConexion_);
    conexionSign_->setObjectName(QStringLiteral("conexionSign"));
    row_->addWidget(datosBaseSign_);
    row_->addWidget(catalogoSign_);
    row_->addSpacing(10);
    row_->addWidget(conexionSign_);

    connect(&state_, &EstatusConexionPageState::changed, this, &EstatusConexionPage::redraw);
    // Polling begins after the signs exist and changed() is connected, so the first change already
    // finds something to replace.
    FirstShow::run(this, [this] { state_.start(); });
}

QWidget* EstatusConexionPage::wSincronizacionCatalogos(int value) {
    const auto sign = EstatusConexionPageState::signOf(value);
    switch (sign) {
        case EstatusConexionPageState::Sign::syncro:
            return column(new IconSyncroAnimate(kIconSize), EstatusConexionPageState::wordOf(sign));
        case EstatusConexionPageState::Sign::pause:
            return column(glyphLabel(Glyphs::Name::Sync, KelmaroTheme::kmAmber()),
                          EstatusConexionPageState::wordOf(sign));
        case EstatusConexionPageState::Sign::error:
            return column(glyphLabel(Glyphs::Name::Sync, KelmaroTheme::kmRed()),
                          EstatusConexionPageState::wordOf(sign));
        case EstatusConexionPageState::Sign::none:
            break;
    }
    // An empty box rather than null: it keeps the sign's slot in the row, so place() has a widget
    // to replace when the value later becomes 1, 2 or 3.
    auto* empty = new QWidget;
    empty->setFixedSize(0, 0);
    return empty;
}

QWidget* EstatusConexionPage::wConexion(int value) {
    // Any value but 1 counts as disconnected, including the 0 the state starts from.
    const bool connected = value == 1;
    return column(glyphLabel(connected ? Glyphs::Name::CloudDone : Glyphs::Name::CloudOff,
                             connected ? KelmaroTheme::kmGreen() : KelmaroTheme::kmRed()),
                  EstatusConexionPageState::connectionWord(value));
}

// Puts a new sign into the slot of the old one. `current` is a reference to the member pointer, so
// the member follows the swap and never keeps the deleted sign.
void EstatusConexionPage::place(QWidget*& current, QWidget* replacement, const char* name) {
    replacement->setObjectName(QString::fromLatin1(name));
    // replaceWidget() hands back the layout item of the old widget, which is now the caller's to
    // delete. The old widget itself is untouched by this and is deleted on the next line.
    delete row_->replaceWidget(current, replacement);
    delete current;
    current = replacement;
}

void EstatusConexionPage::redraw() {
    // A sign is built again only when its own value changed, so a turning icon keeps turning.
    if (state_.datosBase() != shownDatosBase_) {
        shownDatosBase_ = state_.datosBase();
        place(datosBaseSign_, wSincronizacionCatalogos(shownDatosBase_), "datosBaseSign");
    }
    // The comparison is by value, not by look: going from 1 to 2 swaps the turning icon for amber
    // arrows, while a poll that changed just the connection leaves this sign alone.
    if (state_.catalogo() != shownCatalogo_) {
        shownCatalogo_ = state_.catalogo();
        place(catalogoSign_, wSincronizacionCatalogos(shownCatalogo_), "catalogoSign");
    }
    if (state_.conexion() != shownConexion_) {
        shownConexion_ = state_.conexion();
        place(conexionSign_, wConexion(shownConexion_), "conexionSign");
    }
}

}  // namespace kelmaro
