/*
 * Fills the report of one member: common() sets the variables of every statement, and prepare()
 * then carries out one step of the format's plan, chosen by its Prep value. The steps change the
 * same report in place, adding variables, named cursors, columns or copied lines, so their order
 * matters. Most read the database for the operations found on the lines and match the rows back by
 * trimmed operation number. Where a failed read goes through fail(), its message is kept and later
 * calls answer false at once; some optional figures are instead logged or left at their defaults.
 */
#include "StatementReportData.h"

#include "ClientReportData.h"
#include "MovementValues.h"

#include "formas/statements/supplements/ClientSupplements.h"
#include "formas/statements/supplements/MemberSupplements.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "schema/ServerCatalog.h"
#include "services/loans/LoanCharges.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Gives the trimmed path when something exists there, else an empty text, so a layout is not
// handed a picture that is missing.
QString existing(const QString& path) {
    const QString p = path.trimmed();
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}
// A logical report variable: 1 true, 0 false.
Value logical(bool b) { return b ? 1 : 0; }
// An invalid date, as a null column gives, becomes an empty text.
QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString text(const Cursor& c, int r, const char* column) { return c.value(r, s(column)).toString(); }
bool ofKind(const Cursor& c, int r, const char* kind) { return text(c, r, "tipo_a").trimmed() == QLatin1String(kind); }

// The distinct operations of the lines of a kind, in their order.
QStringList operationsOf(const Cursor& lines, const char* kind) {
    // Gathers each operation once, trimmed, so a credit on two lines takes one place in the bound
    // list. Lines without an operation are left out. Callers test the result for empty before
    // building a condition from it.
    QStringList out;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString op = text(lines, r, "operacion").trimmed();
        if (ofKind(lines, r, kind) && !op.isEmpty() && !out.contains(op)) out << op;
    }
    return out;
}

// A column added to every line with its first value, unless the lines have it.
void addColumn(Cursor& lines, const char* name, const Value& initial) {
    // Lines that already have the column keep their values, so a step can ask for it without
    // wiping what an earlier one wrote.
    if (!lines.hasColumn(s(name))) lines.addColumn(s(name), initial);
}

}  // namespace

StatementReportData::StatementReportData(Connection& c, const RunOptions& run, ReportChoices choices)
    : m_c(c), m_run(run), m_choices(std::move(choices)) {}

// The closing date in a history run, the working date otherwise. Queries that must include this
// whole day compare with the midnight after it.
QDate StatementReportData::statementDate() const {
    return m_run.sections.history ? m_run.sections.closing : m_run.workingDate;
}

// Logs, stores and shows the first failed read, and answers false so that callers can write
// "return fail(...)". Once m_readFailure is set, a further call adds no second message, and
// common() and prepare() refuse to go on for later members too.
bool StatementReportData::fail(const char* text, const char* title, int icon) {
    if (!m_readFailure.isEmpty()) return false;
    errorlog::recordLast(m_run.screen, m_c);
    m_readFailure = sqlFailure(s(text), m_c);
    Dialogs::current().message(m_readFailure, s(title), Dialogs::Icon(icon));
    return false;
}

bool StatementReportData::common(StatementReport& r) {
    // Without this check, a run that goes on after a failed read would query again for each
    // remaining member.
    if (!m_readFailure.isEmpty()) return false;
    ReportVariables& v = r.variables;
    v.set(s("vlcc_comentari"), m_choices.transactionComments ? 1 : 0);
    // These are starting values, so that a layout finds each name even when its format has no step
    // for it. Later steps may replace them: vlcc_afiliacion stays "S" unless Affiliation finds
    // otherwise, and cappagdisp stays 0 until Capacity0010 runs.
    v.set(s("vlcc_estadomor"), s(" "));
    v.set(s("vlcn_bloqueado"), 0);
    v.set(s("vlcl_mostrardisponible"), logical(true));
    v.set(s("vlcc_muestracier"), s("N"));
    v.set(s("vlcc_afiliacion"), s("S"));
    v.set(s("cappagdisp"), 0);
    // 2 marks a history run and 1 the current period; the StatementKind step sets the same value.
    v.set(s("vlcc_estado"), m_run.sections.history ? 2 : 1);
    v.set(s("vlcl_mondelalocal"), logical(m_run.sections.localCurrency));
    v.set(s("vlcb_dispbasico"), logical(m_run.issue.basicAvailability));
    v.set(s("vlcc_fechaesta"), dmy(r.member->vlcc_dfechaesta));
    v.set(s("vlcc_detallest"), m_run.issue.title);
    v.set(s("vlcc_cambio"), m_run.issue.cambio);
    v.set(s("vpbc_comenta"), r.member->vpbc_comenta);
    v.set(s("vlcc_rutafoto"), r.member->vlcc_rutafoto);
    if (m_run.installation.isClient({"0354"}) && !instalments0354(r)) return false;
    // The second read is skipped when the first fails, and either failure ends the member's
    // dispatch.
    return additionalInformation(r) && logoAndContacts(r);
}

// Client 0094's information, cut to 400 characters; one blank elsewhere or when empty.
bool StatementReportData::additionalInformation(StatementReport& r) {
    QString info;
    if (m_run.installation.isClient({"0094"})) {
        Cursor row;
        if (!m_c.exec(s("SELECT cinfoadici FROM asmaestras WHERE cidasociad = ?"), {r.member->vpbc_codigo}, &row))
            return fail("No se pudo obtener la ruta de la foto", "Mensaje del sistema", int(Dialogs::Icon::Exclamation));
        // Trimmed before the cut, so leading blanks do not use up part of the 400 characters.
        if (!row.isEmpty()) info = row.value(0, 0).toString().trimmed().left(400);
    }
    r.variables.set(s("vlcc_info"), info.isEmpty() ? s(" ") : info);
    return true;
}

