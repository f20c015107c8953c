/*
 * Fills the lists of the screen over one connection, in a fixed order, and hands them back in one
 * object together with what went wrong. Each read goes through execTolerant, whose false result is
 * dealt with on the spot by emptying the list concerned, so most failures cost one list and
 * nothing else. The last two reads are the exception: they record their statement, which turns
 * opens() false. A caller should therefore test opens() before it uses the lists.
 */
#include "MemberParamLists.h"

#include "services/SqlErrors.h"

namespace {

// Reads a list of code and name and adds `cshown`: the code, two blanks and the name, or
// the name alone.
bool readCodes(Connection& c, const QString& sql, Cursor& out, bool nameOnly = false) {
    // load ignores this result, so a catalogue that cannot be read becomes an empty list without a
    // notice.
    if (!c.execTolerant(sql, {}, &out)) {
        out.reset({});
        return false;
    }
    // The display column is not in the SELECT, so it has to be added before replace can name it.
    out.addColumn(QStringLiteral("cshown"));
    for (int r = 0; r < out.rowCount(); ++r) {
        // Columns are taken by position: a statement passed here must select the code first and
        // the name second. The other lists of load select the name first and do not come through
        // here. Trimming comes before joining, so "01 " and "Norte " give "01  Norte".
        const QString code = out.value(r, 0).toString().trimmed(), name = out.value(r, 1).toString().trimmed();
        out.replace(r, QStringLiteral("cshown"), nameOnly ? name : code + QStringLiteral("  ") + name);
    }
    return true;
}

}  // namespace

// The inner join drops an account whose bank is not in bainstbanc. cdefecto is "S" for the account
// that the bank's own row names; a bank that names none gives "N" on all its accounts, since a
// null comparison falls to the ELSE.
QString MemberParamLists::bankAccountsSql(bool ofOneBank) {
    return QStringLiteral(
               "SELECT a.cctabancar, a.cbenefbanc, a.ccodibanca, a.ccuentacon, a.cemicomdep, a.cemicomncr, a.cemicomndb,"
               " a.cmodcondep, a.cmodconncr, a.cmodconndb, a.nsaldactu, a.nsaldtran, a.nmontotran, a.csobregira,"
               " a.ccodmoneda, a.cverifpres, a.ccontorden, a.cformconti,"
               " CASE WHEN b.cctabancar = a.cctabancar THEN 'S' ELSE 'N' END AS cdefecto"
               " FROM bactasbanc a JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca")
           + (ofOneBank ? QStringLiteral(" WHERE a.ccodibanca = ?") : QString()) + QStringLiteral(" ORDER BY a.cctabancar");
}

// coparametr is joined without a condition, so its row only supplies the local currency; were it
// empty, no product would come back. A destination list adds two conditions to those of the origin
// list in the same currency, so it is a subset of it.
QString MemberParamLists::productsSql(bool destination, bool local) {
    return QStringLiteral("SELECT d.ccoddeducc, d.cdesdeducc FROM decdeducci d, coparametr p"
                          " WHERE d.cacumcuota = 'S' AND d.cutilplazo = 'N' AND d.caceingres = 'S'")
           + (local ? QStringLiteral(" AND d.ccodmoneda = p.cmonelocal") : QStringLiteral(" AND d.ccodmoneda <> p.cmonelocal"))
           + (destination ? QStringLiteral(" AND d.cdeducplan = 'N' AND d.cutilcuota = 'S'") : QString())
           + QStringLiteral(" ORDER BY d.ccoddeducc");
}

