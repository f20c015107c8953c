// The bank-movements screen while a document is entered or modified: the checks run on
// leaving the number, the date, the amount and the description; the currency, rates and
// balances the type step shows; the beneficiary's link boxes with the member and supplier
// searches, the transfer check and the bank data of an unlinked beneficiary; Modify's
// open date and link boxes; and the import of an existing document into a new one.
#include "bafpmovban.h"

#include "formas/banks/lines/BankLinesPanel.h"

#include "BankDocumentHeader.h"
#include "HeaderChecks.h"
#include "bafpbusdoc.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/beneficiary/TransferCheck.h"
#include "formas/banks/beneficiary/bafpinsinct.h"
#include "services/AccountCode.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kQuery = QStringLiteral("Consulta...");

void tell(const bankdocs::Message& m) { Dialogs::current().message(m.text, m.title, m.icon); }

// Only an explicit Yes gives true; whatever else the dialog returns counts as No. The default
// button is Yes unless the caller passes another one.
bool askYes(const QString& text, const QString& title, int defaultButton = Dialogs::Yes) {
    return Dialogs::current().show({text, title, Dialogs::Icon::Question, Dialogs::YesNo, defaultButton}) == Dialogs::Yes;
}

// Blocks in a local event loop until the screen is gone, so a caller can read the member's
// accounts again right after the return. False means the screen did not open.
bool openMemberAccountsScreen(const QString& member, QWidget* parent) {
    QWidget* w = ScreenHost::instance().openOrSay(QStringLiteral("asfpctaban"), QStringLiteral("Cuentas Bancarias de Asociados"),
                                                  {member}, parent);
    if (!w) return false;
    // The screen is modal over this one: wait until the user closes it.
    QPointer<QWidget> open(w);
    QEventLoop loop;
    // Closing a window need not destroy it, so the loop ends on either event: the destruction of
    // the widget or the form's own closing callback.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (auto* form = dynamic_cast<ScreenForm*>(w)) form->onClosed([&loop](const QVariant&) { loop.quit(); });
    // A quit sent before exec() has no effect, so a screen that is already closed or destroyed
    // must not be waited for: the loop would never end. The QPointer turns null if the widget has
    // been deleted in the meantime.
    if (open && open->isVisible()) loop.exec();
    return true;
}

// One opener for the whole program, created on first use. It is returned by reference, so the
// setter replaces it in place and every bank screen sees the change.
bafpmovban::MemberAccountsOpener& memberAccountsOpener() {
    static bafpmovban::MemberAccountsOpener opener = openMemberAccountsScreen;
    return opener;
}

bafpmovban::UnlinkedOpener& unlinkedOpener() {
    static bafpmovban::UnlinkedOpener opener = [](const QString& account, const QString& bank, bool ccodbancas, QWidget* parent) {
        return bafpinsinct::ask(account, bank, ccodbancas, parent);
    };
    return opener;
}

// Looks only at the first letter of the account's range, in upper case. An empty range, as when
// the account is not in the catalogue, gives false, and setLineOne then takes the selling rate.
bool isForeignRange(const QString& range) {
    return !range.isEmpty() && QString::fromLatin1(accountcode::kDebitNatureLetters).contains(range.at(0).toUpper());
}

}  // namespace

// An empty function restores the real screen, so a test can undo its replacement.
void bafpmovban::setMemberAccountsOpener(MemberAccountsOpener opener) {
    memberAccountsOpener() = opener ? std::move(opener) : MemberAccountsOpener(openMemberAccountsScreen);
}

bool bafpmovban::openMemberAccounts(const QString& member, QWidget* parent) { return memberAccountsOpener()(member, parent); }

void bafpmovban::setUnlinkedOpener(UnlinkedOpener opener) {
    if (opener) {
        unlinkedOpener() = std::move(opener);
        return;
    }
    unlinkedOpener() = [](const QString& account, const QString& bank, bool ccodbancas, QWidget* parent) {
        return bafpinsinct::ask(account, bank, ccodbancas, parent);
    };
}