// The company's logo and contacts; client 0100's format 38 the member's photo and contacts.
bool StatementReportData::logoAndContacts(StatementReport& r) {
    const bool member = m_run.installation.isClient({"0100"}) && m_run.format == 38;
    Cursor row;
    // Both queries name their four columns in the same order: picture, telephone, e-mail, fax. The
    // code below reads them by position, so a column added or moved in one has to be matched in
    // the other.
    const bool read = member ? m_c.exec(s("SELECT crutafotoa, ctelecelul, cemailasoc, ctelefofax FROM asmaestras"
                                          " WHERE cidasociad = ?"),
                                        {r.member->vpbc_codigo}, &row)
                             : m_c.exec(s("SELECT crutalogo, ctelefono1, cemail, cnumerofax FROM gecompania"), {}, &row);
    if (!read)
        return fail(member ? "No se pudo obtener la ruta de la foto" : "No se pudo obtener la ruta de el logo", "Mensaje del sistema",
                    int(Dialogs::Icon::Exclamation));
    // Answers an empty text when the table gave no row, so the variables below are set in either
    // case.
    const auto at = [&](int c) { return row.isEmpty() ? QString() : row.value(0, c).toString().trimmed(); };
    r.variables.set(s("vlcc_logo"), row.isEmpty() ? QString() : existing(at(0)));
    r.variables.set(s("vlcc_telefon"), at(1));
    r.variables.set(s("vlcc_cemail"), at(2));
    r.variables.set(s("vlcc_ctelfax"), at(3));
    // The contact line of the headers: each of the three that is set, a label before the
    // telephone and the fax, none of them when empty.
    QStringList contacts;
    // The line runs telephone, fax, e-mail, which is not the column order. With no fax it holds
    // the telephone after "Tel. ", two blanks and the e-mail; with none of the three it is empty.
    if (!at(1).isEmpty()) contacts << s("Tel. ") + at(1);
    if (!at(3).isEmpty()) contacts << s("Fax ") + at(3);
    if (!at(2).isEmpty()) contacts << at(2);
    r.variables.set(s("vlcc_contactos"), contacts.join(s("  ")));
    return true;
}

// Client 0354: a credit whose line computes interest "CD" takes as its instalment the
// amortisation of its latest transaction up to the statement date, when above 0.
bool StatementReportData::instalments0354(StatementReport& r) {
    const QStringList ops = operationsOf(r.deduc_0158, "P");
    // No credits means no list to put in the query, and nothing to change.
    if (ops.isEmpty()) return true;
    const SqlFilter in = boundlist::inTexts(m_c, s("t.cnumoperac"), ops);
    // The limit is the next midnight and the comparison is "less than", so a transaction at any
    // hour of the statement day counts. The operations' parameters go last because their condition
    // closes the WHERE.
    Params params{r.member->vpbc_codigo, QDateTime(statementDate().addDays(1), QTime(0, 0))};
    params.insert(params.end(), in.params.begin(), in.params.end());
    Cursor read;
    if (!m_c.exec(s("SELECT t.cnumoperac, t.namorprinc FROM crregitran t INNER JOIN crprestamo p ON p.cidasociad = t.cidasociad"
                    " AND p.cnumoperac = t.cnumoperac INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                    " WHERE t.cidasociad = ? AND l.cmodcalcin = 'CD' AND t.dfetransac < ? AND ") +
                      in.sql + s(" ORDER BY t.cnumoperac, t.dfetransac DESC, t.nnumconsec DESC"),
                  params, &read)) {
        errorlog::recordLast(m_run.screen, m_c);
        return true;   // no message is given for it: the instalments stay
    }
    QHash<QString, Decimal> latest;
    for (int i = 0; i < read.rowCount(); ++i) {
        const QString op = read.value(i, 0).toString().trimmed();
        // Rows come newest first within an operation, so the first one met is the latest and later
        // ones are ignored. A null amortisation is kept as 0 rather than passed over for an older
        // transaction.
        if (!latest.contains(op)) latest.insert(op, read.value(i, 1).isNull() ? Decimal() : read.value(i, 1).toDecimal());
    }
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
        const auto it = latest.find(text(r.deduc_0158, i, "operacion").trimmed());
        // With a latest amortisation of 150.00 the line's cuota becomes 150.00; with 0, or for an
        // operation the query did not return, the line keeps its own.
        if (ofKind(r.deduc_0158, i, "P") && it != latest.end() && *it > Decimal()) r.deduc_0158.replace(i, s("cuota"), *it);
    }
    return true;
}

// Puts the general comment into vpbc_observation and looks up the payment capacity among the
// lines. It also leaves the lines in a new order: by tipo_a, and for format 30 finally by
// familiar.
bool StatementReportData::observation(StatementReport& r) {
    Cursor row;
    if (!m_c.exec(s("SELECT ccomentari FROM asparamete"), {}, &row))
        return fail("Inconsistencia accediendo a la tabla de parámetros", "Mensaje del Sistema", int(Dialogs::Icon::Stop));
    r.variables.set(s("vpbc_observation"), row.isEmpty() ? QString() : row.value(0, 0).toString());
    // Sorted before the search, because the loop takes the first line that matches in this order.
    r.deduc_0158.sort({s("tipo_a")});
    Decimal capacity;
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i)
        if (text(r.deduc_0158, i, "descripci").startsWith(QLatin1String("CAPACIDAD DE PAGO"))) {
            // Format 29 finds the figure in amortiza, the other format in intermo. Without a
            // matching line the capacity stays 0.
            capacity = r.deduc_0158.value(i, s(m_run.format == 29 ? "amortiza" : "intermo")).toDecimal();
            break;
        }
    r.variables.set(s("vpbn_capacipago"), capacity);
    if (m_run.format == 30) r.deduc_0158.sort({s("familiar")});
    return true;
}

// Format 44: a copied line per applied payroll instalment of the statement's month, once
// per operation (a credit standing on two lines gets them once).
bool StatementReportData::appliedInstalments(StatementReport& r) {
    Cursor& lines = r.deduc_0158;
    addColumn(lines, "ncuotareal", Decimal());
    addColumn(lines, "controla", s("0"));
    addColumn(lines, "pla", 0);
    lines.addColumn(s("fecha_pla"));
    // Each original line starts with its own date here; the copies made below get the cut-off date
    // of their instalment instead.
    for (int i = 0; i < lines.rowCount(); ++i) lines.replace(i, s("fecha_pla"), lines.value(i, s("dfecha")));
    const QStringList ops = operationsOf(lines, "P");
    // Client 0264 gets the added columns and the sort, but no copied lines.
    if (!ops.isEmpty() && !m_run.installation.isClient({"0264"})) {
        const QDate d = statementDate();
        const SqlFilter in = boundlist::inTexts(m_c, s("cnumoperac"), ops);
        // A statement of 15 March reads from 1 March up to, but not including, 1 April. Going
        // through addMonths also carries December into the next year.
        Params params{r.member->vpbc_codigo, QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0)),
                      QDateTime(QDate(d.year(), d.month(), 1).addMonths(1), QTime(0, 0))};
        params.insert(params.end(), in.params.begin(), in.params.end());
        Cursor read;
        if (!m_c.exec(s("SELECT cnumoperac, dfechacort, ncuotareal FROM plenvitran WHERE cidasociad = ? AND cstatuspla = 'A'"
                        " AND dfechacort >= ? AND dfechacort < ? AND ") +
                          in.sql + s(" ORDER BY cnumoperac, dfechacort"),
                      params, &read))
            return fail("Problemas al consultar la base de datos", "Mensaje del Sistema", int(Dialogs::Icon::Information));
        // Taken before anything is appended, so the search for a source looks at original lines
        // and not at copies.
        const int count = lines.rowCount();
        for (const QString& op : ops) {
            int source = -1;
            // Takes the first P line of the operation. One is found for each op, since ops was
            // gathered from these same lines.
            for (int i = 0; i < count && source < 0; ++i)
                if (ofKind(lines, i, "P") && text(lines, i, "operacion").trimmed() == op) source = i;
            int pla = 0;
            for (int k = 0; k < read.rowCount(); ++k) {
                if (read.value(k, 0).toString().trimmed() != op) continue;
                Cursor::Row copy = lines.row(source);
                const int at = lines.append(copy);
                // The copy repeats the whole credit line, so these texts are emptied to keep them
                // from standing again beside each instalment.
                for (const char* blank : {"factu", "grupopre", "codmoneda", "cbeneficia"}) lines.replace(at, s(blank), QString());
                lines.replace(at, s("controla"), s("1"));
                // Numbers the instalments within the operation: three of them get 1, 2 and 3,
                // while the original line keeps the 0 its column started with, unless the lines
                // already had that column.
                lines.replace(at, s("pla"), ++pla);
                lines.replace(at, s("fecha_pla"), read.value(k, 1));
                lines.replace(at, s("ncuotareal"), read.value(k, 2));
            }
        }
    }
    lines.sort({s("tipo_a")});
    return true;
}

