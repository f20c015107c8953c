#pragma once
// The authorisation of payment requests (screen bafporden), without widgets: the open
// cheque or transfer requests of one account in one authorisation state, and the run that
// changes the marked ones in one transaction: "Autorizados" ("S") become denied ("D"),
// "Denegados" ("D") and "Sin Autorizar" ("N" or blank) become authorised ("S").
//
// Each UPDATE names the state the request was listed in (status "O", the listed mark,
// cautoanula not "S") and must touch one row: a request applied, annulled or authorised
// by another workstation meanwhile is left alone and named in the answer, never flipped.
// One audit line per request changed (the old and the new mark) is written inside the run.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

namespace runs {

enum class AuthorisationState { Authorised, Denied, Pending };   // "Autorizados", "Denegados", "Sin Autorizar"

// The mark a request of that state holds ("S", "D", "N"), and the one the run gives it.
QString listedMark(AuthorisationState s);
QString newMark(AuthorisationState s);

struct AuthorisationFilter {
    QString cctabancar;
    AuthorisationState state = AuthorisationState::Pending;
    QString ctiposolic = QStringLiteral("C");
    bool byBeneficiary = false;          // opgOrden: by beneficiary, else by number, highest first
    bool allNumbers = true;              // "Todas las Solicitudes"
    qint64 firstNumber = 0, lastNumber = 0;
};

struct AuthorisationResult {
    bool ok = false;
    QString message;                     // the failure, after "El Proceso no fue realizado, "
    std::vector<qint64> changed;         // in list order
    std::vector<qint64> skipped;         // changed by another workstation meanwhile
    QString skippedNotice;               // the requests left alone, told after the commit
};

class RequestAuthorisation {
public:
    // Progress: the percentage of the marked rows written so far.
    using Progress = std::function<void(double percent)>;

    explicit RequestAuthorisation(Connection& c) : m_c(c) {}

    // CurDetMovi_0105: nnumdocume, dfechacrea, dfechaliqu, cbenefbanc, nmontomovi,
    // cdescripc1, ctiposolic of the requests the filter lists; false when the read fails.
    bool list(const AuthorisationFilter& f, Cursor* out);
    // The marked requests in list order, changed in one transaction; `screen` names the
    // audit lines.
    AuthorisationResult run(const QString& account, AuthorisationState state, const std::vector<qint64>& marked,
                            const QString& screen, const Progress& progress = {});

    // "Progreso de la Actualización de Movimientos " with the percentage to two decimals and "%".
    static QString progressCaption(double percent);

private:
    Connection& m_c;
};

}  // namespace runs
