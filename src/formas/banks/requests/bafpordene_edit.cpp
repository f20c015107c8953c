// The payment-request screen's edits: a new request and a modification opened, the
// amount box, the request kind, the link box, and Save handed to PaymentRequestSave so
// the group keeps its modes and its audit line.
#include "bafpordene.h"

#include "bafpmaestr.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSystemCaps = QStringLiteral("Mensaje del Sistema");
// Source of the search when the link points to another master. linkClicked uses it only for a
// transfer with linked masters active; in the other cases it searches asmaestras.
const QString kView = QStringLiteral("VW_BancosVincularDiferentesMaestros");

void tell(const bankdocs::Message& m) { Dialogs::current().message(m.text, m.title, m.icon); }

}  // namespace

// ---------------------------------------------------------------------------- the buttons' own handlers

void bafpordene::onNewPressed() {
    // The mode letter is set before pergensoliForEdit because that method reads it. With "I" and a
    // "S" setting the link box is enabled but its tick is left alone; with "M" it is ticked as
    // well.
    prp_ctipomovim = QStringLiteral("I");
    vpbc_codasociad.clear();
    if (m_in.isClient({"0094"})) pergensoliForEdit(QStringLiteral("Inconsistencia de Comunicación"));
}

// Same order as onNewPressed: the letter comes first, so that pergensoliForEdit sees "M" and ticks
// the link box when the setting is "S".
void bafpordene::onModifyPressed() {
    prp_ctipomovim = QStringLiteral("M");
    vpbn_modifica = 1;
    if (m_in.isClient({"0094"})) pergensoliForEdit(QStringLiteral("Error de Comunicación"));
}

// Turns one security value into the state of two controls that exclude each other: either the link
// box is enabled and the name locked, or the box is unticked and disabled and the name open. A
// failed read is told and leaves both controls as they were.
void bafpordene::pergensoliForEdit(const QString& failureText) {
    QString value;
    if (!m_reads->securityValue(QStringLiteral("pergensoli"), &value)) {
        refuse(failureText, kSystemCaps);
        return;
    }
    // "S": the beneficiary comes from the linked member; otherwise the name is typed.
    const bool linked = value.trimmed() == u"S";
    chkliga->show();
    // The tick is forced on only for a modification. For a new request it stays as it is, so the
    // user still has to click the box, and that click opens the search that fills in the name.
    if (linked && prp_ctipomovim == u"M") chkliga->setChecked(true);
    if (!linked) chkliga->setChecked(false);
    chkliga->setEnabled(linked);
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), !linked);
}

// ---------------------------------------------------------------------------- new and modify

