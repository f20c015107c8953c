// The payment-request screen's header events and the methods the lines, the transfer
// check, the information form and the annulment call.
#include "bafpordene.h"

#include "RequestAnnulDialog.h"
#include "RequestLines.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "formas/banks/movements/FrmInforma.h"
#include "formas/banks/movements/bafpmovban.h"
#include "services/AccountCode.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kValidation = QStringLiteral("Mensaje de Validación");

void tell(const bankdocs::Message& m) { Dialogs::current().message(m.text, m.title, m.icon); }

}  // namespace

// What the transfer check changes on the screen.
class bafpordene::Host : public beneficiary::TransferHost {
public:
    // Each check creates its own Host on the stack, so the reference to the screen is held no
    // longer than that one check.
    explicit Host(bafpordene& s) : m_s(s) {}
    // The leading :: is needed: without it the name would mean this method, which would call
    // itself without end.
    void tell(const bankdocs::Message& m) override { ::tell(m); }
    // Yes is the preselected button, and any answer other than Yes counts as no.
    bool askYesNo(const QString& text, const QString& title) override {
        return Dialogs::current().show({text, title, Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes;
    }
    bool openMemberAccounts(const QString& member) override { return bafpmovban::openMemberAccounts(member, &m_s); }
    void chooseBank(const QString& bank) override {
        m_s.m_form.get<cmbingrsql>(QStringLiteral("CboInstBancaria"))->setValue(bank);
        // Passing true makes bankChanged stop after the account steps. With false it would start
        // the transfer check again from within the check that is calling here.
        m_s.bankChanged(true);
    }
    QString firstBank() const override { return m_s.m_banks.isEmpty() ? QString() : m_s.m_banks.value(0, 1).toString().trimmed(); }
    void chooseCheque() override { m_s.m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->setValue(1); }

private:
    bafpordene& m_s;
};

// ---------------------------------------------------------------------------- header events

bool bafpordene::bankChanged(bool automatic) {
    // 1-2. The bank's request accounts, its default account first.
    vpbc_cuentacont.clear();
    // Reset along with the ledger account, so that values of the former account don't survive if
    // the new bank's accounts can't be read.
    vpbl_sobregirar = false;
    const QString bank = currentBank();
    if (!m_reads->accountsOfBank(bank, &m_accounts))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas bancarias"), kSystem);
    // 3. The default account, or the first.
    fillAccounts(QString());
    // 4. The type step on the first type, then the account change.
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    types->setValue(QStringLiteral("ORD"));
    // accountChanged ends with this same step, so it runs again there, after the ledger account,
    // the authorisation and the overdraft have been set.
    typeStep();
    accountChanged();
    // 5. Only the user's own change: the account's default kind, then the transfer check.
    if (automatic) return true;
    Cursor row;
    if (!m_reads->accountRow(currentAccount(), &row))
        return refuse(QStringLiteral("Error al seleccionar el tipo de movimiento bancario por default"), kSystem);
    // The rest is the user's part of the change. A missing row gives an empty kind, and everything
    // other than "C" selects 2, the transfer; so "C" gives 1, while "T" and an empty value both
    // give 2.
    const QString kind = row.isEmpty() ? QString() : row.value(0, QStringLiteral("ctipmovdef")).toString().trimmed();
    m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->setValue(kind == u"C" ? 1 : 2);
    // The kind has to be set before this, since transferInput reads it from Opgtipsolic.
    if (linkedMasters()) met_validtransmaestro();
    else met_validtrans();
    return true;
}

// Takes what the account row decides into the screen's state and then runs typeStep. The
// authorisation flag is the inverse of the account's: "S" on the account, which asks for
// authorisation, gives the request "N", and any other value gives "S". requestInput saves that
// flag with the header.
bool bafpordene::accountChanged() {
    Cursor row;
    // A row that isn't there is refused just like a failed read, because every value below comes
    // from it.
    if (!m_reads->accountRow(currentAccount(), &row) || row.isEmpty())
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas bancarias"), kSystem);
    // 1. A request of an account that asks for authorisation waits for it.
    vpbc_autoriza = row.value(0, QStringLiteral("cautorizar")).toString().trimmed() == u"S" ? QStringLiteral("N") : QStringLiteral("S");
    // 2. The ledger account, the overdraft, the balances.
    vpbc_cuentacont = row.value(0, QStringLiteral("ccuentacon")).toString().trimmed();
    vpbl_sobregirar = row.value(0, QStringLiteral("csobregira")).toString().trimmed() == u"S";
    showBalances(row.value(0, QStringLiteral("nsaldactu")).toDecimal(), row.value(0, QStringLiteral("nsaldtran")).toDecimal());
    // 3. The type step.
    return typeStep();
}

bool bafpordene::typeStep() {
    // 1. The next number; the date open only where the account lets requests choose it.
    QString cincfecord;
    qint64 number = 0;
    // One read gives both the number and the date switch. If it fails, the method leaves before
    // the number, the currency or the bank line are changed.
    if (!m_reads->nextNumber(currentAccount(), &number, &cincfecord))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar el consecutivo de la cuenta bancaria\n") +
                          sqlErrorMessage(db()),
                      kSystem);
    // The field and the box carry the same number; met_verifdocume and cargar_consecutivo also
    // write them together.
    vpbn_docuactual = number;
    m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValue(QString::number(number));
    m_form.setFieldEnabled(QStringLiteral("TxtDocumen"), false);
    m_form.setFieldEnabled(QStringLiteral("TxtFecMovi"), cincfecord == u"S");
    m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"))->setValue(QStringLiteral("O"));
    // 2. The currency and the rates of the movement date.
    met_verifmoneda();
    // 3. Line 1 on the bank account's ledger account.
    Cursor row;
    if (m_reads->accountRow(currentAccount(), &row) && !row.isEmpty())
        m_linesPanel->setBankLine(QStringLiteral("ORD"), m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->value(),
                                  accountcode::unmasked(row.value(0, QStringLiteral("ccuentacon")).toString()));
    // 4. The balances.
    met_actsaldbatr();
    // 5. Without the day's rates a foreign-currency request cannot be captured.
    const bool locked = m_currency.ratesMissing();
    // Missing rates are told and close the boxes, but the step still returns true, so the user can
    // move on to another account or date.
    if (locked)
        Dialogs::current().message(QStringLiteral("Verificar los tipos de cambio de la fecha del movimiento"), kValidation,
                                   Dialogs::Icon::Stop);
    // Set in both directions. For a new request, a movement date that does have rates brings the
    // user back here through movementDateLeft and opens the boxes again.
    for (const char* box : {"TxtMonMovi", "EdtDesMovi"}) m_form.setFieldEnabled(QString::fromLatin1(box), !locked);
    // Rates alone don't open the name box: a linked request gets its name from the search, so the
    // tick keeps it locked.
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), !locked && !chkliga->isChecked());
    // The lines need both the rates and an editing mode, so this step doesn't open them while
    // browsing.
    m_linesPanel->setEditable(!locked && m_grp->mode() != MaintenanceGroup::Mode::Browse);
    met_actuasaldos();
    return true;
}

