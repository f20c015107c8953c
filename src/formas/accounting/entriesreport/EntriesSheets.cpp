/*
 * Produces the entries report's two spreadsheets and handles the dialogs around them. Both public
 * runs settle on a path, hand the rows to a writer in EntriesWorkbooks and pass progress texts to
 * the Notice, where an empty text clears the status. The special report does more beforehand: it
 * validates the request, derives the procedure's arguments and a description from it, calls the
 * server, and may narrow the rows to bank entries before asking for a path. Failures are shown to
 * the user here, so a caller learns at most a bool.
 */
#include "EntriesSheets.h"

#include "EntriesReportRun.h"
#include "EntriesSelection.h"
#include "EntriesWorkbooks.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"
#include "services/SqlErrors.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace entriesreport {

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
const QString kSheetFilter = QStringLiteral("Libro de Excel (*.xlsx)");

// A static inside the function is built on first use, so it does not depend on the order in which
// files initialise their globals. An empty function stands for the desktop default.
WorkbookOpener& opener() {
    static WorkbookOpener o;
    return o;
}

bool openOnDesktop(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Notice is an empty std::function by default, and calling one throws std::bad_function_call,
// hence the test.
void say(const Notice& notice, const QString& text) {
    if (notice) notice(text);
}

// Any answer other than Found counts as not hosted, so without a parameter row the workbook goes
// to a temporary file and the desktop.
bool hosted(Connection& c) {
    GeneralParameters general;
    return readGeneralParameters(general, &c) == ParameterRow::Found && general.ceslanubec;
}

// The path the save dialog gives, with the extension when the user left it out.
QString withExtension(QString path) {
    // A blank path stays empty, which is how both callers recognise a cancelled dialog. "marzo"
    // becomes "marzo.xlsx", while "Marzo.XLSX" is kept because the comparison ignores case.
    path = path.trimmed();
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    return path;
}

}  // namespace

void setWorkbookOpener(WorkbookOpener o) { opener() = std::move(o); }

void met_emitirexcel(Connection& c, const Cursor& headers, const Notice& notice) {
    say(notice, QStringLiteral("Exportando el reporte a Excel\nUn momento por favor..."));
    const bool inTheCloud = hosted(c);
    QString path;
    if (inTheCloud) {
        path = withExtension(Dialogs::current().saveFile(QStringLiteral("Nombre: "),
                                                        QString(globals().vpbc_detaaplica).remove(u'*').trimmed() +
                                                            QStringLiteral(".xlsx"),
                                                        kSheetFilter));
        if (path.isEmpty()) {
            say(notice, QString());
            return;
        }
    } else {
        // QTemporaryFile replaces the X's with a unique part, so repeated exports do not overwrite
        // one another. Automatic removal is off because the file has to outlive this function for
        // the desktop application to read it.
        QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("ReporteAsientos-XXXXXX.xlsx")));
        file.setAutoRemove(false);
        if (!file.open()) {
            say(notice, QString());
            Dialogs::current().message(QStringLiteral("No se pudo crear el archivo de Excel.\n") + file.errorString(), kSystemTitle,
                                       Dialogs::Icon::Stop);
            return;
        }
        // The file object closes its handle at the end of this block, before the writer receives
        // the path, and leaves the file in place.
        path = file.fileName();
    }
    QString why;
    const bool written =
        writeHeaderList(path, headers, globals().vpbc_nomempresa, [&](const QString& t) { say(notice, t); }, &why);
    say(notice, QString());
    if (!written) {
        Dialogs::current().message(QStringLiteral("No se pudo crear el archivo de Excel.\n") + why, kSystemTitle,
                                   Dialogs::Icon::Stop);
        return;
    }
    // In a hosted run the saved file is the result: nothing is opened and no message follows.
    if (!inTheCloud && !openOnDesktop(path))
        Dialogs::current().message(QStringLiteral("No se pudo abrir el archivo de Excel ") + QDir::toNativeSeparators(path),
                                   kSystemTitle, Dialogs::Icon::Stop);
}

// Returns a single finding. The number check takes precedence over the movement check, but the
// date check stands apart and replaces either: an empty first number together with an invalid end
// date reports the dates.
QString specialRefusal(const Request& r) {
    QString finding;
    if (!tenDigits(r.firstNumber) || !tenDigits(r.lastNumber))
        finding = QStringLiteral("Los números de asientos no pueden quedar vacios ,Favor Verifcar");
    else if (statusOf(r.movement).isEmpty())
        finding = QStringLiteral("Los tipo de movimientos no pueden quedar vacios ,Favor Verifcar");
    if (r.byDates && (!r.start.isValid() || !r.end.isValid()))
        finding = QStringLiteral("Las Fechas no pueden quedar vacias ,Favor Verifcar");
    return finding;
}

