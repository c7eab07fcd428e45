/*
 * Draws the stored user under a closing app bar, with round mode buttons floating over the bottom
 * right corner. The constructor lays out the fixed frame and draws once before any user is read,
 * so a progress indicator shows first. The first showing starts the state, which reads the user
 * and emits changed, and that signal leads back to rebuild(). A press on a mode button takes the
 * same path: it sets the flag in the state, and the signal draws the body and buttons anew. The
 * state holds the texts and the flag, so the widgets can be thrown away at each build.
 */
#include "pages/ProfilePage.h"

#include "pages/ProfilePageState.h"
#include "pages/partials/Avatar.h"
#include "support/OutsideText.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/CircularProgress.h"
#include "widgets/EditBinding.h"
#include "widgets/IconButton.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// Makes a round button: the radius is half the side and so is the icon. A size of 56 gives a 28
// pixel icon and a radius of 28, a size of 40 gives 20 and 20.
QToolButton* floatingButton(Glyphs::Name glyph, const QColor& background, int size, const QString& does,
                            const QString& name) {
    QToolButton* button = iconButton(glyph, KelmaroTheme::kmWhite(), size / 2, does, name);
    button->setAutoRaise(false);
    button->setFixedSize(size, size);
    ButtonStyle{.background = background, .foreground = KelmaroTheme::kmWhite(), .radius = size / 2, .tintsIcon = false}
        .applyTo(button);
    return button;
}

// One field of the profile: its label in kmOrangeDark above the value, bold and aligned right,
// with an underline that turns kmOrangeDark while the field has the focus.
QWidget* profileField(const QString& label, const QString& hint, TextHolder* holder, bool editable,
                      const QString& name) {
    // The object names are derived from one stem: "nombre" gives nombreField, nombreLabel and
    // nombreEdit. Changing a stem changes all three.
    auto* field = new QWidget;
    field->setObjectName(name + QStringLiteral("Field"));
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(label);
    caption->setObjectName(name + QStringLiteral("Label"));
    StyledLabel::applyColor(caption, KelmaroTheme::kmOrangeDark());
    column->addWidget(caption);
    auto* edit = new QLineEdit;
    edit->setObjectName(name + QStringLiteral("Edit"));
    edit->setPlaceholderText(hint);
    edit->setAlignment(Qt::AlignRight);
    // Read-only rather than disabled, so outside edit mode the text can still be focused, selected
    // and copied.
    edit->setReadOnly(!editable);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    // The arguments fill the markers by number, not by place in the sheet: %1 is the text colour,
    // %2 the focused underline and %3 the idle one, although %3 stands first.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %3;"
                                       " background: transparent; padding: 4px 2px; color: %1; }"
                                       " QLineEdit:focus { border-bottom: 2px solid %2; }")
                            .arg(KelmaroTheme::kmBlack().name(), KelmaroTheme::kmOrangeDark().name(),
                                 KelmaroTheme::kmGrayBorder().name()));
    new EditBinding(edit, holder);
    column->addWidget(edit);
    return field;
}

}  // namespace

ProfilePage::ProfilePage(QWidget* parent) : Route(Kind::Page, parent), state_(new ProfilePageState(this)) {
    setObjectName(QStringLiteral("profilePage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(AppBar::closingItsRoute(
        QStringLiteral("Profile"), AppBar::Look{KelmaroTheme::kmOrangeDark(), 25, AppBar::Surface::transparent}));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("profileScrollArea"));
    // Lets the body take the width of the viewport, so the fields stretch with the page.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll_, 1);
    connect(state_, &ProfilePageState::changed, this, &ProfilePage::rebuild);
    // Must follow the creation of scroll_, which rebuild() fills. No profile has been read yet, so
    // this draws the progress indicator.
    rebuild();
}

// start() emits changed before it returns, so the indicator is already replaced when this ends.
void ProfilePage::onFirstShown() {
    state_->start();
}

