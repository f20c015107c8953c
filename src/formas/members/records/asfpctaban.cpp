/*
 * Runs the entry of a member's bank accounts: it fills the lists, reacts to changes of bank,
 * default option and client account, and checks and hands over the save. The maintenance group
 * drives it through the met_ callbacks, which show a row, open the form for a new or existing one,
 * and then validate and supply the statements. The checks and statements work on the Account that
 * account() reads from the form. m_original, set when a modification begins and emptied for a new
 * row, identifies the stored row for both the duplicate checks and the update. m_clientLength is
 * shared between entering and leaving the client account box.
 */
#include "asfpctaban.h"

#include "clases/controls/FocusVeto.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "schema/members/MemberAccountsSchema.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace ma = memberaccounts;

namespace {

const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kValidation = QStringLiteral("Mensaje de validación");
const QString kCancelled = QStringLiteral("el proceso será cancelado.");
// The value of the "Seleccione" entry in the transfer bank list. met_validsalvar() refuses it, so
// it does not reach the table while that switch is on.
const QString kNoTransferBank = QStringLiteral("000");

// All the fields are created in every installation, so control() finds them whatever the switches
// say; init() and showIuc() decide which are visible. The last text of each is the column by which
// the form's values are read and set.
std::vector<Field> accountFields() {
    auto f = [](const char* name, const char* caption, FieldKind kind, int length, const char* column, const char* mask = "") {
        return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, QString::fromLatin1(mask),
                     QString::fromLatin1(column)};
    };
    Field defaults = f("opgccuentadef", "Cuenta por Defecto", FieldKind::Option, 0, "ccuentadef");
    // Captions and values are paired by position: "Sí" stands for "S", the value that account()
    // and iucAsked() compare with.
    defaults.options = {QStringLiteral("Sí"), QStringLiteral("No")};
    defaults.values = {QStringLiteral("S"), QStringLiteral("N")};
    defaults.otherwise = QStringLiteral("N");
    Field transfer = f("cmbccodbancas", "Institución Bancaria", FieldKind::Combo, 30, "ccodbancas");
    return {
        f("txtcctabancas", "Número de Cuenta:", FieldKind::Text, 20, "cctabancas", "99999999999999999999"),
        f("cmbctipoctaba", "Tipo de Cuenta", FieldKind::Combo, 30, "ctipoctaba"),
        f("cmbccodbanca", "Institución Bancaria", FieldKind::Combo, 30, "ccodbanca"),
        f("cmbccodmoneda", "Moneda", FieldKind::Combo, 30, "ccodmoneda"),
        defaults,
        f("txtcctabancli", "Cuenta Cliente:", FieldKind::Text, 20, "cctabancli"),
        f("chkcusactacli", "Utilizar Cuenta Cliente", FieldKind::Check, 0, "cusactacli"),
        f("cmbccodbancli", "Institución Bancaria Cliente", FieldKind::Combo, 30, "ccodbancli"),
        f("txtccuentiban", "IBAN:", FieldKind::Upper, 22, "ccuentiban", "NNNNNNNNNNNNNNNNNNNNNN"),
        f("txtnnumeroiuc", "IUC:", FieldKind::Text, 10, "nnumeroiuc", "9999999999"),
        transfer,
    };
}

QString text(const Value& v) { return v.toString().trimmed(); }

}  // namespace

