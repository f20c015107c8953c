#pragma once
// cafpentrar: signing in to a cash desk. Offers the free desks assigned to the signed-in
// user, checks that user's cash-desk password (DeskSignIn), lets only cashiers in, claims
// the chosen desk and opens the cashier window on it; with a cashier window already open
// it only brings that window to the front. A desk another workstation took meanwhile is
// refused with its own message and the list is read again.
//
// Controls: txtusuario (the user's code, shown), txtclave (the password, echoed as "*"),
// cmbCaja (name and code of the desks), Grabar1 (enter), Cmdsalirforma1 (exit, also Esc).
#include "DeskSignIn.h"

#include "clases/forms/frmsimplenor.h"

#include <memory>

class QLineEdit;
class QPushButton;
class cmbingrsql;

class cafpentrar : public frmsimplenor {
    Q_OBJECT
public:
    explicit cafpentrar(QWidget* parent = nullptr);
    ~cafpentrar() override;

    // Failed tries of this window's user (from the database's count).
    int intento = 0;

    // The enter button: checks the password and enters the chosen desk.
    void enter();
    // Enters the chosen desk for the matched user; false when the type may not enter.
    bool ejecutar_formulario(const QString& userType);

    static QString noDeskMessage();
    static QString deskTakenMessage();   // "La caja seleccionada ya fue ocupada por otro usuario."

protected:
    bool load() override;

private:
    bool readDesks();
    void deskChanged();
    QLineEdit* txtusuario = nullptr;
    QLineEdit* txtclave = nullptr;
    cmbingrsql* cmbCaja = nullptr;
    QPushButton* Grabar1 = nullptr;
    QPushButton* Cmdsalirforma1 = nullptr;
    QString m_userName;
    std::unique_ptr<cashdesk::window::DeskSignIn> m_signIn;
};