// The order of args is the order of the procedure's parameters: type, line table, first and last
// number, start, end. The type is cut to three characters and is empty for all types. For the
// history movement, numbers A to B and March 2024, the description reads "Asientos históricos. Del
// asiento A al B. Del 01/03/2024 00:00:00 al 31/03/2024 23:59:59".
SpecialArguments specialArguments(const Request& r) {
    struct Start {
        const char* movement;
        const char* description;
    };
    static const Start starts[] = {{kHistory, "Asientos históricos."},
                                   {kApplied, "Aplicados del Mes."},
                                   {kTransit, "Asientos en tránsito."}};
    SpecialArguments out;
    // met_repespecialvestrano calls this after specialRefusal(), which has already turned away
    // numbers that tenDigits() rejects, so the empty fallback matters only to other callers.
    const QString first = tenDigits(r.firstNumber).value_or(QString());
    const QString last = tenDigits(r.lastNumber).value_or(QString());
    for (const Start& s : starts)
        if (r.movement == QLatin1String(s.movement)) out.description = QString::fromUtf8(s.description);
    out.description += QStringLiteral(" Del asiento ") + first + QStringLiteral(" al ") + last;
    QString start, end;
    if (r.byDates) {
        // The texts span whole days, from midnight to the last second. Without the date filter
        // both remain empty, yet they keep their places in args.
        start = r.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");
        end = r.end.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59");
        out.description += QStringLiteral(". Del ") + start + QStringLiteral(" al ") + end;
    }
    out.args = {r.allTypes ? QString() : r.entryType.trimmed().left(3), lineTableOf(r.movement), first, last, start, end};
    return out;
}

bool met_repespecialvestrano(Connection& c, const Request& r, const Notice& notice) {
    const QString refusal = specialRefusal(r);
    if (!refusal.isEmpty()) {
        Dialogs::current().message(refusal, QStringLiteral("Error al ingresar datos"), Dialogs::Icon::Exclamation);
        return false;
    }
    const SpecialArguments call = specialArguments(r);
    Params args;
    for (const QString& a : call.args) args.push_back(a);
    Cursor cur_reporte;
    QString why;
    if (!ServerCatalog::instance().call(c, QString::fromLatin1(kSpecialProcedure), args, &cur_reporte, &why)) {
        Dialogs::current().message(QStringLiteral("No se pudieron consultar los asientos del reporte especial.\n\n") + why,
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }

    if (r.origin == QLatin1String("2")) {
        // The entries the procedure selects, by the same type, numbers, status and dates.
        Request selection;
        // The request's other filters, such as the user or the excepted type, are left at their
        // defaults so that the bank set is not narrowed by conditions the procedure did not
        // receive.
        selection.allTypes = r.allTypes;
        selection.entryType = r.entryType.trimmed().left(3);
        selection.firstNumber = r.firstNumber;
        selection.lastNumber = r.lastNumber;
        selection.movement = r.movement;
        selection.byDates = r.byDates;
        selection.start = r.start;
        selection.end = r.end;
        const auto banked = bankEntries(c, r, entryCondition(selection));
        // This tests whether the query worked, not whether it found anything: an empty set passes,
        // drops every row and ends in the "No existen datos" message below.
        if (!banked) {
            say(notice, QString());
            Dialogs::current().message(QStringLiteral("Error al consultar los datos de Bancos.\n") + sqlErrorMessage(c),
                                       kSystemTitle, Dialogs::Icon::Stop);
            return false;
        }
        Cursor kept(cur_reporte.columns());
        const int count = cur_reporte.rowCount();
        for (int i = 0; i < count; ++i) {
            say(notice, QStringLiteral("Consultando Datos por Núcleo... %1 %\nUn momento por favor.").arg(qRound(100.0 * (i + 1) / count)));
            const QString number = cur_reporte.value(i, QStringLiteral("cnumasient")).toString();
            // cnumasient is read as three characters of type, one separator and ten of number: "CD
            // -0000000123" gives "CD" and "0000000123". The parts are trimmed because the set is
            // searched by exact pair.
            if (banked->count({number.mid(0, 3).trimmed(), number.mid(4, 10).trimmed()})) kept.append(cur_reporte.row(i));
        }
        cur_reporte = std::move(kept);
        say(notice, QString());
    }
    if (cur_reporte.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos para imprimir."), kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }

    const QString path = withExtension(
        Dialogs::current().saveFile(QStringLiteral("Nombre: "), QStringLiteral("RepAsientosContables.xlsx"), kSheetFilter));
    QString message;
    // The run stops here only when the answer is true and a message came with it; a true answer
    // without a message goes on to the writing.
    if (!path.isEmpty() && fnc_existearchivo(path, QStringLiteral("S"), message) && !message.isEmpty()) {
        say(notice, QString());
        Dialogs::current().message(message, kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    bool written = false;
    if (!path.isEmpty()) {
        const GlobalState& g = globals();
        QString error;
        written = writeSpecialReport(path, cur_reporte, {g.vpbc_nomempresa, g.vpbc_nomusuario, call.description},
                                     [&](const QString& t) { say(notice, t); }, &error);
        if (!written) {
            say(notice, QString());
            Dialogs::current().message(QStringLiteral("No se pudo crear el archivo de Excel.\n") + error, kSystemTitle,
                                       Dialogs::Icon::Stop);
            // A failed write answers true, as a cancelled dialog does; false is given by the stops
            // before the writing begins.
            return true;
        }
    }
    say(notice, QString());
    // A failed write has already returned, so `written` is false here only when no path was
    // chosen.
    if (written && QFileInfo::exists(path))
        Dialogs::current().message(QStringLiteral("Archivo de Excel generado correctamente en la siguiente ruta: \n\n") + path,
                                   kSystemTitle, Dialogs::Icon::Information);
    else
        Dialogs::current().message(QStringLiteral("El usuario cancelo el proceso para guardar el archivo en Excel."),
                                   kSystemTitle, Dialogs::Icon::Stop);
    return true;
}

}  // namespace entriesreport