// An installation passed in replaces the current one, and the switches are derived from it alone.
asfpctaban::asfpctaban(QWidget* parent, std::optional<Installation> in)
    : MemberRowScreen(parent), m_installation(in ? *in : Installation::current()) {
    setObjectName(QStringLiteral("asfpctaban"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Ctas. Bancarias del ") + globals().vpbc_asociado.trimmed());
    setWindowModality(Qt::ApplicationModal);
    setStaysOnTop(true);
    // The controls must exist before connectRules() looks them up, and the switches must be set
    // before load() and init() use them.
    build(accountFields());
    m_switches = ma::Switches::of(m_installation);
    connectRules();
}

bool asfpctaban::load() {
    // The base goes first because it takes the member from the arguments.
    if (!MemberRowScreen::load()) return false;
    loadLists();
    return true;
}

void asfpctaban::loadLists() {
    FillScope fill;
    Cursor types, banks, currencies;
    // A failed read leaves its list empty.
    if (sqlqry(QStringLiteral("SELECT ctipoctaba, cdesctipob FROM astipoctas ORDER BY ctipoctaba"), {}, &types) != 0) {
        types.addColumn(QStringLiteral("cshown"));
        for (int r = 0; r < types.rowCount(); ++r)
            types.replace(r, QStringLiteral("cshown"), text(types.value(r, 0)) + QStringLiteral("  ") + text(types.value(r, 1)));
    }
    control<cmbingrsql>("cmbctipoctaba")->setRowSource(types, {QStringLiteral("cshown")}, QStringLiteral("ctipoctaba"));
    // The inner join offers only banks whose institution exists in bainstbanc. The same rows feed
    // both bank lists, so if one is empty the other is too; leaveBankList() depends on that.
    sqlqry(QStringLiteral("SELECT i.cnombinstb, i.ccodbanca, i.ccodinstit, b.cnombbanca FROM asinstbanc i"
                          " JOIN bainstbanc b ON b.ccodibanca = i.ccodinstit ORDER BY i.ccodbanca"),
           {}, &banks);
    const QStringList shown{QStringLiteral("cnombinstb"), QStringLiteral("ccodbanca"), QStringLiteral("ccodinstit")};
    control<cmbingrsql>("cmbccodbanca")->setRowSource(banks, shown, QStringLiteral("ccodbanca"));
    control<cmbingrsql>("cmbccodbancli")->setRowSource(banks, shown, QStringLiteral("ccodbanca"));
    if (sqlqry(QStringLiteral("SELECT ccodmoneda, cdescmoned FROM comoneda ORDER BY ccodmoneda"), {}, &currencies) != 0) {
        currencies.addColumn(QStringLiteral("cshown"));
        for (int r = 0; r < currencies.rowCount(); ++r)
            currencies.replace(r, QStringLiteral("cshown"), text(currencies.value(r, 0)) + u' ' + text(currencies.value(r, 1)));
    }
    control<cmbingrsql>("cmbccodmoneda")->setRowSource(currencies, {QStringLiteral("cshown")}, QStringLiteral("ccodmoneda"));

    // The transfer banks come last, so the early returns from here on skip no other list.
    if (!m_switches.transferBank) return;
    auto* transfer = control<cmbingrsql>("cmbccodbancas");
    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT ccodigoban, cdescripba FROM babancostr ORDER BY ccodigoban"), {}, &rows) == 0) {
        // With the list left empty the field has no value, and met_validsalvar() then refuses the
        // save on the length of the transfer bank.
        transfer->clearItems();
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar los bancos para transferencias."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return;
    }
    transfer->clearItems();
    // This must stay the first entry: a new row starts on index 0 of each list, so the user begins
    // with "000" and has to pick a real bank before saving.
    transfer->addBoundItem(QStringLiteral("Seleccione"), kNoTransferBank);
    for (int r = 0; r < rows.rowCount(); ++r) transfer->addBoundItem(text(rows.value(r, 1)), text(rows.value(r, 0)));
}

// Fields that depend only on the installation are set once here. The IUC also depends on the bank
// and the default option, so it goes through showIuc(), which is called again whenever those
// change.
bool asfpctaban::init() {
    m_form.setShown(QStringLiteral("chkcusactacli"), m_switches.clientAccount);
    m_form.setShown(QStringLiteral("cmbccodbancli"), m_switches.clientAccount);
    m_form.setShown(QStringLiteral("txtccuentiban"), m_switches.iban);
    m_form.setShown(QStringLiteral("cmbccodbancas"), m_switches.transferBank);
    showIuc();
    return true;
}

// ---------------------------------------------------------------------------- rules

void asfpctaban::connectRules() {
    memberBox()->setValid([this] { return leaveMember(); });
    control<txttexcarc>("txtcctabancli")->setValid([this] { return leaveClientAccount(); });
    installValid(control<QWidget>("cmbccodbanca"), [this] { return leaveBankList(); });
    installValid(control<QWidget>("cmbccodbancli"), [this] { return leaveBankList(); });
    // Both the letters rule and the IUC depend on the chosen bank. When the form is filled by
    // code, met_actuobjssql() and met_actuobjsinc() call the same two functions themselves.
    connect(control<cmbingrsql>("cmbccodbanca"), &cmbingrsql::userChanged, this, [this] {
        applyLetters();
        showIuc();
    });
    connect(control<optiongroupqx>("opgccuentadef"), &optiongroupqx::userChanged, this, [this] { defaultChosen(); });
    connect(control<checkboxqx>("chkcusactacli"), &checkboxqx::userChanged, this, [this] { clientAccountToggled(); });

    // The order of entry: the account number before its type, a member bank before the
    // number, the client's bank before the client account.
    auto* number = control<txttexcarc>("txtcctabancas");
    // An empty optional lets the focus in; a refusal names the control that must be completed
    // first, with or without a message.
    installFocusVeto(control<QWidget>("cmbctipoctaba"), [number]() -> std::optional<FocusRefusal> {
        if (!number->value().trimmed().isEmpty()) return std::nullopt;
        return FocusRefusal{number, QStringLiteral("El Número de Cuenta no puede quedar vacío"), QStringLiteral("Mensaje del sistema"),
                            Dialogs::Icon::Information};
    });
    installFocusVeto(number, [this]() -> std::optional<FocusRefusal> {
        auto* bank = control<cmbingrsql>("cmbccodbanca");
        // Without a bank there is no institution to look up, so the user is sent to the list
        // without a message.
        if (bank->value().isNull()) return FocusRefusal{bank};
        // Only a failed read ends the edit. A bank without an institution comes back as an empty
        // Institution, which counts as an answer, and the number can be entered.
        if (!ma::institutionOf(db(), text(bank->value())))
            cancelEdit(QStringLiteral("No se pudo recuperar información acerca del código relacionado en la institución bancaria, ")
                       + kCancelled);
        return std::nullopt;
    });
    installFocusVeto(control<QWidget>("txtcctabancli"), [this]() -> std::optional<FocusRefusal> {
        auto* clientBank = control<cmbingrsql>("cmbccodbancli");
        // The client's bank is demanded only where its list is visible; elsewhere the box opens
        // without it.
        if (m_switches.clientAccount && clientBank->value().isNull()) return FocusRefusal{clientBank};
        const std::optional<int> length = ma::clientAccountLength(db());
        if (!length) {
            cancelEdit(QStringLiteral("No se pudo recuperar información acerca del código relacionado en la institución bancaria, ")
                       + kCancelled);
            return std::nullopt;
        }
        // Read again at each entry and kept for leaveClientAccount(), which checks the text
        // against the same length.
        m_clientLength = *length;
        auto* box = control<txttexcarc>("txtcctabancli");
        // Digits, at most the length; an account already longer is kept as it is, so that
        // leaving the box says so instead of cutting it.
        const bool fits = m_clientLength > 0 && box->value().trimmed().size() <= m_clientLength;
        box->setEntryMask(fits ? QString(m_clientLength, u'9') : QString());
        // The 20 is the field's own length from accountFields(), set again after each change of
        // mask.
        box->setMaxLength(20);
        box->selectAll();   // as the box is entered
        return std::nullopt;
    });
}

// Cancel is run as if its button had been used, so the edit is already over when this returns and
// callers should do nothing more with the entered values.
void asfpctaban::cancelEdit(const QString& message) {
    Dialogs::current().message(message, kSystem, Dialogs::Icon::Information);
    grp()->runButton(MaintenanceGroup::Cancel);
}

bool asfpctaban::leaveBankList() {
    // Testing one list is enough for both bank controls, which are filled from the same cursor.
    // The answer is true even after the cancel, so the focus is not held in a form that is no
    // longer being edited.
    if (control<cmbingrsql>("cmbccodbanca")->count() > 0) return true;
    cancelEdit(QStringLiteral("No se ha definido el código de relación con la institución bancaria, el proceso será cancelado."));
    return true;
}

bool asfpctaban::leaveMember() {
    const QString id = memberBox()->value().trimmed();
    if (id.isEmpty()) {
        clearMemberName();
        return true;
    }
    const std::optional<bool> found = showMemberName();
    // A failed read lets the user go on, since it does not prove that the id is wrong. Only a
    // definite "no such member" reaches the lines below.
    if (!found || *found) return true;
    memberBox()->clear();
    Dialogs::current().message(QStringLiteral("El código del asociado no existe "), kValidation, Dialogs::Icon::Information);
    // The chosen member comes back through memberChosen() into this same function, which shows the
    // name. This outer call still answers false, because the id that was typed was not accepted.
    openMemberSearch();
    return false;
}

bool asfpctaban::leaveClientAccount() {
    const QString typed = control<txttexcarc>("txtcctabancli")->value().trimmed();
    // A length of 0 or less means no limit is known. With 17, an account of 18 characters is
    // refused, and one of 17 or fewer passes.
    if (m_clientLength <= 0 || typed.size() <= m_clientLength) return true;
    Dialogs::current().message(QStringLiteral("La longitud de la cuenta es incorrecta, se requieren ") + QString::number(m_clientLength)
                                   + QStringLiteral(" dígitos."),
                               kSystem, Dialogs::Icon::Information);
    return false;
}

// Also called when a modification begins, to bring the client's bank in line with the stored check
// mark. Clearing the box empties the bank but leaves the client account number.
void asfpctaban::clientAccountToggled() {
    const bool on = control<checkboxqx>("chkcusactacli")->isChecked();
    m_form.setFieldEnabled(QStringLiteral("cmbccodbancli"), on);
    if (!on) control<cmbingrsql>("cmbccodbancli")->setCurrentIndex(-1);
}

// Uses what the form shows now, not the stored row, so the answer follows the user's changes
// before the save.
bool asfpctaban::iucAsked() const {
    return ma::iucAsked(m_switches, text(control<cmbingrsql>("cmbccodbanca")->value()),
                        m_form.value(QStringLiteral("ccuentadef")).toString() == QLatin1String("S"));
}

void asfpctaban::showIuc() { m_form.setShown(QStringLiteral("txtnnumeroiuc"), iucAsked()); }

// Client 0017: letters in the account number at the institutions that allow them.
void asfpctaban::applyLetters() {
    auto* number = control<txttexcarc>("txtcctabancas");
    if (!m_switches.lettersByBank) return;
    const std::optional<bool> letters = ma::lettersAllowed(db(), text(control<cmbingrsql>("cmbccodbanca")->value()));
    // Without an answer the present mask stays, so a failed read neither opens nor closes the box
    // to letters.
    if (!letters) return;
    // The number is taken before the mask changes and put back afterwards, so that it is still
    // there if the change disturbs the text.
    const QString keep = number->value();
    number->setEntryMask(*letters ? QString() : QStringLiteral("99999999999999999999"));
    number->setMaxLength(20);
    number->setValue(keep);
}

// If the check turns the option back to "No", it refreshes the IUC itself, so the box does not
// stay visible for an account that is no longer the default.
void asfpctaban::defaultChosen() {
    showIuc();
    if (m_form.value(QStringLiteral("ccuentadef")).toString() == QLatin1String("S")) checkDefaultAtInstitution();
}

// False means only that the count could not be read. Finding another default still answers true,
// because the conflict has been settled by turning this account's option to "No".
bool asfpctaban::checkDefaultAtInstitution() {
    const ma::Account a = account();
    if (!a.isDefault) return true;
    // In a modification the row itself is left out; a stored default account would otherwise count
    // itself and lose its mark at each save.
    const std::optional<int> count =
        ma::defaultsAtInstitution(db(), a.member, a.bank, grp()->prop_modifica() ? m_original : ma::Key{});
    if (!count) return false;
    if (*count == 0) return true;
    // The institution is needed only for the message, so a failed lookup leaves its code and name
    // blank and the option is still turned off.
    const ma::Institution inst = ma::institutionOf(db(), a.bank).value_or(ma::Institution{});
    Dialogs::current().message(QStringLiteral("No se permite mas de una cuenta por defecto ligada al núcleo bancario")
                                   + QStringLiteral(" al Banco : ") + inst.code + u' ' + inst.name,
                               kValidation, Dialogs::Icon::Information);
    {
        FillScope fill;
        m_form.setValue(QStringLiteral("ccuentadef"), QStringLiteral("N"));
    }
    // The option was set by code inside a fill scope, so the IUC is refreshed explicitly.
    showIuc();
    return true;
}

// A snapshot of the form: it does not follow later changes, so read it again after a step that
// alters a field. Texts are trimmed, which keyOf() relies on, and an unselected list gives an
// empty code.
ma::Account asfpctaban::account() const {
    ma::Account a;
    a.member = text(m_form.value(QStringLiteral("cidasociad")));
    a.number = text(m_form.value(QStringLiteral("cctabancas")));
    a.type = text(m_form.value(QStringLiteral("ctipoctaba")));
    a.bank = text(m_form.value(QStringLiteral("ccodbanca")));
    a.isDefault = m_form.value(QStringLiteral("ccuentadef")).toString() == QLatin1String("S");
    a.currency = text(m_form.value(QStringLiteral("ccodmoneda")));
    a.clientNumber = text(m_form.value(QStringLiteral("cctabancli")));
    a.clientBank = text(m_form.value(QStringLiteral("ccodbancli")));
    a.useClient = m_form.value(QStringLiteral("cusactacli")).toString() == QLatin1String("S");
    a.iban = text(m_form.value(QStringLiteral("ccuentiban")));
    a.transferBank = text(m_form.value(QStringLiteral("ccodbancas")));
    a.iuc = text(m_form.value(QStringLiteral("nnumeroiuc")));
    return a;
}

// ---------------------------------------------------------------------------- the group

void asfpctaban::met_ejeciniciar() {
    grp()->propnombretabla = QStringLiteral("asctasbanc");
    grp()->propdescritabla = QStringLiteral("Cuenta Bancaria del Asociado");
    grp()->propgenerotabla = QStringLiteral("F");
    grp()->propcampostabla = ma::columns(m_switches);
    // The same four columns in the same order as vpbc_llaveactua in met_actusentsql() and the
    // values onSearch() passes. Those lists carry no names, so a change here must be made there
    // too.
    grp()->prop_ordentabla = {QStringLiteral("cidasociad"), QStringLiteral("ctipoctaba"), QStringLiteral("ccodbanca"),
                              QStringLiteral("cctabancas")};
    grp()->vpbc_filtrdatos = memberFilter();
}

// The filter is built again from the current member each time this step runs.
void asfpctaban::met_inibarmante() { grp()->vpbc_filtrdatos = memberFilter(); }

void asfpctaban::met_actuobjssql() {
    // The form is filled first, because the calls below read the id, the bank and the default
    // option from it. enableRowButtons() needs the id box in its final state. Without a row the
    // form is cleared, which also removes the name and disables modify and delete.
    m_form.read(grp()->row());
    if (grp()->row().eof()) m_form.clear();
    showMemberName();
    applyLetters();
    showIuc();
    enableRowButtons();
}

void asfpctaban::met_desactvobjs() {
    m_form.setAllEnabled(false);
    // The search button is not one of the form's fields, so it is disabled separately.
    memberSearchButton()->setEnabled(false);
}

void asfpctaban::met_actuobjsinc() {
    m_form.clear();
    m_form.setAllEnabled(true);
    for (const char* n : {"cmbctipoctaba", "cmbccodbanca", "cmbccodbancli", "cmbccodmoneda", "cmbccodbancas"}) {
        auto* list = control<cmbingrsql>(n);
        // A new row starts on the first entry of each list; an empty list must be left at -1, as
        // it has no index 0.
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    }
    m_form.setValue(QStringLiteral("ccuentadef"), QStringLiteral("S"));
    m_form.setValue(QStringLiteral("cusactacli"), QStringLiteral("N"));
    // An empty key makes the duplicate checks leave out nothing, as suits a row that is not
    // stored. It also prevents the key of an earlier modification from being used again.
    m_original = {};
    // No limit applies until the client account box is entered and reads the length.
    m_clientLength = 0;
    // Must come after setAllEnabled(true), which would unlock the member box again in member mode.
    startNewRow();
    applyLetters();
    showIuc();
}

void asfpctaban::met_actuobjsmod() {
    // Everything is enabled first, then the member is locked again: a modification cannot move an
    // account to another member.
    m_form.setAllEnabled(true);
    memberBox()->setEnabled(false);
    memberSearchButton()->setEnabled(false);
    clientAccountToggled();
    // Taken before the user can edit. From here on it stands for the stored row, in the update's
    // condition and in the checks that leave this row out.
    m_original = ma::keyOf(account());
    showIuc();
    setFocusTo(control<QWidget>("cmbccodbanca"));
}

// Answers false so that a check can show its message and stop in a single return. Without a
// control to go to, the focus stays where it is.
bool asfpctaban::refuse(const QString& text, const QString& title, Dialogs::Icon icon, QWidget* focus) {
    Dialogs::current().message(text, title, icon);
    if (focus) setFocusTo(focus);
    return false;
}

bool asfpctaban::met_validsalvar() {
    Connection& c = db();
    // The default per institution first: it only turns the option to "No".
    checkDefaultAtInstitution();
    // Read after the check above, which may have turned the option to "No"; an earlier copy would
    // still carry "S" into the one-default rule and the IUC.
    const ma::Account a = account();
    const ma::Key except = grp()->prop_modifica() ? m_original : ma::Key{};
    if (a.member.isEmpty() || a.number.isEmpty())
        return refuse(QStringLiteral("Alguno de los campos requeridos no esta completo con su debida ")
                          + QStringLiteral("información. Favor verificar"),
                      QStringLiteral("Falta Información"), Dialogs::Icon::Information, memberBox());
    if (a.currency.isEmpty()) {
        setFocusTo(memberBox());
        return false;
    }
    const std::optional<bool> taken = ma::numberTakenAtInstitution(c, a, except);
    // A number that could not be checked is not saved; the database error is shown instead of a
    // rule message.
    if (!taken) {
        prc_menerrorsql();
        return false;
    }
    if (*taken) return refuse(QStringLiteral("Ya existe la cuenta bancaria"), kValidation, Dialogs::Icon::Information);
    // Stricter than the check per institution: a default at an unrelated bank counts as well, and
    // the save is refused instead of the option being changed.
    if (m_switches.oneDefault && a.isDefault) {
        const std::optional<bool> other = ma::otherDefault(c, a.member, except);
        if (!other)
            return refuse(QStringLiteral("No se pudo Verificar información sobre las Cuentas por Defecto, ") + kCancelled, kSystem,
                          Dialogs::Icon::Information);
        if (*other)
            return refuse(QStringLiteral("No se permite mas de una cuenta por defecto "), kValidation, Dialogs::Icon::Information);
    }
    // Bank and number of the client account are required only while its check mark is set.
    if (a.useClient) {
        if (a.clientBank.isEmpty())
            return refuse(QStringLiteral("Debe definir el banco para la Cuenta Cliente"), kSystem, Dialogs::Icon::Stop);
        if (a.clientNumber.isEmpty())
            return refuse(QStringLiteral("Debe definir el número de la Cuenta Cliente"), kSystem, Dialogs::Icon::Stop);
    }
    if (iucAsked() && a.iuc.isEmpty())
        return refuse(QStringLiteral("Debe el ingresar el número IUC."), kSystem, Dialogs::Icon::Exclamation,
                      control<QWidget>("txtnnumeroiuc"));
    if (m_switches.iban) {
        // An empty IBAN is accepted; one that is filled in must have exactly 22 characters, so 21
        // are refused before the table is read.
        if (!a.iban.isEmpty() && a.iban.size() != 22)
            return refuse(QStringLiteral("Debe introducir el IBAN de forma correcta."), kSystem, Dialogs::Icon::Exclamation,
                          control<QWidget>("txtccuentiban"));
        if (!a.iban.isEmpty()) {
            const std::optional<bool> used = ma::ibanOfAnotherPerson(c, a.iban, a.member);
            if (!used)
                return refuse(QStringLiteral("No se pudo Verificar información sobre el IBAN, ") + kCancelled, kSystem,
                              Dialogs::Icon::Information);
            if (*used)
                return refuse(QStringLiteral("El IBAN ya ha sido asignado."), QStringLiteral("Mensaje del sistema"),
                              Dialogs::Icon::Exclamation, control<QWidget>("txtccuentiban"));
        }
    }
    // The length test catches an empty selection and codes shorter than three characters. "000"
    // has three characters and needs the second comparison.
    if (m_switches.transferBank && (a.transferBank.size() < 3 || a.transferBank == kNoTransferBank))
        return refuse(QStringLiteral("Debe seleccionar el banco de forma correcta."), kSystem, Dialogs::Icon::Exclamation,
                      control<QWidget>("cmbccodbancas"));
    return true;
}

bool asfpctaban::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    const ma::Account acc = account();
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = ma::insertValues(m_switches, acc);
    } else if (a == MaintenanceAction::Update) {
        s.vpbc_updattabla = ma::updateValues(m_switches, acc);
        // The condition uses the key from the start of the edit while the assignments carry the
        // new values, so changing the bank updates the stored row and does not miss it.
        s.vpbc_conditabla = ma::condition(m_original);
    }
    if (a != MaintenanceAction::Delete) {
        // This is the key as it will be after the save, with padded codes, and not m_original,
        // which is out of date once type, bank or number has changed. A deletion leaves no row to
        // name.
        const ma::Key k = ma::keyOf(acc);
        s.vpbc_llaveactua = {k.member, k.type, k.bank, k.number};
    }
    return true;
}