// What the transfer check changes in the header, through the header chain.
class bafpmovban::Transfer : public beneficiary::TransferHost {
public:
    // Holds a plain reference to the screen. Each host is a local variable that lives for a single
    // run() call, so it never outlives the screen's method that made it.
    explicit Transfer(bafpmovban& s) : m_s(s) {}
    // The leading :: is needed: without it the name would resolve to this same method, which would
    // call itself without end.
    void tell(const bankdocs::Message& m) override { ::tell(m); }
    bool askYesNo(const QString& text, const QString& title) override { return askYes(text, title); }
    bool openMemberAccounts(const QString& member) override { return memberAccountsOpener()(member, &m_s); }
    // The box is set first and the chain run after it, so that the accounts, types and number are
    // worked out for the new bank. The true marks the change as automatic; beneficiaryCheck()
    // stops on that mark before it starts another transfer check.
    void chooseBank(const QString& bank) override {
        m_s.m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->setValue(bank);
        m_s.bankStep(true);
    }
    // The bank code is in column 1 of the list; without banks the answer is an empty string.
    QString firstBank() const override { return m_s.m_banks.isEmpty() ? QString() : m_s.m_banks.value(0, 1).toString().trimmed(); }
    void chooseCheque() override {
        auto* types = m_s.m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
        types->setValue(QStringLiteral("CKS"));
        // The value is read back because the box may not have taken CKS. The type step runs only
        // when it did, so the chain is not repeated for a type that did not change.
        if (types->value().toString() == u"CKS") m_s.typeStep(true);
    }

private:
    bafpmovban& m_s;
};

// Each check returns whether the field may be left: false keeps the user in it. The handlers read
// the boxes when they run, so nothing is captured here but the screen itself.
void bafpmovban::connectEntry() {
    m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValid([this] { return leaveNumber(); });
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setValid([this] { return leaveDate(); });
    m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValid([this] { return leaveAmount(); });
    // This check always passes. The move into the lines is queued so that it runs after the focus
    // change that triggered it has finished; with the screen as context, the call is dropped if
    // the screen is destroyed first.
    installValid(m_form.widget(QStringLiteral("EdtDesMovi")), [this] {
        // The focus goes on into the lines once the description is left.
        QMetaObject::invokeMethod(this, [this] { leaveDescription(); }, Qt::QueuedConnection);
        return true;
    });
    connect(chkligma, &checkboxqx::userChanged, this, [this] { linkMember(chkligma->isChecked()); });
    connect(chkligprov, &checkboxqx::userChanged, this, [this] { linkSupplier(chkligprov->isChecked()); });
    connect(chknoligar, &checkboxqx::userChanged, this, [this] { noLink(chknoligar->isChecked()); });
    connect(m_grp, &MaintenanceGroup::buttonRun, this, [this](int option, bool ok) {
        // The import is offered only after New has run successfully, when there is an empty
        // document to copy into.
        if (option == MaintenanceGroup::New && ok) askImport();
    });
}

// ---------------------------------------------------------------------------- field checks

bool bafpmovban::leaveNumber() {
    auto* box = m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"));
    // The number is checked within its account and type, not alone. Blank or non-numeric text
    // converts to 0, so an empty box is checked as number 0.
    const movements::NumberCheck r =
        movements::checkNumber(db(), m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString(),
                               m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString(), box->value().trimmed().toLongLong());
    // The three results are independent: the check may show a message and still let the user go
    // on, or reset the box to zero with or without holding the focus.
    if (!r.message.isEmpty()) tell(r.message);
    if (r.resetToZero) box->setValue(QStringLiteral("0"));
    return !r.keepFocus;
}

bool bafpmovban::leaveDate() {
    auto* box = m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"));
    const movements::DateCheck r = movements::checkDate(db(), movements::DateRules::of(m_switches),
                                                        m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString(),
                                                        box->date(), globals().vpbdfechahoy);
    // A refused date always keeps the focus. The box goes back to the working date only when the
    // check asks for it; otherwise the typed date stays for correction.
    if (!r.passed()) {
        tell(r.message);
        if (r.resetToWorkingDate) box->setDate(globals().vpbdfechahoy);
        return false;
    }
    // A new document follows its date: the counter, the rates, line 1, the beneficiary.
    if (vpbn_modificar == 0) typeStep(false);
    return true;
}

