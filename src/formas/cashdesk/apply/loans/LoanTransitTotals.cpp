#include "LoanTransitTotals.h"

#include "db/Connection.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"
#include "core/Decimal.h"

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The sum of one amount over the operation's items in the given statuses, 0 for none.
QString itemSum(const char* amount, const char* statuses) {
    return s("COALESCE((SELECT SUM(i.%1) FROM plenvitran i WHERE i.cnumoperac = crprestamo.cnumoperac"
             " AND i.cstatuspla IN (%2)), 0)")
        .arg(s(amount), s(statuses));
}

// The same for every loan: built once.
const QString& assignments() {
    static const QString text =
        s("namortitra = %1, ninteretra = %2, namortimor = %3, namortiact = %3, ninteremor = %4, nintereact = %4")
            .arg(itemSum("nmtoamorti", "'P', 'T'"), itemSum("nmtointere", "'P', 'T'"), itemSum("nmtoamorti", "'P'"),
                 itemSum("nmtointere", "'P'"));
    return text;
}

}  // namespace

QString transitTotalsAssignments(const Installation& installation) {
    return installation.isClient({"0035"}) ? QString() : assignments();
}

bool actualizar_monto_transito(Connection& c, const Installation& installation, const QString& member,
                               const QString& operation, QString* mensaje, Cursor* written) {
    const auto failed = [&] {
        *mensaje = sqlErrorMessage(c);
        return false;
    };

    if (installation.isClient({"0035"})) {
        Cursor loan;
        if (!c.exec(s("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ? AND cidasociad = ?"), {operation, member}, &loan))
            return failed();
        Cursor params;
        if (!c.exec(s("SELECT caplicintt, caplicintp FROM plparametr"), {}, &params)) return failed();
        const bool inTransit = !params.eof() && params.value(s("caplicintt")).toString().trimmed() == u"S";
        const bool pending = !params.eof() && params.value(s("caplicintp")).toString().trimmed() == u"S";
        if (!loan.eof() && (inTransit || pending)) {
            const QString statuses = inTransit && pending ? s("'T', 'P'") : inTransit ? s("'T'") : s("'P'");
            const Value regularised = c.scalar(s("SELECT COALESCE(SUM(nmtoamorti), 0) FROM plenvitran"
                                                 " WHERE cnumoperac = ? AND caplicareg = 'S' AND cstatuspla IN (%1)")
                                                   .arg(statuses),
                                               {operation});
            if (regularised.isNull()) return failed();
            if (loan.value(s("nsaldocred")).toDecimal() < regularised.toDecimal()) return true;
        }
    }

    Cursor totals;
    static const QString update = s("UPDATE crprestamo SET %1 WHERE cnumoperac = ? AND cidasociad = ?"
                                    " RETURNING namortitra, ninteretra, namortimor, namortiact, ninteremor, nintereact")
                                      .arg(assignments());
    if (!c.exec(update, {operation, member}, &totals))
        return failed();
    if (totals.rowCount() != 1) {
        *mensaje = s("No se encontró la operación %1 del asociado %2 para actualizar sus montos en tránsito.")
                       .arg(operation.trimmed(), member.trimmed());
        return false;
    }
    if (written) *written = std::move(totals);
    return true;
}

}  // namespace cashdesk::apply::loans
