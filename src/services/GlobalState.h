#pragma once
// The global state of the signed-in workstation, under the system's own names. The
// start-up, the sign-in and the option launcher set it; screens read it through
// globals(). The few values a screen may fill (audit values, its own audit name, the
// account input mask) are written through globalsForUpdate().
#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/MemberWords.h"

#include <QDate>
#include <QString>

class QObject;

// The application object `velnor`.
struct AppObject {
    QString pcodigocliente;   // installation's client code, four or six characters
    int ntipoperio = 1;       // accounting period kind: 1 monthly, 2 user-defined periods
    QString prp_basedatos;    // "2" for the alternative database dialect
    bool prp_usacolores = false;
    QObject* objprincipal = nullptr;  // the main window
};

struct GlobalState {
    Connection* vpbn_conexionqx = nullptr;
    QString vpbc_codusuario;
    QString vpbc_nomusuario;
    QString vpbc_nomempresa;
    QString vgec_tipversio;
    QString vpbc_asociado = memberwords::singular();
    QString vpbc_asociados = memberwords::plural();
    QString vpbc_ctrabajo = QStringLiteral("Centro de Trabajo");
    QString vpbc_ctrabajos = QStringLiteral("Centros de Trabajo");
    QDate vpbdfechahoy;
    QString vpbc_codiopcion;   // 11 characters: seven digits and four blanks
    QString vpbc_detaaplica;
    QString vpbcnomfor;
    QString vpbcvaloan;
    QString vpbcvaloac;
    QString vpbc_imputmasca;
    int vpbn_lenmascara = 0;
    QString vpbc_codiclient;
    Cursor arbol;              // the signed-in user's menu tree: clave, cformasist, cdetallesi
    AppObject velnor;
};

const GlobalState& globals();
GlobalState& globalsForUpdate();
// The shared connection; never null once the application has signed in (calling it
// before that is a programming error and stops the program).
Connection& db();
// The shared connection, or null before the start-up has set it. The services use it so
// that they answer with their failure value instead of stopping.
Connection* dbOrNull();