// Format 10: each credit's latest transaction's amortisation, for a loan of the member
// with a balance; 0 otherwise.
bool StatementReportData::latestAmortisation(StatementReport& r) {
    const QStringList ops = operationsOf(r.deduc_0158, "P");
    QHash<QString, Value> latest;
    if (!ops.isEmpty()) {
        const SqlFilter in = boundlist::inTexts(m_c, s("t.cnumoperac"), ops);
        Params params{r.member->vpbc_codigo};
        params.insert(params.end(), in.params.begin(), in.params.end());
        Cursor read;
        // The join drops loans without a balance; their operations are then missing from the
        // result and get 0 in the loop at the end.
        if (!m_c.exec(s("SELECT t.cnumoperac, t.namorprinc FROM crregitran t INNER JOIN crprestamo p ON p.cnumoperac = t.cnumoperac"
                        " AND p.cidasociad = ? AND p.nsaldocred > 0 WHERE ") +
                          in.sql + s(" ORDER BY t.cnumoperac, t.dfetransac DESC, t.nnumconsec DESC"),
                      params, &read)) {
            // Leaving here keeps amortiza as it was on the lines, which differs from a read that
            // succeeds and finds nothing.
            errorlog::recordLast(m_run.screen, m_c);
            return true;   // no message is given for it
        }
        for (int k = 0; k < read.rowCount(); ++k) {
            const QString op = read.value(k, 0).toString().trimmed();
            // The newest row of each operation comes first and is the one kept, even when its
            // amortisation is null.
            if (!latest.contains(op)) latest.insert(op, read.value(k, 1));
        }
    }
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
        const QString op = text(r.deduc_0158, i, "operacion").trimmed();
        if (!ops.contains(op)) continue;
        // An operation without a row gives an empty value here, which the next line turns into 0,
        // as it does a null amortisation.
        const Value v = latest.value(op);
        r.deduc_0158.replace(i, s("amortiza"), v.isNull() ? Decimal() : v.toDecimal());
    }
    return true;
}

// The charge per instalment (loans::fun_calccargcuota) of the loans the member guarantees
// (X), or at 0287's format 9 of its own credits (P, replacing nmontocarg).
bool StatementReportData::chargePerInstalment(StatementReport& r, bool own) {
    // `own` chooses both the lines that supply the operations and, at the end, the column that
    // takes the charge.
    const QStringList ops = operationsOf(r.deduc_0158, own ? "P" : "X");
    if (ops.isEmpty()) return true;
    const SqlFilter in = boundlist::inTexts(m_c, s("cnumoperac"), ops);
    Cursor loans;
    // There is no condition on the member, because a loan that the member guarantees belongs to
    // someone else. The owner is therefore read with each loan and passed on to the charge
    // calculation.
    if (!m_c.exec(s("SELECT cnumoperac, ccodigolin, nmontoapro, nsaldocred, ncuotapres, cidasociad FROM crprestamo WHERE ") + in.sql,
                  in.params, &loans)) {
        errorlog::recordLast(m_run.screen, m_c);
        return true;
    }
    QHash<QString, Decimal> charge;
    for (int k = 0; k < loans.rowCount(); ++k)
        charge.insert(loans.value(k, 0).toString().trimmed(),
                      loans::fun_calccargcuota(m_c, loans.value(k, 1).toString(), loans.value(k, 2).toDecimal(),
                                               loans.value(k, 3).toDecimal(), loans.value(k, 4).toDecimal(),
                                               loans.value(k, 5).toString(), loans.value(k, 0).toString()));
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
        const auto it = charge.find(text(r.deduc_0158, i, "operacion").trimmed());
        if (it == charge.end()) continue;
        // For own credits the charge replaces nmontocarg, so repeating the step gives the same
        // result. For guaranteed loans it is added to the instalment: 50.00 with a charge of 1.25
        // becomes 51.25, and a second run would add it again.
        if (own) r.deduc_0158.replace(i, s("nmontocarg"), *it);
        else r.deduc_0158.replace(i, s("cuota"), r.deduc_0158.value(i, s("cuota")).toDecimal() + *it);
    }
    return true;
}

// Format 26: the amount paid of the member's latest received payroll line of product
// "0001" (origin PR, not annulled, paid above 0) × 100 ÷ the member's percentage.
bool StatementReportData::salaryFigure(StatementReport& r) {
    Cursor read;
    if (!m_c.exec(s("SELECT x.ncuotapaga, d.nmtoporcen FROM plreciplan x LEFT JOIN dededucaso d ON d.cidasociad = x.cidasociad"
                    " AND d.ccoddeducc = x.ccoddeducc WHERE x.cidasociad = ? AND x.ccoddeducc = '0001' AND x.corigdeduc = 'PR'"
                    " AND x.cstatuspla <> 'U' AND x.ncuotapaga > 0 AND x.dfechaapli = (SELECT MAX(y.dfechaapli) FROM plreciplan y"
                    " WHERE y.cidasociad = x.cidasociad AND y.ccoddeducc = '0001')"),
                  {r.member->vpbc_codigo}, &read))
        return fail("Inconsistencia al consultar la base de datos", "", int(Dialogs::Icon::None));
    Decimal salary;
    // A payment of 5,000 at 5 percent gives 5,000 × 100 ÷ 5 = 100,000. A missing row, or a null or
    // zero percentage, leaves the salary at 0, which also avoids a division by zero.
    if (!read.isEmpty() && !read.value(0, 1).isNull() && !read.value(0, 1).toDecimal().isZero())
        salary = read.value(0, 0).toDecimal() * Decimal(100) / read.value(0, 1).toDecimal();
    r.variables.set(s("vlcc_salari"), salary);
    return true;
}

