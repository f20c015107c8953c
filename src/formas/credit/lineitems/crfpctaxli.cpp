/*
 * Builds the account screen of a credit line from a CatalogueSpec and checks the accounts typed in
 * it. The table kAccounts feeds the spec, the slots and the tips, so an account's box, description
 * and kind are tied together by its column name. An account goes through lineaccounts::check when
 * the line is loaded, when its box is left and again at the save, each time against the currency
 * of the maintenance group's current row. The first two go through met_buscadetcta, which follows
 * the warning switch; the save does not.
 */
#include "crfpctaxli.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/LineColumns.h"
#include "services/LedgerAccounts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using lineaccounts::Verdict;

const QString kScreen = QStringLiteral("crfpctaxli");
const QString kClosing = QStringLiteral("caplasiban");
const QString kPerTransaction = QStringLiteral("cgenasicon");
const QString kPolicy = QStringLiteral("ccuentapol");

// The kind is the number callers pass to met_buscadetcta and is not the position in the table: the
// sixth entry, at index 5, has kind 7. Index and kind must not be exchanged.
struct AccountSlot {
    int kind;
    const char* column;
    const char* caption;
};
// The account slots by kind, in the order of the screen.
const AccountSlot kAccounts[] = {
    {1, "ccuentinte", "Intereses Corrientes"}, {2, "ccuentmora", "Intereses Moratorios"},
    {3, "ccuentacxc", "Cuentas por Cobrar"},   {4, "ccuentadxc", "Documentos por Cobrar"},
    {5, "ccuentacxp", "Cuentas por Pagar"},    {7, "cinterxcob", "Intereses ganados no\npercibidos"},
};

// The column ccuentinte gives the box txtccuentinte; the constructor and the tips find the box
// again by this name.
QString boxName(const char* column) { return QStringLiteral("txt") + QString::fromLatin1(column); }

Field accountField(const AccountSlot& a) {
    Field f{boxName(a.column), QString::fromUtf8(a.caption), FieldKind::Account, 35, {}, QString::fromLatin1(a.column)};
    f.extra = QStringLiteral("desc");
    return f;
}

const QString kEntryTypes =
    QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY cdesasien");