bool bafpmovban::leaveAmount() {
    auto* box = m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"));
    const QString account = m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString().trimmed();
    movements::AccountBalances balances;
    // The balances are read again on each exit from the field, since other users may have moved
    // the account while this document was open. If they cannot be read, the amount is not
    // accepted.
    if (!movements::readAccountBalances(db(), account, &balances)) {
        refuse(sqlErrorMessage(db()));
        return false;
    }
    met_actsaldbatr();
    movements::AmountInput in;
    in.type = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString();
    in.amount = box->value();
    in.amountAtStart = vpbn_montomovim;
    in.mayOverdraw = balances.csobregira == u"S";
    in.account = account;
    const movements::AmountCheck r = movements::checkAmount(in, balances);
    for (const bankdocs::Message& m : r.messages) tell(m);
    if (in.amount < Decimal()) return false;
    // The check may hand back an amount other than the typed one, so the box is written before
    // setLineOne(), which reads the amount from the box.
    box->setValue(r.amount);
    setLineOne(r.lineAccount);
    return !r.keepFocus;
}

void bafpmovban::leaveDescription() {
    // With the grid hidden there is nowhere to go, and the focus stays where the user put it.
    if (!m_linesPanel->grid()->isVisible()) return;
    m_linesPanel->enterFromHeader();
}

// ---------------------------------------------------------------------------- currency, balances, line 1

void bafpmovban::met_verifmoneda() {
    const QString currency = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, QStringLiteral("ccodmoneda")).toString().trimmed();
    m_form.get<cmbingrsql>(QStringLiteral("CmbTipMone"))->setValue(currency);
    // An account without a currency, or no account at all, counts as local currency.
    prp_lmonelocal = currency.isEmpty() || currency == m_switches.prp_cmonelocal;
    // Both rates are zeroed first, so a failed or empty read leaves zeros, which the test further
    // down takes as missing, instead of the rates of the previous date.
    vpbn_tipcambven = vpbn_tipcambcom = Decimal();
    if (!prp_lmonelocal) {
        // The rates of the document's date.
        const QDate day = m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->date();
        Cursor rates;
        // The day is a half-open range: for 5 March, from 5 March 00:00 up to but not including 6
        // March 00:00, so a rate stored at 23:59 still counts. With several rates in the day, the
        // descending order puts the latest in row 0.
        if (db().exec(QStringLiteral("SELECT ntipocamve, ntipocamco FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo >= ?"
                                     " AND dfechatipo < ? ORDER BY dfechatipo DESC"),
                      {currency, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))}, &rates) &&
            !rates.isEmpty()) {
            vpbn_tipcambven = rates.value(0, 0).toDecimal();
            vpbn_tipcambcom = rates.value(0, 1).toDecimal();
        }
    }
    // The grid of the currency, with the rates of the date.
    m_linesPanel->setCurrency(prp_lmonelocal, vpbn_tipcambcom, vpbn_tipcambven);
    // Without the rates of the date a foreign document cannot be valued: its amount,
    // description, lines and name stay locked until the date or the rates change.
    const bool missing = !prp_lmonelocal && (vpbn_tipcambven == Decimal() || vpbn_tipcambcom == Decimal());
    // One missing rate of the two is enough to lock the document, because debit-nature accounts
    // use one and the rest the other. A local document never gets here.
    if (missing)
        Dialogs::current().message(QStringLiteral("Verificar los tipos de cambio de la fecha del movimiento"),
                                   QStringLiteral("Mensaje de Validación"), Dialogs::Icon::Stop);
    m_form.setFieldEnabled(QStringLiteral("TxtMonMovi"), !missing);
    m_form.setFieldEnabled(QStringLiteral("EdtDesMovi"), !missing);
    // The name stays locked while the member box is ticked, even when the rates are present,
    // because it then comes from the member's record.
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), !missing && !chkligma->isChecked());
}