// Client 0374: each credit's invoice number in the lines of its operation.
bool StatementReportData::invoices(StatementReport& r) {
    const QStringList ops = operationsOf(r.deduc_0158, "P");
    if (ops.isEmpty()) return true;
    const SqlFilter in = boundlist::inTexts(m_c, s("cnumoperac"), ops);
    Params params{r.member->vpbc_codigo};
    params.insert(params.end(), in.params.begin(), in.params.end());
    Cursor read;
    if (!m_c.exec(s("SELECT cnumoperac, cnumfactur FROM crprestamo WHERE cidasociad = ? AND ") + in.sql, params, &read))
        return fail("Inconsistencia al seleccionar el Interes", "Mensaje del Sistema", int(Dialogs::Icon::Information));
    // Matched by operation alone in the loop below, so a line of another kind that carries the
    // same operation gets the invoice number too.
    QHash<QString, QString> invoice;
    for (int k = 0; k < read.rowCount(); ++k) invoice.insert(read.value(k, 0).toString().trimmed(), read.value(k, 1).toString());
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
        const auto it = invoice.find(text(r.deduc_0158, i, "operacion").trimmed());
        if (it != invoice.end()) r.deduc_0158.replace(i, s("factu"), *it);
    }
    return true;
}

// Client 0126's interest of format 34, once per product instance of the member: in a
// history run from the line's figures (product "0007" also moving its principal); in the
// current period from the latest movement of the product.
bool StatementReportData::interestAdjustment(StatementReport& r) {
    // Works in place on the lines. The two kinds of run take their interest from different places,
    // but both write the result to intere, nsaldoant and principal of each line of the instance.
    Cursor& lines = r.deduc_0158;
    QHash<QString, Value> latest;
    if (!m_run.sections.history) {
        Cursor read;
        if (!m_c.exec(s("SELECT ccoddeducc, nintermovi FROM dehistosoc WHERE cidasociad = ? ORDER BY ccoddeducc, dfechamovi DESC"),
                      {r.member->vpbc_codigo}, &read))
            return fail("Inconsistencia al seleccionar el Interes", "Mensaje del Sistema", int(Dialogs::Icon::Information));
        for (int k = 0; k < read.rowCount(); ++k) {
            const QString product = read.value(k, 0).toString().trimmed();
            // The newest movement of a product comes first and is the one kept. Should its
            // interest be null, the line is left unchanged further down rather than given an older
            // figure.
            if (!latest.contains(product)) latest.insert(product, read.value(k, 1));
        }
    }
    QStringList done;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QString product = text(lines, i, "deducc").trimmed();
        // A product alone is not enough as a key, since the member may hold it under several
        // operations; the slash keeps the two parts apart.
        const QString instance = product + QLatin1Char('/') + text(lines, i, "operacion").trimmed();
        // Lines without a product are left alone. The done list matters because the figures are
        // rewritten below: a second pass over an instance would start from amounts already
        // adjusted.
        if (product.isEmpty() || done.contains(instance)) continue;
        done << instance;
        // All figures are taken from the instance's first line before anything is replaced, and
        // the lines that follow receive the results of this one.
        const Decimal principal = lines.value(i, s("principal")).toDecimal();
        const Decimal previous = lines.value(i, s("nsaldoant")).toDecimal();
        const Decimal deposits = lines.value(i, s("ndepositos")).toDecimal();
        Decimal interest = lines.value(i, s("intere")).toDecimal();
        Decimal newPrevious = previous, newPrincipal = principal;
        bool changed = false;
        if (m_run.sections.history) {
            // With principal 1,000, previous balance 900 and deposits 60, an interest above 0
            // becomes 1,000 − 900 − 60 = 40; an interest of 0 stays 0. It is worked out before
            // product 0007 moves its principal.
            if (interest > Decimal()) interest = principal - previous - deposits;
            if (product == QLatin1String("0007")) {
                // With the same figures, product 0007 gets a previous balance of 1,000 and a
                // principal of 1,060.
                newPrevious = principal;
                newPrincipal = principal + deposits;
            }
            changed = true;
        } else if (latest.contains(product) && !latest.value(product).isNull()) {
            // With a principal of 1,000 and a latest interest of 12, both nsaldoant and principal
            // become 988.
            interest = latest.value(product).toDecimal();
            newPrevious = newPrincipal = principal - interest;
            changed = true;
        }
        if (!changed) continue;
        // Every line of the same instance takes the instance's figures once.
        for (int j = i; j < lines.rowCount(); ++j) {
            if (text(lines, j, "deducc").trimmed() + QLatin1Char('/') + text(lines, j, "operacion").trimmed() != instance) continue;
            lines.replace(j, s("intere"), interest);
            lines.replace(j, s("nsaldoant"), newPrevious);
            lines.replace(j, s("principal"), newPrincipal);
        }
    }
    return true;
}

// Format 32: each foreign currency's rate and description, " / " between them.
void StatementReportData::exchangeRateText(StatementReport& r) {
    QString out;
    const Cursor& rates = m_choices.dayRates;
    for (int k = 0; k < rates.rowCount(); ++k)
        out += rates.value(k, s("ctipocambio")).toDecimal().toString(2) + QLatin1Char(' ') +
               rates.value(k, s("cdescmoned")).toString().trimmed() + s(" / ");
    // Takes off the slash and blank after the last currency, so the text ends in one blank. With
    // no rates the text is empty and stays so.
    out.chop(2);
    r.variables.set(s("vlcc_tipocam"), out);
}

