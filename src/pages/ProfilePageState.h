#pragma once

#include "support/UserInfo.h"

#include <QObject>
#include <optional>

namespace kelmaro {

class TextHolder;

// The state of the profile page: the stored user, the texts of its four fields and the
// edit-mode flag. Nothing is ever written: every build of the profile view fills the four texts
// from the stored user again, so leaving edit mode shows the stored values.
class ProfilePageState : public QObject {
    Q_OBJECT
public:
    explicit ProfilePageState(QObject* parent = nullptr);

    // The first showing: reads "userInfo" once.
    void start();

    const std::optional<UserInfo>& profile() const { return profile_; }
    bool editarCampos() const { return editarCampos_; }
    // The mode buttons: the edit button sets it, save and close clear it; each asks for a
    // rebuild.
    void setEditarCampos(bool on);
    // Fills the four texts from the stored user: the full name, "username", "email" and
    // "company" (absent members as empty texts).
    void fnEstructuraPerfil();

    TextHolder* ctrlNombre() const { return ctrlNombre_; }
    TextHolder* ctrlUsuario() const { return ctrlUsuario_; }
    TextHolder* ctrlEmail() const { return ctrlEmail_; }
    TextHolder* ctrlEmpresa() const { return ctrlEmpresa_; }

signals:
    // The page must be built again.
    void changed();

private:
    std::optional<UserInfo> profile_;
    bool editarCampos_ = false;
    TextHolder* ctrlNombre_;
    TextHolder* ctrlUsuario_;
    TextHolder* ctrlEmail_;
    TextHolder* ctrlEmpresa_;
};

}  // namespace kelmaro
