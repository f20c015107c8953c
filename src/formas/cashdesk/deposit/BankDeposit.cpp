/*
 * Turns the forms of payment of a cash desk into a bank deposit, prints its voucher and then, if
 * the cashier agrees, applies the documents to it. Control runs in one line through run:
 * confirmation, voucher number, bank account, creation, printVoucher, applyDocuments, and a step
 * that fails or is declined keeps the later ones from starting. Creation and application are
 * stored procedures reached through ServerCatalog, which answer with rows whose excepcion and
 * mensaje columns tell a refusal. The number the creating procedure returns, not the one typed,
 * ties the later steps together. Database failures are told to the cashier here, so callers get
 * only a bool.
 */
#include "BankDeposit.h"

#include "clases/print/Prints_Reportes.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::deposit {

namespace {

// The two system titles differ only in the capital of the last word; each message keeps its own
// spelling.
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCap = QStringLiteral("Mensaje del Sistema");
// Names the screen both in the error log entries and in the reports opened from here.
const QString kScreen = QStringLiteral("cafpcajero");
const QString kChecks = QStringLiteral("Validaciones del sistema");

void say(const QString& text, const QString& title, Dialogs::Icon icon) { Dialogs::current().message(text, title, icon); }

// A deposit number as its value: the text without blanks and leading zeros ("" for 0).
QString valueText(const QString& number) {
    QString t = number.trimmed();
    int i = 0;
    while (i < t.size() && t[i] == u'0') ++i;
    return t.mid(i);
}

// Whether a deposit header of the table holds the number (compared by value) for the
// bank; false with *failed set when the look-up failed (said, the statement logged).
bool depositExists(Connection& c, const char* table, const QString& number, const QString& bank,
                   const QString& failTitle, bool* failed) {
    Cursor found;
    // The column is stripped in the same way as valueText strips the argument, so a stored
    // 000000000000123 matches 123.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE ccodibanca = ?"
                                       " AND LTRIM(TRIM(cnumdeposi), '0') = ?")
                            .arg(QString::fromLatin1(table));
    if (!c.exec(sql, {bank, valueText(number)}, &found)) {
        errorlog::recordLast(kScreen, c);
        say(sqlErrorMessage(c), failTitle, Dialogs::Icon::Exclamation);
        *failed = true;
        return false;
    }
    return found.value(0, QStringLiteral("n")).toInt() > 0;
}

// The desk's account row of the look-up procedure, empty when it has none with an account.
bool accountRow(Connection& c, const QString& desk, const QString& currency, const QString& user, const QString& bank,
                Cursor* row, QString* why) {
    if (!ServerCatalog::instance().call(c, QString::fromLatin1(kAccountLookup), {desk, currency, user, bank}, row, why))
        return false;
    // A row with a blank account is emptied here, so that callers need to test only isEmpty.
    if (!row->isEmpty() && row->value(0, QStringLiteral("cctabancar")).toString().trimmed().isEmpty()) row->clear();
    return true;
}

}  // namespace

// Both procedures must be installed, because a deposit that is created may go on to be applied in
// the same run.
bool depositsInUse(const Installation& in) {
    return in.isClient({"0094"}) && in.hasProcedure(QString::fromLatin1(kCreateDeposit))
           && in.hasProcedure(QString::fromLatin1(kApplyDocuments));
}

// Only the first form of payment decides, whatever the others are; run likewise takes bank,
// currency and form code from the first one.
bool offersDeposit(const Installation& in, const std::vector<window::PaymentLine>& forms) {
    if (!depositsInUse(in) || forms.empty()) return false;
    const QString first = forms.front().ccodformpa.trimmed();
    return first == u"01" || first == u"02" || first == u"08";
}