// The number is looked for again under the save's lock: another workstation may have
// entered it since the check.
bool asfpctaban::met_procpresalv(SaveStatement&, MaintenanceAction a) {
    // Uses the same query and the same exception as met_validsalvar(), with the action deciding
    // whether a stored row is left out.
    const std::optional<bool> taken =
        ma::numberTakenAtInstitution(db(), account(), a == MaintenanceAction::Update ? m_original : ma::Key{});
    if (!taken) {
        setInconsistency(QStringLiteral("No se pudo verificar la cuenta bancaria.\n") + sqlErrorMessage(db()));
        return false;
    }
    // The reason is recorded with setInconsistency() rather than shown in a dialog here, and the
    // false answer below goes back with it.
    if (*taken) setInconsistency(QStringLiteral("Ya existe la cuenta bancaria"), kValidation, Dialogs::Icon::Information);
    return !*taken;
}

// ---------------------------------------------------------------------------- search, print

void asfpctaban::openMemberSearch() { searchMember(ma::memberSearch(), 1); }

void asfpctaban::memberChosen() {
    // As if the user had typed it.
    leaveMember();
}

void asfpctaban::onSearch() {
    BUSQUEDAS search(this);
    search.configure(ma::accountSearch(m_switches, memberFilter()));
    // In member mode the search is limited by the same filter as the navigation, so it cannot lead
    // to another member's account.
    search.prp_ordeninicial = fun_tipordbusq();
    // When nothing is chosen the group is not moved and the present row stays.
    if (!search.init() || search.show() != 1) return;
    // A reference into `search`, valid because that object lives until the end of this function.
    const Cursor& r = search.curbusqueda;
    grp()->met_actbusqueda({r.value(0, QStringLiteral("cidasociad")), r.value(0, QStringLiteral("ctipoctaba")),
                            r.value(0, QStringLiteral("ccodbanca")), r.value(0, QStringLiteral("cctabancas"))});
}