// Client 0240's format 45: the member's deductions at the cut-off of its employer (the
// next cut-off in the current period, the chosen closing in a history run).
bool StatementReportData::movementValues(StatementReport& r) {
    Cursor row;
    if (!m_c.exec(s("SELECT m.cinstuasoc, m.ctipoplani, i.dfeccorte1 FROM asmaestras m LEFT JOIN asinttrab i"
                    " ON i.cinstasoc = m.cinstuasoc WHERE m.cidasociad = ?"),
                  {r.member->vpbc_codigo}, &row))
        return fail("Inconsistencia recuperando los datos", "Mensaje del Sistema", int(Dialogs::Icon::Stop));
    // A member without a row keeps the dispatch going, but neither cur_valores nor vpbn_mtodedgen
    // is set.
    if (row.isEmpty()) return true;
    const QDate cutOff = m_run.sections.history ? m_run.sections.closing : row.value(0, 2).toDate();
    const auto values = met_valores(m_c, r.member->vpbc_codigo, row.value(0, 0).toString(), cutOff, row.value(0, 1).toString());
    // met_valores has already shown its message, so fail() is not called: this member ends, and
    // the stored read failure stays empty.
    if (!values) return false;
    // With its single row, this cursor is also spread by layoutVariables() into variables named v1
    // to v46.
    r.cursors[s("cur_valores")] = values->cur_valores;
    r.variables.set(s("vpbn_mtodedgen"), values->vpbn_mtodedgen);
    return true;
}

// Format 3 at client 0040: the time since entry from Fun_CalcTiemIngr and the entry date;
// empty texts elsewhere or when either cannot be read (no message is given for them).
void StatementReportData::seniority(StatementReport& r) {
    // The two texts are read apart from each other, so one can be filled while the other stays
    // empty. Both variables are set in either case, so the layout finds them.
    QString since, entry;
    if (m_run.installation.isClient({"0040"})) {
        Cursor out, row;
        if (ServerCatalog::instance().call(m_c, s("Fun_CalcTiemIngr"), {r.member->vpbc_codigo}, &out) && !out.isEmpty())
            since = out.value(0, s("Ingreso")).toString();
        if (m_c.exec(s("SELECT dfechaingc FROM asmaestras WHERE cidasociad = ?"), {r.member->vpbc_codigo}, &row) && !row.isEmpty())
            entry = dmy(row.value(0, 0).toDate());
    }
    r.variables.set(s("vlcn_ingreso"), since);
    r.variables.set(s("vlcn_fechaingr"), entry);
}

// Format 31 at client 0186: the indebtedness of USP_SEL_CALCULOENDEUDAMIENTO_FILTER (not
// above 0: 0) and the member's savings marks, dates and salary; blank and 0 elsewhere.
void StatementReportData::indebtedness(StatementReport& r) { setIndebtedness(m_c, m_run.installation, r); }

// Stands outside the class and takes the connection and installation as arguments, so it needs no
// StatementReportData. The procedure's share and the member's row are read separately; whichever
// is missing leaves its own variables at the blank or 0 they started with.
void setIndebtedness(Connection& c, const Installation& in, StatementReport& r) {
    ReportVariables& v = r.variables;
    Decimal share, salary;
    QString over, guarantee, entryCompany, entryMember;
    if (in.isClient({"0186"})) {
        Cursor out, row;
        if (ServerCatalog::instance().call(c, s("USP_SEL_CALCULOENDEUDAMIENTO_FILTER"), {r.member->vpbc_codigo}, &out) &&
            !out.isEmpty() && out.value(0, s("endeudamiento")).toDecimal() > Decimal())
            share = out.value(0, s("endeudamiento")).toDecimal();
        if (c.exec(s("SELECT csobreahor, cgaranahor, dfechaingc, dfechainga, nsalarioas FROM asmaestras WHERE cidasociad = ?"),
                     {r.member->vpbc_codigo}, &row) &&
            !row.isEmpty()) {
            over = row.value(0, 0).toString();
            guarantee = row.value(0, 1).toString();
            entryCompany = dmy(row.value(0, 2).toDate());
            entryMember = dmy(row.value(0, 3).toDate());
            salary = row.value(0, 4).isNull() ? Decimal() : row.value(0, 4).toDecimal();
        }
    }
    v.set(s("vlcc_endeudamie"), share);
    v.set(s("vlcc_csobreahor"), over);
    v.set(s("vlcc_cgaranahor"), guarantee);
    v.set(s("vlcc_dfechaingc"), entryCompany);
    v.set(s("vlcc_dfechainga"), entryMember);
    v.set(s("vlcn_nsalarioas"), salary);
}

// Pairs the nth product with the nth credit, each list sorted by description; nothing else links
// the two halves of a row. Three products and one credit give three rows, the last two with an
// empty credit text and a 0 balance.
Cursor sideBySideTable(const Cursor& lines, const QString& memberId) {
    Cursor out(QStringList{s("num"), s("cidasociad"), s("cdesdeducc"), s("nmtodeducc"), s("cdescredit"), s("nsalcredit"),
                           s("ndisponible"), s("fianzas")});
    const auto ofType = [&](const char* kind) {
        Cursor c = lines.filtered([&](const Cursor& l, int r) { return ofKind(l, r, kind); });
        c.sort({s("descripci")});
        return c;
    };
    const Cursor products = ofType("D"), credits = ofType("P");
    Decimal available, guaranteed;
    // These totals are gathered from the K and X lines and repeated on each row of the table. With
    // neither products nor credits there are no rows, so the totals do not appear in it.
    for (int i = 0; i < lines.rowCount(); ++i) {
        if (ofKind(lines, i, "K")) available += lines.value(i, s("amortiza")).toDecimal();
        if (ofKind(lines, i, "X")) guaranteed += lines.value(i, s("saldo")).toDecimal();
    }
    const int rows = qMax(products.rowCount(), credits.rowCount());
    for (int n = 0; n < rows; ++n) {
        const bool product = n < products.rowCount(), credit = n < credits.rowCount();
        out.append({n + 1, memberId, product ? products.value(n, s("descripci")).toString() : QString(),
                    product ? products.value(n, s("principal")).toDecimal() + products.value(n, s("intere")).toDecimal() : Decimal(),
                    credit ? credits.value(n, s("descripci")).toString() : QString(),
                    credit ? credits.value(n, s("saldo")).toDecimal() : Decimal(), available, guaranteed});
    }
    return out;
}

