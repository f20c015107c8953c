/*
 * Maps the configured class file to the built-in statement classes and does their output.
 * estctares3 turns a member's parameters into one mail message and sends it. DetailPrinter picks a
 * layout by class and gives the same lines and variables either to the printer or to a PDF, so
 * both outputs of a member agree. Failures come back as a MailResult, or as false with the reason
 * in mensaje.
 */
#include "StatementClasses.h"

#include "clases/print/Prints_Reportes.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"

#include <QStringList>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The five names the member parameters offer. Every class is built into the program, so
// each of them gives every class; what the name decides is only whether it is one of them.
const QStringList& knownFiles() {
    // Kept in lower case, because statementClassKnown() compares them with the lower-case result
    // of procedureFileName().
    static const QStringList names{s("prgestcpdf"), s("prgestcta5"), s("prgestcta6"), s("prgestctr3"), s("prgecta5mp")};
    return names;
}

}  // namespace

// " PRGESTCTA6 " gives "prgestcta6"; a blank value gives "prgestcta5", so an empty parameter
// passes as a known file.
QString procedureFileName(const QString& crepcorreo) {
    const QString name = crepcorreo.trimmed().toLower();
    return name.isEmpty() ? s("prgestcta5") : name;
}

bool statementClassKnown(const QString& procedureFile, StatementClassName) {
    return knownFiles().contains(procedureFileName(procedureFile));
}

QString unknownClassFileMessage(const QString& procedureFile) {
    return s("El archivo de clases de estado de cuenta \"%1\" de los parámetros de asociados no es ninguno de los del "
             "sistema (%2).")
        .arg(procedureFile.trimmed(), knownFiles().join(s(", ")));
}

// Static and separate from ejecutar(), so a caller that posts to several sessions can build the
// same message without an estctares3 object. A blank second address adds no recipient.
office::MailMessage estctares3::message(const ShortParams& p, const QString& attachment, const QString& subject,
                                        const QString& body, const QString& secondAddress) {
    office::MailMessage m;
    m.to << p.cemail.trimmed();
    if (!secondAddress.trimmed().isEmpty()) m.to << secondAddress.trimmed();
    m.subject = subject;
    m.body = body;
    m.attachments << attachment;
    return m;
}

office::MailResult estctares3::ejecutar(const ShortParams& p, const QString& attachment, const QString& subject,
                                        const QString& body, const QString& secondAddress) const {
    const office::MailMessage m = message(p, attachment, subject, body, secondAddress);
    return m_session ? m_session->send(m) : office::MailSender(m_settings).send(m);
}

QString DetailPrinter::layout() const {
    switch (m_cls) {
    case StatementClassName::estctadet5mp: return s("dereestd5m");
    case StatementClassName::estctadet6: return s("dereestd6");
    default: break;
    }
    // estctadet5 ends here, as does a class without a detailed layout of its own.
    return s("dereestd5");
}

namespace {

ReportVariables detailVariables(const MemberStatement& m, const QString& comment, bool bankAccounts) {
    ReportVariables v = ReportVariables::standard();
    v.set(s("vpbc_codigo"), m.vpbc_codigo);
    // Each column of the first row becomes a variable under its own name. With no row, neither
    // these nor vlcc_nombreaso are set here, and the rest still is.
    if (!m.datos_0158.isEmpty())
        for (int k = 0; k < m.datos_0158.columnCount(); ++k) v.set(m.datos_0158.columns()[k], m.datos_0158.value(0, k));
    v.set(s("vlcc_fechaesta"), m.vlcc_dfechaesta.toString(s("dd/MM/yyyy")));
    v.set(s("vlcc_detallest"), s("Estado de Cuenta"));
    v.set(s("vpbn_nnumpagina"), 1);
    v.set(s("vlcc_hoja"), s("Hoja 1"));
    if (!m.datos_0158.isEmpty()) v.set(s("vlcc_nombreaso"), readableMemberName(m.datos_0158.value(0, s("cnombreaso")).toString()));
    // The comment typed for the run wins; a blank one falls back to the member's own.
    v.set(s("vpbc_comenta"), comment.trimmed().isEmpty() ? m.vpbc_comenta : comment.trimmed());
    v.set(s("vlcc_cuentasbanc"), bankAccounts ? s("S") : s("N"));
    return v;
}

// The lines of the statement, the bank accounts (V) left out unless asked for.
Cursor detailLines(const MemberStatement& m, bool bankAccounts) {
    // The balances are added while the bank account lines are still present; those lines are
    // dropped only afterwards. Without a tipo_a column there is nothing to filter by, and the
    // lines go out whole.
    Cursor lines = m.deduc_0158();
    addLineBalances(lines);
    if (bankAccounts || lines.columnIndex(s("tipo_a")) < 0) return lines;
    return lines.filtered([](const Cursor& c, int r) { return c.value(r, s("tipo_a")).toString().trimmed() != u"V"; });
}

}  // namespace

bool DetailPrinter::print(const MemberStatement& m, const QString& printer, const QString& comment, bool bankAccounts) {
    Prints_Reportes::Options o;
    o.printAtOnce = true;
    o.printerName = printer;
    o.memberId = m.vpbc_codigo;
    const auto printed = Prints_Reportes::create(layout(), s("defrestcue"), s("S"), detailLines(m, bankAccounts),
                                                 detailVariables(m, comment, bankAccounts), o);
    if (!printed) {
        mensaje = s("No se pudo imprimir el formato %1.").arg(layout());
        return false;
    }
    return true;
}

bool DetailPrinter::writePdf(const MemberStatement& m, const QString& path, const QString& comment, bool bankAccounts) {
    QString why;
    const std::optional<ReportLayout> l = LayoutStore::load(layout(), &why);
    // Loading and drawing share `why`, and drawing is not tried without a layout, so mensaje holds
    // the reason of the step that failed.
    if (!l || !renderToPdf(*l, detailLines(m, bankAccounts), detailVariables(m, comment, bankAccounts), path, &why)) {
        mensaje = why;
        return false;
    }
    return true;
}

}  // namespace statements
