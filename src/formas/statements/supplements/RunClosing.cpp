/*
 * Closes a run in a fixed order: the collected rows are filtered and printed through m_print, the
 * printing-house files are closed, and the messages come last, once the output is done. m_print
 * starts as printReport, and setPrint can put another function in its place. The choices are held
 * by the object itself, while the files object is only pointed to and may be null.
 */
#include "RunClosing.h"

#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"

namespace statements {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool printReport(const QString& layout, const Cursor& rows, const ClosingChoices& c) {
    ReportVariables vars;
    vars.set(s("vlcc_comentari"), c.transactionComments ? 1 : 0);
    vars.set(s("vlcb_dispbasico"), c.basicAvailability ? 1 : 0);
    vars.set(s("vlcb_dispconge"), c.frozenAvailability ? 1 : 0);
    const auto report = Prints_Reportes::create(layout, s("defrestcue"), s("S"), rows, vars);
    // create may give a null pointer; show is then not reached and the answer is false.
    return report && report->show();
}

}  // namespace

Cursor collectedLines(const Cursor& cur_esta24, const Installation& in, int format) {
    if (format != 24 || in.isClient({"0122", "0171"})) return cur_esta24;
    // The copy starts with the same columns, so the layout finds them even when no row is kept.
    Cursor kept(cur_esta24.columns());
    const int kind = cur_esta24.columnIndex(s("tipo_a"));
    for (int r = 0; r < cur_esta24.rowCount(); ++r) {
        // Trimmed, so a blank-padded "P " counts as "P".
        const QString k = cur_esta24.value(r, kind).toString().trimmed();
        if (k == QLatin1String("P") || k == QLatin1String("D")) kept.append(cur_esta24.row(r));
    }
    return kept;
}

RunClosing::RunClosing(ClosingChoices choices, PrintingHouseFiles* files)
    : m_c(std::move(choices)), m_files(files), m_print(printReport) {}

void RunClosing::terminar_reportes(const Cursor& cur_esta24) {
    // The collected statements, when the run collected any.
    if ((m_c.format == 24 || m_c.format == 25) && cur_esta24.columnCount() > 0) {
        const Cursor rows = collectedLines(cur_esta24, m_c.installation, m_c.format);
        m_print(m_c.format == 24 ? s("dereestc24") : s("dereestc25"), rows, m_c);
    }
    if (m_c.printingHouse && m_files) {
        m_files->closeDetail();
        if (m_c.formatCaption == QLatin1String("ORTAMUVELA") || m_c.format == 45) m_files->closeHeader();
    }
    if (!m_c.failedMembers.isEmpty())
        Dialogs::current().message(s("No se pudo emitir el estado de cuenta de: ") + m_c.failedMembers.join(s(", ")) + s("."),
                                   s("Emisión de Estados de Cuenta"), Dialogs::Icon::Exclamation);
    if (m_c.installation.isClient({"0004"}) && (m_c.format == 29 || m_c.format == 30) && m_c.capacityOnly &&
        !m_c.notSent.isEmpty()) {
        Dialogs::current().message(s("No se enviaron por correo por capacidad de pago inferior a los 50,000.00 colones\n"
                                     "los asociados ") + m_c.notSent,
                                   s("Mensaje del Sistema"), Dialogs::Icon::Stop);
        // The capacity message takes the place of the success message; the failed-members message
        // above may still have been shown before it.
        return;
    }
    if (m_c.failedMembers.isEmpty())
        Dialogs::current().message(s("Proceso Finalizado satisfactoriamente"), s("Emisión de Estados de Cuenta"),
                                   Dialogs::Icon::Information);
}

}  // namespace statements