// Replaces the body and the buttons as a whole instead of updating them. The body has three cases:
// no profile yet, a profile that could not be read properly, and one whose fields can be shown.
// The buttons depend on the edit flag alone, so they are there in each case.
void ProfilePage::rebuild() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("profileBodyWidget"));
    auto* column = new QVBoxLayout(body);
    // The bottom margin keeps the last field clear of the floating buttons: they are 56 high and
    // sit 20 above the edge, 76 in all, which leaves 14 of the 90 free.
    column->setContentsMargins(30, 0, 30, 90);
    const std::optional<UserInfo>& profile = state_->profile();
    if (!profile) {
        auto* progress = new CircularProgress;
        progress->setObjectName(QStringLiteral("profileProgressIndicator"));
        column->addSpacing(40);
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else if (!profile->ok()) {
        auto* error = new QLabel(OutsideText::shown(profile->errorLine()));
        error->setObjectName(QStringLiteral("profileErrorLabel"));
        // The error line comes from outside, and a label would otherwise guess the format and
        // could render markup in it.
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        column->addWidget(error);
    } else {
        column->addWidget(fnEstructuraPerfil());
    }
    column->addStretch(1);
    scroll_->setWidget(body);  // the old body goes

    // Pressed buttons rebuild the page from their own click: the old ones go on the next turn.
    if (buttons_) {
        // Deletion waits for the event loop, so without hiding them the old buttons would stay
        // visible together with the new ones until then.
        buttons_->hide();
        buttons_->deleteLater();
    }
    // A child of the page but in none of its layouts, which lets it float above the scroll area;
    // its place is set by placeButtons().
    buttons_ = new QWidget(this);
    buttons_->setObjectName(QStringLiteral("profileButtonsWidget"));
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (!state_->editarCampos()) {
        QToolButton* edit = floatingButton(Glyphs::Name::Edit, KelmaroTheme::kmGold(), 56,
                                           QStringLiteral("Edit profile"), QStringLiteral("editProfileButton"));
        connect(edit, &QToolButton::clicked, state_, [this] { state_->setEditarCampos(true); });
        row->addWidget(edit);
    } else {
        QToolButton* save = floatingButton(Glyphs::Name::Save, KelmaroTheme::kmGreenDeep(), 56,
                                           QStringLiteral("Save profile"), QStringLiteral("saveProfileButton"));
        QToolButton* close = floatingButton(Glyphs::Name::Close, KelmaroTheme::kmRedDark(), 40,
                                            QStringLiteral("Stop editing"), QStringLiteral("closeEditButton"));
        connect(save, &QToolButton::clicked, state_, [this] { state_->setEditarCampos(false); });
        connect(close, &QToolButton::clicked, state_, [this] { state_->setEditarCampos(false); });
        row->addWidget(save, 0, Qt::AlignVCenter);
        row->addWidget(close, 0, Qt::AlignVCenter);
    }
    // The size must be settled before placing, since placeButtons() reckons from it. In edit mode
    // the row is 56 + 10 + 40 = 106 wide and 56 high.
    buttons_->adjustSize();
    // A child added to a page that is already visible stays hidden until it is shown explicitly.
    buttons_->show();
    placeButtons();
}

// Called for a profile that was read properly. The state's texts are filled first, then each new
// edit is bound to its text holder.
QWidget* ProfilePage::fnEstructuraPerfil() {
    // Every build shows the stored values: what was typed goes with the old fields.
    state_->fnEstructuraPerfil();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("profileFieldsWidget"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addSpacing(40);
    column->addWidget(avatarLabel(70, KelmaroTheme::kmOrangeDark(), QStringLiteral("profileAvatarLabel"), true), 0,
                      Qt::AlignHCenter);
    column->addSpacing(40);
    const bool editable = state_->editarCampos();
    column->addWidget(profileField(QStringLiteral("Nombre"), QStringLiteral("Nombre..."), state_->ctrlNombre(),
                                   editable, QStringLiteral("nombre")));
    column->addWidget(profileField(QStringLiteral("Usuario"), QStringLiteral("Usuario..."), state_->ctrlUsuario(),
                                   editable, QStringLiteral("usuario")));
    column->addWidget(profileField(QStringLiteral("Email"), QStringLiteral("Email..."), state_->ctrlEmail(), editable,
                                   QStringLiteral("email")));
    column->addWidget(profileField(QStringLiteral("Empresa"), QStringLiteral("Empresa..."), state_->ctrlEmpresa(),
                                   editable, QStringLiteral("empresa")));
    return view;
}

// No layout moves the buttons, so each change of size has to place them again.
void ProfilePage::resizeEvent(QResizeEvent* event) {
    Route::resizeEvent(event);
    placeButtons();
}

// Keeps the buttons 20 pixels from the right and bottom edges. On a page of 400 by 800 the 106 by
// 56 row of edit mode goes to x 274, y 724. A resize that arrives before the first build finds no
// buttons and does nothing.
void ProfilePage::placeButtons() {
    if (!buttons_) return;
    buttons_->raise();
    buttons_->move(width() - buttons_->width() - 20, height() - buttons_->height() - 20);
}

}  // namespace kelmaro
