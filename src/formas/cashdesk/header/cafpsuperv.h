#pragma once
// cafpsuperv: a cash-desk supervisor authorises, over the cashier window, a receipt that
// needs it (mandatory products left unpaid). Modal; the supervisor types a code and a
// password (SupervisorAuthorisation checks and audits them); prp_autorizada is true only
// after an accepted authorisation. Three refusals close it unauthorised; Esc closes it.
#include "clases/forms/frmformsimple.h"

class QLineEdit;
class QPushButton;

class cafpsuperv : public frmformsimple {
    Q_OBJECT
public:
    // `cashier`: the cashier of the window, who may not authorise; `memberId`: the receipt's member.
    cafpsuperv(QWidget* window, const QString& cashier, const QString& memberId);

    bool prp_autorizada = false;
    static constexpr int kMaxTries = 3;

    // Runs the screen modally over `window` and answers prp_autorizada.
    static bool authorise(QWidget* window, const QString& cashier, const QString& memberId);

    void aceptar();

private:
    QString m_cashier, m_member;
    int m_tries = 0;
    QLineEdit *txtusuario = nullptr, *txtclave = nullptr;
    QPushButton *cmdaceptar = nullptr, *cmdcancelar = nullptr;
};
