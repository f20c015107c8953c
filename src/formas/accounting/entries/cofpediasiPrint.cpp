/*
 * Reads one entry with its lines and their descriptions, works out the amounts the layouts print,
 * folds the rows into groups when asked, and shows them in the report that the user's answers
 * select. Control runs through imprimir: the first question, printRows, the questions on the
 * summary, summarised, layoutFor and then the report. The summary depends on the columns and the
 * row order that printRows produces, and both use deriveAmounts, so a group splits into debit and
 * credit as a single line does.
 */
#include "cofpediasiPrint.h"

#include "JournalEntryWriter.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QHash>

namespace {

const QString kPrintTitle = QStringLiteral("Mensaje de Impresión");
const QString kAnswerVariable = QStringLiteral("vpbn_mensajegen0004");

// Every status other than N and A, an empty one included, prints as HISTÓRICO.
QString statusText(const QString& s) {
    if (s == QLatin1String("N")) return QStringLiteral("NO APLICADO");
    if (s == QLatin1String("A")) return QStringLiteral("APLICADO");
    return QStringLiteral("HISTÓRICO");
}

// The columns derived from a line's amount.
void deriveAmounts(Cursor& rows, int r) {
    const Decimal amount = rows.value(r, QStringLiteral("nmontomovi")).toDecimal();
    // Anything that is not DB counts as a credit.
    const bool debit = rows.value(r, QStringLiteral("ctipomovim")).toString() == QLatin1String("DB");
    // A missing, zero or negative rate becomes 1: the division below cannot fail, and the foreign
    // amount then equals the line's own.
    Decimal rate = rows.value(r, QStringLiteral("ntipocambi")).toDecimal();
    if (rate.signum() <= 0) rate = Decimal(1);
    // The other side stays empty, so it prints blank.
    rows.replace(r, QStringLiteral("nmontodebe"), debit ? Value(amount) : Value());
    rows.replace(r, QStringLiteral("nmontohabe"), debit ? Value() : Value(amount));
    // Rounded line by line: 1500.00 at a rate of 36.50 gives 41.0958, kept as 41.10.
    rows.replace(r, QStringLiteral("nmontoextr"), (amount / rate).rounded(2));
}

}  // namespace

