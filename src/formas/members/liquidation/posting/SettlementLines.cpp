/*
 * Turns product instances and posted amounts into lines of curliquidacion, and reads the names
 * shown beside them. A caller fills a LineValues, for a product starting from productLineValues
 * and adding its own amounts, then hands it to met_actualizacurliquidacion, which appends to the
 * list in the shared context. The re-sort rebuilds that same list. The look-ups are independent of
 * it: they read the database through fixed statements and answer empty text on failure, after
 * logging it.
 */
#include "SettlementLines.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <algorithm>

namespace members::liquidation {

// Amounts not set here, such as principal, interest and balance, keep their defaults until the
// caller fills them. Code "12 " with instance "3" gives the number "12-3"; a payroll type
// "mensual" gives the frequency "MEN". A cutilcajas other than "S", blank included, counts as
// "PLA".
LineValues productLineValues(const LiquidationProduct& row) {
    LineValues l;
    l.kind = QStringLiteral("PRO");
    l.number = row.ccoddeducc.trimmed() + u'-' + row.cnumdeducc.trimmed();
    l.description = row.cdesdeducc;
    l.startDate = row.dfechainic02;
    l.paymentForm = row.cutilcajas.trimmed() == u"S" ? QStringLiteral("CAJ") : QStringLiteral("PLA");
    l.frequency = row.cnombtipop.trimmed().left(3).toUpper();
    l.quota = row.nmtocuotas;
    l.account = row.ccuentacon;
    l.currency = row.ccodmoneda;
    return l;
}

int met_actualizacurliquidacion(LiquidationContext& ctx, const LineValues& v) {
    SettlementLine l;
    l.ctipo = v.kind;
    l.cnumoperac = v.number;
    l.cdetalle = v.description;
    l.dfechainic = v.startDate;
    l.cformapago = v.paymentForm;
    l.nfrecupago = v.frequency;
    l.nnumepagos = v.paymentsMade;
    l.nmtocuotas = v.quota;
    l.nmtoprinci = v.principal;
    l.nmtointere = v.interest;
    l.nmtocargos = v.charges;
    l.nmtopoliza = v.policy;
    l.nmtomorato = v.lateInterest;
    l.nsaldocred = v.balance;
    l.ndisponible = v.available;
    l.ccuentacon = v.account;
    l.ccuentacoi = v.interestAccount;
    l.ctipomovim = v.movementKind;
    l.ccodmoneda = v.currency;
    l.ccancelado = v.paidOff;
    l.ccustodia = v.custodyMark;
    l.nprincapro = v.principalApplied;
    l.dfeculabon = v.lastPayment;
    l.cpermliqui = v.changeOfLine;
    l.nincreliqu = v.rateIncrement;
    l.ccuenuelin = v.lineAccount;
    // The pair: the liquidation line padded to ten characters, then the credit line.
    l.clineliqui = v.linePair.left(10).trimmed();
    // The split is by position, so the first part must be padded by the caller: "L1" plus eight
    // blanks plus "C7" gives "L1" and "C7", while an unpadded "L1C7" would go whole into
    // clineliqui and leave this field empty.
    l.ccodigolin = v.linePair.mid(10, 20).trimmed();
    // The kind is compared untrimmed, so it must arrive as exactly "CRE"; other lines get a zero.
    l.nintnocanc = v.kind == u"CRE" ? ctx.properties.prp_nintnocanc : Decimal();
    l.cval = ctx.properties.prp_cval;
    l.nmontoaprobado = ctx.properties.prp_nmontoapro;
    return ctx.curliquidacion.append(std::move(l));
}

bool chargesSwitchOn(const LiquidationContext& ctx, const Installation& in) {
    return in.isClient({"0379"}) || ctx.switches.prp_cexuspcarg == u"S";
}

// Sorts a copy, then empties and refills the list, so a position answered earlier by
// met_actualizacurliquidacion may point to another line afterwards. The sort has to be the stable
// one to keep the writing order within a kind.
void sortLinesByKindDescending(LiquidationContext& ctx) {
    std::vector<SettlementLine> lines = ctx.curliquidacion.allRows();
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SettlementLine& a, const SettlementLine& b) { return a.ctipo.trimmed() > b.ctipo.trimmed(); });
    ctx.curliquidacion.clear();
    for (SettlementLine& l : lines) ctx.curliquidacion.append(std::move(l));
}

namespace {

struct LookupStatement {
    const char* single;
    const char* several;
};

// The enumerator leaves the switch for the shared return below; a further look-up needs a return
// of its own, or it would get the product statements.
LookupStatement statementOf(DetailLookup lookup) {
    switch (lookup) {
    case DetailLookup::ProductDescription:
        break;
    }
    return {"SELECT cdesdeducc FROM decdeducci WHERE ccoddeducc = ? ORDER BY ccoddeducc",
            "SELECT cdesdeducc FROM decdeducci WHERE ccoddeducc IN (?, ?, ?, ?) ORDER BY ccoddeducc"};
}

}  // namespace

QString met_traedetalle(Connection& c, DetailLookup lookup, const QString& key) {
    Cursor r;
    // A failed read and a missing key both come back as empty text; the error log is what tells
    // them apart.
    if (!c.exec(QString::fromLatin1(statementOf(lookup).single), {key.trimmed()}, &r)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return {};
    }
    return r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
}

QString met_traedetall2(Connection& c, DetailLookup lookup, const std::array<QString, 4>& keys) {
    Params p;
    // The statement has four placeholders, so all four keys are bound, unused ones as empty text.
    for (const QString& k : keys) p.push_back(k.trimmed());
    Cursor r;
    if (!c.exec(QString::fromLatin1(statementOf(lookup).several), p, &r)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return {};
    }
    QString out;
    // The comma follows the last name too: two rows "Ahorro" and "Navidad" give "Ahorro,Navidad,".
    for (int i = 0; i < r.rowCount(); ++i) out += r.value(i, 0).toString().trimmed() + u',';
    return out;
}

QString shownAmount(const Decimal& amount) { return amount.toGroupedString(2).trimmed(); }

}  // namespace members::liquidation
