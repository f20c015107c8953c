/*
 * Sets up a catalogue screen for maintaining ledger accounts, where existing records are modified
 * but none are created or deleted. The constructor adjusts the maintenance buttons and adds a tip
 * line fed by the field labels. The static builders produce the field descriptions for a
 * specification, and the remaining methods start a search, open the account boxes for editing and
 * find controls by name.
 */
#include "LedgerAccountScreen.h"

#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kDescriptionBox = QStringLiteral("Txtdesccue");
const QString kFrameTip = QStringLiteral("00000");
}  // namespace

LedgerAccountScreen::LedgerAccountScreen(CatalogueSpec spec, QStringList accounts, const QString& tipKey, QWidget* parent)
    : CatalogueScreen(std::move(spec), parent), m_accounts(std::move(accounts)) {
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        // Hidden and disabled both, so neither action is left enabled behind an invisible button.
        grp()->setButtonVisible(b, false);
        grp()->setButtonEnabled(b, false);
    }
    // Printing is the screen's own (or the group's): the button stays.
    grp()->setButtonVisible(MaintenanceGroup::Print, true);
    grp()->setButtonEnabled(MaintenanceGroup::Print, true);

    // "Tips:" and the tip label, under the fields.
    auto* tips = new QWidget(this);
    tips->setObjectName(QStringLiteral("fratips"));
    auto* row = new QHBoxLayout(tips);
    row->setContentsMargins(2, 0, 2, 0);
    auto* caption = lbtetiquet::create(tips, "lbttips", "Tips:");
    m_tip = lbtetiquet::create(tips, "lbtdescriptip", "");
    m_tip->setWordWrap(true);
    m_tip->setMinimumHeight(m_tip->fontMetrics().height() * 2);
    row->addWidget(caption, 0, Qt::AlignTop);
    row->addWidget(m_tip, 1);
    // Index 1 puts the tips right after the first item of the base screen's layout, which must be
    // vertical for the insertion to happen.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertWidget(1, tips);

    // The member is needed here: the parameter of the same name was moved into the base class and
    // no longer holds the fields.
    for (const Field& f : this->spec().fields)
        if (lbtetiquet* l = fields()->label(f.name)) l->setTip(m_tip, tipKey);
    installTip(frame(), m_tip, kFrameTip);
    // The description can't take focus by tab or click. The test covers specifications without
    // that box.
    if (txttexcarc* d = descriptionBox()) d->setFocusPolicy(Qt::NoFocus);
}

Field LedgerAccountScreen::textField(const char* name, const char* caption, int length, const char* column) {
    Field f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.length = length;
    f.column = QString::fromLatin1(column);
    return f;
}

// Builds on textField() with a fixed length of 35 and adds the account kind and the name of its
// lookup button.
Field LedgerAccountScreen::accountField(const char* name, const char* caption, const char* column, const char* button,
                                        bool plainButton) {
    Field f = textField(name, caption, 35, column);
    f.kind = FieldKind::Account;
    f.buttonName = QString::fromLatin1(button);
    if (plainButton) f.extra = QStringLiteral("plain");
    return f;
}

// Has no column, so the description is not tied to one of the record's own.
Field LedgerAccountScreen::descriptionField() {
    Field f = textField("Txtdesccue", "Descrip. Cta.:", 30, "");
    f.column.clear();
    return f;
}

// Gives the description only for an account marked 'S' in cauxiliarc. No connection, a blank code,
// a failed query and no match all give nullopt. An account with a blank description gives an empty
// text, so callers must test the optional and not the text.
std::optional<QString> LedgerAccountScreen::postingAccount(const QString& code) {
    Connection* c = dbOrNull();
    const QString account = code.trimmed();
    if (!c || account.isEmpty()) return std::nullopt;
    Cursor found;
    if (!c->execTolerant(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                         {account}, &found)
        || found.isEmpty())
        return std::nullopt;
    return found.value(0, 0).toString().trimmed();
}

// A blank key searches with no parameters instead of with one empty value.
void LedgerAccountScreen::met_ingredatbus(const QString& key) {
    setEnabled(true);
    const QString k = key.trimmed();
    grp()->met_actbusqueda(k.isEmpty() ? Params{} : Params{Value(k)});
}

void LedgerAccountScreen::met_actuobjsmod() {
    for (const QString& a : m_accounts) fields()->setFieldEnabled(a, true);
    // The guard matters because first() may not be called on an empty list.
    if (!m_accounts.isEmpty()) setFocusTo(accountBox(m_accounts.first()));
}

txtcuecont* LedgerAccountScreen::accountBox(const QString& name) const { return control<txtcuecont>(name); }

QPushButton* LedgerAccountScreen::lookup(const QString& name) const { return frame()->findChild<QPushButton*>(name); }

txttexcarc* LedgerAccountScreen::descriptionBox() const { return control<txttexcarc>(kDescriptionBox); }