// Refreshes only the balances on screen. When the read fails, those already shown stay.
void bafpmovban::met_actsaldbatr() {
    Cursor balances;
    if (db().exec(QStringLiteral("SELECT nsaldactu, nsaldtran, nmontotran FROM bactasbanc WHERE cctabancar = ?"),
                  {m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString().trimmed()}, &balances))
        showBalances(balances);
}

// Writes the bank's own line from the header: account, description and amounts. For a new document
// it also recalculates the rate of every line, since the date or currency may have changed.
void bafpmovban::setLineOne(const QString& ledger) {
    m_linesPanel->model().ensureLine();
    Cursor& l = lines();
    // ensureLine() has made sure there is a row, so row 0 is a valid fallback when no line carries
    // number 1.
    int row = 0;
    for (int r = 0; r < l.rowCount(); ++r)
        if (l.value(r, QStringLiteral("nnumelinea")).toInt() == 1) row = r;
    const QString type = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString();
    const movements::BankLineAmounts side =
        movements::bankLineAmounts(type, m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->value());
    m_lineOneAccount = ledger.trimmed();
    // The line holds the account without its mask, while the catalogue is looked up by the masked
    // code; that is why the rate loop below puts the mask back before its query.
    l.replace(row, QStringLiteral("ccuentacon"), accountcode::unmasked(m_lineOneAccount));
    l.replace(row, QStringLiteral("cdescripci"),
              m_lineOneAccount.isEmpty()
                  ? QString()
                  : db().scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {m_lineOneAccount}).toString().trimmed());
    l.replace(row, QStringLiteral("nmontodebe"), side.debit);
    l.replace(row, QStringLiteral("nmontohabe"), side.credit);
    // The rates of the lines: 1.00 in the local currency; otherwise the buying rate for
    // accounts of a debit-nature range, the selling rate for the others. A document being
    // modified keeps the rates it was stored with.
    const bool newDocument = vpbn_modificar == 0;
    for (int r = 0; newDocument && r < l.rowCount(); ++r) {
        Decimal rate(1);
        const QString account = l.value(r, QStringLiteral("ccuentacon")).toString().trimmed();
        // For example, with a buying rate of 505 and a selling rate of 515, a line on a
        // debit-nature account gets 505, another account 515, and a line still without an account
        // 1.
        if (!prp_lmonelocal && !account.isEmpty()) {
            const QString range = db().scalar(QStringLiteral("SELECT crangocont FROM cocatalogo WHERE ccuentacon = ?"),
                                              {accountcode::masked(account, m_switches.prp_imputmasca)})
                                      .toString()
                                      .trimmed();
            rate = isForeignRange(range) ? vpbn_tipcambcom : vpbn_tipcambven;
        }
        l.replace(r, QStringLiteral("ntipocambi"), rate);
    }
    // The cursor was written directly, so the grid must be told to show the new values.
    m_linesPanel->reload();
}

// ---------------------------------------------------------------------------- the beneficiary

void bafpmovban::beneficiaryCheck(bool plb_cambioauto) {
    const QString type = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString().trimmed();
    const QString bank = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->value().toString().trimmed();
    // For this client a debit note to a member needs the member's account at the chosen bank, and
    // this replaces the general transfer check. It comes before the plb_cambioauto test, so it
    // also runs on automatic changes.
    if (m_in.isClient({"0336"}) && type == u"NDB" && !vpbc_codasociado.isEmpty()) {
        const beneficiary::TransferCheck::AccountAtBank a = beneficiary::TransferCheck(db()).client0336Account(vpbc_codasociado, bank);
        if (!a.message.isEmpty()) {
            tell(a.message);
            auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
            if (!m_typeList.empty()) types->setValue(m_typeList.front().second);
        } else if (!a.account.isEmpty()) {
            m_form.get<txttexcarc>(QStringLiteral("txtCtaBancari"))->setValue(a.account);
        }
        return;
    }
    // Stops the recursion: the transfer check can change the bank or the type through its host,
    // and those steps pass true.
    if (plb_cambioauto) return;
    // With supplier links in use, the check runs only when the group's header row carries a
    // member; the row is what counts here, not vpbc_codasociado.
    if (m_switches.prp_ligproveedor &&
        (m_grp->row().isEmpty() || m_grp->row().value(0, QStringLiteral("cidasociad")).toString().trimmed().isEmpty()))
        return;
    Transfer host(*this);
    beneficiary::TransferCheck(db()).run({type, vpbc_codasociado, bank, prp_cagrectaas, globals().vpbc_asociado}, host);
}

