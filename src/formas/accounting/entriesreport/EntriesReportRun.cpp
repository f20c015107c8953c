/*
 * Takes a report request from permission check to printed layout. print() checks the user's right
 * and chooses between the special run, a hand-over to another report and the ordinary run. run()
 * then fills the report values, validates the request, selects headers or lines, filters them by
 * balance and by bank origin, shapes them, picks the layout and passes all three to m_present. The
 * values gather in the Result being returned and reach the screen's public variables only through
 * publish(), near the end or when a later step stops the report. Progress texts go out through
 * notice(), an empty one clearing the last.
 */
#include "EntriesReportRun.h"

#include "EntriesSelection.h"
#include "EntriesShapes.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Dialogs.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QFileInfo>

namespace entriesreport {

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
const QString kReportTitle = QStringLiteral("Error al generar reporte");
const QString kNoData = QStringLiteral("En la consulta no se generaron datos");

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Two notations for a switch: 1 or 0 here, "S" or "N" in yesNo(). Each report value is set with
// one of them, and the layouts must test it in the same notation.
Value flag(bool on) { return Value(qint64(on ? 1 : 0)); }
Value yesNo(bool on) { return Value(on ? QStringLiteral("S") : QStringLiteral("N")); }

void presentWithReportOutput(const QString& layout, const Cursor& rows, const ReportVariables& values) {
    // create() may give no report, in which case nothing is shown.
    if (auto report = Prints_Reportes::create(layout, QString::fromLatin1(kScreen), QStringLiteral("S"), rows, values))
        report->show();
}

// A null becomes an invalid QVariant, text and dates keep their kind, and everything else is
// passed on as a whole number, which suits the flags and counters set in run().
QVariant publicValue(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return QVariant();
    case Value::Type::Text: return v.toString();
    default:
        if (v.isDate()) return QVariant(v.toDate());
        return QVariant(v.toInt());
    }
}

// The report values as the screen's public variables (those it declared).
void publish(const ReportVariables& values) {
    // A variable the screen did not declare is not created, and a name that has no value in this
    // run keeps whatever its variable held before.
    for (const QString& name : reportValueNames())
        if (PublicVariables::isDeclared(name) && values.contains(name))
            PublicVariables::set(name, publicValue(values.value(name)));
}

}  // namespace

// The list is wider than what run() sets: vpbc_codigogen0102, for one, gets no value here, and
// publish() passes over it.
const QStringList& reportValueNames() {
    static const QStringList names = {
        QStringLiteral("vpbc_tipasient0102"),   QStringLiteral("vpbc_numasiento1_0102"), QStringLiteral("vpbc_numasiento2_0102"),
        QStringLiteral("vpbc_fechainici0102"),  QStringLiteral("vpbc_fechafinal0102"),   QStringLiteral("vpbc_movimiento0102"),
        QStringLiteral("vpbc_desgloces0102"),   QStringLiteral("vpbn_mensajesge0102"),   QStringLiteral("vpbn_sumaregist0102"),
        QStringLiteral("vpbc_iniciafecha0102"), QStringLiteral("vpbc_finalfecha0102"),   QStringLiteral("vpbc_codigogen0102"),
        QStringLiteral("VPBC_VALIDAAÑO0102"),   QStringLiteral("vpbc_validames0102"),    QStringLiteral("vloc_validerror"),
        QStringLiteral("vloc_validerror2"),     QStringLiteral("vloc_terminale"),        QStringLiteral("vloc_valaceptar"),
        QStringLiteral("vpbc_resultado0102"),   QStringLiteral("vloc_validafecha"),
    };
    return names;
}

