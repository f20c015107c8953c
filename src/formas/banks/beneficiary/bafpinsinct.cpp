/*
 * Collects four texts about a beneficiary and keeps them as at most one row in m_info. The
 * constructor names the row's columns, builds the controls and fills the combos through readLists;
 * accept checks the values and writes the row, reject empties it, and beneficiary turns it into
 * the struct handed to the caller. m_bankInCcodbancas picks the bank table, the name of the last
 * column and the flag in the result, so these must stay in agreement.
 */
#include "bafpinsinct.h"

#include "clases/controls/botoncancel.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions are read as UTF-8 because they hold accents and signs such as "N°"; control names are
// plain Latin-1.
Field field(const char* name, const char* caption, FieldKind kind, int length) {
    Field f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    f.length = length;
    return f;
}

}  // namespace

bafpinsinct::bafpinsinct(const QString& cctabancar, const QString& ccodibanca, bool bankInCcodbancas, QWidget* parent)
    : frmformsimple(parent), m_bankInCcodbancas(bankInCcodbancas) {
    setObjectName(QStringLiteral("bafpinsinct"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(QStringLiteral("Datos Bancarios del Beneficiario"));
    // The column order is a contract: accept appends its values and beneficiary reads them by
    // position, 0 to 3, not by name.
    m_info.reset({QStringLiteral("cidentific"), QStringLiteral("cctabancar"), QStringLiteral("ctipocuenta"),
                  bankInCcodbancas ? QStringLiteral("ccodbancas") : QStringLiteral("ccodbanca")});

    // Both values go into a single arg call, which replaces the two marks in one pass; chained
    // calls could take a "%2" inside the account text for a mark.
    lblDocumento = new QLabel(QStringLiteral("Cuenta del documento: %1    Banco: %2").arg(cctabancar.trimmed(), ccodibanca.trimmed()), this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    auto* fields = new QWidget(this);
    // These names are the keys by which readLists, accept and the focus call below find the
    // controls, so a rename has to be made there too.
    m_form.add(new FieldPanel(fields, {
        field("txtcidentific", "Identificación:", FieldKind::Text, 30),
        field("txtcctabancar", "N° Cuenta:", FieldKind::Text, 30),
        field("cmbctipocuenta", "Tipo de Cuenta:", FieldKind::Combo, 25),
        field("cmbccodbanca", "Banco:", FieldKind::Combo, 30),
    }));
    m_form.get<txttexcarc>(QStringLiteral("txtcidentific"))->setMaxLength(30);
    m_form.get<txttexcarc>(QStringLiteral("txtcctabancar"))->setMaxLength(30);
    // Runs after the panel is added, since it looks the combos up in m_form. A failed read does
    // not stop the constructor; the dialog is still built.
    readLists(ccodibanca);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new botoncancel(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDocumento);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    m_form.chainTabOrder(cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
    m_form.widget(QStringLiteral("txtcidentific"))->setFocus();
}

// Fills both combos. Without a connection it returns false silently; a query that fails is told to
// the user first.
bool bafpinsinct::readLists(const QString& ccodibanca) {
    Connection* c = dbOrNull();
    if (!c) return false;
    // The member banks (or the banks for transfer files) and the account types.
    const QString banks = m_bankInCcodbancas ? QStringLiteral("SELECT cdescripba, ccodigoban FROM babancostr ORDER BY cdescripba")
                                             : QStringLiteral("SELECT cnombinstb, ccodbanca, ccodinstit FROM asinstbanc ORDER BY cnombinstb");
    // The bank query runs only if the first one succeeded, and no item is added until both have,
    // so a failure never leaves one combo filled and the other not.
    if (!c->exec(QStringLiteral("SELECT cdesctipob, ctipoctaba FROM astipoctas ORDER BY cdesctipob"), {}, &m_types) ||
        !c->exec(banks, {}, &m_banks)) {
        Dialogs::current().message(QStringLiteral("No se pudo consultar la Base de Datos.\n") + sqlErrorMessage(*c),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("cmbctipocuenta"));
    for (int r = 0; r < m_types.rowCount(); ++r)
        types->addBoundItem(m_types.value(r, 0).toString().trimmed(), m_types.value(r, 1).toString().trimmed());
    auto* bank = m_form.get<cmbingrsql>(QStringLiteral("cmbccodbanca"));
    for (int r = 0; r < m_banks.rowCount(); ++r) {
        // The name is shown and the code is the bound value. The item is added before it may be
        // proposed below. Only the asinstbanc query has a third column, so the flag is tested
        // before that column is read. If several member banks stand for the same bank, the last by
        // name stays proposed.
        bank->addBoundItem(m_banks.value(r, 0).toString().trimmed(), m_banks.value(r, 1).toString().trimmed());
        // The member bank that stands for the document's bank comes proposed.
        if (!m_bankInCcodbancas && m_banks.value(r, 2).toString().trimmed() == ccodibanca.trimmed())
            bank->setValue(m_banks.value(r, 1).toString().trimmed());
    }
    return true;
}

// Stops at the first empty field, puts the focus there and returns without closing the dialog. The
// order of the table is both the order of the checks and the column order of the row.
void bafpinsinct::accept() {
    const struct { const char* name; const char* label; } required[] = {
        {"txtcidentific", "Identificación"}, {"txtcctabancar", "N° Cuenta"}, {"cmbctipocuenta", "Tipo de Cuenta"}, {"cmbccodbanca", "Banco"}};
    QStringList values;
    for (const auto& r : required) {
        QWidget* w = m_form.widget(QString::fromLatin1(r.name));
        QString v;
        // Just one of the two casts succeeds for the controls listed here. A control of another
        // type would leave v empty and be refused however it was filled in, so it needs its own
        // cast.
        if (auto* t = qobject_cast<txttexcarc*>(w)) v = t->value().trimmed();
        if (auto* c = qobject_cast<cmbingrsql*>(w)) v = c->value().toString().trimmed();
        if (v.isEmpty()) {
            Dialogs::current().message(QStringLiteral("Los Datos puestos en ") + QString::fromUtf8(r.label) +
                                           QStringLiteral(" no son validos o falta Información"),
                                       QStringLiteral("Datos no Validos"), Dialogs::Icon::Exclamation);
            w->setFocus();
            return;
        }
        values << v;
    }
    // Emptied first so that the cursor never holds more than one row; beneficiary reads row 0
    // only.
    m_info.clear();
    m_info.append(Cursor::Row{values[0], values[1], values[2], values[3]});
    frmformsimple::accept();
}

// The row goes before the base class closes the dialog, so a caller reading after exec finds
// nothing.
void bafpinsinct::reject() {
    m_info.clear();
    frmformsimple::reject();
}

std::optional<bankdocs::UnlinkedBeneficiary> bafpinsinct::beneficiary() const {
    if (m_info.isEmpty()) return std::nullopt;
    bankdocs::UnlinkedBeneficiary b;
    b.cidentific = m_info.value(0, 0).toString();
    b.cctabancar = m_info.value(0, 1).toString();
    b.ctipocuenta = m_info.value(0, 2).toString();
    b.bank = m_info.value(0, 3).toString();
    // Travels with the code because the code alone does not tell which of the two bank tables it
    // came from.
    b.bankInCcodbancas = m_bankInCcodbancas;
    return b;
}

std::optional<bankdocs::UnlinkedBeneficiary> bafpinsinct::ask(const QString& cctabancar, const QString& ccodibanca,
                                                              bool bankInCcodbancas, QWidget* parent) {
    bafpinsinct dialog(cctabancar, ccodibanca, bankInCcodbancas, parent);
    // The result of exec is not needed: a row is there only after accept. The data are copied out
    // before the dialog, a local object, is destroyed.
    dialog.exec();
    return dialog.beneficiary();
}
