/*
 * Prints a cash receipt, either as a laid-out report or as 40-column character lines, depending on
 * the desk's settings. receiptPrintCall() first gathers what the window knows into one call;
 * print() then reads the desk's settings and the receipt. read() flattens transaction lines and
 * payments into one row list with a section name, and both kinds of output are fed from that list
 * and from variables(). Two conventions hold it together: rows of a section stand next to each
 * other, and a row with a null amount is a note to the line above it.
 */
#include "ReceiptPrinting.h"

#include "clases/print/Prints_Reportes.h"
#include "clases/print/cDOSPrint.h"
#include "clases/print/Printers.h"
#include "db/Connection.h"
#include "reports/LayoutStore.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFileInfo>

namespace cashdesk::daypages {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
// Width of the character receipt in characters; the helpers below and characterLines() measure
// against it.
constexpr int kWidth = 40;

QString amountText(const Value& v) { return v.toDecimal().toGroupedString(2); }

// A label and a value on one line of the character receipt, the value to the right.
QString labelled(const QString& label, const QString& value) {
    // With the label "Caja:" 35 places are left: a shorter value is padded on the left to end at
    // column 40, a longer one loses its tail. Labels must be shorter than the line for this to
    // work.
    const int room = kWidth - label.size();
    return label + (value.size() >= room ? value.left(room) : value.rightJustified(room));
}

// A text over as many lines of `width` as it needs, broken at blanks where it can: a
// receipt shows every word of a line's detail and of its notes rather than a cut.
QStringList wrapped(const QString& text, int width) {
    QStringList out;
    QString rest = text.trimmed();
    while (rest.size() > width) {
        // The search starts at the position just after the last one that fits, so a word ending
        // exactly at the width stays on its line.
        qsizetype cut = rest.lastIndexOf(u' ', width);
        // No blank within reach: the word is longer than the line and is split at the width.
        if (cut <= 0) cut = width;
        out << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    // An empty text still yields one empty line, which lets the caller take the first part without
    // checking.
    if (!rest.isEmpty() || out.isEmpty()) out << rest;
    return out;
}

QString centred(const QString& text) {
    // Cut to the line first, so the padding cannot become negative. An odd remainder leaves the
    // extra place on the right.
    const QString t = text.left(kWidth);
    return QString((kWidth - t.size()) / 2, u' ') + t;
}

// What a loan line's payment covered, under the line, as texts without an amount of their
// own (the section's total stays the lines'): the principal and the interest it paid, the
// arrears and charges when it paid some, the instalments it settled and the balance it
// left. A payment that settles no instalment (a loan paid up to today, whose instalments
// the payroll makes) says so: its whole amount went to principal and none is counted.
void appendLoanCover(const Cursor& lines, int i, Cursor& rows) {
    const auto money = [&](const char* column) { return lines.value(i, column).toDecimal(); };
    QStringList cover;
    cover << QStringLiteral("Amortización: ") + money("namorprinc").toGroupedString(2)
          << QStringLiteral("Intereses: ") + money("ninteresco").toGroupedString(2);
    if (money("ninteresmo").signum() != 0) cover << QStringLiteral("Intereses moratorios: ") + money("ninteresmo").toGroupedString(2);
    // Charges and policy are added and shown as one figure, and the line is left out when the sum
    // is zero.
    const Decimal charges = money("nmontotros") + money("nmonpoliza");
    if (charges.signum() != 0) cover << QStringLiteral("Cargos y póliza: ") + charges.toGroupedString(2);
    cover << QStringLiteral("Cuotas canceladas: ") + QString::number(lines.value(i, "nnumecuota").toInt())
          << QStringLiteral("Saldo del crédito: ") + money("nsaldoactu").toGroupedString(2);
    // The notes keep the section name "Detalle", so no new heading is printed between a loan line
    // and its notes. Their last field is a null value, not zero: that is how characterLines()
    // tells a note from a line with an amount.
    for (const QString& text : cover)
        rows.append({Value(QStringLiteral("Detalle")), Value(QString()), Value(QStringLiteral("  ") + text), Value(QString()), Value()});
}

}  // namespace

ReceiptPrintCall receiptPrintCall(const PrintContext& window, const QString& number, const QString& payer,
                                  bool reprint, const std::optional<QString>& advanceCharge) {
    ReceiptPrintCall call;
    call.number = number.trimmed();
    call.payer = payer.trimmed();
    call.desk = window.desk;
    call.clientName = window.clientName;
    call.reprint = reprint;
    call.screen = window.screen;
    call.table = QStringLiteral("caenctrans");
    // These three clients get the advance charge as a number in this field; a charge that is
    // absent or does not parse becomes zero. The others get 1 or a single blank according to
    // prp_penalizacobro, so the value's type depends on the client.
    if (window.installation.isClient({"0010", "0035", "0027"})) {
        const auto charge = Decimal::parse(advanceCharge.value_or(QString()).trimmed());
        call.eighth = Value((charge ? *charge : Decimal()).rounded(2));
    } else {
        call.eighth = window.prp_penalizacobro ? Value(1) : Value(QStringLiteral(" "));
    }
    call.projectionsNote = window.vlcc_planillas == u"S" ? QStringLiteral("Considera proyecciones en transito")
                                                         : QStringLiteral("No considera proyecciones en transito");
    call.note = window.vlcc_nota;
    return call;
}

QString ReceiptDocument::kindText() const {
    // Without exactly one header row the kind is empty. A code outside the three known ones is
    // shown as it stands rather than hidden.
    const QString kind = header.rowCount() == 1 ? header.value(0, "cegreingre").toString().trimmed() : QString();
    return kind == u"D" ? QStringLiteral("Depósito") : kind == u"R" ? QStringLiteral("Retiro")
         : kind == u"C" ? QStringLiteral("Canje") : kind;
}

recibocaja::recibocaja(Connection& c) : m_conn(c) {}

// Logs and shows the connection's last error, so it must be called before another statement runs
// on that connection. It returns false in every case, which lets callers leave with it in a single
// statement.
bool recibocaja::failed(const QString& method) {
    errorlog::record(QStringLiteral("recibocaja.") + method, m_conn.lastStatement(), m_conn.lastError());
    Dialogs::current().message(sqlErrorMessage(m_conn), kSystem, Dialogs::Icon::Exclamation);
    return false;
}

// False means a failed query, already told to the user. A receipt that does not exist is no
// failure: the result is true with found left false, and the caller has to check it.
bool recibocaja::read(const QString& desk, const QString& number, ReceiptDocument* out) {
    *out = ReceiptDocument{};
    // The receipt is looked up by number and desk together, so the right number at another desk is
    // not found. The same pair serves all three queries.
    const Params key{number.trimmed(), desk.trimmed()};
    // The outer joins keep the receipt even when its desk, member or currency has no matching row;
    // those descriptions then come back empty.
    if (!m_conn.exec(QStringLiteral("SELECT e.cnumrecibo, e.ccodigocaj, COALESCE(d.cdetalleca, '') AS cdetalleca,"
                                    " e.ccodusuaca, e.cidasociad, COALESCE(a.cnombrecom, '') AS cnombrecom, e.cnombrecli,"
                                    " e.cegreingre, e.dfechacrea, e.nmontotota, e.cstatustra, e.ctipasient, e.cnumasient,"
                                    " e.ccodmoneda, COALESCE(m.cdescmoned, '') AS cdescmoned, e.cobserva01, e.ccedulaaut"
                                    " FROM caenctrans e LEFT JOIN cadefcajas d ON d.ccodigocaj = e.ccodigocaj"
                                    " LEFT JOIN asmaestras a ON a.cidasociad = e.cidasociad"
                                    " LEFT JOIN comoneda m ON m.ccodmoneda = e.ccodmoneda"
                                    " WHERE e.cnumrecibo = ? AND e.ccodigocaj = ?"),
                     key, &out->header))
        return failed(QStringLiteral("read"));
    out->found = out->header.rowCount() == 1;
    if (!out->found) return true;

    Cursor lines, payments;
    // The line's kind is tested in each join and not in the WHERE clause. So every line of the
    // receipt is kept, and a ccodconcep is looked up only in the table of its own kind: a CR line
    // takes its text from crconcepto even if caconcextr holds the same code.
    if (!m_conn.exec(QStringLiteral("SELECT t.ctipotrans, t.ccodconcep, t.ccoddeducc, t.cnumdeducc, t.cnumoperac,"
                                    " t.cdocuextra, t.nmontotran, t.namorprinc, t.ninteresco, t.ninteresmo, t.nmontotros,"
                                    " t.nmonpoliza, t.nnumecuota, t.nsaldoactu, COALESCE(p.cdesdeducc, '') AS producto,"
                                    " COALESCE(m.cnombretip, '') AS movimiento, COALESCE(l.cdetalleli, '') AS linea,"
                                    " COALESCE(c.cdetaconce, '') AS concepto, COALESCE(x.cdetaconce, '') AS extraordinario"
                                    " FROM catransacc t"
                                    " LEFT JOIN decdeducci p ON p.ccoddeducc = t.ccoddeducc AND t.ctipotrans = 'PR'"
                                    " LEFT JOIN detipmovim m ON m.ccodmovimi = t.ccodconcep AND t.ctipotrans = 'PR'"
                                    " LEFT JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin AND t.ctipotrans = 'CR'"
                                    " LEFT JOIN crconcepto c ON c.ccodconcep = t.ccodconcep AND t.ctipotrans = 'CR'"
                                    " LEFT JOIN caconcextr x ON x.ccodconcep = t.ccodconcep AND t.ctipotrans = 'EX'"
                                    " WHERE t.cnumrecibo = ? AND t.ccodigocaj = ?"
                                    " ORDER BY t.ctipotrans, t.ccoddeducc, t.cnumdeducc, t.cnumoperac, t.ccodconcep"),
                     key, &lines))
        return failed(QStringLiteral("read"));
    if (!m_conn.exec(QStringLiteral("SELECT p.ccodformpa, COALESCE(f.cdetformpa, '') AS cdetformpa, p.cdocumento,"
                                    " COALESCE(b.cnombbanca, '') AS cnombbanca, p.nmontoreci"
                                    " FROM capagotran p LEFT JOIN caformapag f ON f.ccodformpa = p.ccodformpa"
                                    " LEFT JOIN cainstbanc b ON b.ccodibanca = p.ccodibanca"
                                    " WHERE p.cnumrecibo = ? AND p.ccodigocaj = ? ORDER BY p.ccodformpa, p.cdocumento"),
                     key, &payments))
        return failed(QStringLiteral("read"));

    // Rows are appended by position below and in appendLoanCover(), so this column order is
    // binding for them.
    out->rows.reset({QStringLiteral("seccion"), QStringLiteral("tipo"), QStringLiteral("descripcion"),
                     QStringLiteral("documento"), QStringLiteral("monto")});
    for (int i = 0; i < lines.rowCount(); ++i) {
        // Trimmed before the comparisons, because they are exact and a padded code would otherwise
        // fall through to the last branch. Every kind other than PR, CR and EX is treated as a
        // certificate.
        const QString kind = lines.value(i, "ctipotrans").toString().trimmed();
        const auto v = [&](const char* column) { return lines.value(i, column).toString().trimmed(); };
        QString type, description, document;
        if (kind == u"PR") {
            type = QStringLiteral("Producto");
            description = v("producto") + QStringLiteral(" - ") + v("movimiento");
            document = v("cnumdeducc");
        } else if (kind == u"CR") {
            type = QStringLiteral("Crédito");
            description = v("linea") + QStringLiteral(" - ") + v("concepto");
            document = v("cnumoperac");
        } else if (kind == u"EX") {
            type = QStringLiteral("Extraordinario");
            description = v("extraordinario");
            document = v("cdocuextra");
        } else {
            type = QStringLiteral("Certificado");
            description = v("ccoddeducc");
            document = v("cnumdeducc");
        }
        out->rows.append({Value(QStringLiteral("Detalle")), Value(type), Value(description), Value(document),
                          lines.value(i, "nmontotran")});
        // Added straight after its loan line, since the character receipt prints a note under
        // whatever row precedes it.
        if (kind == u"CR") appendLoanCover(lines, i, out->rows);
    }
    // Payments follow all the detail rows, which keeps each section in one piece. Here the type
    // holds the form of payment and the description holds the bank.
    for (int i = 0; i < payments.rowCount(); ++i)
        out->rows.append({Value(QStringLiteral("Formas de pago")), payments.value(i, "cdetformpa"),
                          payments.value(i, "cnombbanca"), payments.value(i, "cdocumento"),
                          payments.value(i, "nmontoreci")});
    // Leaves the cursor on its first row for the report that receives it.
    out->rows.first();
    return true;
}

// Works from the document and the call alone. All values go out as finished text, so a layout gets
// amounts that are already grouped and rounded to two decimals.
ReportVariables recibocaja::variables(const ReceiptDocument& doc, const ReceiptPrintCall& call) {
    const Cursor& h = doc.header;
    // Gives a null value when the header does not hold exactly one row, so the lines below need no
    // check of their own.
    const auto v = [&](const char* column) { return h.rowCount() == 1 ? h.value(0, column) : Value(); };
    Decimal received;
    // Only payment rows are added up. Detail rows carry amounts too, and including them would
    // count the receipt's money twice.
    for (int i = 0; i < doc.rows.rowCount(); ++i)
        if (doc.rows.value(i, "seccion").toString() == u"Formas de pago") received += doc.rows.value(i, "monto").toDecimal();
    const Decimal total = v("nmontotota").toDecimal();
    // The member's name from the master table comes first, then the client name stored on the
    // receipt, then the name the window passed in the call.
    QString name = v("cnombrecom").toString().trimmed();
    if (name.isEmpty()) name = v("cnombrecli").toString().trimmed();
    if (name.isEmpty()) name = call.clientName.trimmed();
    ReportVariables out;
    out.set(QStringLiteral("recibo"), Value(call.number));
    out.set(QStringLiteral("reimpresion"), Value(call.reprint ? QStringLiteral("REIMPRESIÓN") : QString()));
    out.set(QStringLiteral("fecha"), Value(v("dfechacrea").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    out.set(QStringLiteral("caja"), Value(v("ccodigocaj").toString().trimmed() + u' ' + v("cdetalleca").toString().trimmed()));
    out.set(QStringLiteral("cajero"), Value(v("ccodusuaca").toString().trimmed()));
    out.set(QStringLiteral("socio"), Value(v("cidasociad").toString().trimmed()));
    out.set(QStringLiteral("nombre"), Value(name));
    out.set(QStringLiteral("tipo"), Value(doc.kindText()));
    out.set(QStringLiteral("moneda"), Value(v("cdescmoned").toString().trimmed()));
    out.set(QStringLiteral("asiento"),
            Value(v("ctipasient").toString().trimmed() + u'-' + v("cnumasient").toString().trimmed()));
    out.set(QStringLiteral("autorizado"), Value(v("ccedulaaut").toString().trimmed()));
    out.set(QStringLiteral("total"), Value(total.toGroupedString(2)));
    out.set(QStringLiteral("recibido"), Value(received.toGroupedString(2)));
    // With a total of 8000 and 10000 received the change is 2000. When the payments add up to zero
    // it is zero, so a receipt without payment rows does not show its whole total as negative
    // change.
    out.set(QStringLiteral("vuelto"), Value((received.isZero() ? Decimal() : received - total).toGroupedString(2)));
    out.set(QStringLiteral("observaciones"), Value(v("cobserva01").toString().trimmed()));
    out.set(QStringLiteral("anulado"), Value(v("cstatustra").toString().trimmed() == u"A" ? QStringLiteral("ANULADO") : QString()));
    out.set(QStringLiteral("proyecciones"), Value(call.projectionsNote));
    out.set(QStringLiteral("nota"), Value(call.note));
    return out;
}

// Builds the slip as plain lines without touching a printer. Names and amounts come from
// variables(), so the two kinds of output agree on the total, the change and the name.
QStringList recibocaja::characterLines(const ReceiptDocument& doc, const ReceiptPrintCall& call, const QString& company) {
    const ReportVariables var = variables(doc, call);
    const auto t = [&](const char* name) { return var.value(QString::fromLatin1(name)).toString(); };
    const QString rule(kWidth, u'-');
    QStringList out;
    out << centred(company) << centred(QStringLiteral("RECIBO DE CAJA No. ") + call.number);
    if (call.reprint) out << centred(QStringLiteral("*** REIMPRESIÓN ***"));
    if (!t("anulado").isEmpty()) out << centred(QStringLiteral("*** ANULADO ***"));
    out << labelled(QStringLiteral("Fecha:"), t("fecha")) << labelled(QStringLiteral("Caja:"), t("caja"))
        << labelled(QStringLiteral("Cajero:"), t("cajero")) << labelled(QStringLiteral("Tipo:"), t("tipo"))
        << labelled(QStringLiteral("Moneda:"), t("moneda")) << labelled(QStringLiteral("Asiento:"), t("asiento"));
    if (!t("socio").isEmpty()) out << labelled(QStringLiteral("Id:"), t("socio"));
    out << labelled(QStringLiteral("Nombre:"), t("nombre"));
    QString section;
    for (int i = 0; i < doc.rows.rowCount(); ++i) {
        const QString s = doc.rows.value(i, "seccion").toString();
        // A rule and a heading are printed whenever the section differs from the previous row's.
        // This relies on read() keeping sections together; mixed rows would repeat the headings.
        if (s != section) out << rule << s;
        section = s;
        const Value monto = doc.rows.value(i, "monto");
        if (monto.isNull()) {   // a note under the line before it
            // Notes are cut at the line width, not wrapped, and keep their leading blanks because
            // they are not trimmed.
            out << doc.rows.value(i, "descripcion").toString().left(kWidth);
            continue;
        }
        const QString amount = amountText(monto);
        QString what = doc.rows.value(i, "descripcion").toString().trimmed();
        const QString document = doc.rows.value(i, "documento").toString().trimmed();
        // A payment shows its form and document number but not the bank. In the other section the
        // document number goes before the description, when there is one.
        if (s == u"Formas de pago") what = doc.rows.value(i, "tipo").toString().trimmed() + u' ' + document;
        else if (!document.isEmpty()) what = document + u' ' + what;
        // The detail beside its amount, and what does not fit on the lines below it.
        const QStringList parts = wrapped(what, kWidth - int(amount.size()) - 1);
        // An amount of 8 characters leaves 31 for the text; with the blank after it the label
        // takes at most 32, so exactly the 8 needed remain and the amount is not cut.
        out << labelled(parts.front() + u' ', amount);
        for (qsizetype k = 1; k < parts.size(); ++k) out << parts[k];
    }
    out << rule << labelled(QStringLiteral("Total recibo:"), t("total"))
        << labelled(QStringLiteral("Total recibido:"), t("recibido")) << labelled(QStringLiteral("Vuelto:"), t("vuelto"));
    if (!t("observaciones").isEmpty()) out << wrapped(t("observaciones"), kWidth);
    // Unlike the remarks and the window's note, this text is printed without a test for being
    // empty.
    out << wrapped(call.projectionsNote, kWidth);
    if (!call.note.trimmed().isEmpty()) out << wrapped(call.note, kWidth);
    out << QString() << QString() << QStringLiteral("Firma: ______________________________");
    return out;
}

QString recibocaja::layoutFor(const QString& cnombrepor) {
    // The desk names a layout file; a path or an ending of the older layouts (".frx")
    // names the same layout by its base name.
    const QString base = QFileInfo(cnombrepor.trimmed()).completeBaseName();
    if (!base.isEmpty()) {
        QString why;
        // The layout is loaded here just to learn whether it can be used. When it cannot, the
        // reason is dropped and the default layout takes over, so a wrong name at the desk does
        // not stop the receipt.
        if (LayoutStore::load(base, &why)) return base;
    }
    return defaultLayout();
}

// Reads the desk's settings and the receipt before choosing the output, so nothing is sent when
// either is missing. False covers failures as well as a cancelled choice of printer.
bool recibocaja::print(const ReceiptPrintCall& call, QWidget* parent) {
    Cursor desk;
    if (!m_conn.exec(QStringLiteral("SELECT ctiporepor, cnombrepor, cmuestprev FROM cadefcajas WHERE ccodigocaj = ?"),
                     {call.desk.trimmed()}, &desk))
        return failed(QStringLiteral("print"));
    ReceiptDocument doc;
    // No message here: read() has already logged and shown the error.
    if (!read(call.desk, call.number, &doc)) return false;
    // Covers both an unknown receipt and a desk without its row of settings; the same message
    // serves for the two.
    if (!doc.found || desk.rowCount() != 1) {
        Dialogs::current().message(QStringLiteral("No se encontró el recibo ") + call.number + QStringLiteral(" de la caja ")
                                       + call.desk + QStringLiteral("; no se imprimió."),
                                   kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    const GlobalState& g = globals();
    // Type 2 is the laid-out report; every other value, including an empty one, goes on to the
    // character receipt.
    if (desk.value(0, "ctiporepor").toInt() == 2) {
        const bool preview = desk.value(0, "cmuestprev").toString().trimmed() == u"S";
        Prints_Reportes::Options options;
        // Printing at once and previewing exclude each other: cmuestprev "S" turns the first off,
        // and the preview is then opened below. Without a preview, a created report counts as
        // success.
        options.printAtOnce = !preview;
        options.documentName = QStringLiteral("Recibo ") + call.number;
        auto report = Prints_Reportes::create(layoutFor(desk.value(0, "cnombrepor").toString()), call.screen,
                                              QStringLiteral("S"), doc.rows, variables(doc, call), options);
        if (!report) return false;
        return preview ? report->preview(parent) : true;
    }
    cDOSPrint job;
    job.paperlenght = 0;   // a receipt is one slip, however long
    // The lines are already fitted to the slip's width, so the job takes them one by one as they
    // are.
    for (const QString& line : characterLines(doc, call, g.vpbc_nomempresa)) job.writeln(line);
    job.eject();
    const QString queue = Dialogs::current().choosePrinter(QStringLiteral("Imprimir recibo ") + call.number);
    // An empty name means that no printer was chosen. It ends the job quietly, as a decision of
    // the user and not an error.
    if (queue.isEmpty()) return false;
    QString why;
    if (printers::printCharacters(job, queue, QStringLiteral("Recibo ") + call.number, &why)) return true;
    Dialogs::current().message(QStringLiteral("No fue posible enviar el recibo a la impresora %1.\n").arg(queue) + why,
                               kSystem, Dialogs::Icon::Stop);
    return false;
}

}  // namespace cashdesk::daypages