void bafpordene::met_actuobjsinc() {
    // 1. The boxes the user never types locked, the others open.
    for (const char* box : {"CmbEstMovi", "TxtDocumen", "CmbTipoDoc", "CmbTipMone", "TxtSaldBan", "TxtSaldTra", "TxtNumOrde"})
        m_form.setFieldEnabled(QString::fromLatin1(box), false);
    // The two date boxes are missing from both lists on purpose: whether they open depends on the
    // account. typeStep decides TxtFecMovi from cincfecord, and cfechaliqu decides txtfecliq
    // further down.
    for (const char* box : {"CboInstBancaria", "CboCtaBancaria", "TxtNomBene", "TxtMonMovi", "EdtDesMovi", "Opgtipsolic"})
        m_form.setFieldEnabled(QString::fromLatin1(box), true);
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->setReadOnly(false);
    cntAnulado->hide();
    lbltransit->hide();
    CmdAnuMovi->setEnabled(false);
    // 2. Today's request, empty, a cheque.
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setDate(globals().vpbdfechahoy);
    // Both dates must be in place before bankChanged runs below, since it reaches met_verifmoneda,
    // which reads the rates for the date in TxtFecMovi.
    m_form.get<txtfechas>(QStringLiteral("txtfecliq"))->setDate(globals().vpbdfechahoy);
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->clear();
    m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->setValue(QString());
    m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValue(Decimal());
    // Kept equal to the amount box, because amountLeft takes it as the amount the box had before
    // the user's change.
    m_previousAmount = Decimal();
    // 1 is a cheque and 2 a transfer, the same values requestInput turns into "C" and "T". This is
    // a starting value: bankChanged(false) below replaces it with the default kind of the account.
    m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->setValue(1);
    // 3. One empty line; the mode.
    m_linesPanel->newDocument();
    // amountLeft picks the bank line by this letter: with "I" it takes the first line, with "M" it
    // searches for it.
    prp_ctipomovim = QStringLiteral("I");
    vpbn_montomovim = Decimal();
    vpbl_tipoingres = true;
    prp_maestroseleccionado.clear();
    if (m_in.isClient({"0044"})) chkliga->setChecked(false);
    // 4-6. The banks with request accounts, the default bank and its chain.
    if (!m_reads->banks(&m_banks)) {
        refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las instituciones bancarias"), kSystemCaps);
        return;
    }
    // A negative row means that no bank is marked as default, and then the first bank is taken.
    // With three banks and no default, -1 becomes 0; with an empty list it stays -1 and fillBanks
    // gets an empty code.
    int bank = requests::RequestReads::defaultBankRow(m_banks);
    if (bank < 0 && !m_banks.isEmpty()) bank = 0;
    fillBanks(bank < 0 ? QString() : m_banks.value(bank, 1).toString().trimmed());
    // Passing false treats the default bank as the user's own choice, so the whole chain runs:
    // accounts, number, currency, balances, bank line, default kind and transfer check. Boxes set
    // earlier in this method may be changed by it.
    bankChanged(false);
    Cursor row;
    // Read after bankChanged because only then is the account box filled. If the row can't be
    // read, or there is none, txtfecliq keeps the state it had.
    if (m_reads->accountRow(currentAccount(), &row) && !row.isEmpty()) {
        vpbl_sobregirar = row.value(0, QStringLiteral("csobregira")).toString().trimmed() == u"S";
        m_form.setFieldEnabled(QStringLiteral("txtfecliq"), row.value(0, QStringLiteral("cfechaliqu")).toString().trimmed() == u"S");
    }
    // 7. The lines open, unless the day's rates are missing.
    m_linesPanel->setEditable(!m_currency.ratesMissing());
    // 8. The link box shown when the security row reads; the security settings.
    applySecurityForEdit(true);
    // 9. Client 0094.
    if (m_in.isClient({"0094"})) pergensoliForEdit(QStringLiteral("Error de Comunicación"));
    // Done last, once the boxes have their final state and any message from the steps above has
    // been answered.
    setFocusTo(m_form.widget(QStringLiteral("CboInstBancaria")));
}

// Opens the group's current row for change. The boxes that identify the request (bank, account,
// type, number) are locked, so the key under which it is stored stays the same; the remaining
// state is taken from the row and from its account.
void bafpordene::met_actuobjsmod() {
    const Cursor& h = m_grp->row();
    // Everything below reads row 0, so with no request on screen the method leaves before it
    // touches a box or the mode letter.
    if (h.isEmpty()) return;
    // 1. Only the request's own values open; the description back to its first part.
    for (const char* box : {"CmbEstMovi", "TxtSaldBan", "TxtSaldTra", "CboInstBancaria", "CboCtaBancaria", "CmbTipoDoc", "TxtDocumen",
                            "CmbTipMone", "TxtNumOrde"})
        m_form.setFieldEnabled(QString::fromLatin1(box), false);
    for (const char* box : {"EdtDesMovi", "TxtMonMovi", "Opgtipsolic", "TxtNomBene"}) m_form.setFieldEnabled(QString::fromLatin1(box), true);
    auto* description = m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"));
    description->setReadOnly(false);
    description->setPlainText(h.value(0, QStringLiteral("cdescripc1")).toString().trimmed());
    // 2. The link box, ticked for a linked member; the mode and the amount it began with.
    chkliga->show();
    chkliga->setEnabled(true);
    // This tick also decides the name box near the end of the method: a request with a member code
    // opens with the name locked, one without it with the name free to type.
    chkliga->setChecked(!h.value(0, QStringLiteral("cidasociad")).toString().trimmed().isEmpty());
    CmdAnuMovi->setEnabled(false);
    // Forgets the master kind of an earlier request. requestInput sends this value as masterKind,
    // and met_validtransmaestro is what fills it again.
    prp_maestroseleccionado.clear();
    prp_ctipomovim = QStringLiteral("M");
    // Two copies of the same amount with different lives: vpbn_montomovim keeps the amount the
    // modification began with, while m_previousAmount moves on each time amountLeft accepts a new
    // one.
    vpbn_montomovim = h.value(0, QStringLiteral("nmontomovi")).toDecimal();
    m_previousAmount = vpbn_montomovim;
    vpbl_tipoingres = true;
    // 3. The date where the account lets a modification change it; its ledger account.
    Cursor row;
    if (m_reads->accountRow(h.value(0, QStringLiteral("cctabancar")).toString(), &row) && !row.isEmpty()) {
        // A modification follows the account's cmodfecord here, whereas a new request follows
        // cincfecord in typeStep. An account can therefore let the date be chosen on entry and
        // still lock it afterwards, or the reverse.
        m_form.setFieldEnabled(QStringLiteral("TxtFecMovi"), row.value(0, QStringLiteral("cmodfecord")).toString().trimmed() == u"S");
        m_form.setFieldEnabled(QStringLiteral("txtfecliq"), row.value(0, QStringLiteral("cfechaliqu")).toString().trimmed() == u"S");
        // amountLeft needs this ledger account to recognise the bank line among the lines of a
        // stored request.
        prp_cctaconban = row.value(0, QStringLiteral("ccuentacon")).toString().trimmed();
    }
    // 4. The lines open, one empty line when there is none.
    m_linesPanel->ensureLine();
    m_linesPanel->setEditable(true);
    // 5. The security settings; client 0094.
    applySecurityForEdit(false);
    // Placed after the security settings so that the tick has the last word on the name box. For
    // client 0094 the next call sets it again from pergensoli.
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), !chkliga->isChecked());
    if (m_in.isClient({"0094"})) pergensoliForEdit(QStringLiteral("Error de Comunicación"));
}