CatalogueSpec lineAccountsSpec() {
    CatalogueSpec s;
    s.screen = kScreen;
    s.table = QStringLiteral("crcodlinea");
    s.keyColumn = QStringLiteral("ccodigolin");
    s.keyWidth = 10;
    s.descritabla = QStringLiteral("Línea de Crédito");
    s.generotabla = QStringLiteral("F");
    // The spec keeps only a pointer to the definitions, so they are static: a plain local vector
    // would be gone once the function returns.
    static const std::vector<schema::ColumnDef> defs = schema::credit::lineColumnDefs();
    s.columnDefs = &defs;
    s.fields = {
        {QStringLiteral("txtccodigolin"), QStringLiteral("Código de Línea"), FieldKind::Text, 10, {}, s.keyColumn},
        {QStringLiteral("txtcdetalleli"), QStringLiteral("Descripción"), FieldKind::Text, 30, {}, QStringLiteral("cdetalleli")},
        {QStringLiteral("lbtcuentas"), QStringLiteral("Cuentas Contables"), FieldKind::Caption},
    };
    // The bounds here and in installTips are fixed at five accounts plus the one at index 5, while
    // the loops over the whole table follow its length. A new entry in kAccounts needs both kinds
    // of place looked at.
    for (int i = 0; i < 5; ++i) s.fields.push_back(accountField(kAccounts[i]));
    s.fields.push_back(accountField(kAccounts[5]));
    s.fields.push_back({QStringLiteral("cmbctipasient"), QStringLiteral("Tipo de asiento contable"), FieldKind::Combo, 30,
                        {}, QStringLiteral("ctipasient")});
    s.fields.push_back({QStringLiteral("chkcaplasiban"), QStringLiteral("Aplica asiento en cierre"), FieldKind::Check, 0,
                        {}, kClosing});
    s.fields.push_back({QStringLiteral("chkcgenasicon"), QStringLiteral("Asiento contable/Trans."), FieldKind::Check, 0,
                        {}, kPerTransaction});
    s.fields.push_back({QStringLiteral("cmbctipasianu"), QStringLiteral("Tipo de asiento contable para anulaciones"),
                        FieldKind::Combo, 36, {}, QStringLiteral("ctipasianu")});
    // Read: the shown columns and the line's currency, which the accounts must be kept in.
    s.columns = {s.keyColumn, QStringLiteral("cdetalleli")};
    for (const AccountSlot& a : kAccounts) s.columns << QString::fromLatin1(a.column);
    // No field shows ccodmoneda, yet it has to be read: currency() takes it from the row, and
    // without it no account would match its line's currency.
    s.columns << QStringLiteral("ctipasient") << kClosing << kPerTransaction << kPolicy << QStringLiteral("ctipasianu")
              << QStringLiteral("ccodmoneda");
    // Written: only what this screen edits (the code and the description stay as stored).
    s.updateColumns = {QStringLiteral("ccuentinte"), QStringLiteral("ccuentmora"), QStringLiteral("ccuentacxc"),
                       QStringLiteral("ccuentadxc"), QStringLiteral("ccuentacxp"), QStringLiteral("ctipasient"),
                       QStringLiteral("ctipasianu"), kClosing, kPerTransaction, kPolicy, QStringLiteral("cinterxcob")};
    // The closing box is locked for the user but stays among the updated columns, because ticking
    // the per-transaction box clears it in code and that change must be stored.
    s.lockedFields = {QStringLiteral("txtcdetalleli"), QStringLiteral("chkcaplasiban")};
    s.lists = {{QStringLiteral("cmbctipasient"), kEntryTypes, {QStringLiteral("cdesasien")}, QStringLiteral("ctipasient")},
               {QStringLiteral("cmbctipasianu"), kEntryTypes,
                {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")}, QStringLiteral("ctipasient")}};
    s.search = credit::codeSearch(s, QStringLiteral("cdetalleli"), QStringLiteral("Código de Línea,Descripción"),
                                  QStringLiteral("195,300"), QStringLiteral("Buscar Líneas"));
    return s;
}

}  // namespace

crfpctaxli::crfpctaxli(QWidget* parent) : CatalogueScreen(lineAccountsSpec(), parent) {
    setWindowTitle(QStringLiteral("Cuentas Contables"));
    for (MaintenanceGroup::Option hidden : {MaintenanceGroup::New, MaintenanceGroup::Delete, MaintenanceGroup::Print}) {
        grp()->setButtonVisible(hidden, false);
        grp()->setButtonEnabled(hidden, false);
    }
    for (const AccountSlot& a : kAccounts) {
        Slot slot{a.kind, QString::fromLatin1(a.column)};
        slot.box = control<txtcuecont>(boxName(a.column));
        // The description box is found by its object name, txtdes plus the column, so the base
        // constructor must already have built the fields. met_buscadetcta relies on it being
        // there.
        slot.description = findChild<QLineEdit*>(QStringLiteral("txtdes") + QString::fromLatin1(a.column));
        m_slots.push_back(slot);
        // The lambda keeps the kind and looks the slot up when it runs. The vector is still
        // growing in this loop, and a pointer into it would dangle after a reallocation.
        const int kind = a.kind;
        setLeaveCheck(slot.box, [this, kind] {
            // The first validation of an account box turns the warnings on for good.
            m_warn = true;
            const Slot* s = slotOf(kind);
            return met_buscadetcta(s->box->value(), kind);
        });
    }
    m_closing = control<checkboxqx>(QStringLiteral("chkcaplasiban"));
    m_perTransaction = control<checkboxqx>(QStringLiteral("chkcgenasicon"));
    // An entry per transaction excludes the entry at closing; unticking leaves it as it was.
    connect(m_perTransaction, &checkboxqx::userChanged, this, [this] {
        if (m_perTransaction->isChecked()) m_closing->setChecked(false);
    });
    installTips();
}

void crfpctaxli::installTips() {
    // The label comes first because each installTip call below is given it as the place for its
    // text.
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("lbtdescriptip"));
    m_tip->setWordWrap(true);
    // Room for two lines is reserved from the start, so a tip that wraps once does not push the
    // other controls: a font height of 16 gives 32 pixels.
    m_tip->setMinimumHeight(m_tip->fontMetrics().height() * 2);
    installTip(this, m_tip, QStringLiteral("00000"));
    installTip(frame(), m_tip, QStringLiteral("00000"));
    // Caption and control get the same tip, and each is tested first, so a name that has only one
    // of them is accepted.
    const auto tip = [this](const QString& name, const char* key) {
        const QString k = QString::fromLatin1(key);
        if (lbtetiquet* l = fields()->label(name)) installTip(l, m_tip, k);
        if (QWidget* w = fields()->widget(name)) installTip(w, m_tip, k);
    };
    tip(QStringLiteral("txtccodigolin"), "crfpctaxli001");
    tip(QStringLiteral("txtcdetalleli"), "crfpctaxli002");
    for (int i = 0; i < 5; ++i) tip(boxName(kAccounts[i].column), "crfpctaxli003");
    tip(QStringLiteral("cmbctipasient"), "crfpctaxli003");
    tip(boxName(kAccounts[5].column), "CrFpParame032");
    tip(QStringLiteral("chkcaplasiban"), "crfpctaxli004");
    tip(QStringLiteral("chkcgenasicon"), "crfpctaxli005");
    // The annulment list itself shows no tip; its caption does.
    if (lbtetiquet* l = fields()->label(QStringLiteral("cmbctipasianu"))) installTip(l, m_tip, QStringLiteral("crfplineas000"));

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("filatips"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* caption = lbtetiquet::create(row, "lbttips", "Tips:");
    installTip(caption, m_tip, QStringLiteral("bafpbancos001"));
    h->addWidget(caption, 0, Qt::AlignTop);
    h->addWidget(m_tip, 1);
    // The tip row goes in just before the layout's last item, which stays at the bottom.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(box->count() - 1, row);
}

// Gives null for a kind not in the table, such as 6. The pointer stays valid because m_slots is
// filled only in the constructor.
const crfpctaxli::Slot* crfpctaxli::slotOf(int kind) const {
    for (const Slot& s : m_slots)
        if (s.kind == kind) return &s;
    return nullptr;
}

// Taken from the row as read, so it is the stored currency of the line being shown and empty if
// the row has none.
QString crfpctaxli::currency() const { return grp()->row().value(QStringLiteral("ccodmoneda")).toString().trimmed(); }

bool crfpctaxli::met_buscadetcta(const QString& account, int kind) {
    const Slot* slot = slotOf(kind);
    if (!slot) return false;
    const lineaccounts::Account a = lineaccounts::check(account, currency());
    // Written before the verdict is looked at: a header account shows its description although it
    // is refused, and a blank account clears the text left by the previous one.
    slot->description->setText(a.description);
    switch (a.verdict) {
    case Verdict::Blank:
    case Verdict::Posting: return true;
    case Verdict::Header:
    case Verdict::ReadFailed:
        // A failed read is reported whatever the warning switch says, so that it does not pass
        // silently for a missing account.
        Dialogs::current().message(lineaccounts::messageOf(a), lineaccounts::kTitle, Dialogs::Icon::Exclamation);
        return false;
    case Verdict::Missing:
    case Verdict::OtherCurrency:
        if (m_warn)
            Dialogs::current().message(lineaccounts::messageOf(a), lineaccounts::kTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // Each verdict returns inside the switch; this line only answers for a value outside the enum.
    return false;
}

void crfpctaxli::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    // The results are dropped on purpose of loading: the calls fill the descriptions, and a
    // refused account does not stop the line from being shown. The base call comes first because
    // the boxes must already hold this line's accounts.
    for (const Slot& s : m_slots) met_buscadetcta(s.box->value(), s.kind);
}

void crfpctaxli::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    setFocusTo(m_slots.front().box);
}

// Two passes: blanks first, only when accounts are editable, then the chart check for all. Each
// pass stops at the first account refused and puts the focus on it, so the user corrects one at a
// time.
bool crfpctaxli::moreSaveChecks() {
    // With the accounting switch on, no account may be blank: one message for all.
    if (ledgeraccounts::accountsEditable()) {
        for (const Slot& s : m_slots) {
            const QString typed = s.box->text();
            // The raw text is tested besides the value: text that starts with a space counts as
            // blank even if digits follow it.
            if (s.box->value().isEmpty() || typed.startsWith(u' ')) {
                Dialogs::current().message(QStringLiteral("Cuentas de Contabilidad no pueden quedar en blanco"),
                                           lineaccounts::kTitle, Dialogs::Icon::Exclamation);
                setFocusTo(s.box);
                return false;
            }
        }
    }
    // Every account typed is checked again: the chart may have changed since it was left.
    for (const Slot& s : m_slots) {
        // The check is called directly, not through met_buscadetcta, which says nothing about a
        // missing account while the warning switch is off; a refused save has to give its reason.
        const lineaccounts::Account a = lineaccounts::check(s.box->value(), currency());
        if (a.verdict == Verdict::Blank || a.verdict == Verdict::Posting) continue;
        Dialogs::current().message(lineaccounts::messageOf(a), lineaccounts::kTitle, Dialogs::Icon::Exclamation);
        setFocusTo(s.box);
        return false;
    }
    return true;
}

// The column ccuentapol is among those updated but has no field, so its value is supplied here:
// each save gives it an empty string, whatever the row held. The other columns take their value
// from the base class.
Value crfpctaxli::columnValue(const QString& column) const {
    if (column.compare(kPolicy, Qt::CaseInsensitive) == 0) return Value(QString());
    return CatalogueScreen::columnValue(column);
}
