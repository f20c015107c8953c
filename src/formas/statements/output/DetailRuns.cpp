/*
 * Walks the selected members and issues a detailed statement for each, on a chosen printer or as a
 * PDF handed to the mail delivery. met_estctadet5 and met_estctadet6 first settle the date range
 * and the printer, then give runMembers a callback. runMembers drives a StatementRun whose output
 * object passes the member's data back to that callback, with a flag for the last one; the
 * callback returns false when it has to give up. Members that could not be served collect in
 * m_notSent, which feeds the report offered after an e-mail run.
 */
#include "DetailRuns.h"

#include "PrintingHousePaths.h"
#include "StatementFiles.h"
#include "StatementMail.h"

#include "clases/print/Prints_Reportes.h"
#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/supplements/MemberSupplements.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The run's own questions answered as the detail formats already did: the print is
// confirmed and the printer chosen before the members are walked; the abort question
// and the messages go to the screen.
class ChosenPrinterQuestions : public StatementRunQuestions {
public:
    // The screen's questions are held by reference and must outlive this object.
    ChosenPrinterQuestions(StatementRunQuestions& screen, QString printer) : m_screen(screen), m_printer(std::move(printer)) {}
    bool confirmPrint() override { return true; }
    bool printersExist() override { return true; }
    // An e-mail run has no printer; the answer is then a single blank, not an empty string.
    QString choosePrinter(PrinterDialog) override { return m_printer.isEmpty() ? s(" ") : m_printer; }
    void notice(const QString& text) override { m_screen.notice(text); }
    bool confirmAbort() override { return m_screen.confirmAbort(); }
    void message(const QString& text, const QString& title) override { m_screen.message(text, title); }

private:
    StatementRunQuestions& m_screen;
    QString m_printer;
};

class DetailOutput : public StatementOutput {
public:
    DetailOutput(int members, std::function<bool(const MemberStatement&, bool)> emitOne)
        : m_members(members), m_emit(std::move(emitOne)) {}
    int start(const RunHeading&) override { return 0; }
    // The last-member flag compares the run's counter with the number of rows to walk: with 5 rows
    // it turns true once prp_ncontador reaches 5.
    bool emitStatement(const MemberStatement& m) override { return m_emit(m, m.prp_ncontador >= m_members); }
    bool emitCharacter(const MemberStatement& m) override { return emitStatement(m); }
    void finish(const Cursor&) override {}

private:
    int m_members;
    std::function<bool(const MemberStatement&, bool)> m_emit;
};

// Prefers the column idwasociado and falls back to cidasociad when the cursor lacks it; an empty
// cursor gives an empty id.
QString firstMember(const Cursor& cur0158) {
    if (cur0158.isEmpty()) return {};
    const int column = cur0158.columnIndex(s("idwasociado"));
    return cur0158.value(0, column >= 0 ? column : cur0158.columnIndex(s("cidasociad"))).toString().trimmed();
}

QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }

// The printing house's record of one member: a line per statement line, TAB-separated
// (member, kind, description, principal, balance, instalment).
void writeHouseRecords(QIODevice& file, const MemberStatement& m) {
    // The stream buffers its text and flushes it when it is destroyed at the end of this function,
    // so the records have reached `file` before the caller can commit it.
    QTextStream out(&file);
    const Cursor lines = m.deduc_0158();
    const QStringList columns{s("tipo_a"), s("descripci"), s("principal"), s("saldo"), s("cuota")};
    for (int r = 0; r < lines.rowCount(); ++r) {
        QStringList fields{m.vpbc_codigo};
        // A column the cursor lacks still yields an empty field, so a line keeps its six fields.
        // Tabs inside a value become blanks because a tab would start a new field.
        for (const QString& c : columns)
            fields << (lines.hasColumn(c) ? text(lines.value(r, c)).trimmed().replace(u'\t', u' ') : QString());
        out << fields.join(u'\t') << "\r\n";
    }
}

}  // namespace

MailRunChoices mailChoicesOf(const RunOptions& run, const StatementOptions& o) {
    MailRunChoices c;
    c.installation = run.installation;
    c.format = run.format;
    c.email = o.email;
    c.smtp = o.smtp;
    c.save = o.saveToDisk;
    c.capacityOnly = o.capacityOnly;
    c.comment = run.comment;
    c.period = run.issue.cfechacort;
    // Without a valid issue date the mail run is dated with the working date.
    c.statementDate = run.issue.statementDate.isValid() ? run.issue.statementDate : run.workingDate;
    return c;
}