// True comes from a new request, false from a modification, which has already shown the link box
// itself. The box's visibility hangs on whether the read succeeds, not on the value it returns.
void bafpordene::applySecurityForEdit(bool visibilityRead) {
    if (visibilityRead) {
        QString value;
        chkliga->setVisible(m_reads->securityValue(QStringLiteral("cligaasoci"), &value));
    }
    applySecurity();
}

// ---------------------------------------------------------------------------- amount, kind, link

bool bafpordene::amountLeft() {
    // While browsing nothing is being edited, so the box may lose the focus and the lines stay as
    // stored.
    if (m_grp->mode() == MaintenanceGroup::Mode::Browse) return true;
    auto* box = m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"));
    // Rounded to two decimals before any test, so 1500.256 goes to the bank line as 1500.26, and
    // -0.004 counts as zero and is not refused.
    const Decimal amount = box->value().rounded(2);
    if (amount < Decimal()) {
        Dialogs::current().message(QStringLiteral("El monto del movimiento debe ser mayor a cero"), QStringLiteral("Mensaje de Error"),
                                   Dialogs::Icon::Stop);
        // Leaves before m_previousAmount changes, so the next attempt still finds the bank line by
        // the last accepted amount.
        return false;
    }
    met_actsaldbatr();
    Cursor& l = lines();
    if (prp_ctipomovim == u"I") {
        // Line 1, the bank line, takes the amount as its credit.
        if (l.rowCount() > 0) {
            l.replace(0, QStringLiteral("nmontohabe"), amount);
            l.replace(0, QStringLiteral("nmontodebe"), Decimal());
        }
    } else if (prp_ctipomovim == u"M") {
        // The bank line: the first on the bank's ledger account with the previous amount.
        const QString bank = accountcode::unmasked(prp_cctaconban);
        // Both account and amount must match, since other lines may use the same ledger account.
        // If the box goes from 500.00 to 750.00, a line on that account with credit 200.00 is
        // passed over and the first one with 500.00 gets 750.00. The search stops there, so a
        // second line with 500.00 keeps its value. With no match the lines stay as they are and
        // the totals show the difference.
        for (int r = 0; r < l.rowCount(); ++r) {
            if (l.value(r, QStringLiteral("ccuentacon")).toString().trimmed() != bank ||
                l.value(r, QStringLiteral("nmontohabe")).toDecimal().rounded(2) != m_previousAmount.rounded(2))
                continue;
            l.replace(r, QStringLiteral("nmontohabe"), amount);
            l.replace(r, QStringLiteral("nmontodebe"), Decimal());
            break;
        }
    }
    m_linesPanel->reload();
    met_actuasaldos();
    // Stored last, because the search above needs the old amount.
    m_previousAmount = amount;
    return true;
}

