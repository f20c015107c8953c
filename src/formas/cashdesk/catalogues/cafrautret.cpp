/*
 * Prints the withdrawal authorisations under two optional filters, each switched by its check box.
 * load() reads the products once into m_productRows; ticking the product box fills the product
 * list from it, and productChosen() then fills the instances of the product selected.
 * applyFilters() keeps the enabled state of the controls in line with the boxes. print() reads the
 * controls again, refuses an incomplete filter and adds one condition and one parameter for each
 * filter in use.
 */
#include "cafrautret.h"

#include "CashdeskCatalogue.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/Runners.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {
const QString kScreen = QStringLiteral("cafrautret");
}  // namespace

cafrautret::cafrautret(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Reporte de Autorizados para Retiros"));
    new FormGroup(this);
    auto* filters = new QGroupBox(QStringLiteral("Filtrar por:"), this);
    m_byMember = new QCheckBox(filters);
    m_byMember->setObjectName(QStringLiteral("chkasociado"));
    m_member = new txttexcarc(filters);
    m_member->setObjectName(QStringLiteral("txtcidasociad"));
    m_member->setMaxLength(20);
    m_member->setValid([this] { return leaveMember(); });
    m_memberSearch = new QPushButton(QStringLiteral("..."), filters);
    m_memberSearch->setObjectName(QStringLiteral("cmdBuscaSocio"));
    m_memberName = new QLineEdit(filters);
    m_memberName->setObjectName(QStringLiteral("txtcnombreaso"));
    m_memberName->setReadOnly(true);
    m_byProduct = new QCheckBox(QStringLiteral("Producto"), filters);
    m_byProduct->setObjectName(QStringLiteral("chkproducto"));
    m_products = new cmbingrsql(filters);
    m_products->setObjectName(QStringLiteral("cmbproductos"));
    m_instances = new cmbingrsql(filters);
    m_instances->setObjectName(QStringLiteral("cmbnumerador"));
    auto* grid = new QGridLayout(filters);
    grid->addWidget(m_byMember, 0, 0);
    grid->addWidget(new QLabel(globals().vpbc_asociado, filters), 0, 1);
    auto* member = new QHBoxLayout;
    member->addWidget(m_member);
    member->addWidget(m_memberSearch);
    member->addWidget(m_memberName, 1);
    grid->addLayout(member, 0, 2);
    grid->addWidget(m_byProduct, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Lista de Productos"), filters), 2, 1);
    grid->addWidget(m_products, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Numerador"), filters), 3, 1);
    grid->addWidget(m_instances, 3, 2);
    grid->setColumnStretch(2, 1);

    auto* printButton = new QPushButton(QStringLiteral("Imprimir"), this);
    printButton->setObjectName(QStringLiteral("cmdImprimir"));
    auto* exit = new QPushButton(QStringLiteral("Salir"), this);
    exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(filters);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 240);

    connect(m_byMember, &QCheckBox::toggled, this, [this] { applyFilters(); });
    connect(m_byProduct, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking leaves both lists filled; they are merely disabled, and print() goes by the
        // check box and not by their contents.
        if (on) {
            m_products->setRowSource(m_productRows, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
            if (m_products->count() > 0) m_products->setCurrentIndex(0);
            // Called directly so that the instances match the preselected first product before the
            // user touches the list.
            productChosen();
        }
        applyFilters();
    });
    connect(m_products, &cmbingrsql::userChanged, this, &cafrautret::productChosen);
    connect(m_memberSearch, &QPushButton::clicked, this, [this] {
        const QString id = pickMember(this, QStringLiteral("Identif. del "));
        // An empty id means no choice was made, so the member already typed is kept.
        if (id.isEmpty()) return;
        m_member->setText(id);
        // The picked id goes through the same lookup as a typed one, which fills in the name.
        leaveMember();
    });
    connect(printButton, &QPushButton::clicked, this, &cafrautret::print);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

bool cafrautret::load() {
    // Kept in a member because the product list is bound to these rows again each time the box is
    // ticked.
    sqlqry(QStringLiteral("SELECT cdesdeducc, ccoddeducc FROM decdeducci ORDER BY ccoddeducc"), {}, &m_productRows);
    applyFilters();
    return true;
}

// Needed after a change of either box and after the instances are reloaded. The instance list is
// enabled only if the product box is ticked and it has entries, and print() relies on that state.
void cafrautret::applyFilters() {
    m_member->setEnabled(m_byMember->isChecked());
    m_memberSearch->setEnabled(m_byMember->isChecked());
    m_products->setEnabled(m_byProduct->isChecked());
    m_instances->setEnabled(m_byProduct->isChecked() && m_instances->count() > 0);
}

// Lists the distinct instance numbers found for the product among all members, not just the one
// typed. The first is preselected, and applyFilters() comes last because it looks at the new
// count.
void cafrautret::productChosen() {
    Cursor instances;
    sqlqry(QStringLiteral("SELECT DISTINCT cnumdeducc FROM dededucaso WHERE ccoddeducc = ? ORDER BY cnumdeducc"),
           {m_products->value().toString().trimmed()}, &instances);
    m_instances->setRowSource(instances, {QStringLiteral("cnumdeducc")}, QStringLiteral("cnumdeducc"));
    if (m_instances->count() > 0) m_instances->setCurrentIndex(0);
    applyFilters();
}

// Looks up the name of the member typed. Only a failed statement returns false; an empty box or an
// unknown member returns true, so neither counts as a failure.
bool cafrautret::leaveMember() {
    const QString id = m_member->text().trimmed();
    if (id.isEmpty()) return true;
    Cursor r;
    // As used here, 0 is a failed statement and 2 is no row found; other results are taken as a
    // row to read.
    const int found = sqlqry(QStringLiteral("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id}, &r);
    if (found == 0) {
        showFailedStatement(kScreen, QString(), kSystemTitle);
        return false;
    }
    if (found == 2) {
        Dialogs::current().message(QStringLiteral("El asociado seleccionado no existe"), kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        // The unknown id is erased, so a later print() with the member box ticked stops at its
        // check for an empty member.
        m_member->clear();
        m_memberName->clear();
        return true;
    }
    // simplified() trims the ends and reduces inner runs of spaces to one, so a padded "A   B  "
    // shows as "A B".
    m_memberName->setText(r.value(0, 0).toString().simplified());
    return true;
}

void cafrautret::print() {
    // Returns nothing, which lets each check below show its message, move the focus and leave
    // print() in a single return.
    auto refuse = [this](const QString& text, QWidget* focus) {
        Dialogs::current().message(text, kSystemTitle, Dialogs::Icon::Exclamation);
        setFocusTo(focus);
    };
    const QString member = m_member->text().trimmed();
    const QString product = m_products->value().toString().trimmed();
    const QString instance = m_instances->value().toString().trimmed();
    if (m_byMember->isChecked() && member.isEmpty()) return refuse(QStringLiteral("Debe seleccionar un asociado"), m_member);
    if (m_byProduct->isChecked() && product.isEmpty()) return refuse(QStringLiteral("Debe seleccionar un producto"), m_products);
    // The instance is compulsory only when both filters are on. With the product alone, an empty
    // instance leaves that condition out and lists them all.
    if (m_byMember->isChecked() && m_byProduct->isChecked() && !member.isEmpty() && instance.isEmpty())
        return refuse(QStringLiteral("Debe seleccionar el numerador del producto"), m_instances);
    // All joins are inner, so an authorisation without its person, member, relationship or product
    // row does not appear. WHERE 1 = 1 lets each filter be appended with AND, whether or not
    // another came before.
    QString sql = QStringLiteral(
        "SELECT a.cidasociad, a.ccedulaaut, r.cnombreaut, r.ccodparent, r.cdireccion, r.cobservaci AS cobserpers,"
        " a.ccoddeducc, a.cnumdeducc, a.nmontomaxi, a.dfechainic, a.dfechafina, a.cobservaci, p.cdescparen, d.cdesdeducc,"
        " RTRIM(m.cnombrecom) AS cnombreaso"
        " FROM caautoreti a JOIN caretiross r ON r.cidasociad = a.cidasociad AND r.ccedulaaut = a.ccedulaaut"
        " JOIN asmaestras m ON m.cidasociad = a.cidasociad JOIN asparentes p ON p.ccodparent = r.ccodparent"
        " JOIN decdeducci d ON d.ccoddeducc = a.ccoddeducc WHERE 1 = 1");
    // Parameters must be pushed in the order of their question marks. Member 15, product 03 and
    // instance 1 add three conditions in that order and give {15, 03, 1}.
    Params params;
    if (m_byMember->isChecked()) {
        sql += QStringLiteral(" AND a.cidasociad = ?");
        params.push_back(member);
    }
    if (m_byProduct->isChecked()) {
        sql += QStringLiteral(" AND a.ccoddeducc = ?");
        params.push_back(product);
        // Applies without a member too: if the list is enabled, the instance selected in it
        // narrows the product's report.
        if (m_instances->isEnabled() && !instance.isEmpty()) {
            sql += QStringLiteral(" AND a.cnumdeducc = ?");
            params.push_back(instance);
        }
    }
    if (!printListing(this, kScreen, QStringLiteral("careautret"), QStringLiteral("cur_autoreti"), sql, params, false))
        showFailedStatement(kScreen, QString(), kSystemTitle);
}