void bafpmovban::linkMember(bool checked) {
    auto* name = m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"));
    if (checked) {
        // A beneficiary is either a member or a supplier, so ticking one box unticks the other.
        chkligprov->setChecked(false);
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), false);
        const auto& g = globals();
        // With prp_lnombasoci at N the name is one fixed-width column: first surname in positions
        // 1 to 12, second in 13 to 24, given names from 25. The trimmed pieces are joined with
        // spaces. Otherwise the name has three columns of its own.
        const QString nameSql =
            m_switches.prp_lnombasoci == u"N"
                ? QStringLiteral("RTRIM(SUBSTR(cnombreaso, 1, 12)) || ' ' || RTRIM(SUBSTR(cnombreaso, 13, 12)) || ' ' ||"
                                 " RTRIM(SUBSTR(cnombreaso, 25, 25))")
                : QStringLiteral("TRIM(capellido1) || ' ' || TRIM(capellido2) || ' ' || TRIM(cnombasoci)");
        BusquedaSpec spec;
        spec.prp_nombtabla = QStringLiteral("asmaestras");
        spec.prp_tiposbusq = QStringLiteral("cidasociad,") + nameSql;
        spec.prp_encabezados = QStringLiteral("Identificación del %1,Nombre del %1").arg(g.vpbc_asociado.trimmed());
        spec.prp_anchos = QStringLiteral("195,300");
        spec.prp_columnas = 2;
        spec.prp_campollave = QStringLiteral("cidasociad");
        spec.prp_titbusqueda = QStringLiteral("Buscar ") + g.vpbc_asociados.trimmed();
        BUSQUEDAS search(this);
        search.configure(spec);
        // show() returns 1 when a row was chosen; any other value is treated as a cancel and
        // undoes the tick.
        if (search.show() == 1) {
            vpbc_codasociado = search.prp_valorllave.toString().trimmed();
            QString chosen = search.curbusqueda.isEmpty() ? QString() : search.curbusqueda.value(0, 1).toString().trimmed();
            if (m_in.isClient({"0311"})) {
                // This installation shows the given names first.
                const QString again = m_switches.prp_lnombasoci == u"N"
                                          ? QStringLiteral("SELECT RTRIM(SUBSTR(cnombreaso, 25, 18)) || ' ' || RTRIM(SUBSTR(cnombreaso, 1, 12))"
                                                           " || ' ' || RTRIM(SUBSTR(cnombreaso, 13, 12)) FROM asmaestras WHERE cidasociad = ?")
                                          : QStringLiteral("SELECT ") + nameSql + QStringLiteral(" FROM asmaestras WHERE cidasociad = ?");
                // The name is read again by the chosen key. With the fixed-width column, pieces
                // SUR1, SUR2 and GIVEN become GIVEN SUR1 SUR2. If the read fails, the user is told
                // and the name from the search stays.
                Cursor r;
                if (!db().exec(again, {vpbc_codasociado}, &r))
                    Dialogs::current().message(QStringLiteral("No se pudo consultar la Base de Datos."), QStringLiteral("CONTROL"),
                                               Dialogs::Icon::Information);
                else if (!r.isEmpty())
                    chosen = r.value(0, 0).toString().trimmed();
            }
            // An empty second surname leaves two spaces in a row; simplified() reduces them to
            // one.
            name->setValue(chosen.simplified().toUpper());
        } else {
            vpbc_codasociado.clear();
            chkligma->setChecked(false);
            m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
        }
        // Runs after a cancel too, then with an empty id, so the bank account follows the member
        // in both cases.
        met_cargacuent(vpbc_codasociado);
    } else {
        vpbc_codasociado.clear();
        name->setValue(QString());
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
        met_cargacuent(QString());
    }
    Transfer host(*this);
    // The transfer check runs after a choice, a cancel and an untick alike; in the last two the
    // member passed is empty.
    beneficiary::TransferCheck(db()).run({m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString(), vpbc_codasociado,
                                          m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->value().toString(), prp_cagrectaas,
                                          globals().vpbc_asociado},
                                         host);
}