// Client 0164's format 45: the side-by-side table and the loans the member guarantees with
// every guarantor row of each (cur_nfian); a failed read leaves the list empty.
void StatementReportData::sideBySide(StatementReport& r) {
    r.cursors[s("deduc2_0158")] = sideBySideTable(r.deduc_0158, r.member->vpbc_codigo);
    Cursor read;
    // crgarafidu is joined twice: f finds the loans this member guarantees, and g brings the
    // guarantor rows of those loans, the member's own among them. Loans without a balance are left
    // out.
    if (!m_c.exec(s("SELECT DISTINCT p.cidasociad, a.cnombrecom, p.cnumoperac, p.nmontoapro, p.nsaldocred, g.ndeduccion"
                    " FROM crgarafidu f INNER JOIN crprestamo p ON p.cnumoperac = f.cnumoperac AND p.nsaldocred > 0"
                    " INNER JOIN crgarafidu g ON g.cnumoperac = p.cnumoperac LEFT JOIN asmaestras a ON a.cidasociad = p.cidasociad"
                    " WHERE f.cidasociad = ? ORDER BY p.cnumoperac, g.ndeduccion"),
                  {r.member->vpbc_codigo}, &read)) {
        errorlog::recordLast(m_run.screen, m_c);
        read = Cursor();
    }
    // Rows are appended by position, so this list follows the order of the SELECT; the second
    // column changes its name from cnombrecom to cnombreaso on the way.
    Cursor list(QStringList{s("cidasociad"), s("cnombreaso"), s("cnumoperac"), s("nmontoapro"), s("nsaldocred"), s("ndeduccion")});
    for (int k = 0; k < read.rowCount(); ++k) {
        Cursor::Row row = read.row(k);
        row[1] = row[1].toString().trimmed();
        list.append(row);
    }
    // Counts the rows of the list, not the loans: one loan with guarantor rows of three different
    // ndeduccion counts as 3.
    r.variables.set(s("vlcn_fianzas"), list.rowCount());
    r.cursors[s("cur_nfian")] = list;
}

// Client 0186's format 45: the P and D lines of the products and credit lines listed in
// dederemov1, grouped by cur_grupos (a credit's instalment made monthly by its payroll's
// days: weekly 4, fortnightly 2, monthly 1; line 0000000027 kept as it is), in the order
// of group and start date.
bool StatementReportData::grouped(StatementReport& r) {
    // The reads of this step share one message, shown through fail(), which also stops the later
    // preparations.
    const auto problem = [&] { return fail("Problemas al consultar la base de datos", "Mensaje del Sistema", int(Dialogs::Icon::Information)); };
    Cursor days, listed;
    if (!m_c.exec(s("SELECT t.nnumerdias FROM asmaestras m INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?"),
                  {r.member->vpbc_codigo}, &days))
        return problem();
    const int length = days.isEmpty() ? 0 : days.value(0, 0).toInt();
    // Payroll periods of 7, 15 and 30 days give 4, 2 and 1 instalments a month. Any other length,
    // or no payroll type found, gives 0, which leaves the instalments as they are.
    const int perMonth = length == 7 ? 4 : length == 15 ? 2 : length == 30 ? 1 : 0;
    // Done before the codes are compared, because codeOf treats whatever is not a D line as a
    // credit.
    retainKinds(r.deduc_0158, s("PD"));
    if (!m_c.exec(s("SELECT DISTINCT ccoddeducc FROM dederemov1"), {}, &listed)) return problem();
    QSet<QString> codes;
    for (int k = 0; k < listed.rowCount(); ++k) codes.insert(listed.value(k, 0).toString().trimmed());
    // A product line is known by deducc and a credit line by operac, the code of its credit line
    // and not its operation number.
    const auto codeOf = [](const Cursor& c, int i) { return text(c, i, ofKind(c, i, "D") ? "deducc" : "operac").trimmed(); };
    r.deduc_0158 = r.deduc_0158.filtered([&](const Cursor& c, int i) { return codes.contains(codeOf(c, i)); });
    const Value entry = r.member->datos_0158.isEmpty() ? Value() : r.member->datos_0158.value(0, s("dfechainga"));
    r.variables.set(s("vlcc_fechaing"), entry.isNull() ? QString() : dmy(entry.toDate()));
    r.variables.set(s("vlcc_fecharep"), dmy(statementDate()));
    if (!interestOfTheMonth0186(m_c, statementDate(), r)) return problem();
    // Its layout prints 018600's withholding: the column stands at 0 until the monthly terms fill it.
    addColumn(r.deduc_0158, "montoisr", Decimal());
    // The groups are loaded for the first member and reused for the rest. A load that fails stores
    // nothing, so the next member tries again.
    if (!m_groups) {
        m_groups = met_cargargruposortamuvela(m_c);
        if (!m_groups) return false;
    }
    Cursor& lines = r.deduc_0158;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const bool product = ofKind(lines, i, "D");
        const QString code = codeOf(lines, i);
        for (int g = 0; g < m_groups->rowCount(); ++g) {
            const QString member = m_groups->value(g, s("ccoddeducc")).toString().trimmed();
            const int priority = m_groups->value(g, s("cprioridad")).toInt();
            // Priority 1 entries serve products and match when they begin with the line's code;
            // priority 2 entries serve credits and must be equal to it.
            if (product ? !(member.startsWith(code) && priority == 1) : !(member == code && priority == 2)) continue;
            lines.replace(i, s("grupo"), m_groups->value(g, s("ccodigrupo")).toString());
            lines.replace(i, s("des_grupo"), m_groups->value(g, s("cdescripci")).toString());
            if (m_choices.printingHouse) lines.replace(i, s("grupopre"), m_groups->value(g, s("cprefijo")).toString());
            // A fortnightly instalment of 20.00 becomes 40.00. This stands inside the match, so a
            // credit that belongs to no group keeps its instalment unchanged.
            if (!product && perMonth > 0 && code != QLatin1String("0000000027"))
                lines.replace(i, s("cuota"), lines.value(i, s("cuota")).toDecimal() * Decimal(perMonth));
            // The first group that matches is the one used; going on could multiply the instalment
            // a second time.
            break;
        }
    }
    // Sorted last, since grupo is filled by the loop above.
    lines.sort({s("grupo"), s("fecha_form")});
    return true;
}