// Checks in order length, digits, a value other than zero, and absence from both deposit tables;
// each refusal is told before false is returned. number is written only on success, padded to 15
// digits: "4501" becomes "000000000004501". It may be null when just the check is wanted.
bool met_duplicado_comprobante(Connection& c, const QString& voucher, const QString& bank, QString* number) {
    // The length is taken before trimming, so surrounding blanks count towards the 15.
    if (voucher.size() > 15) {
        say(QStringLiteral("Número de comprobante no puede ser mayor a 15 caracteres, ya que lo permitido es solamente de 15"
                           " para el registro de este número en la base de datos,por favor verifique."),
            QString(), Dialogs::Icon::None);
        return false;
    }
    const QString trimmed = voucher.trimmed();
    for (QChar ch : trimmed) {
        // The comparison admits ASCII digits only; a sign, a point or an inner blank is refused.
        // Empty text passes this loop and is caught by the value test below.
        if (ch < u'0' || ch > u'9') {
            say(QStringLiteral("Número de comprobante debe ser numérico solamente, por favor verifique."), kChecks,
                Dialogs::Icon::Exclamation);
            return false;
        }
    }
    const QString value = valueText(trimmed);
    if (value.isEmpty()) {
        say(QStringLiteral("Número de comprobante no puede quedar vacío, por favor verifique."), kChecks,
            Dialogs::Icon::Exclamation);
        return false;
    }
    const QString title = QStringLiteral("Inconsistencia ejecutando sentencia SQL");
    bool failed = false;
    // The second table is read only when the first look-up worked and found nothing. Without the
    // test of failed, a broken connection would be told twice.
    const bool taken = depositExists(c, "caencadepo", value, bank, title, &failed)
                       || (!failed && depositExists(c, "cahencadep", value, bank, title, &failed));
    // The look-up has already shown its message, so nothing more is said.
    if (failed) return false;
    if (taken) {
        say(QStringLiteral("Número de depósito duplicado"), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    if (number) *number = value.rightJustified(15, u'0');
    return true;
}

QString BankDeposit::accountMessage() { return QStringLiteral("Inconsistencia al consultar datos de cuenta bancaria."); }

BankDeposit::BankDeposit(Connection& c, DepositDesk desk, apply::ApplyQuestions questions)
    : m_c(c), m_desk(std::move(desk)), m_questions(std::move(questions)) {}

// Logs and tells a failed procedure, preferring the reason given over the connection's last error.
// It returns false in every case, so that callers can return its result directly.
bool BankDeposit::callFailed(const QString& procedure, const QString& why) {
    errorlog::record(kScreen, procedure, why.isEmpty() ? m_c.lastError() : why);
    say(why.isEmpty() ? sqlErrorMessage(m_c) : why, QStringLiteral("Inconsistencias presentadas ejecutando instrucción SQL"),
        Dialogs::Icon::Exclamation);
    return false;
}

// False covers an empty list, a declined confirmation, a cancelled number and failed steps. A
// refusal reported by a procedure in excepcion is told and gives true.
bool BankDeposit::run(const std::vector<window::PaymentLine>& forms) {
    if (forms.empty()) return false;
    const window::PaymentLine& first = forms.front();
    const QString currency = first.ccodmoneda.trimmed();
    const QString document = first.cdocumento.trimmed();
    const QString formBank = first.ccodibanca.trimmed();
    const QString formCode = first.ccodformpa.trimmed();
    const QString bankName = first.cnombbanca.trimmed();
    Decimal amount;
    // The amount adds up all the forms, while the other values come from the first; it is used
    // only when the documents are applied.
    for (const window::PaymentLine& f : forms) amount += f.nmontoapli;

    if (!m_questions.confirm(QStringLiteral("Estimado usuario, ¿desea realizar el proceso de depósito en bancos?")))
        return false;

    Cursor parameters;
    if (!m_c.exec(QStringLiteral("SELECT cuticotref FROM caparametr"), {}, &parameters)) {
        errorlog::recordLast(kScreen, m_c);
        say(QStringLiteral("Inconsistencia al seleccionar el consecutivo del depósito"), kSystemCap, Dialogs::Icon::Stop);
        return false;
    }
    // Stays empty unless cuticotref is "N", and is then passed empty to the creating procedure;
    // only with "N" is a number checked or asked for here.
    QString voucher;
    // The document of the first form is tried before anything is asked, so the cashier sees the
    // box only after that number has been refused.
    if (!parameters.isEmpty() && parameters.value(0, QStringLiteral("cuticotref")).toString().trimmed() == u"N") {
        QString candidate = document;
        // Until a free number is accepted; Cancel in the box ends the deposit.
        while (!met_duplicado_comprobante(m_c, candidate, formBank, &voucher)) {
            const std::optional<QString> typed = m_questions.askText(
                QStringLiteral("Digite el número de comprobante de depósito"), QStringLiteral("Depósitos en bancos"));
            if (!typed) return false;
            candidate = *typed;
        }
    }

    Cursor account;
    QString why;
    if (!accountRow(m_c, m_desk.codcaja, currency, m_desk.user, formBank, &account, &why))
        return callFailed(QString::fromLatin1(kAccountLookup), why);
    if (account.isEmpty()) {
        say(accountMessage(), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // From here on the bank is the one of the account row; the bank of the form served for the
    // duplicate check and for this look-up.
    const QString bankAccount = account.value(0, QStringLiteral("cctabancar")).toString().trimmed();
    const QString bank = account.value(0, QStringLiteral("ccodibanca")).toString().trimmed();

    Cursor created;
    if (!ServerCatalog::instance().call(m_c, QString::fromLatin1(kCreateDeposit),
                                        {voucher, currency, m_desk.codcaja, bankAccount, bank, formCode, m_desk.user, 0,
                                         QString(), QStringLiteral("0")},
                                        &created, &why))
        return callFailed(QString::fromLatin1(kCreateDeposit), why);
    // An answer without rows counts as a failure, since there would be no deposit number to print
    // or apply.
    if (created.isEmpty())
        return callFailed(QString::fromLatin1(kCreateDeposit),
                          QStringLiteral("El proceso de depósito en bancos no devolvió el número del depósito."));
    if (created.value(0, QStringLiteral("excepcion")).toInt() != 0) {
        say(QStringLiteral("Inconsistencia presentada a la hora de generar el deposito en bancos, detalle técnico de la"
                           " inconsistenica: ")
                + created.value(0, QStringLiteral("mensaje")).toString(),
            kSystem, Dialogs::Icon::Stop);
        return true;
    }
    const QString number = created.value(0, QStringLiteral("numdeposito")).toString().trimmed();
    say(QStringLiteral("Depósito generado satisfactoriamente"), kSystem, Dialogs::Icon::Information);

    // The deposit already exists at this point. When its voucher cannot be read, the run ends
    // before the question about applying the documents.
    if (!printVoucher(number, bank)) return false;
    if (!m_questions.confirm(QStringLiteral("Estimado usuario, ¿desea aplicar los depósitos de documentos?"))) return true;
    return applyDocuments(number, bank, bankName, bankAccount, currency, amount);
}

bool BankDeposit::printVoucher(const QString& number, const QString& bank) {
    const auto readFailed = [this] {
        errorlog::recordLast(kScreen, m_c);
        say(sqlErrorMessage(m_c), QStringLiteral("Error ejecutando consulta"), Dialogs::Icon::Exclamation);
        return false;
    };
    // Desk, user and currency are inner joins, so a deposit lacking one of those rows comes back
    // empty and is told as not existing. The bank and account names are optional and become empty
    // text.
    Cursor header;
    if (!m_c.exec(QStringLiteral(
                      "SELECT d.cnumdeposi, d.nconsdepos, d.dfechacrea, d.ccodigocaj, k.cdetalleca, d.ccodibanca,"
                      " COALESCE(b.cnombbanca, '') AS cnombbanca, d.ccodusuaca, u.cnomusuari, d.cctabancar,"
                      " COALESCE(a.cbenefbanc, '') AS cbenefbanc, d.cdescripci, d.ccodmoneda, m.cdescmoned"
                      " FROM caencadepo d"
                      " JOIN cadefcajas k ON k.ccodigocaj = d.ccodigocaj"
                      " JOIN geadminusu u ON u.ccodigousu = d.ccodusuaca"
                      " JOIN comoneda m ON m.ccodmoneda = d.ccodmoneda"
                      " LEFT JOIN bainstbanc b ON b.ccodibanca = d.ccodibanca"
                      " LEFT JOIN bactasbanc a ON a.cctabancar = d.cctabancar"
                      " WHERE d.cnumdeposi = ? AND d.ccodibanca = ?"),
                  {number, bank}, &header))
        return readFailed();
    if (header.isEmpty()) {
        say(QStringLiteral("No existe el depósito que desea imprimir"), kSystemCap, Dialogs::Icon::Information);
        return false;
    }
    // Only movements of type DB are listed, ordered by receipt, then form of payment, then
    // document.
    Cursor lines;
    if (!m_c.exec(QStringLiteral(
                      "SELECT l.ccodformpa, COALESCE(f.cdetacorto, '') AS cdetacorto, l.cdocumento, l.ccodibanca,"
                      " COALESCE(cb.cnombbanca, '') AS cnombbanca, l.nmontomovi, l.cdocurefer, l.nnumdocume, l.cstatusdoc,"
                      " l.cdetalleli, l.ntipocambi, l.cidasociad, l.ccuentacon, l.ctipomovim, l.ctipodocum, l.cnumrecibo,"
                      " l.cnumasient, l.ctipasient"
                      " FROM cadetadepo l"
                      " LEFT JOIN caformapag f ON f.ccodformpa = l.ccodformpa"
                      " LEFT JOIN cainstbanc cb ON cb.ccodibanca = l.ccodibanca"
                      " WHERE l.cnumdeposi = ? AND l.ctipomovim = 'DB'"
                      " ORDER BY l.cnumrecibo, l.ccodformpa, l.cdocumento"),
                  {number}, &lines))
        return readFailed();
    // The header's values are the voucher's title; the lines its rows.
    ReportVariables variables;
    // Each header column becomes a report variable of the same name, so renaming a column or alias
    // in the query above also renames what the layout receives.
    for (const QString& column : header.columns()) variables.set(column, header.value(0, column));
    auto report = Prints_Reportes::create(QStringLiteral("careimdepo"), kScreen, QStringLiteral("S"), lines, variables);
    // When no report is created nothing is shown, yet the result stays true and the run goes on to
    // the next question.
    if (report) report->show();
    return true;
}

bool BankDeposit::applyDocuments(const QString& number, const QString& bank, const QString& bankName,
                                 const QString& account, const QString& currency, const Decimal& amount) {
    // The desk's own reference is sent only when its use is switched on; otherwise the procedure
    // gets the fixed text.
    const QString reference = m_desk.useBankReference ? m_desk.bankReference.trimmed() : QStringLiteral("NO APLICA");
    Cursor applied;
    QString why;
    if (!ServerCatalog::instance().call(m_c, QString::fromLatin1(kApplyDocuments),
                                        {m_desk.codcaja, bank, bankName, account, m_desk.user, currency, number,
                                         amount.rounded(2), 0, QString(), reference},
                                        &applied, &why)) {
        say(why.isEmpty() ? sqlErrorMessage(m_c) : why, QStringLiteral("Inconsistencias presentadas ejecutando instrucción SQL"),
            Dialogs::Icon::Exclamation);
        return false;
    }
    // The first row with an excepcion other than 0 ends the step: its message is told and no
    // report is opened, even if earlier rows were in order.
    for (int r = 0; r < applied.rowCount(); ++r) {
        if (applied.value(r, QStringLiteral("excepcion")).toInt() == 0) continue;
        say(QStringLiteral("Inconsistencia presentada a la hora de generar el deposito de documentos, detalle técnico de la"
                           " inconsistenica: ")
                + applied.value(r, QStringLiteral("mensaje")).toString(),
            kSystem, Dialogs::Icon::Stop);
        return true;
    }
    say(QStringLiteral("Depósitos aplicados satisfactoriamente"), kSystem, Dialogs::Icon::Information);

    const QStringList columns = {
        QStringLiteral("cnumdeposi"), QStringLiteral("cnumrecibo"), QStringLiteral("cnombbanca"), QStringLiteral("cdetformpa"),
        QStringLiteral("cdocumento"), QStringLiteral("nmontomovi"), QStringLiteral("cdescripci"), QStringLiteral("ccodformpa"),
        QStringLiteral("ccuentacon"), QStringLiteral("ccodibanca"), QStringLiteral("cstatusdoc"), QStringLiteral("cidasociad"),
        QStringLiteral("cctabancar"), QStringLiteral("deposito"),  QStringLiteral("ccodcentro"), QStringLiteral("vlcc_cons"),
        QStringLiteral("vlcc_ctipasient")};
    // Row positions are sorted instead of the rows, leaving the cursor as the procedure returned
    // it.
    std::vector<int> order(size_t(applied.rowCount()));
    for (int r = 0; r < applied.rowCount(); ++r) order[size_t(r)] = r;
    const auto text = [&](int r, const char* column) { return applied.value(r, QString::fromLatin1(column)).toString(); };
    // Orders by deposit and then by receipt, both compared as text, so "10" comes before "9"
    // unless the numbers are padded. The stable sort keeps the procedure's order among rows of the
    // same receipt.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString da = text(a, "cnumdeposi"), db = text(b, "cnumdeposi");
        return da != db ? da < db : text(a, "cnumrecibo") < text(b, "cnumrecibo");
    });
    // The number is shown without leading zeros: "000000000004501" gives "4501", and one made only
    // of zeros gives "0" instead of empty text.
    const QString deposito = valueText(number).isEmpty() ? QStringLiteral("0") : valueText(number);
    Cursor repo(columns);
    for (int r : order) {
        // The values go in by position and must follow the order of columns above. Bank, account
        // and deposito come from the arguments and repeat on each row, while asiento and tipo fill
        // vlcc_cons and vlcc_ctipasient.
        repo.append({applied.value(r, QStringLiteral("cnumdeposi")), applied.value(r, QStringLiteral("cnumrecibo")),
                     bank + QStringLiteral("- ") + bankName, applied.value(r, QStringLiteral("cdetformpa")),
                     applied.value(r, QStringLiteral("cdocumento")), applied.value(r, QStringLiteral("nmontomovi")),
                     applied.value(r, QStringLiteral("cdescripci")), applied.value(r, QStringLiteral("ccodformpa")),
                     applied.value(r, QStringLiteral("ccuentacon")), applied.value(r, QStringLiteral("ccodibanca")),
                     applied.value(r, QStringLiteral("cstatusdoc")), applied.value(r, QStringLiteral("cidasociad")),
                     account, deposito, applied.value(r, QStringLiteral("ccodcentro")),
                     applied.value(r, QStringLiteral("asiento")), applied.value(r, QStringLiteral("tipo"))});
    }
    param_impresion::open(QStringLiteral("caredeposi"), kScreen, QStringLiteral("S"), repo);
    return true;
}

}  // namespace cashdesk::deposit
