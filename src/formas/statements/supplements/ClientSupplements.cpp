/*
 * Adjusts statement lines for particular clients: it moves foreign-currency credits to another
 * kind, adds lines for frozen availability and reads product groups. The two "apply" predicates
 * only decide whether a variant is on; the functions that change the lines do not test it again,
 * so a caller has to ask first. met_selcongaso takes its template from the member's first line, so
 * the member's own lines must be loaded before it runs. Both database reads log a failure first
 * and then show a message.
 */
#include "ClientSupplements.h"

#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/gathering/StatementAvailability.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace statements {

bool foreignCreditGroupsApply(const Installation& in, int format) {
    return in.isClient({"0010"}) && format == 1 && in.hasProcedure(kForeignCreditGroups);
}

void rekindForeignCredits(std::vector<StatementLine>& lines, const QString& memberId, const QString& localDescription) {
    // Two passes, because a line of an operation may stand before the P line that marks it. With
    // local "COLONES", a P line of operation 15 in "DOLARES" moves all lines of 15, whatever their
    // kind.
    QSet<QString> foreign;
    for (const StatementLine& l : lines)
        if (l.tipo_a == QLatin1String("P") && l.moneda.trimmed() != localDescription.trimmed()) foreign.insert(l.operacion);
    // A foreign P line without an operation puts the empty text into the set; the second test
    // keeps unrelated lines without an operation from moving with it.
    for (StatementLine& l : lines)
        if (foreign.contains(l.operacion) && !l.operacion.isEmpty()) {
            l.tipo_a = l.tipo_b = QStringLiteral("Q");
            l.aso = memberId + QStringLiteral("Q");
        }
}

bool frozenAvailabilityApplies(const Installation& in, int format) {
    return in.isClient({"0040"}) && format == 1 && in.hasColumn(QStringLiteral("crcodlinea"), QStringLiteral("cpercondis"));
}

void met_selcongaso(Connection& c, MemberStatement& m, const std::vector<AvailabilityRow>& rows) {
    // A copy, not a reference: push_back below can reallocate m.lines.
    StatementLine base = m.lines.empty() ? StatementLine() : m.lines.front();
    base.aso = m.vpbc_codigo + QStringLiteral("C");
    base.tipo_a = base.tipo_b = QStringLiteral("C");
    base.des_grupo = QStringLiteral("DISPONIBLES_CONGELADOS");
    for (const AvailabilityRow& row : rows) {
        base.descripci = row.cdetalleli;
        base.amortiza = row.ndispo;
        base.intercor = row.npordispo;
        base.intermo = row.ncapaci;
        base.poliza = row.nporendeuda;
        Cursor freezes;
        if (!ServerCatalog::instance().call(c, QStringLiteral("USP_Sel_Cobros_CargaGestionAso_Filter"),
                                            {m.vpbc_codigo, row.ccodigolin}, &freezes)) {
            errorlog::recordLast(QStringLiteral("defrestcue"), c);
            Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar disponible congelado."),
                                       QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Information);
            // Lines already added for earlier rows stay in m.lines.
            return;
        }
        for (int r = 0; r < freezes.rowCount(); ++r) {
            StatementLine l = base;
            l.operacion = freezes.value(r, QStringLiteral("cidbloqueo")).toString();
            l.ccomentari = freezes.value(r, QStringLiteral("ccomentari")).toString();
            const Value when = freezes.value(r, QStringLiteral("dfeccongel"));
            l.dfecha = when.isNull() ? std::nullopt : std::optional<QDateTime>(when.toDateTime());
            const Value frozen = freezes.value(r, QStringLiteral("nmtocongel"));
            // "S" freezes the whole availability: with ndispo 500 and nmtocongel 120 the line
            // shows 500, and with another flag 120.
            l.principal = freezes.value(r, QStringLiteral("ccongetota")).toString() == QLatin1String("S")
                              ? row.ndispo
                              : (frozen.isNull() ? Decimal() : frozen.toDecimal());
            m.lines.push_back(l);
        }
    }
}

std::optional<Cursor> met_cargargruposortamuvela(Connection& c) {
    Cursor groups;
    if (!c.exec(QStringLiteral("SELECT g.ccodigrupo, g.cdescripci, g.cprioridad, m.ccoddeducc, g.cprefijo"
                               " FROM degrupded1 g INNER JOIN dederemov1 m ON m.ccodigrupo = g.ccodigrupo"
                               " ORDER BY g.ccodigrupo, m.ccoddeducc"),
                {}, &groups)) {
        errorlog::recordLast(QStringLiteral("defrestcue"), c);
        Dialogs::current().message(QStringLiteral("No se pudieron leer los grupos de productos del estado de cuenta.\n") +
                                       sqlErrorMessage(c),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    // A successful read without groups gives an empty cursor, which a caller can tell from the
    // nullopt of a failed one.
    return groups;
}

}  // namespace statements