void bafpordene::kindChanged() {
    if (m_grp->mode() == MaintenanceGroup::Mode::Browse) return;
    // This client gets the member check in every editing mode, even where linked masters are
    // active; the return keeps it from the choice below.
    if (m_in.isClient({"0035"})) {
        met_validtrans();
        return;
    }
    if (m_grp->mode() != MaintenanceGroup::Mode::New) return;
    if (linkedMasters()) met_validtransmaestro();
    else met_validtrans();
}

// Links the request to a member or master, or removes the link. The code goes into vpbc_codasociad
// and the name into TxtNomBene, and the transfer check then runs on the new state. The name box is
// open for typing only while there is no link.
void bafpordene::linkClicked() {
    if (m_grp->mode() == MaintenanceGroup::Mode::Browse) return;
    auto* name = m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"));
    // Both conditions are needed. With linked masters active but a cheque chosen, the search goes
    // to asmaestras and the check at the end is met_validtrans.
    const bool masters = linkedMasters() && m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->value() == 2;
    // Takes back a link that was not completed. It reopens the name box but leaves its text,
    // unlike unticking the box, which empties the name too.
    auto unlink = [&] {
        vpbc_codasociad.clear();
        chkliga->setChecked(false);
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
    };
    if (chkliga->isChecked()) {
        BusquedaSpec spec;
        if (masters) {
            const std::optional<QString> kind = m_masterPicker ? m_masterPicker(this) : bafpmaestr::choose(this);
            // No value means that the picker was cancelled. The method ends here without a
            // transfer check; a cancelled search further down also unlinks but goes on to the
            // check.
            if (!kind) {
                unlink();
                return;
            }
            prp_valormaestro = *kind;
            spec.prp_nombtabla = kView;
            // The order of these columns matters: the name is read from position 1 and Tipo from
            // position 2 of the row found.
            spec.prp_tiposbusq = QStringLiteral("cidasociad,") +
                                 (prp_lnombasoci == u"N" ? QStringLiteral("RTRIM(cnombreaso)") : QStringLiteral("cnombreaso")) +
                                 QStringLiteral(",Tipo");
            spec.prp_encabezados = QStringLiteral("Identificación,Nombre,Tipo");
            spec.prp_anchos = QStringLiteral("195,300,20");
            spec.prp_columnas = 3;
            spec.prp_titbusqueda = QStringLiteral("Buscar registros");
            // "T" searches all kinds, so there is no filter and the kind is taken from the chosen
            // row afterwards. Any other value limits the search to that kind, passed as a bound
            // parameter.
            if (prp_valormaestro != u"T") {
                spec.prp_filtrardatos = QStringLiteral("Tipo = ?");
                spec.prp_filtrarparams = {prp_valormaestro};
            }
        } else {
            const QString word = globals().vpbc_asociado.trimmed();
            spec.prp_nombtabla = QStringLiteral("asmaestras");
            spec.prp_tiposbusq = QStringLiteral("cidasociad,") + requests::memberNameColumn(prp_lnombasoci == u"S", m_in);
            spec.prp_encabezados = QStringLiteral("Identificación del %1,Nombre del %1").arg(word);
            spec.prp_anchos = QStringLiteral("195,300");
            spec.prp_columnas = 2;
            spec.prp_titbusqueda = QStringLiteral("Buscar ") + globals().vpbc_asociados.trimmed();
        }
        spec.prp_campollave = QStringLiteral("cidasociad");
        // Locked before the search opens; unlink opens it again if nothing is chosen.
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), false);
        BUSQUEDAS search(this);
        search.configure(spec);
        // The row is tested as well as the answer, since the name is read from its first row.
        if (search.show() == 1 && !search.curbusqueda.isEmpty()) {
            vpbc_codasociad = search.prp_valorllave.toString().trimmed();
            name->setValue(search.curbusqueda.value(0, 1).toString().trimmed().toUpper());
            // Needed only for "T": with any other kind prp_valormaestro already says which one it
            // is. transferInput hands both values to the check.
            if (masters && prp_valormaestro == u"T") prp_tiporegistro = search.curbusqueda.value(0, 2).toString().trimmed();
        } else {
            unlink();
        }
    } else {
        vpbc_codasociad.clear();
        name->setValue(QString());
        m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
    }
    // Runs after linking and after unlinking, because transferInput reads vpbc_codasociad, which
    // has just changed in either case.
    if (masters) met_validtransmaestro();
    else met_validtrans();
}