MemberParamLists MemberParamLists::load(Connection& c) {
    MemberParamLists l;
    // 1. The catalogues of the new member's defaults and the labour conditions.
    readCodes(c, QStringLiteral("SELECT ctipocedul, cdescrcedu FROM astipocedu ORDER BY ctipocedul"), l.identityTypes);
    readCodes(c, QStringLiteral("SELECT cformapago, cnombforma FROM asformpago ORDER BY cformapago"), l.paymentForms);
    readCodes(c, QStringLiteral("SELECT ctipoplani, cnombtipop FROM astipoplan ORDER BY ctipoplani"), l.payrollTypes);
    readCodes(c, QStringLiteral("SELECT cinstasoc, cnombinsti FROM asinttrab ORDER BY cinstasoc"), l.employers, true);
    readCodes(c, QStringLiteral("SELECT cidivision, cnombdivis FROM asdivision ORDER BY cidivision"), l.divisions, true);
    readCodes(c, QStringLiteral("SELECT cnacionaso, cnombnacio FROM asnacional ORDER BY cnacionaso"), l.nationalities);
    readCodes(c, QStringLiteral("SELECT ccondelega, cnombconde FROM ascondeleg ORDER BY ccondelega"), l.affiliations);
    readCodes(c, QStringLiteral("SELECT cformenvio, cnombforme FROM asformenvi ORDER BY cformenvio"), l.deliveryForms);
    readCodes(c, QStringLiteral("SELECT ccondlabor, cnombcondl FROM ascondlabo WHERE centrasale = 'E' ORDER BY ccondlabor"),
              l.enteringConditions);
    readCodes(c, QStringLiteral("SELECT ccondlabor, cnombcondl FROM ascondlabo WHERE centrasale = 'S' ORDER BY ccondlabor"),
              l.leavingConditions);

    // 2. The entry types numbered automatically.
    if (!c.execTolerant(QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cmanconsec = 'S' ORDER BY ctipasient"),
                        {}, &l.numberedEntryTypes)
        || l.numberedEntryTypes.isEmpty()) {
        // No rows counts as a failure here and gives the notice, unlike the movements and concepts
        // below, where only a failed read does.
        l.numberedEntryTypes.reset({});
        l.notices.push_back({QStringLiteral("No se seleccionaron tipos de asientos"), QStringLiteral("Mensaje")});
    }

    // 3. The movement types by sign, each read after the one before it succeeded.
    const QString movements = QStringLiteral("SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = ? ORDER BY ccodmovimi");
    // The "-" movements are read twice, into two cursors, so that the product and origin lists
    // each have their own rows and position.
    if (!c.execTolerant(movements, {QStringLiteral("-")}, &l.productMovements)) {
        l.productMovements.reset({});
        l.notices.push_back({QStringLiteral("No existen movimientos"), QStringLiteral("Mensaje del sistema")});
    } else if (c.execTolerant(movements, {QStringLiteral("-")}, &l.originMovements)) {
        if (!c.execTolerant(movements, {QStringLiteral("+")}, &l.destinationMovements)) l.destinationMovements.reset({});
    } else {
        // The "+" movements are not tried after this failure, and destinationMovements stays as
        // constructed.
        l.originMovements.reset({});
    }

    // 4. The credit concepts.
    if (!c.execTolerant(QStringLiteral("SELECT cdetaconce, ccodconcep FROM crconcepto ORDER BY ccodconcep"), {}, &l.concepts)) {
        l.concepts.reset({});
        l.notices.push_back({QStringLiteral("No existen conceptos"), QStringLiteral("Mensaje del sistema")});
    }

    // 5. The banks, by name.
    if (!c.execTolerant(QStringLiteral("SELECT cnombbanca, ccodibanca, cescogeban, cctabancar FROM bainstbanc ORDER BY cnombbanca"),
                        {}, &l.banks))
        l.banks.reset({});

    // 6. The custody products.
    const struct { Cursor* list; bool destination; bool local; } products[] = {
        {&l.originLocal, false, true}, {&l.destinationLocal, true, true},
        {&l.originForeign, false, false}, {&l.destinationForeign, true, false}};
    // A failed product list is emptied alone; the loop goes on with the others.
    for (const auto& p : products)
        if (!c.execTolerant(productsSql(p.destination, p.local), {}, p.list)) p.list->reset({});

    // 7 and 8 stop the opening when they fail.
    const QString entryTypes = QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien ORDER BY ctipasient");
    if (!c.execTolerant(entryTypes, {}, &l.entryTypes)) {
        l.failedStatement = entryTypes;
        // The error text is asked of the connection at once, before another statement runs on it.
        l.failure = sqlErrorMessage(c);
        // The bank accounts are not read in this case. After their own failure below no early
        // return is needed, as nothing follows.
        return l;
    }
    const QString accounts = bankAccountsSql(false);
    if (!c.execTolerant(accounts, {}, &l.bankAccounts)) {
        l.failedStatement = accounts;
        l.failure = sqlErrorMessage(c);
    }
    return l;
}