// Client E018's format 5: each credit line's pending interest before the statement date,
// its arrears amortisation, its latest receipt and payment, then a copied line per pending
// or in-transit instalment up to the statement date, after the credit's own lines. The
// member's credits are read together: one statement for the loans with their latest
// transaction and one for their instalments.
bool StatementReportData::instalmentDetail(StatementReport& r) {
    Cursor& lines = r.deduc_0158;
    const QStringList ops = operationsOf(lines, "P");
    addColumn(lines, "namortimor", Decimal());
    addColumn(lines, "cnumrecibo", QString());
    const char* const detail[] = {"cstatuspla", "contrint",  "nmtocargos", "dfechacort", "ncuotareal1",
                                  "ncuotapaga", "nsaldoactu", "nmtomorato", "nmtointere", "nmtoamorti"};
    // The columns are added before the check for credits, so that a layout finds them for a member
    // who has none.
    for (const char* column : detail) lines.addColumn(s(column));
    if (ops.isEmpty()) return true;
    const QDate date = statementDate();
    // One condition serves both queries, which is why the loans and the instalments are each read
    // under the alias p.
    const SqlFilter in = boundlist::inTexts(m_c, s("p.cnumoperac"), ops);
    Params params{r.member->vpbc_codigo};
    params.insert(params.end(), in.params.begin(), in.params.end());
    // The next midnight as limit lets in the instalments cut off on the statement day itself.
    Params itemParams{r.member->vpbc_codigo, QDateTime(date.addDays(1), QTime(0, 0))};
    itemParams.insert(itemParams.end(), in.params.begin(), in.params.end());
    Cursor loans, items;
    if (!m_c.exec(s("SELECT p.cnumoperac, p.namortimor, t.cnumrecibo, t.dfepagreal FROM crprestamo p LEFT JOIN crregitran t"
                    " ON t.cidasociad = p.cidasociad AND t.cnumoperac = p.cnumoperac WHERE p.cidasociad = ? AND ") +
                      in.sql + s(" ORDER BY p.cnumoperac, t.dfetransac DESC, t.nnumconsec DESC"),
                  params, &loans) ||
        !m_c.exec(s("SELECT p.cnumoperac, p.cstatuspla, p.nmtocargos, p.dfechacort, p.ncuotareal, p.ncuotapaga, p.nsaldoactu,"
                    " p.nmtomorato, p.nmtointere, p.nmtoamorti FROM plenvitran p WHERE p.cidasociad = ?"
                    " AND p.cstatuspla IN ('P', 'T') AND p.dfechacort < ? AND ") +
                      in.sql + s(" ORDER BY p.cnumoperac, p.dfechacort"),
                  itemParams, &items))
        return fail("Problemas al consultar la base de datos", "Mensaje del Sistema", int(Dialogs::Icon::Information));
    struct Loan {
        Value arrears, receipt, paid;
        Decimal interest, arrearsInterest;
    };
    QHash<QString, Loan> byOp;
    for (int k = 0; k < loans.rowCount(); ++k) {
        const QString op = loans.value(k, 0).toString().trimmed();
        // The first row of an operation carries its latest transaction. The left join keeps a loan
        // without transactions, whose receipt and payment date are then null.
        if (!byOp.contains(op)) byOp.insert(op, {loans.value(k, 1), loans.value(k, 2), loans.value(k, 3), {}, {}});
    }
    // A narrower limit than the one in the query: for a statement of 31 March, a pending
    // instalment cut off that day is listed as a line but not added to the interest. Those in
    // transit ("T") are likewise listed and not summed.
    const QDateTime day(date, QTime(0, 0));
    for (int k = 0; k < items.rowCount(); ++k) {
        // The interest sums take the pending instalments cut off strictly before the date.
        if (items.value(k, 1).toString() != QLatin1String("P") || items.value(k, 3).toDateTime() >= day) continue;
        Loan& l = byOp[items.value(k, 0).toString().trimmed()];
        // Columns 8 and 7 of the read are nmtointere and nmtomorato; a null in either counts as 0.
        l.interest += items.value(k, 8).isNull() ? Decimal() : items.value(k, 8).toDecimal();
        l.arrearsInterest += items.value(k, 7).isNull() ? Decimal() : items.value(k, 7).toDecimal();
    }
    // The copies appended below are P lines too. Fixing the count first keeps the loop from
    // treating them as credits and copying them again.
    const int count = lines.rowCount();
    for (int i = 0; i < count; ++i) {
        if (!ofKind(lines, i, "P")) continue;
        const QString op = text(lines, i, "operacion").trimmed();
        // An operation missing from the read gives an empty Loan, so the figures become 0 and the
        // receipt blank, while fecha_ult_pago is left as it was.
        const Loan l = byOp.value(op);
        lines.replace(i, s("intercor"), l.interest);
        lines.replace(i, s("intermo"), l.arrearsInterest);
        lines.replace(i, s("namortimor"), l.arrears.isNull() ? Decimal() : l.arrears.toDecimal());
        lines.replace(i, s("cnumrecibo"), l.receipt.toString().trimmed());
        if (!l.paid.isNull()) lines.replace(i, s("fecha_ult_pago"), dmy(l.paid.toDate()));
        for (int k = 0; k < items.rowCount(); ++k) {
            if (items.value(k, 0).toString().trimmed() != op) continue;
            const int at = lines.append(Cursor::Row(lines.row(i)));
            for (const char* blank : {"factu", "grupopre", "codmoneda", "cbeneficia"}) lines.replace(at, s(blank), QString());
            // Besides marking the copy, this value is one of the sort keys at the end. It comes
            // after operacion there, so the instalments stand behind the line of their own credit.
            lines.replace(at, s("contrint"), s("J"));
            // Named in the order of the SELECT after cnumoperac, so entry c takes column c + 1:
            // cstatuspla from 1, nmtoamorti from 9. The one name that differs is ncuotareal, which
            // goes to ncuotareal1.
            const char* const from[] = {"cstatuspla", "nmtocargos", "dfechacort", "ncuotareal1", "ncuotapaga",
                                        "nsaldoactu", "nmtomorato", "nmtointere", "nmtoamorti"};
            for (int c = 0; c < 9; ++c) lines.replace(at, s(from[c]), items.value(k, c + 1));
        }
    }
    lines.sort({s("tipo_a"), s("aso"), s("grupo"), s("asociado"), s("solcre"), s("operac"), s("operacion"), s("contrint"),
                s("prioridad1"), s("deducc"), s("prioridad")});
    return true;
}

// Client 0040's format 1: a "C" line per freeze of each availability row of the member
// (met_selcongaso); without the rows (their messages shown) the lines stay.
void StatementReportData::frozenLines(StatementReport& r) {
    std::vector<AvailabilityRow> rows;
    const QString id = r.member->vpbc_codigo;
    bool made = false;
    // A calculation handed to this object is used when there is one; otherwise one is built here
    // for this member alone, with startBlock() called before met_calcdispo().
    if (m_availability) {
        made = m_availability(id, rows);
    } else {
        StatementAvailability availability(m_c, m_run, [](const QString& text, const QString& title) {
            Dialogs::current().message(text, title, Dialogs::Icon::Stop);
        });
        availability.startBlock({id});
        made = availability.met_calcdispo(id, rows);
    }
    if (!made) return;
    // r.member points to a constant statement, so the lines are changed on a copy. It starts from
    // the report's current lines, which keeps what earlier steps did to them, and the result goes
    // back to the report alone.
    MemberStatement with = *r.member;
    with.lines = fromCursor(r.deduc_0158);
    met_selcongaso(m_c, with, rows);
    r.deduc_0158 = toCursor(with.lines);
}

