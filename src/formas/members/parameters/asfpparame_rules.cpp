// The member parameters: what the pages' controls do when the user changes them.
#include "asfpparame.h"

#include "asfppaprcu.h"

#include "clases/controls/MemoFilter.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantsim.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The folder the two folder choosers start in when their box is empty.
QString defaultFolder() {
    // The path is only put together here; nothing creates the folder. On the chooser's cancel the
    // box stays empty, so the default never reaches the row by itself.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("estados"));
}

}  // namespace

// Must run once the pages are built and their fields registered in m_form: controls are looked up
// by objectName and used without a null test, so a renamed control breaks here at run time, not
// when compiling.
void asfpparame::connectRules() {
    // The handler is a member pointer copied into the inner lambda, so nothing refers to this
    // local helper after it returns. Passing this as the context ends the connection with the
    // window.
    auto user = [this](const char* box, void (asfpparame::*handler)()) {
        connect(control<checkboxqx>(box), &checkboxqx::userChanged, this, [this, handler] { (this->*handler)(); });
    };
    user("Chkcutiempres", &asfpparame::pensionToggled);
    user("Chkccleyusura", &asfpparame::manualSalaryToggled);
    user("chkdoscheq", &asfpparame::secondChequeToggled);
    user("chkccambliqut", &asfpparame::contributionToggled);
    user("chkusamasprocu", &asfpparame::moreCustodyToggled);
    user("Chkcreingcust", &asfpparame::reentryToggled);
    connect(control<cmbingrsql>("CboInstBancaria"), &cmbingrsql::userChanged, this, [this] { bankChosen(); });
    connect(control<QPushButton>("cmdahcusto"), &QPushButton::clicked, this, [this] { openCustodyPairs(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdrutenvio")), &QPushButton::clicked, this,
            [this] { browseFolder(QStringLiteral("txtCRUTASALID")); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdcrutaenvmo")), &QPushButton::clicked, this,
            [this] { browseFolder(QStringLiteral("txtcrutaenvmo")); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdcrutaadicional")), &QPushButton::clicked, this,
            [this] { browseAttachment(); });

    // The leave hooks set in this method all return true: they tidy the value or look up an
    // account, and refusing bad data is left to met_validsalvar. The re-entry count has its own
    // hook because a negative there is turned positive with a message, not held at a minimum like
    // the boxes below.
    control<txtdetalle>("txtncantreing")->setValid([this] { return leaveReentryCount(); });
    control<txtcuecont>("ccuentacon")->setValid([this] {
        return leaveAccount(QStringLiteral("ccuentacon"), QStringLiteral("cdescripc1"), QStringLiteral("cmdbuscacta"));
    });
    control<txtcuecont>("ccuentaliq")->setValid([this] {
        return leaveAccount(QStringLiteral("ccuentaliq"), QStringLiteral("txtdescrip2"), QStringLiteral("cmdccuentaliq"));
    });
    control<txtcuecont>("txtccuentadon")->setValid([this] { return leaveDonationsAccount(); });
    for (const char* n : {"Txtnidempresa", "nbloquemai", "ntimertime", "TXTCONSECUTIVO"}) control<txtdetalle>(n)->setMinimum(Decimal());
    // The tidied text goes back into the box so the user sees what will be compared: " pdf "
    // becomes "PDF". The cut to three characters is made in extension(), not here.
    control<txttexcarc>("cextencion")->setValid([this] {
        auto* box = control<txttexcarc>("cextencion");
        box->setValue(box->value().trimmed().toUpper());
        return true;
    });

    // What the multi-line boxes keep of the typing.
    keepMemoText(control<QPlainTextEdit>("edtccommemail"),
                 [](const QString& t) { return MemberParamWriter::plainText(t).left(1000); });
    // Taken once and copied into the filter, so the installation's client must be settled before
    // the rules are connected. For this client the text is reduced to plain text while typing and
    // the marking on leaving is skipped; the others keep what they type and get the marks.
    const bool client0008 = m_installation.isClient({"0008"});
    keepMemoText(control<QPlainTextEdit>("edtMensaje"), [client0008](const QString& t) {
        return (client0008 ? MemberParamWriter::plainText(t) : t).left(350);
    });
    installValid(control<QWidget>("edtMensaje"), [this] {
        // Leaving the box marks the line breaks the voucher turns back.
        if (m_list && m_list->switches().prp_cmensajliq && !m_installation.isClient({"0008"})) {
            // The text is set only when marking changed something, because setPlainText drops the
            // undo history and moves the cursor to the start.
            auto* box = control<QPlainTextEdit>("edtMensaje");
            const QString marked = MemberParamWriter::markedLines(box->toPlainText());
            if (marked != box->toPlainText()) box->setPlainText(marked);
        }
        return true;
    });
    // The comment takes 500 characters while the format of the long comment is chosen (the
    // limit the next change meets; a longer text left by another choice is cut by the save).
    keepMemoText(control<QPlainTextEdit>("txtDescrip"), [this](const QString& t) {
        // The format is read inside the filter, at each change, so a new choice in
        // CmbFormatoReporte takes effect without connecting again.
        return t.toUpper().left(MemberParamReader::commentLimit(control<cmbingrsql>("CmbFormatoReporte")->value()));
    });
    const int mailDetail = m_installation.isClient({"0010"}) ? 1000 : 250;
    keepMemoText(control<QPlainTextEdit>("cemailcome"), [mailDetail](const QString& t) { return t.toUpper().left(mailDetail); });
}

// ---------------------------------------------------------------------------- page 1

void asfpparame::pensionToggled() {
    // Switching off also zeroes the number, so a later tick starts from zero and a disabled box
    // holds no leftover value for the save to pick up.
    const bool on = ticked("Chkcutiempres");
    m_form.setFieldEnabled(QStringLiteral("Txtnidempresa"), on);
    if (!on) control<txtdetalle>("Txtnidempresa")->setValue(Decimal());
}

// The two boxes exclude each other: ticking Chkccleyusura clears and locks CHK_ccapacespe.
// Unticking gives the box back only where the installation has the special-capacity switch, and
// the tick it had before is not restored.
void asfpparame::manualSalaryToggled() {
    auto* special = control<checkboxqx>("CHK_ccapacespe");
    if (ticked("Chkccleyusura")) {
        special->setChecked(false);
        special->setEnabled(false);
    } else {
        special->setEnabled(m_list->switches().prp_capacidadespecial);
    }
}

// ---------------------------------------------------------------------------- page 3

void asfpparame::secondChequeToggled() {
    // The three fields open and close together. Switching on only enables them; switching off also
    // empties them and the description, so an account of an abandoned second cheque is not left in
    // the row. checkSecondCheque relies on the same box to decide whether the fields are required.
    const bool on = ticked("chkdoscheq");
    for (const char* n : {"ccuentacon", "CboInstBancaria", "CboCtaBancaria"}) m_form.setFieldEnabled(QString::fromLatin1(n), on);
    if (on) return;
    control<txtcuecont>("ccuentacon")->clear();
    findChild<txttexcarc*>(QStringLiteral("cdescripc1"))->clear();
    control<cmbingrsql>("CboInstBancaria")->setCurrentIndex(-1);
    control<cmbingrsql>("CboCtaBancaria")->setCurrentIndex(-1);
}

// Same pattern as the second cheque: closing the option clears the dependent tick, the account and
// its description, so ticking again starts blank.
void asfpparame::contributionToggled() {
    const bool on = ticked("chkccambliqut");
    m_form.setFieldEnabled(QStringLiteral("ccuentaliq"), on);
    m_form.setFieldEnabled(QStringLiteral("chkcusactains"), on);
    if (on) return;
    control<checkboxqx>("chkcusactains")->setChecked(false);
    control<txtcuecont>("ccuentaliq")->clear();
    findChild<txttexcarc*>(QStringLiteral("txtdescrip2"))->clear();
}

// Only the button follows the box. Unticking hides the way into the pairs window and touches none
// of the pairs kept there.
void asfpparame::moreCustodyToggled() {
    const bool on = ticked("chkusamasprocu");
    auto* dots = control<QPushButton>("cmdahcusto");
    dots->setVisible(on);
    dots->setEnabled(on);
}

// Unticking zeroes the count and leaves the date as it is. Ticking again therefore needs a new
// count before checkReentry lets the save through, since it refuses zero.
void asfpparame::reentryToggled() {
    const bool on = ticked("Chkcreingcust");
    m_form.setFieldEnabled(QStringLiteral("txtncantreing"), on);
    m_form.setFieldEnabled(QStringLiteral("txtdfecreingr"), on);
    if (!on) control<txtdetalle>("txtncantreing")->setValue(Decimal());
}

// A negative count is kept as its positive: -3 is reported and becomes 3. The message comes first,
// so the user learns why the figure changed.
bool asfpparame::leaveReentryCount() {
    auto* box = control<txtdetalle>("txtncantreing");
    if (box->value() < Decimal()) {
        Dialogs::current().message(QStringLiteral("No es permitido el ingreso de cantidades negativas."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        box->setValue(-box->value());
    }
    return true;
}

void asfpparame::bankChosen() { reloadBankAccounts(control<cmbingrsql>("CboInstBancaria")->value().toString()); }

// Fills the account list with the accounts of one bank. The code is trimmed before it is bound, as
// combo values can carry padding. A result under 1 is a failed read; a read that works but finds
// no accounts goes on and replaces the old rows.
void asfpparame::reloadBankAccounts(const QString& bank) {
    Cursor accounts;
    // A failed read keeps the rows the list held.
    if (sqlejec(nullptr, MemberParamLists::bankAccountsSql(true), {bank.trimmed()}, &accounts) < 1) return;
    // Declared before the rows go in, so that it spans the whole refill.
    FillScope fill;
    control<cmbingrsql>("CboCtaBancaria")
        ->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
}

// The description of a posting account; empty when there is none or the read failed.
static QString postingDescription(const QString& account, bool* found) {
    // The tests run in order: an empty account never reaches the database, then the read must
    // work, then a row must exist. An account whose cauxiliarc is not 'S' counts as not found. The
    // answer goes in found, apart from the text, because an existing account may have a blank
    // description.
    Cursor r;
    *found = !account.isEmpty()
             && sqlejec(nullptr, QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                        {account}, &r) >= 1
             && !r.isEmpty();
    return *found ? r.value(0, 0).toString().trimmed() : QString();
}

// Shows the description without starting a search, unlike leaveAccount, so it can be used when the
// user has not just left the box. An unknown account blanks the description.
void asfpparame::showAccountDescription(const QString& box, const QString& description) {
    bool found = false;
    const QString text = postingDescription(m_form.get<txtcuecont>(box)->value().trimmed(), &found);
    findChild<txttexcarc*>(description)->setValue(text);
}

// Shared by the second cheque's account and the liquidation account; the three names tie a box to
// its description and its search button. The description is rewritten on each leave, so it cannot
// keep the text of an earlier account.
bool asfpparame::leaveAccount(const QString& box, const QString& description, const QString& button) {
    bool found = false;
    const QString text = postingDescription(m_form.get<txtcuecont>(box)->value().trimmed(), &found);
    findChild<txttexcarc*>(description)->setValue(text);
    // An empty box and a failed read also count as not found, so leaving the box blank during a
    // modification starts the search. Outside a modification nothing opens, since the user is only
    // looking at the row.
    if (!found && m_grp->prop_modifica())
        if (auto* search = findChild<botonbuscacuenta*>(button)) search->buscar();
    return true;
}

// ---------------------------------------------------------------------------- page 4

bool asfpparame::leaveDonationsAccount() {
    // The raw text is tested, not the trimmed value: nothing typed, or a blank in first place,
    // leaves quietly. This account may be left out, whereas leaveAccount searches on an empty box.
    const QString typed = control<txtcuecont>("txtccuentadon")->text();
    if (typed.isEmpty() || typed.front().isSpace()) return true;
    bool found = false;
    postingDescription(control<txtcuecont>("txtccuentadon")->value().trimmed(), &found);
    if (!found)
        if (auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmdccuentadon"))) search->buscar();
    return true;
}

void asfpparame::openCustodyPairs() {
    // The first four characters decide, so a longer client code that begins with 0010 gets
    // asfppaahcu too. Both names open the same class, which receives the name as its first
    // argument.
    const QString name = m_installation.clientCode.left(4) == QLatin1String("0010") ? QStringLiteral("asfppaahcu")
                                                                                    : QStringLiteral("asfppaprcu");
    asfppaprcu pairs(name, this);
    // The window runs modally, and only if start succeeded; being a local object, it is gone when
    // this method returns.
    if (pairs.start({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")})) pairs.exec();
}

void asfpparame::browseFolder(const QString& boxName) {
    auto* box = m_form.get<txttexcarc>(boxName);
    // A folder already in the box is where the chooser opens; a box with only blanks counts as
    // empty.
    const QString start = box->value().trimmed().isEmpty() ? defaultFolder() : box->value().trimmed();
    const QString chosen = Dialogs::current().chooseFolderLabelled(QStringLiteral("Seleccionar Directorio de Archivos Envío"),
                                                                   start, {QStringLiteral("Seleccionar Directorio:"), {}});
    // An empty answer means the user cancelled, and the box keeps its path. Otherwise the path
    // takes the platform's separators: on Windows C:/estados/envio is stored as C:\estados\envio.
    if (!chosen.isEmpty()) box->setValue(QDir::toNativeSeparators(chosen));
}

void asfpparame::browseAttachment() {
    auto* box = control<txttexcarc>("txtcrutaadicional");
    // The chooser starts from the path in the box, so a second visit opens where the present
    // attachment is.
    const QString chosen = Dialogs::current().openFileLabelled(QStringLiteral("Seleccionar documento a cargar."),
                                                               box->value().trimmed(), QStringLiteral("Archivos PDF (*.pdf *.PDF)"),
                                                               {QStringLiteral("Seleccionar documento a cargar."), {}});
    if (!chosen.isEmpty()) box->setValue(QDir::toNativeSeparators(chosen));
}

// The form in which the extension is compared and saved. Trimming comes before the cut, so " pdfx"
// gives "PDF" and not " PD".
QString asfpparame::extension() const { return control<txttexcarc>("cextencion")->value().trimmed().toUpper().left(3); }