bool bafpordene::movementDateLeft() {
    auto* box = m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"));
    const requests::DateCheck check = requests::checkMovementDate(box->date(), globals().vpbdfechahoy, m_period, m_dateSwitches);
    if (!check.ok) {
        tell(check.message);
        // Only some refusals ask for the working date to be put back; with the others the typed
        // date stays for the user to correct. In both cases false keeps the focus in the box.
        if (check.setBack) box->setDate(globals().vpbdfechahoy);
        return false;
    }
    // A new request reads the rates of the new date again.
    if (m_grp->mode() == MaintenanceGroup::Mode::New) typeStep();
    return true;
}

bool bafpordene::liquidationDateLeft() {
    auto* box = m_form.get<txtfechas>(QStringLiteral("txtfecliq"));
    // Takes the movement date as an extra argument, so the result depends on what TxtFecMovi holds
    // when this box is left.
    const requests::DateCheck check =
        requests::checkLiquidationDate(box->date(), movementDate(), globals().vpbdfechahoy, m_period, m_dateSwitches);
    if (!check.ok) {
        tell(check.message);
        if (check.setBack) box->setDate(globals().vpbdfechahoy);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------- lines, currency, balances

void bafpordene::met_actuasaldos() {
    // Computed from the line cursor, not from the grid, so a caller that changes lines has to
    // write them to the cursor before calling this.
    m_totals = requests::totalsOf(lines());
    m_linesPanel->showTotals();
    // Found by object name inside the panel; if there is no such box the totals are still shown
    // and only the colouring is skipped.
    auto* difference = m_linesPanel->findChild<txtdetalle*>(QStringLiteral("TxtDifSald"));
    if (difference)
        difference->setStyleSheet(m_totals.balanced() ? QStringLiteral("background-color: #008080; color: #ffffff;")
                                                      : QStringLiteral("background-color: #ff0000; color: #000000;"));
}

void bafpordene::met_verifmoneda() {
    const QString account = currentAccount();
    requests::Currency c;
    // Read into a local copy, so a failed read leaves m_currency and the currency box as they
    // were. Without an account nothing is read and the empty currency is applied, which clears the
    // box.
    if (!account.isEmpty() && !m_reads->currency(account, movementDate(), &c)) {
        refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar la moneda de la cuenta bancaria\n") + sqlErrorMessage(db()),
               kSystem);
        return;
    }
    m_currency = c;
    auto* box = m_form.get<cmbingrsql>(QStringLiteral("CmbTipMone"));
    // The box holds at most one entry, the currency of the account, since a request cannot choose
    // another. The old entry goes first, or each change of account would add one.
    box->clearItems();
    if (!c.ccodmoneda.isEmpty()) {
        box->addBoundItem(c.descri, c.ccodmoneda);
        box->setValue(c.ccodmoneda);
    }
    // The panel gets the new currency even when the box stays empty, so that it doesn't go on
    // working with the rates of the former account.
    m_linesPanel->setCurrency(c.vpbl_monedlocal, c.vpbn_tipcambcom, c.vpbn_tipcambven);
}

void bafpordene::met_actsaldbatr() {
    Decimal book, transit;
    // A failed read is not told here; the header goes on showing the balances it had.
    if (m_reads->balances(currentAccount(), &book, &transit)) showBalances(book, transit);
}

// Unlike typeStep, this changes the number alone and leaves currency, bank line and locks
// untouched. The caller learns of a failure through false, and no message is shown.
bool bafpordene::met_verifdocume() {
    qint64 number = 0;
    if (!m_reads->nextNumber(currentAccount(), &number)) return false;
    vpbn_docuactual = number;
    m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValue(QString::number(number));
    return true;
}

void bafpordene::cargar_consecutivo() {
    qint64 number = 0;
    QString cincfecord;
    // On failure the old number stays in both the field and the box, and the caller is not told.
    if (!m_reads->nextNumber(currentAccount(), &number, &cincfecord)) return;
    vpbn_docuactual = number;
    m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValue(QString::number(number));
}

// checkLines fills the refusal when it finds a bad line; it is shown here, so callers need only
// stop on false and must not tell it again.
bool bafpordene::met_verifmontos() {
    bankdocs::Message refusal;
    if (m_reads->checkLines(lines(), vpbc_imputmasca, &refusal)) return true;
    tell(refusal);
    return false;
}

bool bafpordene::met_selcuecont() {
    const requests::AccountSearch search = requests::accountSearch(vpbc_imputmasca);
    BUSQUEDAS s(this);
    s.configure(search.spec);
    s.prp_mascaras = search.masks;
    s.prp_ordeninicial = 1;
    // Leaving the search without a choice is not a failure: the focus returns to the grid, no line
    // changes and the result is true.
    if (s.show() != 1) {
        m_linesPanel->grid()->setFocus();
        return true;
    }
    // The lines keep the account without its mask, while the description is looked up with the
    // mask, so the code is converted once in each direction.
    prp_ccuentcont = accountcode::unmasked(s.prp_valorllave.toString());
    const std::optional<QString> description = m_reads->postingDescription(accountcode::masked(prp_ccuentcont, vpbc_imputmasca));
    // Leaves before any line is touched, so an account is not written without its description.
    if (!description) return false;
    Cursor& l = lines();
    // Without a current line the last one is used: with three lines that is row 2. With no lines
    // the result is -1 and the next test ends the method.
    const int row = l.currentRow() < 0 ? l.rowCount() - 1 : l.currentRow();
    if (row < 0) return false;
    l.replace(row, QStringLiteral("ccuentacon"), prp_ccuentcont);
    l.replace(row, QStringLiteral("cdescripci"), *description);
    m_linesPanel->reload();
    return true;
}

bool bafpordene::met_actdetalle() {
    QString error;
    // Works on the same cursor the grid shows, so the panel is reloaded after success. After a
    // failure the reason is told and there is no reload.
    if (requests::expandDistributions(session(), lines(), &error)) {
        m_linesPanel->reload();
        return true;
    }
    refuse(error, kSystem);
    return false;
}

// ---------------------------------------------------------------------------- the transfer check

requests::RequestTransferInput bafpordene::transferInput() const {
    // A copy of the screen at the moment of the call. The check may change the bank or the kind
    // through Host while it runs, and this input does not follow those changes.
    requests::RequestTransferInput in;
    in.transfer = m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->value() == 2;
    in.code = vpbc_codasociad;
    in.bank = currentBank();
    in.cagrectaas = prp_cagrectaas;
    in.memberWord = globals().vpbc_asociado;
    in.valormaestro = prp_valormaestro;
    in.tiporegistro = prp_tiporegistro;
    return in;
}

void bafpordene::met_validtrans() {
    // The host must outlive the call, since the check asks its questions and changes the screen
    // through it; as a local object it does.
    Host host(*this);
    requests::RequestTransferCheck(db()).validTrans(transferInput(), host);
}

void bafpordene::met_validtransmaestro() {
    Host host(*this);
    // The check writes the kind of the chosen master straight into prp_maestroseleccionado. The
    // save and the annulment dialog both read it from there.
    requests::RequestTransferCheck(db()).validTransMaestro(transferInput(), host, &prp_maestroseleccionado);
    // Stored after the check, next to the kind, so that requestInput sends a code and a kind that
    // come from the same call.
    prp_clienteseleccionado = vpbc_codasociad;
}

// ---------------------------------------------------------------------------- information, annulment

void bafpordene::showInformation() {
    const Cursor& h = m_grp->row();
    movements::MovementReads::Information info;
    // With no request on screen the read is skipped and the form opens with empty information. A
    // read that fails is told, and the form stays closed.
    if (!h.isEmpty() && !m_documents->information(h.value(0, QStringLiteral("cctabancar")).toString(), QStringLiteral("ORD"),
                                                  h.value(0, QStringLiteral("nnumdocume")).toInt(), &info)) {
        refuse(sqlErrorMessage(db()), kSystem);
        return;
    }
    m_informa->setWindowTitle(QStringLiteral("Información del Movimiento Bancario"));
    m_informa->fill(info);
    m_group->showMember(m_informa);
}

void bafpordene::startAnnulment() {
    const Cursor& h = m_grp->row();
    // Leaves without a message: there is no request, its rules don't allow annulment, or it is
    // being edited. The refusals that follow are the ones the user is told about.
    if (h.isEmpty() || !m_annulRule || m_grp->mode() != MaintenanceGroup::Mode::Browse) return;
    Dialogs& dialogs = Dialogs::current();
    const QString account = h.value(0, QStringLiteral("cctabancar")).toString().trimmed();
    const qint64 number = h.value(0, QStringLiteral("nnumdocume")).toInt();
    const QString user = globals().vpbc_codusuario;
    // Annulling is the delete of the requests: right 2 of the option.
    if (!mayUseOption(dialogs, user, globals().vpbc_codiopcion, rights::kDelete, [&] {
            logRightDenied(objectName(),
                           QStringLiteral("ANULAR ") + bankdocs::documentKey(account, QStringLiteral("ORD"), number).simplified());
            dialogs.message(QStringLiteral("No posee derechos de Borrar ") + QStringLiteral("Movimiento Bancario"),
                            QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        }))
        return;
    // A request that came from another module has to be annulled there, so this test comes before
    // the user is asked to confirm.
    if (h.value(0, QStringLiteral("cmovextern")).toString().trimmed() == u"S") {
        dialogs.message(QStringLiteral("El documento no fue generado en el módulo de bancos.  Debe anularlo en el módulo que lo origino."),
                        kSystem, Dialogs::Icon::Stop);
        return;
    }
    // Ok is preselected, and any other answer ends the method with nothing changed.
    if (!dialogs.question(QStringLiteral("¿Desea realmente anular el movimiento bancario?"), kValidation, Dialogs::OkCancel, Dialogs::Ok))
        return;
    // The last test, made for this account and this user. Up to this point nothing has been
    // prepared in the dialog, so a refusal leaves no state behind.
    if (const auto refusal = requests::RequestAnnulment::permissionRefusal(db(), m_in, account, user)) {
        tell(*refusal);
        return;
    }
    // The dialog must know its request before it is shown. The callback lets it bring the screen
    // up to date through met_ingredatbus.
    m_frmanula->prepare(account, number, prp_maestroseleccionado, [this] { met_ingredatbus(); });
    m_group->showMember(m_frmanula);
    // Set after showMember, when the dialog is the form in front, so that the user can start
    // typing in its detail box.
    m_frmanula->findChild<QWidget*>(QStringLiteral("edtdetalle"))->setFocus();
}