DetailRuns::DetailRuns(Connection& c, RunOptions run, StatementOptions options, StatementRunQuestions& questions)
    : m_c(c), m_run(std::move(run)), m_o(std::move(options)), m_questions(questions),
      m_notSent(QStringList{s("cidasociad"), s("cemail"), s("cinstuasoc"), s("cdetalleinst"), s("cnombrecom")}) {}

// limpresora and cimpresora go together: an e-mail run gets false and no name, a printed run true
// and the trimmed name. The member id is that of the first row, and the member callbacks overwrite
// it as they go.
FullParams DetailRuns::fullParams(const Cursor& cur0158, int format, const QString& printer) const {
    FullParams p;
    p.cidasociad = firstMember(cur0158);
    p.dfechainic = m_run.sections.movementsFrom;
    p.dfechafina = m_run.sections.movementsTo;
    p.ccoddeducc = m_run.sections.product;
    p.ccodigrupo = m_run.sections.productGroup;
    p.ccodigolin = m_run.sections.line;
    p.ccodiclasi = m_run.sections.lineGroup;
    p.dfeccierre = m_run.sections.closing;
    p.limpresora = !m_o.email;
    p.lenlinea = true;
    p.lprodsaldo = m_run.sections.nonZeroProducts;
    p.lcredsaldo = m_run.sections.positiveBalance;
    p.cimpresora = m_o.email ? QString() : printer.trimmed();
    p.cnomusuari = globals().vpbc_nomusuario;
    p.lbeneficio = m_o.benefits;
    p.ldisponibl = m_run.sections.availability;
    p.ccomentari = m_run.comment;
    p.lsend = false;
    p.lfianzas = m_run.sections.guarantees;
    p.lsmtp = m_o.smtp;
    p.lbloquearc = m_o.lockAttachment;
    p.lpromoneda = m_o.differentCurrencies;
    p.nnumrep = format;
    return p;
}

// Takes the period, filters and user from fullParams but sets the delivery flags itself, so the
// run's e-mail and SMTP options do not reach these parameters.
Detail6Params DetailRuns::detail6Params(const Cursor& cur0158, const QString& printer) const {
    const FullParams f = fullParams(cur0158, 11, printer);
    Detail6Params p;
    p.cidasociad = f.cidasociad;
    p.dfechainic = f.dfechainic;
    p.dfechafina = f.dfechafina;
    p.ccoddeducc = f.ccoddeducc;
    p.ccodigrupo = f.ccodigrupo;
    p.ccodigolin = f.ccodigolin;
    p.ccodiclasi = f.ccodiclasi;
    p.dfeccierre = f.dfeccierre;
    p.limpresora = false;
    p.lenlinea = true;
    p.lprodsaldo = f.lprodsaldo;
    p.lcredsaldo = f.lcredsaldo;
    p.cimpresora = printer.trimmed();
    p.cnomusuari = f.cnomusuari;
    p.lbeneficio = f.lbeneficio;
    p.ldisponibl = f.ldisponibl;
    p.ccomentari = f.ccomentari;
    p.lsend = true;
    p.lfianzas = f.lfianzas;
    p.lsmtp = false;
    return p;
}

// True means refused, with the message already shown. A range with a missing date at either end
// passes, and so does a single day: 01/03 to 01/03 is accepted, 02/03 to 01/03 of the same year is
// not.
bool DetailRuns::rangeRefused() {
    const QDate from = m_run.sections.movementsFrom, to = m_run.sections.movementsTo;
    if (!from.isValid() || !to.isValid() || from <= to) return false;
    Dialogs::current().message(s("El rango de fechas de los movimientos a considerar es incorrecta."), s("Inconsistencia"),
                               Dialogs::Icon::Stop);
    return true;
}

RunOutcome DetailRuns::runMembers(const Cursor& cur0158, const QString& printer,
                                  const std::function<bool(const MemberStatement&, bool)>& emitOne) {
    ScreenSupplements supplements(m_c, m_run.installation, m_run.format, m_o.pensions);
    ChosenPrinterQuestions questions(m_questions, printer);
    DetailOutput output(cur0158.rowCount(), emitOne);
    // The run is handed the locals declared above by reference or address. Locals are destroyed in
    // reverse order, so `run` has to stay declared after them.
    StatementRun run(m_c, m_run, questions, output);
    run.setLineLoader(sectionLoader(m_c, m_run, &supplements));
    run.setSupplements(&supplements);
    // Called once the loader and the supplements are set, so the hook can still replace them.
    if (m_configure) m_configure(run);
    m_outcome = run.run(cur0158);
    return m_outcome;
}