void bafpmovban::linkSupplier(bool checked) {
    auto* name = m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"));
    if (checked) {
        // The supplier link excludes both other boxes, the member link and the unlinked
        // beneficiary.
        chknoligar->setChecked(false);
        chkligma->setChecked(false);
        name->setValue(QString());
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), false);
        BusquedaSpec spec;
        spec.prp_nombtabla = QStringLiteral("cpprovedor");
        spec.prp_tiposbusq = QStringLiteral("ccodprovee,ccompania");
        spec.prp_encabezados = QStringLiteral("Identificación del Proveedor,Nombre del Proveedor");
        spec.prp_anchos = QStringLiteral("195,300");
        spec.prp_columnas = 2;
        spec.prp_campollave = QStringLiteral("ccodprovee");
        spec.prp_titbusqueda = QStringLiteral("Buscar Proveedores");
        BUSQUEDAS search(this);
        search.configure(spec);
        if (search.show() == 1) {
            prp_codprovee = search.prp_valorllave.toString().trimmed();
            name->setValue(search.curbusqueda.isEmpty() ? QString() : search.curbusqueda.value(0, 1).toString().trimmed().toUpper());
            met_cargacuent(prp_codprovee, QStringLiteral("2"));
            // A choice ends here with the name still locked. A cancelled search and an untick go
            // on to the common part below, which forgets both codes and opens the name for typing.
            return;
        }
        chkligprov->setChecked(false);
    }
    vpbc_codasociado.clear();
    prp_codprovee.clear();
    // After a cancelled search the name is already empty, cleared before the search opened; only
    // the untick has to clear it here.
    if (!checked) name->setValue(QString());
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
}

void bafpmovban::noLink(bool checked) {
    if (!checked) {
        prp_noligamaestro = false;
        // The held bank data goes together with the flag, so data of an earlier beneficiary cannot
        // remain behind an unticked box.
        m_unlinked.reset();
        return;
    }
    chkligprov->setChecked(false);
    // Opened once: a cancel leaves the box unticked and nothing typed.
    m_unlinked = unlinkedOpener()(m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString().trimmed(),
                                  m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->value().toString().trimmed(),
                                  m_switches.prp_codbanco, this);
    // The flag follows the answer: it is true exactly when bank data was returned, and without
    // data the tick is taken back.
    prp_noligamaestro = m_unlinked.has_value();
    if (!prp_noligamaestro) chknoligar->setChecked(false);
}

// ---------------------------------------------------------------------------- Modify

void bafpmovban::prepareModify() {
    const Cursor& h = m_grp->row();
    const QString account = h.value(0, QStringLiteral("cctabancar")).toString().trimmed();
    const QString type = h.value(0, QStringLiteral("ctipodocum")).toString().trimmed();
    // The date opens when the account lets documents of the type change it.
    const QString flag = type == u"CKS"   ? QStringLiteral("cmodfeccks")
                         : type == u"DEP" ? QStringLiteral("cmodfecdep")
                         : type == u"NCR" ? QStringLiteral("cmodfecncr")
                         : type == u"NDB" ? QStringLiteral("cmodfecndb")
                                          : QStringLiteral("cmodfecord");
    const QString open = db().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = ?").arg(flag), {account}).toString().trimmed();
    // Only an S opens the date. A missing account, a null or a failed read gives another text and
    // leaves it locked.
    m_form.setFieldEnabled(QStringLiteral("TxtFecMovi"), open == u"S");
    m_form.setFieldEnabled(QStringLiteral("txtCtaBancari"), false);
    m_linesPanel->ensureLine();
    // The link boxes and balances from the security parameters.
    movements::MovementReads::Security security;
    // A failed read and a missing parameter row have the same effect on the link boxes: both are
    // hidden. applySecurity() is told separately whether the read worked.
    const bool read = m_reads->security(&security);
    const bool found = read && security.found;
    chkligma->setVisible(found);
    chkligma->setChecked(false);
    chkligprov->setVisible(found && m_switches.prp_ligproveedor);
    chkligprov->setChecked(false);
    applySecurity(security, read);
    // The box for an unlinked beneficiary belongs to debit notes only.
    chknoligar->setVisible(type == u"NDB");
    chknoligar->setChecked(false);
    // The boxes were unticked above to drop the state of the previous document; the member box is
    // ticked again only when this document has a member.
    if (!vpbc_codasociado.isEmpty()) {
        chkligma->setChecked(true);
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), false);
    }
}

