/*
 * Builds the frame that a screen for part of a bank account shares: an identity panel on top, an
 * empty body for the derived screen and the button group at the foot. A derived constructor puts
 * its panels into the body and the form, then calls finish(). load() fills the two lists and reads
 * the user's account scope, which afterwards filters both the group's rows and the search. Rows
 * travel from the group into m_form through met_actuobjssql(), and a key found by the search goes
 * back to the group, which moves to it.
 */
#include "AccountSubsetScreen.h"

#include "BankLookups.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/shacuadro3.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/banks/BankRecords.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/GlobalState.h"

#include <QVBoxLayout>

AccountSubsetScreen::AccountSubsetScreen(const QString& screen, const QString& caption, const QString& searchTitle,
                                         int nameLength, QWidget* parent)
    : frmsimplenor(parent), m_searchTitle(searchTitle) {
    setObjectName(screen);
    setWindowTitle(caption);
    new FormGroup(this);   // the form set: its cursors are the screen's

    auto* identityFrame = new shacuadro3(this);
    identityFrame->setObjectName(QStringLiteral("shacuadro31"));
    // The first text of a field is its control name and the last its column. Lists are fetched by
    // the control name (cmbbanco), while values are set and read by the column (ccodibanca), so
    // the two must not be swapped.
    Field bank{QStringLiteral("cmbbanco"), QStringLiteral("Banco:"), FieldKind::Combo, 28, {}, QStringLiteral("ccodibanca")};
    Field account{QStringLiteral("txtctabanca"), QStringLiteral("Cta. Bancaria:"), FieldKind::Text, 20, {},
                  QStringLiteral("cctabancar")};
    Field currency{QStringLiteral("cmbmoneda"), QStringLiteral("Moneda:"), FieldKind::Combo, 22, {},
                   QStringLiteral("ccodmoneda")};
    Field name{QStringLiteral("txtanombre"), QStringLiteral("A Nombre de:"), FieldKind::Text, nameLength, {},
               QStringLiteral("cbenefbanc")};
    m_form.add(new FieldPanel(identityFrame, {bank, account, currency, name}));

    m_body = new shacuadro3(this);
    m_body->setObjectName(QStringLiteral("shacuadro32"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    // Creating and deleting accounts is not offered here, so these buttons are both hidden and
    // disabled. The group still has them, which is why finish() can run the tab order through
    // their positions.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete, MaintenanceGroup::Print}) {
        m_grp->setButtonVisible(b, false);
        m_grp->setButtonEnabled(b, false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(identityFrame);
    layout->addWidget(m_body);
    layout->addStretch(1);
    layout->addWidget(m_grp);
}

// Must run after the derived panels have joined m_form, because the column definitions and the tab
// chain are applied to the form as it stands at this call. The chain goes from the fields to the
// group's First button.
void AccountSubsetScreen::finish() {
    m_form.setColumns(&schema::bankAccountColumns());
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    // Links neighbouring buttons pairwise up to Print. It relies on the button numbers being
    // consecutive from First to Print.
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));
}

// A list of banks or currencies that cannot be read does not stop the screen, as those results are
// not looked at; an unreadable account scope does. m_scope changes only after a successful read.
bool AccountSubsetScreen::load() {
    banks::loadBanks(m_form.get<cmbingrsql>(QStringLiteral("cmbbanco")));
    banks::loadCurrencies(m_form.get<cmbingrsql>(QStringLiteral("cmbmoneda")));
    // The accounts a user may work with hold here too: without knowing them, nothing opens.
    std::optional<AccountScope> scope = AccountScope::load(db(), globals().vpbc_codusuario);
    if (!scope) {
        Dialogs::current().message(QStringLiteral("No se pudieron consultar las cuentas bancarias asignadas al usuario.\n")
                                       + sqlErrorMessage(db()),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    m_scope = *scope;
    return true;
}

// Tells the group its table, columns, order and the wording for its messages. The filter is taken
// from m_scope, which starts as unrestricted, so it narrows the rows only once load() has stored
// the user's scope.
void AccountSubsetScreen::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("bactasbanc");
    m_grp->propcampostabla = columns();
    m_grp->prop_ordentabla = {QStringLiteral("bactasbanc.cctabancar")};
    m_grp->propdescritabla = QStringLiteral("Cuenta Bancaria");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = m_scope.filter(QStringLiteral("cctabancar"));
}

// Sets the filter again from the same scope, so that the button bar works on the user's accounts
// whatever the group's filter held before.
void AccountSubsetScreen::met_inibarmante() { m_grp->vpbc_filtrdatos = m_scope.filter(QStringLiteral("cctabancar")); }

void AccountSubsetScreen::met_actuobjssql() { m_form.read(m_grp->row()); }

void AccountSubsetScreen::met_desactvobjs() { m_form.setAllEnabled(false); }

void AccountSubsetScreen::onSearch() {
    const BusquedaSpec spec = banks::accountSearch(m_scope, QStringLiteral("bactasbanc"), QStringLiteral("cctabancar"),
                                                   QStringLiteral("cctabancar,cbenefbanc"),
                                                   QStringLiteral("Número de Cta. Bancaria, Descripción"),
                                                   QStringLiteral("195,300"), m_searchTitle);
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // A search closed without a choice leaves both the form and the group on the account they had.
    if (!key) return;
    m_form.setValue(QStringLiteral("cctabancar"), *key);
    m_grp->met_actbusqueda({*key});
}

void AccountSubsetScreen::refuseMissing(const QString& label) {
    Dialogs::current().message(QStringLiteral("Los Datos puestos en ") + label + QStringLiteral(" no son validos o falta Información"),
                               QStringLiteral("Datos no Validos"), Dialogs::Icon::Exclamation);
}

ColumnValues AccountSubsetScreen::identity() const {
    ColumnValues out;
    for (const char* column : {"ccodibanca", "cctabancar", "ccodmoneda", "cbenefbanc"}) {
        const Value v = m_form.value(QString::fromLatin1(column));
        // Text is trimmed so that padding from the box or the stored column does not reach the
        // statement; other kinds of value pass unchanged. The result keeps the order of the list
        // above.
        out.emplace_back(QString::fromLatin1(column), v.isText() ? Value(v.toString().trimmed()) : v);
    }
    return out;
}
