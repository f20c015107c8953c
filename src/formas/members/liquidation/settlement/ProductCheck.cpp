/*
 * Decides whether the insurance note goes on the voucher, in two steps.
 * met_validprodparametrizados fills the two public cursors from the database, and notePrinted then
 * judges them without reading again, so the check has to run first for the member in question.
 */
#include "ProductCheck.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {
const QString kScreen = QStringLiteral("asfpliqaso");
}

void ProductCheck::met_validprodparametrizados(const QString& memberBox) {
    const QString id = memberBox.trimmed();
    // Both results are dropped first, so an early return cannot leave an earlier member's figures
    // for notePrinted.
    Cur_traeprod = Cursor();
    Cur_Validproductos = Cursor();
    auto refused = [&] {
        errorlog::recordLast(kScreen, m_conn);
        m_questions.refuse(QString::fromUtf8("Se produjo una inconsistencia en la conexion a la base de datos"), QString(),
                           Dialogs::Icon::None);
    };
    if (!m_conn.exec(QStringLiteral("SELECT ccoddeducc FROM asprodliq ORDER BY ccoddeducc"), {}, &Cur_traeprod)) {
        Cur_traeprod = Cursor();
        refused();
        return;
    }
    // With no listed products there is nothing to sum; Cur_Validproductos stays empty and
    // notePrinted answers false.
    if (Cur_traeprod.isEmpty()) return;
    QStringList codes;
    for (int r = 0; r < Cur_traeprod.rowCount(); ++r) codes << Cur_traeprod.value(r, 0).toString().trimmed();
    const SqlFilter among = boundlist::inTexts(m_conn, QStringLiteral("ccoddeducc"), codes);
    // The member id goes first because its placeholder precedes the list condition in the
    // statement.
    Params p{id};
    p.insert(p.end(), among.params.begin(), among.params.end());
    if (!m_conn.exec(QStringLiteral("SELECT SUM(nmtocuotas) AS principal FROM dededucaso WHERE cidasociad = ? AND %1").arg(among.sql), p,
                     &Cur_Validproductos)) {
        Cur_Validproductos = Cursor();
        refused();
    }
}

bool ProductCheck::notePrinted() const {
    // A SUM without grouping gives one row even when nothing matches, so an empty second cursor
    // means the sum was not read, not that the member holds nothing.
    if (Cur_traeprod.isEmpty() || Cur_Validproductos.isEmpty()) return false;
    const Value principal = Cur_Validproductos.value(0, 0);
    // The null test covers a member without listed products; a sum of 0 also gives no note.
    return !principal.isNull() && principal.toDecimal() > Decimal();
}

}  // namespace members::liquidation