// ---------------------------------------------------------------------------- the import

void bafpmovban::askImport() {
    // Enter answers No: most new documents are typed afresh.
    if (askYes(QStringLiteral("¿Desea importar el movimiento?"), kQuery, Dialogs::No)) importDocument();
}

void bafpmovban::importDocument() {
    // Asked before the search, so the answer is already set when met_ingredatbus() fills the
    // screen.
    prp_cargadesc = askYes(QStringLiteral("¿Desea mantener la descripción del movimiento a importar?"), kQuery);
    // The search, with its right.
    const auto& g = globals();
    // Without the right, only the search is skipped, with a log entry and a message; the new
    // document is still prepared by the steps below.
    if (!mayUseOption(Dialogs::current(), g.vpbc_codusuario, g.vpbc_codiopcion, rights::kSearch, [&] {
            logRightDenied(g.vpbcnomfor, rights::kSearch);
            Dialogs::current().message(QStringLiteral("No posee derecho de buscar"),
                                       QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        })) {
    } else {
        prp_llavebusqueda = bafpbusdoc::choose(0, *m_reads, m_grp->vpbc_filtrdatos, this);
        // A search that ends without a usable key loads nothing. Otherwise the key has to be in
        // the group first, because met_ingredatbus() shows the document of the current key.
        if (const std::optional<Params> key = parseKey(prp_llavebusqueda)) {
            m_grp->vpbc_valorllave = *key;
            FillScope fill;
            met_ingredatbus();
        }
    }
    // A new document of today, without entry number or markers.
    FillScope fill;
    // The imported document brought its own date. Today's must be in place before the chain runs,
    // since the type step takes the number and the rates from the date.
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setDate(g.vpbdfechahoy);
    m_form.get<txttexcarc>(QStringLiteral("TxtNumeAsiento"))->setValue(QString());
    clearMarkers();
    // The chain again from the bank, then the remembered type when a new document may take it.
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    // Read before bankStep(), which builds the list of types again and may change the selection.
    const QString remembered = types->value().toString().trimmed();
    bankStep(true);
    const QString back = m_in.isClient({"0336"}) && prp_nuevomov ? QStringLiteral("DEP") : remembered;
    // A remembered NDB, for instance, is put back; any type outside these four leaves the box as
    // the chain set it. The type step then runs for whichever type is selected.
    if (QStringList{"CKS", "NDB", "NCR", "DEP"}.contains(back)) types->setValue(back);
    typeStep(false);
    if (!vpbc_codasociado.isEmpty()) {
        chkligma->setChecked(true);
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), false);
    }
    // The supplier box is ticked only where it is shown; on other installations the code alone is
    // kept.
    if (!prp_codprovee.isEmpty() && chkligprov->isVisible()) chkligprov->setChecked(true);
    // The references of the lines are the imported document's: emptied.
    Cursor& l = lines();
    for (int r = 0; r < l.rowCount(); ++r) {
        // Both columns are emptied together: one is the stored reference, the other what the grid
        // shows, and clearing only one would leave them in disagreement. The rest of each line
        // stays as imported.
        l.replace(r, QStringLiteral("cdocurefer"), QString());
        l.replace(r, QStringLiteral("crefemostr"), QString());
    }
    m_linesPanel->reload();
    // The user starts at the number, the first field to confirm in the copied document.
    setFocusTo(m_form.widget(QStringLiteral("TxtDocumen")));
}
