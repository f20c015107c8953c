#pragma once
// What the statement screen's issue button hands to the run besides the member list: the
// format, the installation, the dates, and the panel's options the gathering reads. Data
// only: the run binds every value and chooses its statements from its own code.
#include "services/Installation.h"

#include <QDate>
#include <QString>

namespace statements {

struct RunOptions {
    Installation installation;
    int format = 1;                 // "Formato del Reporte:"
    QDate workingDate;              // vpbdfechahoy
    QDate serverDate;               // the server's date, for the seniority
    bool signature = false;         // "Imprimir Firma": the member list gets a signature column
    bool emailOnly = false;         // "Enviar solo a cuentas de correo electrónico"
    bool printLocation = false;     // "Imprimir Ubicación": the emission, position and profession
    QString memberWord;             // vpbc_asociado, the installation's word for member
    QString screen = QStringLiteral("defrestcue");
    int blockSize = 2000;           // members read together
};

}  // namespace statements
