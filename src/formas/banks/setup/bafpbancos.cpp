/*
 * Maintains the catalogue of banks on top of CatalogueScreen, adding the lists of accounts and
 * formats and the rule that one bank at most is the default. While browsing, the lists are loaded
 * with what the shown bank uses; entering or modifying loads the full format lists. A new bank
 * starts with three open fields and goes on once its code is accepted. applyDefaultRule() decides
 * whether the default option can be touched, and met_procpresalv() repeats the test against the
 * database at save time.
 */
#include "bafpbancos.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/banks/BankRecords.h"
#include "services/DefaultBank.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>

namespace {

const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kNoAccounts = QStringLiteral("Institución no tiene creadas cuentas bancarias");
const QString kDefaultAccountLater =
    QStringLiteral("La cuenta predeterminada se elige con \"Modificar\" una vez creadas las cuentas del banco "
                   "en \"Cuentas Bancarias\".");

// Captions carry accented letters and are read as UTF-8; control and column names are plain ASCII,
// for which Latin-1 is enough.
Field field(const char* name, const char* caption, FieldKind kind, int length, const char* column) {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, {}, QString::fromLatin1(column)};
}

CatalogueSpec banksSpec() {
    CatalogueSpec s;
    s.screen = QStringLiteral("bafpbancos");
    s.caption = QStringLiteral("Bancos");
    s.table = QStringLiteral("bainstbanc");
    s.keyColumn = QStringLiteral("ccodibanca");
    s.keyWidth = 4;
    Field length = field("spnnlongcuent", "Longitud requerida para los archivos de transferencia:", FieldKind::Spin, 0,
                         "nlongcuent");
    length.mask = QStringLiteral("0:99");
    Field client = field("txtcnumclient", "Número de cliente para transferencias electrónicas:", FieldKind::Text, 6,
                         "cnumclient");
    client.tip = QStringLiteral("APLICA AL BANCO NACIONAL DE COSTA RICA");
    Field isDefault = field("opgcescogeban", "Banco predeterminado:", FieldKind::Option, 0, "cescogeban");
    isDefault.options = {QStringLiteral("Si"), QStringLiteral("No")};
    // Options and stored values are paired by position: option 1 is "Si" and stores "S", option 2
    // is "No" and stores "N". Code below that sets the option to 2 relies on this order.
    isDefault.values = {QStringLiteral("S"), QStringLiteral("N")};
    Field letters = field("chkcletrasecb", "Pemite ingresar letras en la asignación de la cuenta del asociado",
                          FieldKind::Check, 0, "cletrasecb");
    letters.tip = QStringLiteral("Permite ingresar letras en la asignación de cuentas bancarias del asociado");
    s.fields = {
        field("txtccodibanca", "Código del Banco:", FieldKind::Text, 4, "ccodibanca"),
        field("txtcnombbanca", "Nombre del Banco:", FieldKind::Text, 35, "cnombbanca"),
        field("txtcdirebanca", "Dirección:", FieldKind::Text, 35, "cdirebanca"),
        field("txtctelebanca", "Teléfono:", FieldKind::Text, 10, "ctelebanca"),
        field("txtctfaxbanca", "Fax:", FieldKind::Text, 10, "ctfaxbanca"),
        field("txtcaparbanca", "Apart. Postal:", FieldKind::Text, 10, "caparbanca"),
        field("txtcemailbanc", "E-Mail:", FieldKind::Text, 30, "cemailbanc"),
        field("txtccontaban1", "Contacto #1:", FieldKind::Text, 30, "ccontaban1"),
        field("txtccontaban2", "Contacto #2:", FieldKind::Text, 30, "ccontaban2"),
        field("txtccontaban3", "Contacto #3:", FieldKind::Text, 30, "ccontaban3"),
        length,
        client,
        isDefault,
        field("cmbcctabancar", "Cuenta Bancaria Predeterminada:", FieldKind::Combo, 24, "cctabancar"),
        field("txtcnombcorto", "Nombre corto:", FieldKind::Text, 10, "cnombcorto"),
        field("cmbccodformba", "Formatos de Bancos para transferencias", FieldKind::Combo, 36, "ccodformba"),
        field("cmbccodcheque", "Formato para autorizar cheques:", FieldKind::Combo, 36, "ccodcheque"),
        field("txtcidswiftaba", "Código SWIFT/ABA ", FieldKind::Text, 30, "cidswiftaba"),
        letters,
    };
    s.columnDefs = &schema::bankColumns();
    s.updateColumns = schema::columnNames(schema::bankColumns());
    s.descritabla = QStringLiteral("Banco");
    s.generotabla = QStringLiteral("M");
    // Accounts pointing to the bank by ccodibanca count as dependants, and the refusal that
    // follows is the text for a bank that still has some.
    s.dependants = {{QStringLiteral("bactasbanc"), QStringLiteral("ccodibanca")}};
    s.refusal = {QStringLiteral("Institución tiene cuentas bancarias definidas, no se puede borrar"), kSystem,
                 Dialogs::Icon::Exclamation};
    s.search = {QStringLiteral("bainstbanc"), QStringLiteral("cCodiBanca,cNombBanca"),
                QStringLiteral("Código,Detalle de la Cuenta"), QStringLiteral("151,450"), 2, QStringLiteral("cCodiBanca"),
                QStringLiteral("Búsqueda Cuentas"), {}, {}};
    return s;
}