// False means that the query failed, and the caller then gives up the run. A member the query does
// not find still gets a row, with its id and empty texts.
bool DetailRuns::notSentRow(const QString& member) {
    Cursor row;
    if (!m_c.exec(s("SELECT m.cnombrecom, m.cinstuasoc, m.cemailasoc, i.cnombinsti FROM asmaestras m"
                    " LEFT JOIN asinttrab i ON i.cinstasoc = m.cinstuasoc WHERE m.cidasociad = ?"),
                  {member}, &row)) {
        Dialogs::current().message(s("Inconsistencia al cargar los Datos del Asociado."), s("Datos Asociados"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    const auto at = [&](int c) { return row.isEmpty() ? QString() : text(row.value(0, c)).trimmed(); };
    // The query returns person's name, institution code, address and institution name as columns 0
    // to 3, while the list holds address, code, institution name and person's name after the id;
    // hence the order 2, 1, 3, 0.
    m_notSent.append(Cursor::Row{Value(member.left(30)), Value(at(2).left(80)), Value(at(1).left(10)), Value(at(3).left(50)),
                         Value(at(0).left(50))});
    return true;
}

// Variant 1 prints with estctadet5, any other value with estctadet5mp. The printer, the mail start
// and the printing-house file are settled before the first member, so a refusal there issues no
// statement.
bool DetailRuns::met_estctadet5(int variant, const Cursor& cur0158) {
    if (rangeRefused()) return false;
    QString printer;
    if (!m_o.email) {
        printer = m_questions.choosePrinter(StatementRunQuestions::PrinterDialog::CurrentPrinter);
        if (printer.trimmed().isEmpty()) return false;
    }
    const QStringList ids = memberIdsOf(cur0158);
    std::optional<StatementMail> mail;
    // Holds a value exactly when m_o.email is set. params.limpresora is the opposite of that same
    // option, which is why the delivery branch below can use `mail` without testing it.
    if (m_o.email) {
        mail.emplace(m_c, mailChoicesOf(m_run, m_o));
        mail->setSenderCheck(m_check);
        if (m_made) mail->setMadeHook(m_made);
        if (m_status) mail->setStatusHook(m_status);
        if (!mail->start(ids)) return false;
    }
    // Format 7's printing-house file, written for the run and put in place of the earlier
    // one at its end (until then, and when it cannot be written whole, the earlier one stays).
    std::optional<WholeFile> house;
    if (m_o.printingHouse) {
        Cursor prefix;
        if (!m_c.exec(s("SELECT crutaenvmo FROM asparamete"), {}, &prefix)) {
            Dialogs::current().message(s("Inconsistencia al consultar la base de datos"), s("Mensaje del Sistema"),
                                       Dialogs::Icon::Stop);
            return false;
        }
        // For another format, or when asparamete does not hold exactly one row, `house` stays
        // empty and the run goes on without the file.
        if (prefix.rowCount() == 1 && m_run.format == 7) {
            // The printing-house files' one naming rule: the prefix's folder must exist and
            // the name cannot leave it.
            QString refusal;
            const std::optional<QString> path = printingHousePath(prefix.value(0, 0).toString(), s("_Detallado5"), &refusal);
            if (path) {
                house.emplace(*path);
                if (!house->open()) refusal = house->refusal();
            }
            // `house` is filled just when there is a path, so the test on `path` must come first;
            // a path that was accepted can still fail to open.
            if (!path || !house->isOpen()) {
                Dialogs::current().message(s("EL ARCHIVO NO PUDO SER CREADO\n") + refusal, s("Generar Archivos Moore"),
                                           Dialogs::Icon::Stop);
                return false;
            }
        }
    }
    // Does nothing when there is no printing-house file, so the exits below can call it without a
    // test. commit() is the step that puts the new file in place, and its result picks the
    // message.
    const auto closeHouse = [&] {
        if (!house) return;
        if (house->commit())
            Dialogs::current().message(s("ARCHIVO CREADO SATISFACTORIAMENTE, ") + house->target(), s("Generar Archivos Moore"),
                                       Dialogs::Icon::Information);
        else
            Dialogs::current().message(s("EL ARCHIVO NO FUE CREADO\n") + house->refusal(), s("Generar Archivos Moore"),
                                       Dialogs::Icon::Stop);
    };
    FullParams params = fullParams(cur0158, m_run.format, printer);
    const QString procedureFile = m_c.scalar(s("SELECT crepcorreo FROM asparamete")).toString();
    // The configured class file has to know the variant's class before a printer object is built
    // for it.
    if (!statementClassKnown(procedureFile, variant == 1 ? StatementClassName::estctadet5 : StatementClassName::estctadet5mp)) {
        Dialogs::current().message(s("No fue posible emitir el estado de cuenta. Inconsistencia cargando objeto de impresión.\r") +
                                       unknownClassFileMessage(procedureFile),
                                   s("Enviar Estado de Cuenta por Correo Electrónico"), Dialogs::Icon::Stop);
        closeHouse();
        return false;
    }
    DetailPrinter object(variant == 1 ? StatementClassName::estctadet5 : StatementClassName::estctadet5mp);
    // The list is a member of this object, so rows left from an earlier run are dropped first.
    m_notSent.clear();
    bool listFailed = false;
    const RunOutcome outcome = runMembers(cur0158, printer, [&](const MemberStatement& m, bool last) {
        params.cidasociad = m.vpbc_codigo.trimmed();
        params.lsend = last;
        if (m_status) m_status(s("EMITIENDO ESTADO DE CUENTA DE ") + params.cidasociad + s(". OPRIMA 'ESC' PARA CANCELAR."));
        bool done = false;
        if (params.limpresora) {
            done = object.print(m, params.cimpresora, params.ccomentari, m_run.sections.bankAccounts);
        } else {
            Delivery d;
            d.member = params.cidasociad;
            d.address = m.datos_0158.isEmpty() ? QString() : text(m.datos_0158.value(0, s("cemailasoc")));
            // Writes the PDF at the path it is given and passes the printer object's mensaje on as
            // the reason for a failure. It captures locals by reference, so it must not be called
            // after this member's callback has returned.
            d.write = [&](const QString& path, QString* why) {
                const bool ok = object.writePdf(m, path, params.ccomentari, m_run.sections.bankAccounts);
                if (!ok && why) *why = object.mensaje;
                return ok;
            };
            d.subject = s("Estado de Cuenta al ") + m.vlcc_dfechaesta.toString(s("dd/MM/yyyy"));
            // A comment that is not blank opens the body, followed by an empty line; the sender's
            // name ends it.
            d.body = (params.ccomentari.trimmed().isEmpty() ? QString() : params.ccomentari.trimmed() + s("\n\n")) +
                     s("Adjunto encontrará su estado de cuenta.\n\n") + mail->sender().cnombreremitente;
            done = mail->deliver(d).ok;
        }
        // Printing-house records follow a statement that was printed or delivered. A member that
        // failed goes to the not-sent list and the walk continues; it is given up when the data
        // for that list row cannot be read.
        if (done && house) writeHouseRecords(*house, m);
        if (!done && !notSentRow(params.cidasociad)) {
            listFailed = true;
            return false;
        }
        return true;
    });
    // Done before the early return below, so that the mail is also finished when the list failed.
    if (mail) mail->finish(outcome.end == RunOutcome::End::Finished);
    if (listFailed) {
        closeHouse();
        return false;
    }
    if (m_o.email && m_notSent.rowCount() > 0 &&
        Dialogs::current().question(s("¿Desea Imprimir el Reporte de Correos no Enviados?"), s("Envío de Estados de Cuenta"),
                                    Dialogs::YesNo, Dialogs::Yes)) {
        Prints_Reportes::Options o;
        o.printAtOnce = true;
        Prints_Reportes::create(s("derenoenvi"), s("dereestcue"), s("S"), m_notSent, {}, o);
    }
    closeHouse();
    // Members on the not-sent list do not turn the result false; a run that ended as Failed does.
    return outcome.end != RunOutcome::End::Failed;
}

bool DetailRuns::met_estctadet6(const Cursor& cur0158) {
    if (rangeRefused()) return false;
    const QString printer = m_questions.choosePrinter(StatementRunQuestions::PrinterDialog::CurrentPrinter);
    if (printer.trimmed().isEmpty()) return false;
    estctadet6 object;
    Detail6Params params = detail6Params(cur0158, printer);
    runMembers(cur0158, printer, [&](const MemberStatement& m, bool last) {
        params.cidasociad = m.vpbc_codigo.trimmed();
        params.lsend = last || params.lsend;
        // init() is repeated for each member because the id inside `params` has changed. When it
        // fails, ejecutar() is skipped, and the message takes its reason from the same object in
        // either case.
        if (!object.init(params) || !object.ejecutar(m)) {
            Dialogs::current().message(s("No fue posible emitir el estado de cuenta.\r") + object.mensaje,
                                       s("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return false;
        }
        return true;
    });
    return true;
}

}  // namespace statements