// Runs one step on the report that common() has already filled. An answer of false ends this
// member's dispatch, so steps whose figures are optional answer true even when their read brought
// nothing.
bool StatementReportData::prepare(Prep prep, StatementReport& r) {
    // After a stored read failure no step does anything, not even those that only set a variable.
    if (!m_readFailure.isEmpty()) return false;
    ReportVariables& v = r.variables;
    Cursor& lines = r.deduc_0158;
    const QString id = r.member->vpbc_codigo;
    switch (prep) {
    case Prep::OtherGuaranteesFollow: v.set(s("vlcl_otrasgarantias"), logical(m_choices.otherGuarantees)); return true;
    case Prep::OtherGuaranteesOff: v.set(s("vlcl_otrasgarantias"), logical(false)); return true;
    case Prep::AvailabilityFlags:
        v.set(s("vlcb_dispbasico"), logical(m_choices.basicAvailability));
        v.set(s("vlcb_dispconge"), logical(m_choices.frozenAvailability));
        return true;
    case Prep::BasicFlag: v.set(s("vlcb_dispbasico"), logical(m_choices.basicAvailability)); return true;
    case Prep::LocalCurrencyFlag: v.set(s("vlcl_mondelalocal"), logical(m_run.sections.localCurrency)); return true;
    case Prep::StatementKind: v.set(s("vlcc_estado"), m_run.sections.history ? 2 : 1); return true;
    case Prep::AffiliationYes: v.set(s("vlcc_afiliacion"), s("S")); return true;
    case Prep::Affiliation: {
        if (!m_run.installation.isClient({"0022"})) return true;
        Cursor row;
        // Only a status beginning with "L" changes the flag to "N". A failed read or a missing row
        // leaves the value set before, without a message.
        if (m_c.exec(s("SELECT cestasocio FROM asmaestras WHERE cidasociad = ?"), {id}, &row) && !row.isEmpty() &&
            row.value(0, 0).toString().startsWith(QLatin1Char('L')))
            v.set(s("vlcc_afiliacion"), s("N"));
        return true;
    }
    case Prep::Notes0210:
        // Unticked, the notes are set to blank and the step ends; ticked, it goes on into the
        // Notes case below.
        if (!m_choices.message) {
            v.set(s("vlcc_mensajes"), QString());
            return true;
        }
        [[fallthrough]];
    // When met_mensajes gives nothing back the variable is still set, to an empty text.
    case Prep::Notes: v.set(s("vlcc_mensajes"), met_mensajes(m_c, id).value_or(QString())); return true;
    case Prep::Columns0210:
        // addColumn leaves a column that is already there, so values written earlier under these
        // names survive.
        addColumn(lines, "controla", s("0"));
        addColumn(lines, "dfecgestio", m_run.workingDate);
        addColumn(lines, "cdetallge", QString(250, QLatin1Char(' ')));
        return true;
    case Prep::Met0210: {
        const auto tiers = met_0210(m_c, id);
        // No tiers ends the member's dispatch; fail() is not called here, so no read failure is
        // stored.
        if (!tiers) return false;
        Cursor c(QStringList{s("dips100"), s("dips160"), s("dips200")});
        // A single row, so layoutVariables() also offers the three amounts as variables.
        c.append({tiers->dips100, tiers->dips160, tiers->dips200});
        r.cursors[s("cur_dispcre")] = c;
        return true;
    }
    case Prep::Capacity0010: {
        Decimal capacity;
        // Takes the first K line whose operation starts with "LIN" and reads its intermo; without
        // such a line the capacity is 0.
        for (int i = 0; i < lines.rowCount(); ++i)
            if (ofKind(lines, i, "K") && text(lines, i, "operacion").startsWith(QLatin1String("LIN"))) {
                capacity = lines.value(i, s("intermo")).toDecimal();
                break;
            }
        v.set(s("cappagdisp"), capacity);
        return true;
    }
    case Prep::Observation: return observation(r);
    case Prep::AppliedInstalments: return appliedInstalments(r);
    case Prep::LatestAmortisation: return latestAmortisation(r);
    case Prep::ChargeOnGuaranteed: return chargePerInstalment(r, false);
    case Prep::ChargeOnOwn: return chargePerInstalment(r, true);
    case Prep::SalaryFigure: return salaryFigure(r);
    case Prep::Invoices0374: return invoices(r);
    case Prep::InterestAdjustment0126: return interestAdjustment(r);
    case Prep::ExchangeRateText: exchangeRateText(r); return true;
    case Prep::MovementValues0240: return movementValues(r);
    case Prep::SideBySide0164: sideBySide(r); return true;
    case Prep::Grouped0186: return grouped(r);
    case Prep::InstalmentDetailE018: return instalmentDetail(r);
    case Prep::FrozenLines0040: frozenLines(r); return true;
    // The installation keeps no other logo path than the company's: format 32 prints that one.
    case Prep::Logo32: v.set(s("vlclogo"), v.value(s("vlcc_logo"))); return true;
    case Prep::ContributionsAsGuarantees:
        for (int i = 0; i < lines.rowCount(); ++i) {
            const QString d = text(lines, i, "descripci").trimmed();
            // Matched by the start of the trimmed description, so text after these words does not
            // matter.
            if (d.startsWith(QLatin1String("APORTE PATRONAL SEMANAL")) || d.startsWith(QLatin1String("APORTE PATRONAL QUINCENAL"))) {
                // Both kind columns change together. From here on, steps that look for X lines
                // find these as well, and those looking for the former kind no longer do.
                lines.replace(i, s("tipo_a"), s("X"));
                lines.replace(i, s("tipo_b"), s("X"));
            }
        }
        return true;
    case Prep::Guarantors: {
        // Works on a converted copy that replaces the lines only when met_vercanfia answers true;
        // otherwise they stay as they were.
        std::vector<StatementLine> kept = fromCursor(lines);
        if (met_vercanfia(m_c, id, kept)) lines = toCursor(kept);
        return true;
    }
    case Prep::Seniority0040: seniority(r); return true;
    case Prep::ArrearsStatus0067: arrearsStatus0067(m_c, m_run, r); return true;
    case Prep::MonthlyTerms0186: monthlyTerms0186(m_c, m_run, r); return true;
    // The two titles belong to this object and not to the report, so they last from one member to
    // the next.
    case Prep::ForeignCredits0010: foreignCredits0010(m_c, m_run, m_choices.rateDate, r, m_localTitle, m_foreignTitle); return true;
    case Prep::Indebtedness0186: indebtedness(r); return true;
    // A value added to Prep without a case here is accepted silently: the step does nothing and
    // the dispatch goes on.
    default: return true;
    }
}

}  // namespace statements