// The contact fields and lists that leaving a new bank's code opens (and modify too).
const char* const kEditable[] = {"txtcnombbanca", "txtcdirebanca", "txtctelebanca", "txtctfaxbanca", "txtcaparbanca",
                                 "txtcemailbanc", "txtccontaban1", "txtccontaban2", "txtccontaban3", "spnnlongcuent",
                                 "txtcnumclient", "cmbccodformba", "cmbccodcheque"};

// Rows of a format table by code; false when the read failed (the statement is copied
// for whoever looks into it, and nothing is shown).
bool readFormats(const QString& table, const QString& code, bool all, Cursor* rows) {
    // A table name cannot be a bound parameter, so it is put into the text; the callers here pass
    // baformato or baformatc. The code, in contrast, is bound.
    QString sql = QStringLiteral("SELECT ccodformba, cprocedi FROM %1").arg(table);
    Params params;
    if (!all) {
        sql += QStringLiteral(" WHERE ccodformba = ?");
        params.push_back(code);
    }
    sql += QStringLiteral(" ORDER BY ccodformba");
    if (sqlejec(nullptr, sql, params, rows) == 1) return true;
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(sql);
    return false;
}

// Both format tables share these column names, so one function serves both lists. The list stands
// for the code, which is what the bank's row stores.
void setFormats(cmbingrsql* list, const Cursor& rows) {
    list->setRowSource(rows, {QStringLiteral("ccodformba"), QStringLiteral("cprocedi")}, QStringLiteral("ccodformba"));
}

}  // namespace

// The controls are looked up once, after the base constructor has built them from banksSpec(); the
// later methods use these pointers directly. The names must match those in the specification.
bafpbancos::bafpbancos(QWidget* parent) : CatalogueScreen(banksSpec(), parent) {
    m_accounts = control<cmbingrsql>(QStringLiteral("cmbcctabancar"));
    m_transferFormats = control<cmbingrsql>(QStringLiteral("cmbccodformba"));
    m_chequeFormats = control<cmbingrsql>(QStringLiteral("cmbccodcheque"));
    m_default = control<optiongroupqx>(QStringLiteral("opgcescogeban"));
    control<txttexcarc>(QStringLiteral("txtcnombbanca"))->setValid([this] { return leaveName(); });
    // Telephone boxes: a letter typed there is told, not stored.
    for (const char* name : {"txtctelebanca", "txtctfaxbanca"})
        control<txttexcarc>(QString::fromLatin1(name))->setTelephone(true);
    // The letters box is for one installation; elsewhere its value is only kept.
    m_lettersShown = fnc_eselcliente(QStringLiteral("0017"));
    fields()->setShown(QStringLiteral("chkcletrasecb"), m_lettersShown);
}