QString validationMessage(const Request& r) {
    // The ending makes the adjective agree with its subject: "El asiento" with "o" gives "El
    // asiento no es valido", "La fecha" with "a" gives "La fecha no es valida".
    const auto refusal = [](const char* subject, const char* ending) {
        return QString::fromUtf8(subject) + QStringLiteral(" no es valid") + QString::fromLatin1(ending);
    };
    // A bound that is empty, 0, not a number or longer than the ten digits of a number.
    if (!tenDigits(r.firstNumber) || !tenDigits(r.lastNumber)) return refusal("El asiento", "o");
    // Both dates must be valid even when the request does not select by dates. The first failing
    // check decides the message, and an empty answer means the request may run.
    if (!r.start.isValid() || !r.end.isValid()) return refusal("La fecha", "a");
    if (statusOf(r.movement).isEmpty()) return refusal("El movimiento", "o");
    if (r.include != QLatin1String(kHeadersOnly) && r.include != QLatin1String(kWithLines)) return refusal("El tipo", "o");
    return {};
}

// Without a presenter of the caller's own, the report goes to Prints_Reportes.
EntriesReportRun::EntriesReportRun(Connection& c, Present present, Notice notice)
    : m_c(c), m_present(present ? std::move(present) : Present(presentWithReportOutput)), m_notice(std::move(notice)) {}

EntriesReportRun::Result EntriesReportRun::print(const Request& r) {
    // The right to print is settled before any query of the report or any message about the
    // request.
    if (!accountingreports::mayPrint(QString::fromLatin1(kScreen), QString::fromLatin1(kOption)))
        return {Outcome::Refused, {}, {}, {}};
    if (r.isClient("0288") && r.specialDetailed) return run(r, true);
    // The procedure is looked for last, so the lookup is made only for this client with this
    // option. When the procedure does not exist, the request falls through to the ordinary report.
    if (r.isClient("0513") && r.specialWorkbook && fnc_existeusp(QString::fromLatin1(kSpecialProcedure)) == QLatin1String("S")) {
        if (m_specialReport) m_specialReport(r);
        return {Outcome::HandedOver, {}, {}, {}};
    }
    return run(r, false);
}

