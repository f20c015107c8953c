/*
 * Turns the data of a desk's day into what the reports print, without changing it. closingRows
 * lists concepts and amounts for several days, one block each; transactionRows and
 * transactionTotals give the detail and the summary variables of a single day. Balances come from
 * the day's period and cash movements from movement(), while counts and receipt totals are added
 * up here.
 */
#include "DayReports.h"


namespace cashdesk::closing {

// Joins the three parts with spaces, the day in ISO form: "Cierre", " 01 " and 5 March 2024 give
// "Cierre 01 2024-03-05".
QString documentName(const QString& what, const QString& desk, const QDate& day) {
    return QStringLiteral("%1 %2 %3").arg(what, desk.trimmed(), day.toString(Qt::ISODate));
}

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

Cursor closingRows(const std::vector<DeskDay>& days) {
    Cursor c;
    c.reset({s("cmoneda"), s("cconcepto"), s("nmonto")});
    for (const DeskDay& d : days) {
        const QString currency = d.period.description;
        // Repeated on each row, so the blocks can be told apart in the one cursor.
        const auto add = [&](const QString& what, const Decimal& amount) { c.append({currency, what, amount}); };
        const ReceiptMovement m = d.movement();
        add(s("Saldo inicial"), d.period.opening);
        for (const ReceiptForm& f : d.formTotals())
            add(s("Recibido en ") + (f.name.isEmpty() ? f.code : f.name), f.received);
        add(s("Vuelto entregado"), m.changeGiven);
        add(s("Retiros pagados"), m.withdrawals);
        if (d.otherMoves() != Decimal()) add(s("Otros movimientos de efectivo"), d.otherMoves());
        // Counted afresh for each day. Standing receipts of 100 and 50 and an annulled one of 30
        // give 2 with 150 and 1 with 30.
        int standing = 0, annulled = 0;
        Decimal total, annulledTotal;
        for (const DayReceipt& r : d.receipts) {
            if (r.annulled()) {
                ++annulled;
                annulledTotal += r.total;
            } else {
                ++standing;
                total += r.total;
            }
        }
        add(s("Recibos aplicados: %1").arg(standing), total);
        if (annulled > 0) add(s("Recibos anulados: %1").arg(annulled), annulledTotal);
        add(s("Saldo en efectivo"), d.period.cash);
        add(s("Saldo en documentos"), d.period.documents);
        // Without a cash count there is no difference to show, so both rows are left out.
        if (d.period.counted) {
            add(s("Arqueo de efectivo"), *d.period.counted);
            add(s("Diferencia (arqueo - efectivo)"), d.period.difference);
        }
    }
    c.first();
    return c;
}

// Gives one row per receipt line and per payment, with the receipt's own data repeated on each. A
// receipt of 150 with two lines and one payment fills three rows, each with nmontotota 150, so
// that column must not be summed by row.
Cursor transactionRows(const DeskDay& day) {
    Cursor c;
    c.reset({s("cgrupo"), s("cnumrecibo"), s("cnombre"), s("ctipo"), s("chora"), s("nmontotota"), s("casiento"),
             s("cclase"), s("cdetalle"), s("nmonto"), s("caplicado")});
    // The receipts that stand first, then the annulled ones.
    for (const bool annulledOnes : {false, true}) {
        for (const DayReceipt& r : day.receipts) {
            if (r.annulled() != annulledOnes) continue;
            const QString group = annulledOnes ? s("Recibos anulados") : s("Recibos");
            const auto add = [&](const QString& kind, const QString& detail, const Value& amount, const QString& applied) {
                c.append({group, r.number, r.name, r.kindText(), r.created.toString(s("HH:mm")), r.total, r.entry, kind,
                          detail, amount, applied});
            };
            for (const ReceiptLine& l : r.lines)
                add(s("Línea"), l.detail.isEmpty() ? l.conceptName : l.conceptName + s(" / ") + l.detail, l.amount, QString());
            for (const ReceiptForm& f : r.forms) {
                const QString name = f.name.isEmpty() ? f.code : f.name;
                add(s("Pago"), f.document.isEmpty() ? name : name + s(" #") + f.document, f.received,
                    f.applied.toGroupedString(2));
            }
            // A receipt with neither lines nor payments gets one row with blank detail, or it
            // would vanish from the report.
            if (r.lines.empty() && r.forms.empty()) add(QString(), QString(), Value(), QString());
        }
    }
    c.first();
    return c;
}

ReportVariables transactionTotals(const DeskDay& day, const QString& deskName) {
    const ReceiptMovement m = day.movement();
    int standing = 0, annulled = 0;
    Decimal deposits, withdrawals, exchanges;
    for (const DayReceipt& r : day.receipts) {
        if (r.annulled()) {
            // Annulled receipts are only counted; their amounts stay out of the three totals
            // below.
            ++annulled;
            continue;
        }
        // Kind R adds to withdrawals and C to exchanges; every other kind falls into deposits.
        ++standing;
        (r.kind == u"R" ? withdrawals : r.kind == u"C" ? exchanges : deposits) += r.total;
    }
    ReportVariables v;
    v.set(s("nrecibos"), standing);
    v.set(s("nanulados"), annulled);
    v.set(s("ndepositos"), deposits);
    v.set(s("nretiros"), withdrawals);
    v.set(s("ncanjes"), exchanges);
    v.set(s("nefectivo"), m.cashReceived);
    v.set(s("nvuelto"), m.changeGiven);
    v.set(s("ndocument"), m.documents);
    v.set(s("nmovrecib"), m.cash());
    v.set(s("nsaldoinic"), day.period.opening);
    v.set(s("nsaldoefec"), day.period.cash);
    // The net change since the opening: 200 at the start and 350 now give 150.
    v.set(s("nmovcaja"), day.period.cash - day.period.opening);
    v.set(s("notros"), day.otherMoves());
    v.set(s("cmoneda"), day.period.description);
    v.set(s("ccaja"), deskName);
    v.set(s("dinicio"), day.period.start.date().toString(s("dd/MM/yyyy")));
    return v;
}

}  // namespace cashdesk::closing