// A true result with an empty code means that there is no default bank yet, which
// applyDefaultRule() treats quite differently from false, a failed read. On false the two outputs
// are left as they were.
bool bafpbancos::readDefaultBank(QString* code, QString* name) const {
    defaultbank::Bank b;
    if (!defaultbank::defaultBank(db(), &b)) return false;
    *code = b.code;
    *name = b.name;
    return true;
}

// Returns the number of accounts, or -1 when the read failed, so callers must test for more than 0
// and not for a nonzero value. The tip explains an empty list; after a failure the previous tip
// stays.
int bafpbancos::loadAccounts(const QString& bank) {
    Cursor rows;
    if (sqlejec(nullptr, QStringLiteral("SELECT cctabancar FROM bactasbanc WHERE ccodibanca = ? ORDER BY cctabancar"),
                {bank}, &rows) != 1) {
        m_accounts->clearItems();
        return -1;
    }
    m_accounts->setRowSource(rows, {QStringLiteral("cctabancar")}, QStringLiteral("cctabancar"));
    m_accounts->setToolTip(rows.isEmpty() ? kNoAccounts : QString());
    return rows.rowCount();
}

// Loads every format for editing, whereas browsing loads only the bank's own. If the transfer
// formats cannot be read, both lists are emptied and the second read is not tried; if the cheque
// formats fail, the transfer list stays usable.
void bafpbancos::met_cargaformbanc() {
    Cursor transfer, cheque;
    if (!readFormats(QStringLiteral("baformato"), {}, true, &transfer)) {
        m_transferFormats->clearItems();
        m_chequeFormats->clearItems();
        return;
    }
    setFormats(m_transferFormats, transfer);
    if (!readFormats(QStringLiteral("baformatc"), {}, true, &cheque)) {
        m_chequeFormats->clearItems();
        return;
    }
    setFormats(m_chequeFormats, cheque);
}

// Shows the row the group stands on. For this the lists are first cut down to the accounts of the
// bank and to the one transfer and one cheque format it names, which is why modifying has to load
// the formats again.
void bafpbancos::met_actuobjssql() {
    const Cursor& row = grp()->row();
    const QString bank = row.value(QStringLiteral("ccodibanca")).toString().trimmed();
    const QString transfer = row.value(QStringLiteral("ccodformba")).toString().trimmed();
    const QString cheque = row.value(QStringLiteral("ccodcheque")).toString().trimmed();
    // The lists hold what this bank names before the row chooses in them.
    loadAccounts(bank);
    Cursor formats;
    if (readFormats(QStringLiteral("baformato"), transfer, false, &formats)) {
        setFormats(m_transferFormats, formats);
        // The cursor of the first read is used again here, so the transfer list has to be filled
        // from it before this line.
        if (readFormats(QStringLiteral("baformatc"), cheque, false, &formats)) setFormats(m_chequeFormats, formats);
        else m_chequeFormats->clearItems();
    } else {
        m_transferFormats->clearItems();
        m_chequeFormats->clearItems();
    }
    // The base method puts the row's values into the controls. It has to come after the loads
    // above, as a list can only show a value that it contains.
    CatalogueScreen::met_actuobjssql();
    if (m_default->value() == 0) m_default->setValue(2);   // anything but "S" shows "No"
    auto* swift = control<txttexcarc>(QStringLiteral("txtcidswiftaba"));
    // The stored code may come back padded; the box gets it without the blanks at either end.
    swift->setValue(swift->value().trimmed());
}

void bafpbancos::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    // A tip naming the default bank belongs to the edit that has just ended, so it is taken off
    // the options, which are numbered from 1.
    for (int i = 1; i <= m_default->count(); ++i) m_default->option(i)->setToolTip(QString());
}

// Prepares a new bank: full format lists, a length of 0, "No" as default bank and no accounts.
// Closing all the fields comes before opening the three, since the other order would lock them
// again; the focus goes last, to a box that is open by then.
void bafpbancos::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    met_cargaformbanc();
    fields()->setValue(QStringLiteral("nlongcuent"), Value(0));
    m_default->setValue(2);
    m_accounts->clearItems();
    // Until the code is left only the code, the short name and the SWIFT/ABA box are open.
    fields()->setAllEnabled(false);
    for (const char* name : {"txtccodibanca", "txtcnombcorto", "txtcidswiftaba"})
        fields()->setFieldEnabled(QString::fromLatin1(name), true);
    setFocusTo(codeBox());
}

