/*
 * Holds what the profile page draws and announces each change with changed, on which the page
 * rebuilds. That rebuild calls back into fnEstructuraPerfil(), which therefore must not emit
 * changed itself, or the two would call each other without end.
 */
#include "pages/ProfilePageState.h"

#include "support/OutsideText.h"
#include "support/TextHolder.h"

namespace kelmaro {

ProfilePageState::ProfilePageState(QObject* parent)
    : QObject(parent),
      ctrlNombre_(new TextHolder(this)),
      ctrlUsuario_(new TextHolder(this)),
      ctrlEmail_(new TextHolder(this)),
      ctrlEmpresa_(new TextHolder(this)) {}

void ProfilePageState::start() {
    profile_ = UserInfo::read();
    emit changed();
}

void ProfilePageState::setEditarCampos(bool on) {
    editarCampos_ = on;
    emit changed();
}

void ProfilePageState::fnEstructuraPerfil() {
    // Without a properly read user the four texts keep what they held.
    if (!profile_ || !profile_->ok()) return;
    // Outside texts: only their shown form is laid out.
    ctrlNombre_->setText(OutsideText::shown(profile_->fullName()));
    ctrlUsuario_->setText(OutsideText::shown(profile_->text("username")));
    ctrlEmail_->setText(OutsideText::shown(profile_->text("email")));
    ctrlEmpresa_->setText(OutsideText::shown(profile_->text("company")));
}

}  // namespace kelmaro
