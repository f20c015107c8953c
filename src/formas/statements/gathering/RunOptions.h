#pragma once
// What the statement screen's issue button hands to the run besides the member list: the
// format, the installation, the dates, and the panel's options the gathering reads. Data
// only: the run binds every value and chooses its statements from its own code.
#include "core/Decimal.h"
#include "formas/statements/gathering/IssueValues.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>

#include <map>

namespace statements {

// The panel's choices the statement-line sections read.
struct SectionChoices {
    int vpbc_opcion = 2;             // 1 movements between the dates, 2 balances
    bool beneficiaries = false;      // "Mostrar Beneficiarios"
    bool bankAccounts = false;       // "Emite cuentas bancarias"
    bool requests = false;           // "Solicitud Crédito"
    int requestStatus = 1;           // its status: 1 in study, 3 rejected, 4 postponed, 5 annulled
    QString cdpStatus = QStringLiteral("T");   // "Status del CDP:": N, I, P, C, A, R, D, or T for all
    bool coupons = false;            // "Mostrar Cupones"
    QDate movementsFrom, movementsTo;   // "Movimientos desde": the days of movement mode
    bool history = false;            // "Mostrar del Histórico": the loans of the chosen closing
    QDate closing;                   // the chosen closing day
    bool guarantees = false;         // "Mostrar Fianzas (Fiduciarias)"
    bool projections = false;        // "Considera proyecciones en transito"
    QString line;                    // "Línea Crédito": the line kept, empty for all
    QString lineGroup;               // "Grupo Línea": the group kept, empty for all
    bool positiveBalance = true;     // "Saldo Créditos > 0"
    QString product;                 // "Productos": the product kept, empty for all
    QString productGroup;            // "Grupo Productos": the group kept, empty for all
    bool nonZeroProducts = true;     // "Saldo Productos <> 0"
    bool nonAccumulating = false;    // "Emitir Productos Que No Acumulan Cuota"
    // The factor product amounts are multiplied by, by the product's currency ("Informe
    // moneda local"); a currency not named keeps its amounts.
    std::map<QString, Decimal> productFactors;
    // The same for loan amounts, by the line's currency; the sections give loans in their
    // own currency and the line adjustments convert them.
    std::map<QString, Decimal> loanFactors;
    bool fromPreviousClosing = false;   // "Emitir desde el cierre anterior" (client 0236)
    bool localCurrency = false;      // "Informe moneda local": the line adjustments convert loans
    QString localCurrencyName;       // the local currency's description (vlcc_nombmonloc)
    QString localCurrencyCode;       // and its code (vlcc_cmonelocal)
    bool rateChangeNotices = false;  // "Emitir mensajes cambio de tasa": an R line per loan line
    bool productCharges = false;     // "Aplicar cargos a Productos": the products' charges added
    bool availability = false;       // "Resumen de disponibilidad": the K lines of the credit availability
    bool frozenAvailability = false; // "Disponible congelado": the K lines' frozen amount
};

struct RunOptions {
    Installation installation;
    int format = 1;                 // "Formato del Reporte:"
    QDate workingDate;              // vpbdfechahoy
    QDate serverDate;               // the server's date, for the seniority
    bool signature = false;         // "Imprimir Firma": the member list gets a signature column
    bool emailOnly = false;         // "Enviar solo a cuentas de correo electrónico"
    bool printLocation = false;     // "Imprimir Ubicación": the emission, position and profession
    QString memberWord;             // vpbc_asociado, the installation's word for member
    QString comment;                // the comment form's text: each statement's comment
    QString screen = QStringLiteral("defrestcue");
    int blockSize = 2000;           // members read together
    SectionChoices sections;
    IssueValues issue;              // what the issue button settled for the run
};

}  // namespace statements