// Leaving the code box empty gives up the new bank, so there is a way out without typing a code.
CatalogueScreen::CodeOutcome bafpbancos::emptyCodeLeft() { return CodeOutcome::CancelNew; }

// Gives three outcomes: a failed look-up refuses the code and lets the user stay in the entry, an
// existing code cancels the new bank after a message, and a free code is accepted.
CatalogueScreen::CodeOutcome bafpbancos::checkCode(const QString& code) {
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT ccodibanca FROM bainstbanc WHERE ccodibanca = ?"), {code}, &found);
    // A result of 0 is an engine error and must be handled before the row test; otherwise a failed
    // look-up would pass for a free code.
    if (r == 0) {
        prc_menerrorsql();
        return CodeOutcome::Refuse;
    }
    if (r == 1 && !found.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Código de cuenta bancaria ya fue incluido"), kSystem,
                                   Dialogs::Icon::Exclamation);
        return CodeOutcome::CancelNew;
    }
    return CodeOutcome::Accept;
}

void bafpbancos::codeAccepted() {
    // The fields of a new bank beyond its contact data stay as the new row left them.
    fields()->setFieldEnabled(QStringLiteral("cmbcctabancar"), false);
    // A new bank has no account yet: the tip says where its default account is chosen.
    m_accounts->setToolTip(kDefaultAccountLater);
    fields()->setFieldEnabled(QStringLiteral("chkcletrasecb"), false);
    // Passing false applies the rule for a new bank: if another bank is the default already, or
    // that cannot be read, the option goes to "No" and is closed.
    applyDefaultRule(false);
    setFocusTo(control<QWidget>(QStringLiteral("txtcnombbanca")));
}

// With 0001 as the default bank, modifying 0001 leaves the option open, modifying 0002 closes it
// with a tip naming the default, and a new bank gets "No", closed and without a tip. With no
// default bank the option is open in both modes.
void bafpbancos::applyDefaultRule(bool modifying) {
    QString code, name;
    const bool read = readDefaultBank(&code, &name);
    const QString shown = grp()->row().value(QStringLiteral("ccodibanca")).toString().trimmed();
    // A read that fails opens nothing: the save's own check still runs.
    bool open = read && code.isEmpty();
    QString tip;
    if (read && !code.isEmpty()) {
        if (modifying && code == shown) open = true;
        else if (modifying) tip = QStringLiteral("Institución por defecto es: ") + name;
    }
    // Only a new bank is forced to "No". On a modification the option keeps what the row holds
    // even when closed, so a failed read does not change the stored choice.
    if (!modifying && !open) m_default->setValue(2);
    fields()->setFieldEnabled(QStringLiteral("opgcescogeban"), open);
    // The tip is set on each option even when it is empty, which removes one left by an earlier
    // call.
    for (int i = 1; i <= m_default->count(); ++i) m_default->option(i)->setToolTip(tip);
}

// Opens the shown bank for changes. Loading the complete lists replaces the short ones used for
// browsing, so the formats and the account have to be chosen again from the row after each load.
void bafpbancos::met_actuobjsmod() {
    const Cursor& row = grp()->row();
    const QString bank = row.value(QStringLiteral("ccodibanca")).toString().trimmed();
    met_cargaformbanc();
    // The codes are trimmed before being set, as in met_actuobjssql(), so that padding in the row
    // does not keep them from matching an entry.
    m_transferFormats->setValue(row.value(QStringLiteral("ccodformba")).toString().trimmed());
    m_chequeFormats->setValue(row.value(QStringLiteral("ccodcheque")).toString().trimmed());
    for (const char* name : kEditable) fields()->setFieldEnabled(QString::fromLatin1(name), true);
    for (const char* name : {"txtcnombcorto", "txtcidswiftaba", "chkcletrasecb"})
        fields()->setFieldEnabled(QString::fromLatin1(name), true);
    applyDefaultRule(true);
    // Taken from the group's row and not from the list, because the load on the next line replaces
    // the list's contents.
    const QString current = row.value(QStringLiteral("cctabancar")).toString().trimmed();
    const int accounts = loadAccounts(bank);
    m_accounts->setValue(current);
    // The list opens if there is something to choose or something to clear. With no accounts and
    // no current one it stays closed and keeps the tip from loadAccounts(); after a failed read
    // (-1) it still opens when the row names an account.
    fields()->setFieldEnabled(QStringLiteral("cmbcctabancar"), !current.isEmpty() || accounts > 0);
    if (accounts > 0 || !current.isEmpty()) m_accounts->setToolTip(QString());
    setFocusTo(control<QWidget>(QStringLiteral("txtcnombbanca")));
}