// curlogo and vlcc_logo: the logo's path only when a file is there, never for 0225.
bool EntriesReportRun::readLogo(const Request& r, ReportVariables& values) {
    Cursor curlogo;
    // Only a failing query stops the report. An empty gecompania does not: the values are then set
    // to empty text.
    if (!m_c.exec(QStringLiteral("SELECT crutalogo, ctelefono1, cnumerofax, cemail FROM gecompania"), {}, &curlogo)) {
        Dialogs::current().message(QStringLiteral("No se pudo obtener la ruta de el logo"), kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    // Each column becomes a report value under its own name. The path in crutalogo stays as
    // stored, while vlcc_logo below is the one tested against the disk.
    for (const QString& column : curlogo.columns())
        values.set(column, curlogo.rowCount() ? Value(curlogo.value(0, column).toString().trimmed()) : Value(QString()));
    QString logo = curlogo.rowCount() ? curlogo.value(0, 0).toString().trimmed() : QString();
    if (logo.isEmpty() || !QFileInfo(logo).isFile() || r.isClient("0225")) logo.clear();
    values.set(QStringLiteral("vlcc_logo"), logo);
    return true;
}

// With `special` on, modified entries, creator and description are switched on whatever the
// request says, the lines are not summarised and the layouts come from a separate set.
EntriesReportRun::Result EntriesReportRun::run(const Request& r, bool special) {
    Result out;
    // An alias of the result's values, so the values set so far go back to the caller on the early
    // returns too.
    ReportVariables& v = out.values;
    if (!readLogo(r, v)) return out;

    // The layouts' options.
    v.set(QStringLiteral("vlcb_mostrarmodificados"), flag(special || r.modifiedOnly));
    v.set(QStringLiteral("vlcb_mostrarcreador"), flag(special || r.showCreator));
    v.set(QStringLiteral("vlcb_mostrarcentro"), flag(r.centreShown && r.byCentre));
    // From here on each way out clears this text again, or it would stay on the screen.
    notice(QString::fromLatin1(kWorking));
    v.set(QStringLiteral("vlcc_mosdet"), yesNo(special || r.showDescription));
    v.set(QStringLiteral("vlcc_moscreaasi"), yesNo(r.showCreator));

    // Checked before the selection, because the steps below rely on valid bounds and dates. A
    // refusal publishes nothing, unlike the stops further down.
    const QString refusal = validationMessage(r);
    if (!refusal.isEmpty()) {
        notice(QString());
        Dialogs::current().message(refusal, QStringLiteral("Error al ingresar datos"), Dialogs::Icon::Exclamation);
        return out;
    }

    // The report values.
    v.set(QStringLiteral("vpbn_sumaregist0102"), Value(qint64(0)));
    // The numbers are printed with tenDigits() only for this client's ordinary report.
    // Dereferencing its answer is possible because validationMessage() has already refused a bound
    // for which it is empty.
    const bool zeroFilled = !special && r.isClient("E048");
    v.set(QStringLiteral("vpbc_numasiento1_0102"), zeroFilled ? *tenDigits(r.firstNumber) : plainDigits(r.firstNumber));
    v.set(QStringLiteral("vpbc_numasiento2_0102"), zeroFilled ? *tenDigits(r.lastNumber) : plainDigits(r.lastNumber));
    v.set(QStringLiteral("vpbc_movimiento0102"), r.movement);
    v.set(QStringLiteral("vpbc_desgloces0102"), Value(qint64(r.withLines() ? 2 : 1)));
    v.set(QStringLiteral("vpbc_tipasient0102"), r.allTypes ? QString() : r.entryType.trimmed());
    v.set(QStringLiteral("vlcc_cdescrepor"),
          r.exceptType ? QStringLiteral("Excepto el tipo de asiento: ") + r.exceptedTypeText.trimmed() + u'.' : QString());
    // For 05/03/2024 on both ends the text reads "dfechaasie entre 05/03/2024 00:00:00 y
    // 05/03/2024 23:59:59", covering the whole last day. The two single values lose their times
    // again after the selection, while this text keeps them.
    if (r.byDates) {
        v.set(QStringLiteral("vpbc_fechainici0102"), dmy(r.start) + QStringLiteral(" 00:00:00"));
        v.set(QStringLiteral("vpbc_fechafinal0102"), dmy(r.end) + QStringLiteral(" 23:59:59"));
        v.set(QStringLiteral("vloc_validafecha"), QStringLiteral("dfechaasie entre %1 00:00:00 y %2 23:59:59").arg(dmy(r.start), dmy(r.end)));
    } else {
        // Set to empty text rather than left out, so that publish() also wipes the dates of an
        // earlier run.
        for (const char* name : {"vpbc_fechainici0102", "vpbc_fechafinal0102", "vpbc_iniciafecha0102", "vpbc_finalfecha0102",
                                 "vloc_validafecha"})
            v.set(QString::fromLatin1(name), QString());
    }

    // The selection.
    Cursor rows;
    const bool withLines = r.withLines();
    const bool selected = withLines ? selectLines(m_c, r, !special && r.specialSummary, rows) : selectHeaders(m_c, r, rows);
    // The bare dates.
    v.set(QStringLiteral("vpbc_fechainici0102"), r.byDates ? dmy(r.start) : QString());
    v.set(QStringLiteral("vpbc_fechafinal0102"), r.byDates ? dmy(r.end) : QString());
    // The common exit for a report that cannot go on. It publishes the values gathered so far and
    // returns a result without rows, since `rows` is still local at this point.
    const auto stop = [&](const QString& text, const QString& title, Dialogs::Icon icon) {
        notice(QString());
        Dialogs::current().message(text, title, icon);
        publish(v);
        return out;
    };
    if (!selected) {
        // A failed header selection shows the same text as an empty one; a failed selection of
        // lines shows the database's own message.
        if (!withLines)
            return stop(QStringLiteral("Los datos son invalidos para generar el reporte"), kReportTitle, Dialogs::Icon::Information);
        return stop(sqlErrorMessage(m_c), kReportTitle, Dialogs::Icon::Stop);
    }

    // Unbalanced entries only.
    if (r.unbalancedOnly && (r.movement == QLatin1String(kTransit) || r.movement == QLatin1String(kHistory))) {
        const auto unbalanced = unbalancedEntries(m_c, r);
        // No set at all means the query failed. An empty set is a valid answer, leaves no rows and
        // ends with the "no data" message instead.
        if (!unbalanced) return stop(sqlErrorMessage(m_c), kSystemTitle, Dialogs::Icon::Stop);
        keepEntries(rows, *unbalanced);
        if (rows.isEmpty()) return stop(kNoData, kSystemTitle, Dialogs::Icon::Exclamation);
    }

    // Entries of bank documents only.
    if (r.origin == QLatin1String("2")) {
        const auto banked = bankEntries(m_c, r, entryCondition(r));
        if (!banked)
            return stop(QStringLiteral("Error al consultar los datos de Bancos.\n") + sqlErrorMessage(m_c), kSystemTitle,
                        Dialogs::Icon::Stop);
        // The callback turns the position into a whole percentage: 3 of 8 is 37.5 and shows as 38
        // %.
        keepEntries(rows, *banked, [this](int at, int count) {
            notice(QStringLiteral("Consultando Datos por Núcleo... %1 %\nUn momento por favor.").arg(qRound(100.0 * at / count)));
        });
        // Removes the last percentage before a possible message; the working text returns only
        // when there are rows left to print.
        notice(QString());
        if (rows.isEmpty()) return stop(kNoData, kSystemTitle, Dialogs::Icon::Exclamation);
        notice(QString::fromLatin1(kWorking));
    }

    if (!withLines) {
        if (rows.isEmpty())
            return stop(QStringLiteral("Los datos son invalidos para generar el reporte"), kReportTitle, Dialogs::Icon::Information);
        // The spreadsheet path ends here, so it publishes the values itself. The rows go to
        // m_export before they are moved into the result, as a moved cursor could no longer be
        // exported.
        if (!special && r.isClient("0008") && r.toSpreadsheet) {
            publish(v);
            if (m_export) m_export(rows);
            notice(QString());
            out.outcome = Outcome::Exported;
            out.rows = std::move(rows);
            return out;
        }
        out.layout = special ? QString::fromLatin1(r.fullHeader ? "coreasieen1" : "coreasieenc") : headerLayout(r);
    } else {
        bool summarised = false;
        if (!special) {
            // A request for the special summary answers the question in advance; otherwise the
            // user is asked, with "Yes" as the default. The special run skips this and stays
            // detailed.
            summarised = r.specialSummary ||
                         Dialogs::current().show({QStringLiteral("¿Desea Imprimirlo Resumido?"), QStringLiteral("Mensaje De Impresión"),
                                                  Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes;
        }
        // 6 stands for summarised and 7 for detailed, so the special run carries 7 here.
        v.set(QStringLiteral("vpbn_mensajesge0102"), Value(qint64(summarised ? 6 : 7)));
        const bool historyNames = special && r.movement == QLatin1String(kHistory);
        // Names appear on detailed reports only; the special run over history shows them even when
        // the request does not ask for it.
        v.set(QStringLiteral("vlcb_mostrarnom"), flag(!summarised && (r.showMemberName || historyNames)));
        rows = special ? detailedLines(rows) : padded(shaped(rows, shapeFor(r, summarised), r.showDescription));
        // Tested again after shaping, because it is the shaped rows that get printed.
        if (rows.isEmpty())
            return stop(QStringLiteral("No se seleccionó información con los parámetros indicados"), kReportTitle,
                        Dialogs::Icon::Information);
        out.layout = special ? QStringLiteral("coreasiede4") : linesLayout(r, summarised);
    }
    // Published before presenting, so whatever the presenter opens finds this run's values in the
    // public variables.
    publish(v);
    m_present(out.layout, rows, v);
    notice(QString());
    out.outcome = Outcome::Printed;
    // Moved only now, because m_present still needed the rows.
    out.rows = std::move(rows);
    return out;
}

}  // namespace entriesreport