// ---------------------------------------------------------------------------- the save

requests::PaymentRequestInput bafpordene::requestInput() {
    requests::PaymentRequestInput in;
    in.modification = m_grp->mode() == MaintenanceGroup::Mode::Modify;
    requests::PaymentRequest& h = in.header;
    // A modification takes the account from the stored row, so it is saved under the key it was
    // read with; a new request takes the one chosen in the box.
    h.cctabancar = in.modification ? m_grp->row().value(0, QStringLiteral("cctabancar")).toString().trimmed() : currentAccount();
    // Text that is not a number becomes 0. For the final key, installSave uses the number the save
    // returns.
    h.nnumdocume = m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->value().trimmed().toLongLong();
    h.cbenefbanc = m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->value();
    h.nmontomovi = m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->value();
    h.description = m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->toPlainText();
    h.user = globals().vpbc_codusuario;
    h.cautorizar = vpbc_autoriza;
    h.cidasociad = vpbc_codasociad;
    h.ctiposolic = m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->value() == 2 ? QStringLiteral("T") : QStringLiteral("C");
    in.switches = m_headerSwitches;
    in.movementDate = movementDate();
    in.liquidationDate = m_form.get<txtfechas>(QStringLiteral("txtfecliq"))->date();
    in.workingDate = globals().vpbdfechahoy;
    in.noFutureDates = m_dateSwitches.noFuture;
    in.masterLinkActive = linkedMasters();
    // Kind and code of the linked master are a pair, both filled by met_validtransmaestro.
    in.masterKind = prp_maestroseleccionado;
    in.masterCode = prp_clienteseleccionado;
    // The open cell written first, so the lines are the ones on screen.
    m_linesPanel->grid()->leaveCurrentCell();
    in.lines = m_linesPanel->documentLines();
    // A value beyond its column is refused naming the box it was typed in.
    const std::pair<const char*, const char*> boxes[] = {
        {"cbenefbanc", "TxtNomBene"}, {"nmontomovi", "TxtMonMovi"}, {"cdescripc1", "EdtDesMovi"}, {"cdescripc2", "EdtDesMovi"}};
    // Keyed by column, because the refusal knows the column and the user knows the box. The
    // description fills two columns from one box, so both point to the same caption. Boxes without
    // a caption are left out.
    for (const auto& [column, box] : boxes)
        if (const QString caption = fieldCaption(m_form.get<QWidget>(QString::fromLatin1(box))); !caption.isEmpty())
            in.captions.insert(QString::fromLatin1(column), caption);
    return in;
}

// Replaces the group's save with PaymentRequestSave. The input is read once from the screen, and
// the audit callback and the returned key use that same copy, so all three name the same account.
void bafpordene::installSave() {
    m_grp->setSaveProcess([this](MaintenanceAction, const cmgmantedetalle::AuditLine& audit) {
        cmgmantedetalle::SaveAnswer answer;
        const requests::PaymentRequestInput in = requestInput();
        const requests::PaymentRequestResult r =
            requests::PaymentRequestSave(db(), m_in).save(in, [&](qint64 number, QString* error) {
                // The audit line is written from inside the save because the number is handed over
                // there. If it fails, the database error goes back through the pointer and false
                // tells the save so.
                if (audit({in.header.cctabancar, QStringLiteral("ORD"), number})) return true;
                *error = sqlErrorMessage(db());
                return false;
            });
        // Shown before the result is tested, so that messages of a successful save reach the user
        // as well as refusals.
        for (const bankdocs::Message& m : r.messages) tell(m);
        if (!r.ok) return answer;
        // Cleared only after a successful save. After a refusal the letter stays, and amountLeft
        // can still find the bank line while the user corrects the request.
        prp_ctipomovim.clear();
        answer.ok = true;
        answer.key = {in.header.cctabancar, QStringLiteral("ORD"), r.nnumdocume};
        return answer;
    });
}