// Warns without holding the user in the box: the result is true even for a blank name. The refusal
// itself comes from moreSaveChecks() when saving.
bool bafpbancos::leaveName() {
    if (control<txttexcarc>(QStringLiteral("txtcnombbanca"))->value().trimmed().isEmpty())
        Dialogs::current().message(QStringLiteral("Asegúrese de no dejar el nombre de la institución bancaria en blanco"),
                                   kSystem, Dialogs::Icon::Exclamation);
    return true;
}

bool bafpbancos::moreSaveChecks() {
    // The message set last is the one shown.
    QString message;
    if (fields()->value(QStringLiteral("cnombbanca")).toString().trimmed().isEmpty())
        message = QStringLiteral("Debe registrar el nombre de la institución bancaria");
    // Tested second, so it takes precedence: with both the name and the format blank, the user is
    // told about the format first and about the name on the next try.
    if (fields()->value(QStringLiteral("ccodformba")).toString().trimmed().isEmpty())
        message = QStringLiteral("Debe registrar un formato de banco");
    if (message.isEmpty()) return true;
    Dialogs::current().message(message, kSystem, Dialogs::Icon::Exclamation);
    return false;
}

bool bafpbancos::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The base method builds the values of the statement, so it must run before they can be
    // adjusted below. If it declines, the statement is left alone.
    if (!CatalogueScreen::met_actusentsql(s, a)) return false;
    // A new bank has no accounts yet, so no default account either.
    if (a == MaintenanceAction::Insert)
        for (auto& [column, value] : s.vpbc_insertabla)
            if (column == QLatin1String("cctabancar")) value = Value(QString());
    return true;
}

// The one-default rule, again where it counts: another workstation may have made its
// bank the default since this edit began.
bool bafpbancos::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    // An insert and an update keep their values in different lists, so the action decides which
    // one is searched for the code and the default flag.
    const ColumnValues& values = a == MaintenanceAction::Insert ? s.vpbc_insertabla : s.vpbc_updattabla;
    QString bank;
    bool isDefault = false;
    for (const auto& [column, value] : values) {
        if (column == QLatin1String("cescogeban")) isDefault = value.toString() == QLatin1String("S");
        if (column == QLatin1String("ccodibanca")) bank = value.toString();
    }
    // A bank that is not to be the default cannot break the rule, and its save goes on without a
    // query.
    if (!isDefault) return true;
    Cursor other;
    // The bank's own code is excluded, so saving the current default bank again finds nothing and
    // passes.
    if (sqlejec(nullptr, QStringLiteral("SELECT cnombbanca FROM bainstbanc WHERE cescogeban = 'S' AND ccodibanca <> ?"),
                {bank}, &other) != 1) {
        // The message is left in prp_cmensajein instead of being shown here, and the false result
        // stops the save. Not knowing which bank is the default counts as a refusal, just like
        // finding another one.
        prp_cmensajein = QStringLiteral("No se pudo comprobar cuál es el banco predeterminado.\n") + lastSqlError();
        return false;
    }
    if (other.isEmpty()) return true;
    prp_cmensajein = QStringLiteral("El banco no se guardó como predeterminado: mientras se modificaba, la institución \"%1\""
                                    " quedó como banco predeterminado.")
                         .arg(other.value(0, 0).toString().trimmed());
    return false;
}