void asfpctaban::onPrint() {
    printOffTop([this] {
        // In member mode only the member's accounts are printed.
        bool oneMember = memberMode();
        QString member = this->member();
        if (!oneMember) {
            const int answer = Dialogs::current().show({QStringLiteral("Desea imprimir todas las cuentas"),
                                                        QStringLiteral("TIPO IMPRESION "), Dialogs::Icon::Question,
                                                        Dialogs::YesNoCancel, Dialogs::Yes});
            // Leaves only the callable, so printOffTop() still restores the window's place.
            if (answer == Dialogs::Cancel) return;
            // "No" to printing all the accounts means just the member shown in the id box.
            oneMember = answer == Dialogs::No;
            member = memberBox()->value().trimmed();
        }
        // The rows go into a cursor that belongs to the session, so they do not end with this
        // callable.
        Cursor& rows = session().cursor(QStringLiteral("Curctaban_0122"));
        // The joins are inner, so an account appears only if its member, its type and its bank are
        // all found in their tables.
        QString sql = QStringLiteral("SELECT m.cnombreaso AS cNombreAso, t.cdesctipob AS cDescTipob, i.cnombinstb AS cNombInstb, a.*"
                                     " FROM asctasbanc a JOIN asmaestras m ON m.cidasociad = a.cidasociad"
                                     " JOIN astipoctas t ON t.ctipoctaba = a.ctipoctaba"
                                     " JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca");
        Params params;
        if (oneMember) {
            sql += QStringLiteral(" WHERE a.cidasociad = ?");
            params.push_back(member);
        }
        // Appended after the optional WHERE. The id follows the name in the order so that the
        // accounts of two members with the same name are not mixed.
        sql += QStringLiteral(" ORDER BY m.cnombreaso, a.cidasociad, a.ctipoctaba, a.ccodbanca, a.cctabancas");
        // A failed read and an empty result end alike, with a message and no report.
        if (sqlqry(sql, params, &rows) != 1 || rows.isEmpty()) {
            Dialogs::current().message(QStringLiteral("Alguno de los Datos para generar el reporte son ")
                                           + QStringLiteral("\nincorrectos o no hay información. Favor verificar"),
                                       QStringLiteral("Inconsistencia al Generar Reporte"), Dialogs::Icon::Information);
            return;
        }
        // The report is shown only if it could be created.
        if (auto report = Prints_Reportes::create(QStringLiteral("asrectaban"), QStringLiteral("AsFpCtaBan"), QStringLiteral("S"),
                                                  rows, {{QStringLiteral("cTitulo"), QStringLiteral("CUENTAS BANCARIAS DE LOS ASOCIADOS/CLIENTES")}}))
            report->show(this);
    });
}