bool cofpediasiPrint::printRows(Connection& c, const EntryKey& key, const QString& status, bool withCentre,
                                Cursor* out, QString* error) {
    // The line table is one of three fixed names, never a user's text.
    const QString lines = JournalEntryWriter::lineTable(status);
    // The lines are an inner join, so an entry without lines gives no rows and still counts as
    // read. The other tables are left joins: a line whose account, type or user is not found there
    // still prints, only without that text.
    QString sql = QStringLiteral(
        "SELECT a.cnumasient, a.ctipasient, a.cdescrip01, a.cdescrip02, a.dfechaasie, a.cstatusasi, d.ccuentacon,"
        " d.ctipomovim, d.nmontomovi, d.cdocurefer, d.cdetalleli, a.cmarcadoas, a.cusuariosi, t.cdesasien,"
        " a.casieforan, c.cdescripci, u.cnomusuari, p.cnomusuari AS cusuaplica, d.ntipocambi, d.ccodcentro,"
        " m.csigmoneda");
    if (withCentre) sql += QStringLiteral(", cc.cdescentro");
    sql += QStringLiteral(" FROM coasientos a JOIN ") + lines
           + QStringLiteral(" d ON d.ctipasient = a.ctipasient AND d.cnumasient = a.cnumasient"
                            " LEFT JOIN cotipasien t ON t.ctipasient = a.ctipasient"
                            " LEFT JOIN cocatalogo c ON c.ccuentacon = d.ccuentacon"
                            " LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"
                            " LEFT JOIN geadminusu u ON u.ccodigousu = a.cusuariosi"
                            " LEFT JOIN geadminusu p ON p.ccodigousu = a.cusuaplica");
    if (withCentre) sql += QStringLiteral(" LEFT JOIN cocentcdep cc ON cc.ccodcentro = d.ccodcentro");
    // The key values are bound, the number in the writer's padded form. The sort puts debits first
    // and then accounts, and summarised takes its own order from it.
    sql += QStringLiteral(" WHERE a.ctipasient = ? AND a.cnumasient = ?"
                          " ORDER BY CASE WHEN d.ctipomovim = 'DB' THEN 0 ELSE 1 END, d.ccuentacon");
    Cursor rows;
    if (!c.exec(sql, {key.ctipasient.trimmed(), JournalEntryWriter::padNumber(key.cnumasient)}, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    if (rows.columnCount() == 0) return false;
    // The query does not return these columns, so they must exist before the loop below fills
    // them.
    for (const char* extra : {"cdesstatus", "nmontodebe", "nmontohabe", "nmontoextr"})
        rows.addColumn(QString::fromLatin1(extra));
    for (int r = 0; r < rows.rowCount(); ++r) {
        rows.replace(r, QStringLiteral("cdesstatus"), statusText(rows.value(r, QStringLiteral("cstatusasi")).toString()));
        // A user or an account the other tables do not hold prints empty.
        for (const char* text : {"cdescripci", "cnomusuari", "cusuaplica", "cdesasien", "csigmoneda", "cdescentro"})
            if (rows.hasColumn(QString::fromLatin1(text)) && rows.value(r, QString::fromLatin1(text)).isNull())
                rows.replace(r, QString::fromLatin1(text), QString());
        deriveAmounts(rows, r);
    }
    // The caller's cursor is replaced only here, so a failed read leaves it as it was.
    rows.first();
    *out = std::move(rows);
    return true;
}

Cursor cofpediasiPrint::summarised(const Cursor& rows, bool byRate) {
    // The result has the same columns as the input, the derived ones included, so the rows must
    // come from printRows and a layout can take either set.
    Cursor out(rows.columns());
    QHash<QString, int> groups;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The side is part of the key: an account with both debits and credits gives two rows, and
        // the two are not netted.
        QString key = rows.value(r, QStringLiteral("ccuentacon")).toString() + u'|'
                      + rows.value(r, QStringLiteral("ctipomovim")).toString();
        // With the rate in the key, lines of one account at different rates stay on separate rows.
        if (byRate) key += u'|' + rows.value(r, QStringLiteral("ntipocambi")).toDecimal().toString(2);
        auto it = groups.constFind(key);
        if (it == groups.constEnd()) {
            // The first line of a group is copied whole, and the map remembers its row in the
            // result, where later lines are added.
            groups.insert(key, out.append(rows.row(r)));
            continue;
        }
        const int g = it.value();
        out.replace(g, QStringLiteral("nmontomovi"),
                    out.value(g, QStringLiteral("nmontomovi")).toDecimal() + rows.value(r, QStringLiteral("nmontomovi")).toDecimal());
        // Summed before deriveAmounts runs, because that call overwrites nmontoextr with the new
        // total divided by the first line's rate. Without byRate a group can mix rates: 100 at 10
        // and 100 at 20 are 10.00 and 5.00, so 15.00, where 200 / 10 would give 20.00.
        const Decimal foreign =
            out.value(g, QStringLiteral("nmontoextr")).toDecimal() + rows.value(r, QStringLiteral("nmontoextr")).toDecimal();
        deriveAmounts(out, g);
        // Puts the true sum back over the derived value; the debit or credit just derived from the
        // new total stays.
        out.replace(g, QStringLiteral("nmontoextr"), foreign);
    }
    // The groups keep the order of their first lines: debits first, then by account.
    out.first();
    return out;
}

QString cofpediasiPrint::layoutFor(bool detail, bool halfPage, bool foreignSummary, bool client0047) {
    // The order of the tests matters: a foreign summary ignores the half page, and the half page
    // comes before the client, so client "0047" gets the common half-page layouts.
    if (foreignSummary) return client0047 ? QStringLiteral("coreaside9") : QStringLiteral("coreaside4");
    if (halfPage) return detail ? QStringLiteral("coreasdmp1") : QStringLiteral("coreasdmp2");
    if (client0047) return detail ? QStringLiteral("coreaside7") : QStringLiteral("coreaside8");
    return detail ? QStringLiteral("coreaside1") : QStringLiteral("coreaside2");
}

void cofpediasiPrint::imprimir(QWidget* screen, const EntryKey& key, const QString& status, bool halfPage) {
    Dialogs& d = Dialogs::current();
    const bool client0047 = fnc_eselcliente(QStringLiteral("0047"));
    const int answer = d.show({QStringLiteral("Desea imprimir el detalle de cada línea del Asiento"), kPrintTitle,
                               Dialogs::Icon::Question, Dialogs::YesNoCancel, Dialogs::No});
    // Cancel, or any other way out, ends here, before the public value is changed or the entry is
    // read.
    if (answer != Dialogs::Yes && answer != Dialogs::No) return;
    const bool detail = answer == Dialogs::Yes;
    const qint64 stored = detail ? 6 : 7;
    PublicVariables::set(kAnswerVariable, stored);

    Cursor rows;
    // No error text is asked for: the user gets the fixed message below, not the engine's.
    if (!printRows(db(), key, status, client0047, &rows, nullptr)) {
        d.message(QStringLiteral("Error al seleccionar el asiento contable"), QStringLiteral("Mensaje de error"),
                  Dialogs::Icon::Exclamation);
        return;
    }
    bool foreignSummary = false;
    // The summary is offered only without the detail, and the currency question only when the
    // summary was accepted, so foreignSummary implies summarised rows.
    if (!detail && d.question(QStringLiteral("Desea imprimirlo Resumido"), kPrintTitle, Dialogs::YesNo, Dialogs::Yes)) {
        foreignSummary =
            d.question(QStringLiteral("Desea imprimirlo en Moneda Extranjera"), kPrintTitle, Dialogs::YesNo, Dialogs::Yes);
        // The foreign-currency answer also sets the grouping: yes keeps the rates apart, no merges
        // them.
        rows = summarised(rows, foreignSummary);
    }
    const QString layout = layoutFor(detail, halfPage, foreignSummary, client0047);
    ReportVariables variables;
    // The report receives the same 6 or 7 that was stored in the public value.
    variables.set(kAnswerVariable, stored);
    // When no report object comes back, nothing is shown.
    if (auto report = Prints_Reportes::create(layout, QStringLiteral("cofpediasi"), QStringLiteral("S"), rows, variables))
        report->show(screen);
}
